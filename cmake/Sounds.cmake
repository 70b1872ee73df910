# Every sound of the game is synthesised at build time by a host tool: nothing recorded ships.
file(GLOB CAPY_SOUNDGEN_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/soundgen/*.cpp")
add_executable(capy-soundgen ${CAPY_SOUNDGEN_SOURCES})
# Optimised even in debug builds so the build step stays quick.
target_compile_options(capy-soundgen PRIVATE -O2)

set(CAPY_SOUND_NAMES
  Select Place EndSub Confetti Win Lose Freeze Warning GetReward Coin Button RateStar Tick Locked)
set(CAPY_MUSIC_NAMES BGM)

set(CAPY_SOUND_FILES)
foreach(name ${CAPY_SOUND_NAMES})
  list(APPEND CAPY_SOUND_FILES "${CAPY_GENERATED_DIR}/Sounds/${name}.wav")
endforeach()
foreach(name ${CAPY_MUSIC_NAMES})
  list(APPEND CAPY_SOUND_FILES "${CAPY_GENERATED_DIR}/Musics/${name}.wav")
endforeach()

# Depending on the tool target reruns it only when the tool is rebuilt, i.e. when its sources change.
add_custom_command(
  OUTPUT ${CAPY_SOUND_FILES}
  COMMAND capy-soundgen "${CAPY_GENERATED_DIR}"
  DEPENDS capy-soundgen
  COMMENT "Synthesising sounds into ${CAPY_GENERATED_DIR}"
  VERBATIM)
add_custom_target(capy_sounds ALL DEPENDS ${CAPY_SOUND_FILES})

# The game needs the clips at run time; the tests reach them through capy-sim, which every test
# binary already depends on.
add_dependencies(capy capy_sounds)
add_dependencies(capy-sim capy_sounds)
