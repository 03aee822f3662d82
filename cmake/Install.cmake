# Installation under any prefix: the program, its help, and what a desktop
# needs to offer it (desktop entry, icons, AppStream metainfo, manual page).
# Uninstall: xargs rm < build/install_manifest.txt
include(GNUInstallDirs)

# The release the package and the AppStream data announce.
set(MORVANTIS_RELEASE 2.50.0.0)
set(MORVANTIS_RELEASE_DATE 2026-12-16)
set(MORVANTIS_APPSTREAM_ID org.morvantis.morvantis)
set(MORVANTIS_SCREENSHOT_URL
    "https://morvantis.org/screenshots/main-screen.png"
    CACHE STRING "Where the AppStream data finds the screenshot of the main window")

install(TARGETS morvantis RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The program looks for its help in ../share/morvantis/help from its own
# directory when there is none beside it.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/morvantis/help)

install(FILES ${CMAKE_SOURCE_DIR}/data/morvantis.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

install(FILES ${CMAKE_SOURCE_DIR}/data/icons/morvantis.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/data/icons/morvantis-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME morvantis.png)
endforeach()

configure_file(${CMAKE_SOURCE_DIR}/data/${MORVANTIS_APPSTREAM_ID}.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/${MORVANTIS_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${MORVANTIS_APPSTREAM_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page is installed compressed, without a time stamp in the
# archive; it is compressed at install time, so installing needs no build step
# beyond the program.
set(MORVANTIS_MANPAGE_GZ ${CMAKE_BINARY_DIR}/morvantis.1.gz)
install(CODE "execute_process(COMMAND gzip -9 -n -c \"${CMAKE_SOURCE_DIR}/data/morvantis.1\"
    OUTPUT_FILE \"${MORVANTIS_MANPAGE_GZ}\" COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${MORVANTIS_MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
