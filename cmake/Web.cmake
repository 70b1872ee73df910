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

# The data package: the page's cut of the resource store (SVGs cut to their root element, whose
# size line is all the page reads), the prepared sprites and sounds, and the game's font cut to
# the glyphs it draws.
set(web_data "${CMAKE_BINARY_DIR}/data")
target_link_options(capy PRIVATE -fexceptions
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME=0
  -sMAX_WEBGL_VERSION=1 -sMIN_WEBGL_VERSION=1
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_capy_probe']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/js-library-funcs.json"
  "SHELL:--preload-file ${CAPY_WEB_ASSETS}/resources@/resources"
  "SHELL:--preload-file ${CAPY_WEB_ASSETS}/generated@/generated"
  "SHELL:--preload-file ${CAPY_WEB_ASSETS}/sprites@/sprites"
  "SHELL:--preload-file ${CAPY_WEB_ASSETS}/fonts@/fonts")
# SDL's audio driver calls these from its JavaScript; Emscripten's own SDL port would add them.
# A file, because the '$' of their names does not survive the build tool's quoting.
file(WRITE "${CMAKE_BINARY_DIR}/js-library-funcs.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

# Relinking (and repackaging) whenever the assets change.
file(GLOB_RECURSE web_resource_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/*")
set_property(TARGET capy APPEND PROPERTY LINK_DEPENDS ${web_resource_files} "${CAPY_WEB_ASSETS}/stamp")

# The page of this build in page/ (tools/web/page.cmake): hashed names for the game's files, the
# page that names them, the manifest, the icons and the service worker that keeps them offline.
set(web_source "${CMAKE_SOURCE_DIR}/src/engine/backend/web")
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/page/index.html"
  COMMAND ${CMAKE_COMMAND} -DGAME=${CMAKE_BINARY_DIR} -DSOURCE=${web_source} -DICONS=${CAPY_WEB_ASSETS}/icons
    -DOUT=${CMAKE_BINARY_DIR}/page -P ${CMAKE_SOURCE_DIR}/tools/web/page.cmake
  DEPENDS capy "${web_source}/index.html" "${web_source}/manifest.webmanifest" "${web_source}/sw.js"
    "${CMAKE_SOURCE_DIR}/tools/web/page.cmake" "${CAPY_WEB_ASSETS}/stamp"
  COMMENT "Laying out the page of this build"
  VERBATIM)
add_custom_target(capy_page ALL DEPENDS "${CMAKE_BINARY_DIR}/page/index.html")
