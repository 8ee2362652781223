# What `cmake --install` puts where, and the Debian package CPack builds from it.
# The installed program finds its assets as ../share/elevator-toy from its own folder.
include(GNUInstallDirs)
set(ELEVATOR_APP_ID studio.elevatortoy.ElevatorToy)
set(ELEVATOR_SHARE "${CMAKE_INSTALL_DATADIR}/elevator-toy")
# The package is elevator-toy; the CMake project name would give another folder.
set(ELEVATOR_DOC "${CMAKE_INSTALL_DATADIR}/doc/elevator-toy")

install(TARGETS elevator-toy RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/img assets/Audio DESTINATION ${ELEVATOR_SHARE})
# Asset bundles, where there are any (the toolkit's loader reads them from here).
if(EXISTS ${PROJECT_SOURCE_DIR}/assets/bundles)
  install(DIRECTORY assets/bundles DESTINATION ${ELEVATOR_SHARE})
endif()
install(FILES assets/CREDITS DESTINATION ${ELEVATOR_SHARE})
install(FILES packaging/${ELEVATOR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(px 256 48)
  install(FILES assets/icons/elevator-toy-${px}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${px}x${px}/apps RENAME ${ELEVATOR_APP_ID}.png)
endforeach()
install(FILES assets/icons/elevator-toy.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${ELEVATOR_APP_ID}.svg)
configure_file(packaging/${ELEVATOR_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/packaging/${ELEVATOR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ELEVATOR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES packaging/copyright DESTINATION ${ELEVATOR_DOC})
# The manual page and the changelog go compressed, as Debian wants them.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/elevator-toy.6.gz
                   COMMAND gzip -n -9 -c ${PROJECT_SOURCE_DIR}/packaging/elevator-toy.6
                           > ${CMAKE_BINARY_DIR}/packaging/elevator-toy.6.gz
                   DEPENDS ${PROJECT_SOURCE_DIR}/packaging/elevator-toy.6)
file(WRITE ${CMAKE_BINARY_DIR}/packaging/changelog
     "elevator-toy (${PROJECT_VERSION}) unstable; urgency=medium\n\n  * First packaged release.\n\n"
     " -- Elevator Toy studio <studio@elevatortoy.invalid>  Wed, 23 Dec 2026 12:00:00 +0000\n")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
                   COMMAND gzip -n -9 -c ${CMAKE_BINARY_DIR}/packaging/changelog
                           > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
                   DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog)
add_custom_target(elevator_packaging_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz
                                                      ${CMAKE_BINARY_DIR}/packaging/elevator-toy.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${ELEVATOR_DOC})
install(FILES ${CMAKE_BINARY_DIR}/packaging/elevator-toy.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME elevator-toy)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Elevator Toy studio <studio@elevatortoy.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "elevator ride toy for small children")
set(CPACK_PACKAGE_DESCRIPTION "A touch-screen play toy for small children: press the floor buttons, close
the doors and ride the elevator up and down. Every floor has something to see
and a word to hear. In Japanese and English.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The mixer and libv4l2 are loaded at run time, so the library scan does not see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, libv4l-0, fonts-motoya-l-maruberi, fonts-comfortaa, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
