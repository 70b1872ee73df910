# The three executables of section "What ships".
add_executable(capy ${CMAKE_SOURCE_DIR}/src/app/CapyMain.cpp)
target_link_libraries(capy PRIVATE capy_game capy_backend)

add_executable(capy-sim ${CMAKE_SOURCE_DIR}/src/app/SimMain.cpp)
target_link_libraries(capy-sim PRIVATE capy_game capy_backend)

add_executable(capy-levels ${CMAKE_SOURCE_DIR}/src/app/LevelsMain.cpp)
target_link_libraries(capy-levels PRIVATE capy_game)
