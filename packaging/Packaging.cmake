# Installing (cmake --install) and the Debian package (cpack -G DEB).
include(GNUInstallDirs)

set(TAGLOOM_APP_ID org.tagloom.Tagloom)
set(TAGLOOM_MAINTAINER "Tagloom developers <developers@tagloom.org>")
# Debian names the folder after the package, not after the project.
set(TAGLOOM_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/tagloom)
set(TAGLOOM_ICON_SIZES 16 22 24 32 48 64 128 256)
set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(generated ${CMAKE_BINARY_DIR}/packaging)

# The About box's icon, drawn at each size of the hicolor theme.
add_executable(tagloom_icons tools/icons.cpp)
target_link_libraries(tagloom_icons PRIVATE tagloom_gui)
set(icon_files)
foreach(size ${TAGLOOM_ICON_SIZES})
  list(APPEND icon_files ${generated}/icons/${size}x${size}/apps/tagloom.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND tagloom_icons ${generated}/icons ${TAGLOOM_ICON_SIZES}
  DEPENDS tagloom_icons
  COMMENT "Drawing the icon")

configure_file(${packaging}/${TAGLOOM_APP_ID}.metainfo.xml.in
  ${generated}/${TAGLOOM_APP_ID}.metainfo.xml @ONLY)
configure_file(${packaging}/tagloom.1.in ${generated}/man/tagloom.1 @ONLY)
configure_file(${packaging}/tagloom-desktop.1 ${generated}/man/tagloom-desktop.1 COPYONLY)
# Man pages and the changelog go compressed as Debian wants them, without the
# build's time in the gzip header so that builds come out alike.
set(gzipped)
function(tagloom_gzip file)
  add_custom_command(OUTPUT ${file}.gz
    COMMAND gzip -9 -n -c ${file} > ${file}.gz
    DEPENDS ${file})
  set(gzipped ${gzipped} ${file}.gz PARENT_SCOPE)
endfunction()
tagloom_gzip(${generated}/man/tagloom.1)
tagloom_gzip(${generated}/man/tagloom-desktop.1)
set(man_pages ${gzipped})
# The package's changelog, one entry for this version. The package is native
# (its version has no Debian revision), so Debian names it changelog.gz. Its
# date is the template's, not the build's: set it with the version.
configure_file(${packaging}/changelog.in ${generated}/doc/changelog @ONLY)
tagloom_gzip(${generated}/doc/changelog)
add_custom_target(tagloom_install_files ALL DEPENDS ${icon_files} ${gzipped})

install(TARGETS tagloom RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TAGLOOM_PREVIEW)
  install(TARGETS tagloom_preview LIBRARY DESTINATION ${TAGLOOM_MODULE_DIR})
endif()
# Stripping leaves the compiler's name in .comment, which the package need not
# carry: it goes too wherever the install strips, with .note as Debian's own
# packages lose it.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tagloom\" COMMAND_ERROR_IS_FATAL ANY)
endif()")
install(PROGRAMS ${packaging}/tagloom-desktop DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${packaging}/${TAGLOOM_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${TAGLOOM_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${generated}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging}/copyright ${generated}/doc/changelog.gz DESTINATION ${TAGLOOM_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tagloom)
set(CPACK_PACKAGE_VERSION ${TAGLOOM_VERSION})
set(CPACK_PACKAGE_CONTACT "${TAGLOOM_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "HTML source editor")
# One string: separate ones would be joined by semicolons.
set(CPACK_PACKAGE_DESCRIPTION "Tagloom is an HTML source editor for the desktop. A page is typed as
plain text: menu commands, toolbar buttons and small dialogs put the tags in.
Up to 100 pages are open at once, each keeping its file's encoding and line
ending.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
# The libraries the program links, as dpkg-shlibdeps finds them (Debian's Qt 6
# runtime); and the exact Qt it was built with, whose private text document
# layout it reads.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-base-abi (= ${Qt6_VERSION})")
# View in Browser asks xdg-settings and xdg-mime which browser to start.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
