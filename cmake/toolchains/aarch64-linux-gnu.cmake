# 64-bit Arm (Debian arm64), little-endian; run under qemu-aarch64.
set(RESOLVENTE_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(RESOLVENTE_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
