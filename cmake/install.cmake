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
# The maker's web host, as the toy's home page link uses it (ELEVATOR_WEB_HOST at run time,
# example.com until it is configured): the software centres' links and pictures point there.
set(ELEVATOR_WEB_HOST example.com CACHE STRING "The maker's web host of the home page and the screenshots")
# The screenshots the software centres show: pictures of docs/, installed with the package
# and published under the same names on the web host. Pairs of the picture and its caption;
# the first is the one shown first.
set(ELEVATOR_SCREENSHOTS
    title/title-en.png "The title: start the ride, the camera and the home page"
    play/mid-trip.png "A trip up: the floor display counts, the pressed button is lit"
    camera/elevator-camera-mode.png "The camera's picture behind the doors"
    options/panel-en.png "The parents' options: designs, floors, sounds and volume"
    title/gate-en.png "The parents' gate in front of the home page")
set(ELEVATOR_SCREENSHOTS_XML "  <screenshots>")
set(kind " type=\"default\"")
list(LENGTH ELEVATOR_SCREENSHOTS count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET ELEVATOR_SCREENSHOTS ${i} picture)
  list(GET ELEVATOR_SCREENSHOTS ${j} caption)
  get_filename_component(flat "${picture}" NAME)
  install(FILES docs/${picture} DESTINATION ${ELEVATOR_SHARE}/screenshots RENAME ${flat})
  string(APPEND ELEVATOR_SCREENSHOTS_XML "\n    <screenshot${kind}>\n      <caption>${caption}</caption>\n"
         "      <image type=\"source\" width=\"1136\" height=\"640\">"
         "https://${ELEVATOR_WEB_HOST}/apps/elevator-toy/screenshots/${flat}</image>\n    </screenshot>")
  set(kind "")
endforeach()
string(APPEND ELEVATOR_SCREENSHOTS_XML "\n  </screenshots>")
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
