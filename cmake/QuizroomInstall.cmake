# Installation and the Debian package. The installed game finds its assets in ../share/quizroom
# beside bin/ (Application::DefaultDataPath), so the layout below is fixed, whatever the prefix.
set(QUIZROOM_APP_ID org.quizroom.Quizroom)

install(TARGETS quizroom quizroom-author RUNTIME DESTINATION bin)
if(TARGET quizroom-sync)
  install(TARGETS quizroom-sync RUNTIME DESTINATION bin)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/quizroom)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${QUIZROOM_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${QUIZROOM_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${QUIZROOM_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)

# cpack -G DEB (from a release build: a sanitizer build would depend on the sanitizer runtimes).
set(CPACK_PACKAGE_NAME quizroom)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quizroom")
set(CPACK_PACKAGE_CONTACT "Quizroom maintainers <quizroom@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Educational team quiz game for one shared screen")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Quiz, missing object, magic box, music flow and memory mini-games in English\n"
  "and Portuguese, played by teams on one shared screen and run by the teacher.\n"
  "Includes quizroom-author (workbooks to a catalogue or a content server folder)\n"
  "and quizroom-sync (preloads content from the server).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the programs link, found by dpkg-shlibdeps: exact package names and versions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
