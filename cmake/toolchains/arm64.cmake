# Debian's arm64 (64-bit ARM, as on a Raspberry Pi 3 and later with a 64-bit system).
set(TRILINES_CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-multiarch.cmake)
