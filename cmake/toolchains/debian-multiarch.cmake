# A cross build on Debian for another architecture whose libraries are installed beside the build
# machine's (dpkg --add-architecture, then NAME:ARCH packages), included by the toolchain file of
# each architecture after it has set TRILINES_CROSS_TRIPLET and CMAKE_SYSTEM_PROCESSOR.
#
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm64.cmake

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${TRILINES_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${TRILINES_CROSS_TRIPLET}-g++)
# The libraries and the CMake and pkg-config files of the architecture are in its multiarch
# folders under /usr, where the build machine's are too: no sysroot, only the folder's name.
set(CMAKE_LIBRARY_ARCHITECTURE ${TRILINES_CROSS_TRIPLET})
set(PKG_CONFIG_EXECUTABLE ${TRILINES_CROSS_TRIPLET}-pkg-config)

# moc, uic and rcc run here, so they are the build machine's (qt6-base-dev-tools), found through
# its own Qt CMake packages; those of the architecture name the same paths under /usr.
find_program(TRILINES_DPKG_ARCHITECTURE dpkg-architecture REQUIRED)
execute_process(COMMAND ${TRILINES_DPKG_ARCHITECTURE} -qDEB_BUILD_MULTIARCH
    OUTPUT_VARIABLE build_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(QT_HOST_PATH /usr CACHE PATH "Where the build machine's Qt is")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${build_multiarch}/cmake CACHE PATH
    "Where the build machine's Qt CMake packages are")
