# What `cmake --install` and the Debian package put on the system.

include(GNUInstallDirs)

install(TARGETS trilines RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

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
