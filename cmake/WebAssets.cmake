# What the browser build packages that only the native build can make (target capy_web_assets,
# built by ./capy.sh web, not by default): every sprite rasterised with librsvg at the octaves
# the web draws from, and the sounds as Vorbis.
add_executable(capy-prerender ${CMAKE_SOURCE_DIR}/tools/prerender/PrerenderMain.cpp)
target_link_libraries(capy-prerender PRIVATE capy_backend)
set_target_properties(capy-prerender PROPERTIES EXCLUDE_FROM_ALL ON)

find_program(CAPY_OGGENC oggenc)
set(web_assets "${CMAKE_BINARY_DIR}/web-assets")
# Vorbis through the mixer's own decoder: quality 2 (about 96 kbit/s) keeps the loop's soft synth
# clean at a sixteenth of the WAV; the short effects get quality 4.
set(web_encode)
foreach(name ${CAPY_SOUND_NAMES})
  list(APPEND web_encode COMMAND ${CAPY_OGGENC} --quiet -q 4 -o "${web_assets}/generated/Sounds/${name}.ogg"
    "${CAPY_GENERATED_DIR}/Sounds/${name}.wav")
endforeach()
# The page's own cut of the resource store and font, and palette sprites (tools/web/prepare_assets.py),
# with the fontTools of Debian's python3.
find_program(CAPY_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(CAPY_PNGQUANT pngquant)
set(prepare "${CMAKE_SOURCE_DIR}/tools/web/prepare_assets.py")
set(web_font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
file(GLOB_RECURSE web_resource_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/*")
# The page's icons, drawn once as SVG: the installed app's, the phone's home screen's and the tab's.
set(icon "${CMAKE_SOURCE_DIR}/packaging/capy.svg")
set(icon_maskable "${CMAKE_SOURCE_DIR}/packaging/capy-maskable.svg")
set(web_icons
  COMMAND capy-prerender --icon "${icon}" 192 "${web_assets}/icons/icon-192.png"
  COMMAND capy-prerender --icon "${icon}" 512 "${web_assets}/icons/icon-512.png"
  COMMAND capy-prerender --icon "${icon_maskable}" 512 "${web_assets}/icons/icon-maskable-512.png"
  COMMAND capy-prerender --icon "${icon_maskable}" 180 "${web_assets}/icons/apple-touch-icon.png"
  COMMAND capy-prerender --icon "${icon}" 32 "${web_assets}/icons/favicon-32.png"
  COMMAND ${CMAKE_COMMAND} -E copy "${icon}" "${web_assets}/icons/icon.svg"
  COMMAND ${CAPY_DEBIAN_PYTHON} ${prepare} sprites "${web_assets}/icons")
add_custom_command(
  OUTPUT "${web_assets}/stamp"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${web_assets}"
  COMMAND capy-prerender "${CMAKE_SOURCE_DIR}/resources" "${web_assets}/sprites"
  COMMAND ${CAPY_DEBIAN_PYTHON} ${prepare} sprites "${web_assets}/sprites"
  COMMAND ${CAPY_DEBIAN_PYTHON} ${prepare} resources "${CMAKE_SOURCE_DIR}/resources" "${web_assets}/resources"
  COMMAND ${CAPY_DEBIAN_PYTHON} ${prepare} font ${web_font} "${web_assets}/fonts/DejaVuSans-Bold.ttf"
    "${CMAKE_SOURCE_DIR}/resources" "${CMAKE_SOURCE_DIR}/src"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${web_assets}/generated/Sounds" "${web_assets}/generated/Musics"
  ${web_encode}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${web_assets}/icons"
  ${web_icons}
  COMMAND ${CAPY_OGGENC} --quiet -q 2 -o "${web_assets}/generated/Musics/BGM.ogg" "${CAPY_GENERATED_DIR}/Musics/BGM.wav"
  COMMAND ${CMAKE_COMMAND} -E touch "${web_assets}/stamp"
  DEPENDS capy-prerender capy_sounds ${web_resource_files} ${icon} ${icon_maskable} ${prepare}
  COMMENT "Preparing the web build's resources, font, sprites, sounds and icons in ${web_assets}"
  VERBATIM)
add_custom_target(capy_web_assets DEPENDS "${web_assets}/stamp")
