# IBM Z (Debian s390x), big-endian; run under qemu-s390x.
set(RESOLVENTE_CROSS_TRIPLE s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(RESOLVENTE_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
