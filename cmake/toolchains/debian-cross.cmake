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
# Packages' CMake files and libraries are looked for in the target's
# multiarch directories (/usr/lib/<triple>/cmake, ...).
set(CMAKE_LIBRARY_ARCHITECTURE ${RESOLVENTE_CROSS_TRIPLE})

# The windowed program (tests/cross/arm64_gui.sh): the target's Qt runs the
# build machine's moc, rcc and uic, found through Qt's host path, and
# pkg-config reads the target's .pc files through its cross wrapper (package
# pkgconf:<arch>). Neither is needed by the Qt-free cross builds.
if(NOT DEFINED QT_HOST_PATH)
  execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
    OUTPUT_VARIABLE _resolvente_build_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET RESULT_VARIABLE _resolvente_status)
  if(_resolvente_status EQUAL 0 AND EXISTS /usr/lib/${_resolvente_build_multiarch}/cmake/Qt6)
    set(QT_HOST_PATH /usr CACHE PATH "Where the build machine's Qt tools live")
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${_resolvente_build_multiarch}/cmake CACHE PATH
      "The build machine's Qt CMake packages")
  endif()
endif()
find_program(RESOLVENTE_CROSS_PKG_CONFIG ${RESOLVENTE_CROSS_TRIPLE}-pkg-config)
if(RESOLVENTE_CROSS_PKG_CONFIG)
  set(PKG_CONFIG_EXECUTABLE ${RESOLVENTE_CROSS_PKG_CONFIG} CACHE FILEPATH "")
endif()

# -L points the emulator's dynamic loader at the target's C library. Without
# the emulator the tests cannot run at all, so its absence stops the
# configuration instead of producing a tree whose tests fail one by one.
find_program(RESOLVENTE_CROSS_EMULATOR ${RESOLVENTE_CROSS_QEMU})
if(NOT RESOLVENTE_CROSS_EMULATOR)
  message(FATAL_ERROR "${RESOLVENTE_CROSS_QEMU} not found: install qemu-user "
    "(tools/install-dependencies --for-tests installs it)")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${RESOLVENTE_CROSS_EMULATOR} -L /usr/${RESOLVENTE_CROSS_TRIPLE})
