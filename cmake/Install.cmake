# What `cmake --install` and the Debian package put on the system.

include(GNUInstallDirs)

install(TARGETS trilines RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (the package's, or `cmake --install --strip`) also drops the compiler's
# notes, as Debian's own packages do.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/trilines\"
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()")

set(trilines_resources "${PROJECT_SOURCE_DIR}/resources")
install(FILES "${trilines_resources}/org.example.Trilines.desktop"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${trilines_resources}/org.example.Trilines.metainfo.xml"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY "${trilines_resources}/icons/hicolor"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES "${trilines_resources}/icons/org.example.Trilines.svg"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/trilines
    RENAME copyright)

# The manual page and the changelog, compressed as Debian does (gzip -9n: no name or time, so a
# build repeats). The changelog's newest entry must be this version's.
file(STRINGS "${trilines_resources}/doc/changelog" changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^trilines \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "resources/doc/changelog begins with \"${changelog_top}\", not version ${PROJECT_VERSION}")
endif()
set(trilines_docs "${PROJECT_BINARY_DIR}/doc")
configure_file("${trilines_resources}/doc/trilines.1.in" "${trilines_docs}/trilines.1" @ONLY)
configure_file("${trilines_resources}/doc/changelog" "${trilines_docs}/changelog" COPYONLY)
add_custom_command(OUTPUT "${trilines_docs}/trilines.1.gz" "${trilines_docs}/changelog.gz"
    COMMAND gzip -9nkf trilines.1 changelog
    WORKING_DIRECTORY "${trilines_docs}"
    DEPENDS "${trilines_docs}/trilines.1" "${trilines_docs}/changelog")
add_custom_target(trilines_docs ALL DEPENDS "${trilines_docs}/trilines.1.gz" "${trilines_docs}/changelog.gz")
install(FILES "${trilines_docs}/trilines.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES "${trilines_docs}/changelog.gz" DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/trilines)
