# Install layout and packages.
#
#   <prefix>/bin/folgo10
#   <prefix>/share/folgo10/Comuni.flg        (the program also looks in ../share/folgo10/)
#   <prefix>/share/applications, metainfo, icons/hicolor   (Linux desktops only)
#   <prefix>/share/doc/folgo10/manuale.md and its pictures (Linux)
#
# `cmake --install build --prefix /usr` installs it; `cpack -G DEB` in the build folder
# makes the Debian package.

include(GNUInstallDirs)

set(FOLGO_ID_APPLICAZIONE it.folgo10.Folgo10)
set(FOLGO_CARTELLA_DATI ${CMAKE_INSTALL_DATADIR}/folgo10)

install(TARGETS folgo10 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The municipality database is generated at build time beside the executable.
if(TARGET folgo_comuni_db)
    if(NOT FOLGO_COMUNI_DB)
        set(FOLGO_COMUNI_DB ${CMAKE_BINARY_DIR}/bin/Comuni.flg)
    endif()
    add_dependencies(folgo10 folgo_comuni_db)
    install(FILES ${FOLGO_COMUNI_DB} DESTINATION ${FOLGO_CARTELLA_DATI})
else()
    message(WARNING "folgo_comuni_db not defined: Comuni.flg will not be installed")
endif()

if(UNIX AND NOT APPLE)
    # The user guide and its pictures, in the package's doc folder.
    install(FILES ${CMAKE_SOURCE_DIR}/docs/manuale.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/folgo10)
    install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/manuale DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/folgo10
        FILES_MATCHING PATTERN "*.png")

    set(_pacchetto ${CMAKE_SOURCE_DIR}/packaging)
    install(FILES ${_pacchetto}/${FOLGO_ID_APPLICAZIONE}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${_pacchetto}/${FOLGO_ID_APPLICAZIONE}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    # Icons: the program's window icon drawn at several sizes; each one is
    # installed under the application id so the .desktop entry finds it.
    set(_icone ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    file(GLOB _file_icone CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/icona*.svg
        ${CMAKE_SOURCE_DIR}/assets/icona*.png)
    foreach(_file ${_file_icone})
        get_filename_component(_nome ${_file} NAME)
        if(_nome STREQUAL "icona.svg")
            set(_cartella scalable)
        elseif(_nome STREQUAL "icona.png")
            set(_cartella 32x32)
        elseif(_nome MATCHES "^icona-([0-9]+)\\.png$")
            set(_cartella ${CMAKE_MATCH_1}x${CMAKE_MATCH_1})
        else()
            continue()
        endif()
        get_filename_component(_estensione ${_file} LAST_EXT)
        install(FILES ${_file} DESTINATION ${_icone}/${_cartella}/apps
            RENAME ${FOLGO_ID_APPLICAZIONE}${_estensione})
    endforeach()
endif()

# Packages
set(CPACK_PACKAGE_NAME folgo10)
set(CPACK_PACKAGE_VENDOR "Folgo10")
set(CPACK_PACKAGE_CONTACT "Folgo10 <folgo10@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Valutazione della necessità di protezione contro la fulminazione diretta (CEI 81-1)")
set(CPACK_PACKAGE_DESCRIPTION
    "Programma di calcolo che aiuta il tecnico a valutare se una struttura semplice \
(un parallelepipedo di altezza costante su pianta rettangolare) richiede la protezione \
contro la fulminazione diretta, secondo la procedura semplificata delle Norme CEI 81-1.")
set(CPACK_STRIP_FILES ON)

if(UNIX AND NOT APPLE)
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION science)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    # Qt and C++ runtime libraries come from dpkg-shlibdeps; what is loaded at run
    # time (database driver, the print spooler library, report fonts, Italian
    # dialog texts) is named here.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libqt6sql6-sqlite, libcups2, fonts-liberation, fonts-comic-neue, qt6-translations-l10n")
elseif(APPLE)
    set(CPACK_GENERATOR TGZ)
else()
    set(CPACK_GENERATOR ZIP)
endif()

include(CPack)
