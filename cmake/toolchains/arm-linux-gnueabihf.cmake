# 32-bit Arm with hardware floating point (Debian armhf): 32-bit pointers and
# a long double no wider than double; run under qemu-arm.
set(RESOLVENTE_CROSS_TRIPLE arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(RESOLVENTE_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
