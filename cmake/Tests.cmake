# Every folder under tests/ becomes one test binary of its *_test.cpp files.
find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB TEST_DIRS LIST_DIRECTORIES true "${CMAKE_SOURCE_DIR}/tests/*")
# tests/fuzz holds libFuzzer targets with a build of their own (tools/fuzz.sh).
list(FILTER TEST_DIRS EXCLUDE REGEX "/tests/fuzz$")
foreach(dir ${TEST_DIRS})
  if(IS_DIRECTORY ${dir})
    get_filename_component(name ${dir} NAME)
    file(GLOB test_sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    if(test_sources)
      add_executable(${name}_tests ${test_sources})
      target_link_libraries(${name}_tests PRIVATE capy_app GTest::gtest GTest::gmock GTest::gtest_main)
      target_compile_definitions(${name}_tests PRIVATE
        CAPY_SIM_PATH="$<TARGET_FILE:capy-sim>" CAPY_LEVELS_PATH="$<TARGET_FILE:capy-levels>"
        CAPY_LEVELGEN_PATH="$<TARGET_FILE:capy-levelgen>"
        CAPY_TEST_DATA_DIR="${dir}/data" CAPY_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        # The tests type the password; only the game's own binaries must not hold it.
        CAPY_TEST_CHEAT_PASSWORD="${CAPY_CHEAT_PASSWORD}")
      add_dependencies(${name}_tests capy-sim capy-levels capy-levelgen)
      gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1")
    endif()
  endif()
endforeach()

# The store's tests play another program on the same file; the menus' stop a purchase at the
# store's file writes.
foreach(store_test platform_tests menus_tests)
  if(TARGET ${store_test})
    target_link_libraries(${store_test} PRIVATE PkgConfig::SQLITE)
  endif()
endforeach()
# The backend's own tests build SDL events by hand and read its PNG files back.
if(TARGET backend_tests)
  target_link_libraries(backend_tests PRIVATE PkgConfig::SDL2 PkgConfig::PNG)
endif()
# The window's renderer is checked over a surface in memory.
if(TARGET render_tests)
  target_link_libraries(render_tests PRIVATE PkgConfig::SDL2)
endif()

# The committed templates and sprites are what their generators in tools/templates write.
find_program(CAPY_PYTHON python3)
if(CAPY_PYTHON)
  add_test(NAME generated_resources_current COMMAND ${CAPY_PYTHON} ${CMAKE_SOURCE_DIR}/tools/templates/check_current.py)
endif()
