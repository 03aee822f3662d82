# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made by CPack from the install rules (scripts/package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvantis)
set(CPACK_PACKAGE_VERSION ${MORVANTIS_RELEASE})
set(CPACK_PACKAGE_VENDOR "The Morvantis developers")
set(CPACK_PACKAGE_CONTACT "The Morvantis developers <morvantis@morvantis.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find and remove unwanted files")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The first line of the description is the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Morvantis finds and removes unwanted files: temporary files, editor backups
and files left behind by crashes. A Complete Scan walks every directory of
the ticked volumes, an Express Scan looks into /tmp and /var/tmp. The files
found are listed in a sortable grid; the selected ones are deleted or sent to
the freedesktop.org trash. Restriction and age filters keep system files out
of the list, and an activity log records every scan and removal.")
# The Qt 6 and C++ libraries come from dpkg-shlibdeps; the fonts the layout
# was made for and the Wayland platform plugin are asked for by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

install(FILES ${CMAKE_SOURCE_DIR}/data/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
morvantis_install_gzipped(${CMAKE_SOURCE_DIR}/data/changelog ${CMAKE_INSTALL_DOCDIR})

include(CPack)
