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

# The command-line program finds the window program in its own directory.
install(TARGETS morvantis morvantis-window RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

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

# morvantis_install_gzipped(SOURCE DESTINATION): installs SOURCE compressed as
# DESTINATION/<name>.gz, without a time stamp in the archive. It is compressed
# at install time, so installing needs no build step beyond the program.
function(morvantis_install_gzipped source destination)
    get_filename_component(name ${source} NAME)
    set(compressed ${CMAKE_BINARY_DIR}/gzipped/${name}.gz)
    install(CODE "file(MAKE_DIRECTORY \"${CMAKE_BINARY_DIR}/gzipped\")
        execute_process(COMMAND gzip -9 -n -c \"${source}\" OUTPUT_FILE \"${compressed}\"
            COMMAND_ERROR_IS_FATAL ANY)")
    install(FILES ${compressed} DESTINATION ${destination})
endfunction()

morvantis_install_gzipped(${CMAKE_SOURCE_DIR}/data/morvantis.1 ${CMAKE_INSTALL_MANDIR}/man1)

# The scheduled clean: a systemd user service and its daily timer, shipped
# disabled. The service names the installed program by its full path, known
# only at install time (cmake --install --prefix, or the package's /usr).
set(MORVANTIS_UNITS ${CMAKE_BINARY_DIR}/systemd)
install(CODE "set(MORVANTIS_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    configure_file(\"${CMAKE_SOURCE_DIR}/data/morvantis-clean.service.in\"
        \"${MORVANTIS_UNITS}/morvantis-clean.service\" @ONLY)")
install(FILES ${MORVANTIS_UNITS}/morvantis-clean.service ${CMAKE_SOURCE_DIR}/data/morvantis-clean.timer
    DESTINATION lib/systemd/user)

# The programs a user runs, and nothing else: what scripts/run and
# scripts/package build (the tests are built by scripts/test).
add_custom_target(programs)
foreach(program morvantis morvantis-window)
    if(TARGET ${program})
        add_dependencies(programs ${program})
    endif()
endforeach()
