# The web version in a real browser: built (the libraries only the first time) as the fixture of
# the browser test, which plays it as a phone in Debian's chromium (tests/web/play.mjs).
# Screenshots and timings land in ${CMAKE_BINARY_DIR}/web-test.
find_program(CAPY_NODE node)
if(CAPY_NODE)
  add_test(NAME web_build COMMAND ${CMAKE_COMMAND} -E env CAPY_WEB_HOST=${CMAKE_BINARY_DIR}
    ${CMAKE_SOURCE_DIR}/tools/web/build.sh)
  set_tests_properties(web_build PROPERTIES FIXTURES_SETUP web TIMEOUT 3600)
  add_test(NAME web_browser COMMAND ${CAPY_NODE} ${CMAKE_SOURCE_DIR}/tests/web/play.mjs
    ${CMAKE_SOURCE_DIR}/build-web ${CMAKE_BINARY_DIR}/web-test)
  set_tests_properties(web_browser PROPERTIES FIXTURES_REQUIRED web TIMEOUT 600)
endif()
