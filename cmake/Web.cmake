# The browser build (configured with emcmake; see tools/web/build.sh): the game with the SDL
# backend on Emscripten, fonts through stb_truetype, sprites rasterised ahead of time by the
# native build, the profile in local storage. Libraries come from tools/web/deps.sh.
set(CAPY_WEB_DEPS "" CACHE PATH "Prefix of the web build's libraries (tools/web/deps.sh)")
set(CAPY_WEB_ASSETS "" CACHE PATH "Folder of the assets the native build prepared (sprites, sounds)")
if(NOT EXISTS "${CAPY_WEB_DEPS}/lib/libSDL2.a" OR NOT IS_DIRECTORY "${CAPY_WEB_ASSETS}/sprites")
  message(FATAL_ERROR "the web build needs CAPY_WEB_DEPS and CAPY_WEB_ASSETS; build it with ./capy.sh web")
endif()

# Header-only libraries from Debian's packages, without the rest of the host's include folder.
set(web_include "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${web_include}")
foreach(lib stb nlohmann)
  if(NOT EXISTS "${web_include}/${lib}")
    file(CREATE_LINK "/usr/include/${lib}" "${web_include}/${lib}" SYMBOLIC)
  endif()
endforeach()

set(web_sources)
foreach(dir engine engine/backend/web platform profile util board flow ui menus editor)
  file(GLOB found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
  list(APPEND web_sources ${found})
endforeach()
file(GLOB sdl_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/engine/backend/sdl/*.cpp")
# Fonts, SVG and their prerendering need desktop libraries; the web has its own for each.
list(FILTER sdl_sources EXCLUDE REGEX "/(SdlFonts|SdlSvg|SpritePrerender)\\.cpp$")
list(FILTER web_sources EXCLUDE REGEX "/SqliteKeyValueStore\\.cpp$")
list(APPEND web_sources ${sdl_sources}
  "${CMAKE_SOURCE_DIR}/src/engine/backend/headless/SilentAudio.cpp"
  "${CMAKE_SOURCE_DIR}/src/app/GameSetup.cpp" "${CMAKE_SOURCE_DIR}/src/app/SimState.cpp"
  "${CMAKE_SOURCE_DIR}/src/app/WebProfileStore.cpp" "${CMAKE_SOURCE_DIR}/src/app/WebProbe.cpp"
  "${CMAKE_SOURCE_DIR}/src/app/WebMain.cpp")

add_executable(capy ${web_sources})
set_target_properties(capy PROPERTIES SUFFIX ".js")
target_include_directories(capy PRIVATE "${CMAKE_SOURCE_DIR}/src")
# compat/: what the C++20 library of Emscripten 3.1.6 lacks.
target_include_directories(capy SYSTEM PRIVATE "${CMAKE_SOURCE_DIR}/src/engine/backend/web/compat" "${web_include}" "${CAPY_WEB_DEPS}/include" "${CAPY_WEB_DEPS}/include/SDL2")
target_compile_definitions(capy PRIVATE CAPY_RESOURCES_DIR="/resources" CAPY_GENERATED_DIR="/generated"
  CAPY_CHEAT_DIGEST="${CAPY_CHEAT_DIGEST}")
target_compile_options(capy PRIVATE -fexceptions -Wno-deprecated-experimental-coroutine)
# Most of each file's compile is these headers; parsing them once saves half of the build.
target_precompile_headers(capy PRIVATE <nlohmann/json.hpp> <functional> <memory> <string> <vector>
  <unordered_map> <map> <optional> <variant> <algorithm>)
target_link_libraries(capy PRIVATE "${CAPY_WEB_DEPS}/lib/libSDL2_mixer.a" "${CAPY_WEB_DEPS}/lib/libSDL2.a"
  "${CAPY_WEB_DEPS}/lib/libbox2d.a")

# The data package: the resource store without its SVG sources (only their size line is read),
# the prepared sprites and sounds, and the game's one font face.
set(web_data "${CMAKE_BINARY_DIR}/data")
target_link_options(capy PRIVATE -fexceptions
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME=0
  -sMAX_WEBGL_VERSION=1 -sMIN_WEBGL_VERSION=1
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_capy_probe']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/js-library-funcs.json"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/resources"
  "SHELL:--exclude-file *LookBook*"
  "SHELL:--preload-file ${CAPY_WEB_ASSETS}/generated@/generated"
  "SHELL:--preload-file ${CAPY_WEB_ASSETS}/sprites@/sprites"
  "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
# SDL's audio driver calls these from its JavaScript; Emscripten's own SDL port would add them.
# A file, because the '$' of their names does not survive the build tool's quoting.
file(WRITE "${CMAKE_BINARY_DIR}/js-library-funcs.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

# Relinking (and repackaging) whenever the assets change.
file(GLOB_RECURSE web_resource_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/*")
set_property(TARGET capy APPEND PROPERTY LINK_DEPENDS ${web_resource_files} "${CAPY_WEB_ASSETS}/stamp")

configure_file("${CMAKE_SOURCE_DIR}/src/engine/backend/web/index.html" "${CMAKE_BINARY_DIR}/index.html" COPYONLY)
configure_file("${CMAKE_SOURCE_DIR}/src/engine/backend/web/manifest.webmanifest" "${CMAKE_BINARY_DIR}/manifest.webmanifest" COPYONLY)

# The installable page: its icons, and a service worker that keeps every file of this build.
set(web_icon_names icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png favicon-32.png icon.svg)
set(web_icons)
foreach(name ${web_icon_names})
  list(APPEND web_icons "icons/${name}")
endforeach()
set(web_page_files index.html manifest.webmanifest capy.js capy.wasm capy.data ${web_icons})
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/sw.js"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${CAPY_WEB_ASSETS}/icons" "${CMAKE_BINARY_DIR}/icons"
  COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR} -DTEMPLATE=${CMAKE_SOURCE_DIR}/src/engine/backend/web/sw.js
    -DOUT=${CMAKE_BINARY_DIR}/sw.js "-DFILES=${web_page_files}" -P ${CMAKE_SOURCE_DIR}/tools/web/service-worker.cmake
  DEPENDS capy "${CMAKE_SOURCE_DIR}/src/engine/backend/web/sw.js" "${CMAKE_SOURCE_DIR}/tools/web/service-worker.cmake"
    "${CMAKE_BINARY_DIR}/index.html" "${CMAKE_BINARY_DIR}/manifest.webmanifest" "${CAPY_WEB_ASSETS}/stamp"
  COMMENT "Writing the service worker of this build"
  VERBATIM)
add_custom_target(capy_page ALL DEPENDS "${CMAKE_BINARY_DIR}/sw.js")
