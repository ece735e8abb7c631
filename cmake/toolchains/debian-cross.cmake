# Shared part of the toolchain files beside it: Debian's cross compiler for
# RESOLVENTE_CROSS_TRIPLE (package g++-<triple>) and the matching qemu-user
# emulator, which runs the target's programs (tests, test discovery) on the
# build machine. The includer sets RESOLVENTE_CROSS_TRIPLE,
# CMAKE_SYSTEM_PROCESSOR and RESOLVENTE_CROSS_QEMU.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${RESOLVENTE_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${RESOLVENTE_CROSS_TRIPLE}-g++)

# The target's C library lives under /usr/<triple>; libraries installed
# through Debian's multiarch live under /usr/lib/<triple>, which the root "/"
# reaches. Programs (gzip, moc, ...) are the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${RESOLVENTE_CROSS_TRIPLE} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -L points the emulator's dynamic loader at the target's C library. Without
# the emulator the tests cannot run at all, so its absence stops the
# configuration instead of producing a tree whose tests fail one by one.
find_program(RESOLVENTE_CROSS_EMULATOR ${RESOLVENTE_CROSS_QEMU})
if(NOT RESOLVENTE_CROSS_EMULATOR)
  message(FATAL_ERROR "${RESOLVENTE_CROSS_QEMU} not found: install qemu-user "
    "(tools/install-dependencies installs it)")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${RESOLVENTE_CROSS_EMULATOR} -L /usr/${RESOLVENTE_CROSS_TRIPLE})
