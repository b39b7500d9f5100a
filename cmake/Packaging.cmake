# A Debian package of what cmake/Install.cmake installs: `cpack` in the build directory.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trilines)
set(CPACK_PACKAGE_VENDOR "The Trilines developers")
set(CPACK_PACKAGE_CONTACT "The Trilines developers <trilines@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "triangle construction from three line segments")
set(CPACK_PACKAGE_DESCRIPTION "Trilines shows how a triangle is built from three line segments of
given lengths. After every change of a length it decides whether the
segments form a triangle, places the apex, writes a short report and
draws the triangle, or the segments when they form none.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps, which CPack adds to the packages named here: what is
# loaded at run time and named by no linked library. Qt's X platform plugin (on Wayland desktops
# the program runs through Xwayland), and Liberation Sans, with whose metrics the fixed layout
# was made: another font wraps the explanation mid-formula.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Built for another architecture (cmake/toolchains/), the package is that architecture's, and
# dpkg-shlibdeps must read that architecture's libraries (with its objdump) and name their
# packages: it takes the architecture from DEB_HOST_ARCH, which cpack sets from the project's
# CPack settings before it calls it.
if(CMAKE_CROSSCOMPILING)
    find_program(TRILINES_DPKG_ARCHITECTURE dpkg-architecture REQUIRED)
    execute_process(COMMAND ${TRILINES_DPKG_ARCHITECTURE} --host-type ${CMAKE_LIBRARY_ARCHITECTURE}
            -qDEB_HOST_ARCH
        OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    set(cpack_settings ${PROJECT_BINARY_DIR}/CPackCrossSettings.cmake)
    file(WRITE ${cpack_settings}
        "set(ENV{DEB_HOST_ARCH} \"${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}\")\n")
    set(CPACK_PROJECT_CONFIG_FILE ${cpack_settings})
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
# Qt's own menus and buttons in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# Qt's Wayland platform, for a Wayland desktop without Xwayland.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")

include(CPack)
