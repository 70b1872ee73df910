# The three programs that ship: the game, its headless twin and the level checker.
add_executable(capy ${CMAKE_SOURCE_DIR}/src/app/CapyMain.cpp ${CMAKE_SOURCE_DIR}/src/app/BenchMode.cpp)
target_link_libraries(capy PRIVATE capy_app)

# The start-up shared by both front ends and the headless driver.
add_library(capy_app STATIC ${CMAKE_SOURCE_DIR}/src/app/GameSetup.cpp
  ${CMAKE_SOURCE_DIR}/src/app/SimScript.cpp ${CMAKE_SOURCE_DIR}/src/app/SimDriver.cpp
  ${CMAKE_SOURCE_DIR}/src/app/SimState.cpp ${CMAKE_SOURCE_DIR}/src/app/SimVerbs.cpp
  ${CMAKE_SOURCE_DIR}/src/app/CommandLine.cpp ${CMAKE_SOURCE_DIR}/src/app/SimTargets.cpp
  ${CMAKE_SOURCE_DIR}/src/app/DesktopProfileStore.cpp)
target_link_libraries(capy_app PUBLIC capy_editor capy_backend)

add_executable(capy-sim ${CMAKE_SOURCE_DIR}/src/app/SimMain.cpp)
target_link_libraries(capy-sim PRIVATE capy_app)

add_executable(capy-levels ${CMAKE_SOURCE_DIR}/src/app/LevelsMain.cpp)
target_link_libraries(capy-levels PRIVATE capy_board)

# The designer's candidate generator, on the same rules and solver as the checker.
add_executable(capy-levelgen ${CMAKE_SOURCE_DIR}/tools/levelgen/LevelGen.cpp)
target_link_libraries(capy-levelgen PRIVATE capy_board)

# The designer's contact sheet of the level set (tools/contact_sheet.sh takes the screenshots).
add_executable(capy-contact-sheet ${CMAKE_SOURCE_DIR}/tools/contactsheet/ContactSheet.cpp)
target_link_libraries(capy-contact-sheet PRIVATE PkgConfig::RSVG nlohmann_json::nlohmann_json)

# The desktop draws text with this when fontconfig's DejaVu Sans is missing or broken: the same
# file the web build packages, kept beside the generated sounds.
set(CAPY_SHIPPED_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
if(EXISTS ${CAPY_SHIPPED_FONT})
  configure_file(${CAPY_SHIPPED_FONT} ${CAPY_GENERATED_DIR}/Fonts/DejaVuSans-Bold.ttf COPYONLY)
else()
  message(WARNING "${CAPY_SHIPPED_FONT} is missing (fonts-dejavu-core): the desktop has no font to fall back to")
endif()
