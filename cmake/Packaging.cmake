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
# The libraries come from dpkg-shlibdeps; Qt's platform plugins are loaded at run time,
# so no linked library names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")

include(CPack)
