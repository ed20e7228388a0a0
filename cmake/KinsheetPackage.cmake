# Installing the programs, and the Debian package CPack makes of the installed tree
# (scripts/make-deb.sh builds it).
include(GNUInstallDirs)
# The helpers live beside the programs, which start them from their own folder.
set(kinsheet_programs kinsheet-cli kinsheet-fdbsnap kinsheet-picture kinsheet-scan)
if(TARGET kinsheet)
    list(APPEND kinsheet_programs kinsheet)
endif()
install(TARGETS ${kinsheet_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(CPACK_PACKAGE_NAME kinsheet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kinsheet maintainers")
set(CPACK_PACKAGE_CONTACT "Kinsheet maintainers <maintainers@users.noreply.c-seed-c4d78bfd.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draw, edit and print family-tree charts")
set(CPACK_PACKAGE_DESCRIPTION
    "Kinsheet builds descendant and ancestral trees and wheel charts from Legacy family files \
and GEDCOM files, and turns them into drawings that are edited with the mouse, printed across \
pages or exported as PDF, metafile or bitmap. kinsheet-cli does the same from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs are linked with, as dpkg-shlibdeps finds them; besides those, what
# they load at run time: the chart fonts, Qt's Wayland platform and its SVG plugins (pictures
# and icons), and the GEDCOM, family-file and picture decoders need nothing more.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-wayland, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, xdg-utils, cups, gnome-keyring")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_GENERATOR DEB)
include(CPack)
