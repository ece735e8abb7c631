# Shared part of the Windows toolchain files beside it: Debian's MinGW-w64
# compilers for RESOLVENTE_MINGW_TRIPLE with the posix thread model (the
# default win32 model has no std::thread or std::mutex), and Wine, which runs
# the target's programs (tests, test discovery) on the build machine through
# run-under-wine, in a prefix of the build tree's own. The includer sets
# RESOLVENTE_MINGW_TRIPLE and CMAKE_SYSTEM_PROCESSOR.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${RESOLVENTE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RESOLVENTE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${RESOLVENTE_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${RESOLVENTE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and the thread library linked in, so that a program
# imports only the DLLs every Windows has (KERNEL32, msvcrt, ...).
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Without Wine the tests cannot run at all, so its absence stops the
# configuration instead of producing a tree whose tests fail one by one.
find_program(RESOLVENTE_WINE wine)
if(NOT RESOLVENTE_WINE)
  message(FATAL_ERROR "wine not found (tools/install-dependencies --for-tests installs it)")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR
  ${CMAKE_CURRENT_LIST_DIR}/run-under-wine ${CMAKE_BINARY_DIR}/wine-prefix)
