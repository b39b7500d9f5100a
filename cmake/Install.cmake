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
install(FILES "${TRILINES_METAINFO}"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY "${trilines_resources}/icons/hicolor"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES "${trilines_resources}/icons/org.example.Trilines.svg"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/trilines
    RENAME copyright)

# The manual page and the changelog (whose versions and dates resources/CMakeLists.txt has put
# into the metainfo), compressed as Debian does (gzip -9n: no name or time, so a build repeats).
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
