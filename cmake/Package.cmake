# The Debian package, made by CPack's DEB generator from the install rules below: the build
# already knows every file and target, and dpkg-shlibdeps takes the dependencies from the
# executables' shared libraries. `cmake --build build --target package` writes
# build/recorder-companion_<version>_<arch>.deb.
set(package_dir ${CMAKE_BINARY_DIR}/package)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/recorder-companion)
# The project maintains the package; the AppStream id of its metainfo is the same domain
# reversed.
set(COMPANION_MAINTAINER "The Recorder Companion project <maintainers@recorder-companion.org>")
file(STRINGS packaging/recorder-companion.metainfo.xml appstream_id REGEX "<id>")
string(REGEX REPLACE ".*<id>(.*)</id>.*" "\\1" appstream_id "${appstream_id}")
set(package_version ${PROJECT_VERSION}-1)

install(TARGETS recorder-companion recorder-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(COMPANION_SIMULATOR)
    install(TARGETS recorder-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The commands recorder-cli opens on demand, where it looks for them.
install(TARGETS recorder-cli-commands LIBRARY DESTINATION ${RECORDER_CLI_COMMANDS_DIR})
# The main window's library, which recorder-companion opens after the login: in the package's
# private library folder, found through the executable's run path.
install(TARGETS recorder-companion-window
        LIBRARY DESTINATION ${COMPANION_WINDOW_LIBRARY_INSTALL_DIR})
install(FILES delivered/comm.set delivered/ModSet.set
        DESTINATION ${CMAKE_INSTALL_DATADIR}/recorder-companion)
# The compiled translations, where an installed program looks for them.
install(FILES ${COMPANION_QM_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/recorder-companion/translations)
install(FILES packaging/recorder-companion.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/recorder-companion.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME recorder-companion)

# Installed under its id, as AppStream looks for it.
configure_file(packaging/recorder-companion.metainfo.xml
               ${package_dir}/${appstream_id}.metainfo.xml @ONLY)
install(FILES ${package_dir}/${appstream_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon theme's sizes, drawn by the program's own icon code.
add_executable(render-icon ui/RenderIcon.cpp)
target_link_libraries(render-icon PRIVATE ui_icon)
add_custom_command(OUTPUT ${package_dir}/icons/48x48/apps/recorder-companion.png
                   COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                           $<TARGET_FILE:render-icon> ${package_dir}/icons
                   DEPENDS render-icon VERBATIM)

# Manual pages from the programs' help, compressed as Debian keeps them: in English where man
# looks first (man1), in Chinese under zh_CN, which man shows in a Chinese locale. The
# simulator's help is English in both languages, so it has the one page.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(man_pages)
set(man_pages_zh)
# man_page(<program target> <name> <language> <summary> [COMMANDS_FROM_HELP])
# A page is written again when the program, the library of its commands or the English changes.
function(man_page target name language summary)
    if(language STREQUAL "zh")
        set(folder ${package_dir}/man/zh_CN)
    else()
        set(folder ${package_dir}/man/en)
    endif()
    set(commands)
    set(help_from)
    if(ARGN)
        set(commands -DCOMMANDS_FROM_HELP=ON)
    endif()
    if(target STREQUAL "recorder-cli")
        set(help_from $<TARGET_FILE:recorder-cli-commands>)
    endif()
    add_custom_command(
        OUTPUT ${folder}/${name}.1.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DNAME=${name}
                "-DSUMMARY=${summary}" -DVERSION=${PROJECT_VERSION} -DLANGUAGE=${language}
                ${commands} -DOUTPUT=${folder}/${name}.1 -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
        COMMAND ${GZIP_PROGRAM} -9nf ${folder}/${name}.1
        DEPENDS ${target} ${help_from} translations ${COMPANION_QM_FILES}
                ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake VERBATIM)
endfunction()
man_page(recorder-cli recorder-cli en
         "the recorder's command line, for scheduled jobs and administrators" COMMANDS_FROM_HELP)
man_page(recorder-cli recorder-cli zh "记录仪的命令行程序，用于定时任务和系统管理员"
         COMMANDS_FROM_HELP)
list(APPEND man_pages ${package_dir}/man/en/recorder-cli.1.gz
     ${package_dir}/man/en/recorder-companion.1.gz)
if(COMPANION_SIMULATOR)
    man_page(recorder-sim recorder-sim en
             "the data recorder as a Modbus RTU slave on a pseudo-terminal")
    list(APPEND man_pages ${package_dir}/man/en/recorder-sim.1.gz)
endif()
list(APPEND man_pages_zh ${package_dir}/man/zh_CN/recorder-cli.1.gz
     ${package_dir}/man/zh_CN/recorder-companion.1.gz)
configure_file(packaging/recorder-companion.1 ${package_dir}/man/en/recorder-companion.1 @ONLY)
configure_file(packaging/recorder-companion.zh_CN.1 ${package_dir}/man/zh_CN/recorder-companion.1
               @ONLY)
foreach(folder en zh_CN)
    add_custom_command(
        OUTPUT ${package_dir}/man/${folder}/recorder-companion.1.gz
        COMMAND ${GZIP_PROGRAM} -9nkf ${package_dir}/man/${folder}/recorder-companion.1
        DEPENDS ${package_dir}/man/${folder}/recorder-companion.1 VERBATIM)
endforeach()

# The changelog Debian wants beside the copyright, compressed the same way.
set(PACKAGE_VERSION ${package_version})
set(PACKAGE_MAINTAINER ${COMPANION_MAINTAINER})
configure_file(packaging/changelog ${package_dir}/changelog.Debian @ONLY)
add_custom_command(
    OUTPUT ${package_dir}/changelog.Debian.gz
    COMMAND ${GZIP_PROGRAM} -9nkf ${package_dir}/changelog.Debian
    DEPENDS ${package_dir}/changelog.Debian VERBATIM)

add_custom_target(package-files ALL
    DEPENDS ${package_dir}/icons/48x48/apps/recorder-companion.png ${man_pages} ${man_pages_zh}
            ${package_dir}/changelog.Debian.gz)

install(DIRECTORY ${package_dir}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${man_pages_zh} DESTINATION ${CMAKE_INSTALL_MANDIR}/zh_CN/man1)
install(FILES packaging/copyright ${package_dir}/changelog.Debian.gz DESTINATION ${doc_dir})
install(FILES packaging/recorder-download.service packaging/recorder-download.timer
              packaging/recorder-collector.service packaging/collector.json
        DESTINATION ${doc_dir}/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME recorder-companion)
set(CPACK_PACKAGE_VENDOR "The Recorder Companion project")
set(CPACK_PACKAGE_CONTACT ${COMPANION_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "companion program of the 20-point RS-485 data recorder")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The desktop companion of the 20-point RS-485 data recorder, which speaks
Modbus RTU on its serial line: log in, read the live values of all measuring
points, read and write the recorder's settings, download its stored records
and export them to a text file or an Excel 97-2003 workbook.

recorder-cli does the same without a window, for scheduled downloads;
recorder-sim answers as a recorder on a pseudo-terminal.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${COMPANION_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The records archive opens its database through Qt SQL's driver plugins, which no shared
# library names: SQLite's for the archive every install has, PostgreSQL's for a plant's.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")
# The desktop opens the exports with xdg-open; the window's captions need a Chinese font;
# in English, Qt's standard buttons and dialogs take their words from Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "xdg-utils, fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n, libqt6sql6-psql")
# recorder-cli collect publishes to an MQTT broker, on this machine or elsewhere;
# libmosquitto itself comes in through the shared libraries above.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "mosquitto, mosquitto-clients")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)
