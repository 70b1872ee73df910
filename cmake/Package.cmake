# The desktop installation (cmake --install, or the .deb CPack makes: ./capy.sh package): the
# game and the level checker, the resource store and the synthesised sounds under
# share/capy, a desktop entry, an icon and AppStream metadata. The programs find the data from
# where they are installed (ResourcePaths::DefaultRoots).
install(TARGETS capy capy-levels RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${CAPY_DATA_DESTINATION}/resources
  PATTERN LookBook EXCLUDE)
install(DIRECTORY ${CAPY_GENERATED_DIR}/Sounds ${CAPY_GENERATED_DIR}/Musics DESTINATION ${CAPY_DATA_DESTINATION}/generated)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/capy.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/capy.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/org.example.Capy.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_PACKAGE_NAME capy)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_CONTACT "Capy developers <capy@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hex-board puzzle game: send the capybaras off the board")
set(CPACK_PACKAGE_DESCRIPTION "Capybaras lie on a board of hexagonal cells. Tap one to send it running along its facing, drag it to turn it about its start cell, and clear the board before the countdown ends. Forty hand-made levels with keys and locks, locked cells, stones and boosters.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY capy)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The game's one font face comes from the system.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)

# The package as a player gets it: unpacked into a scratch root, checked and started from there.
if(CAPY_TESTS)
  add_test(NAME package_install COMMAND ${CMAKE_SOURCE_DIR}/tests/package/install.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(package_install PROPERTIES TIMEOUT 600)
endif()
