# resolvente_debian_architecture(<variable>): the Debian architecture the
# package is for, that of the machine the compiler builds for; empty when it
# cannot be told. A native build is the build machine's. A cross build is
# named by the triple the compiler itself reports, so a tree configured with
# nothing but the compilers (as distributions pass them) is packaged for the
# right CPU as well as one configured with a toolchain of cmake/toolchains.
function(resolvente_debian_architecture out)
  set(${out} "" PARENT_SCOPE)
  if(NOT CMAKE_CROSSCOMPILING)
    execute_process(COMMAND dpkg --print-architecture
      OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
    if(status EQUAL 0)
      set(${out} "${arch}" PARENT_SCOPE)
    endif()
    return()
  endif()

  # clang takes its target from CMAKE_CXX_COMPILER_TARGET; a GNU cross
  # compiler knows its own; CMake finds the target's multiarch directory.
  # The first that dpkg-architecture knows names the architecture.
  set(triples "${CMAKE_CXX_COMPILER_TARGET}")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
    OUTPUT_VARIABLE reported OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
  if(status EQUAL 0)
    list(APPEND triples "${reported}")
  endif()
  list(APPEND triples "${CMAKE_LIBRARY_ARCHITECTURE}")
  foreach(triple IN LISTS triples)
    if(NOT triple)
      continue()
    endif()
    # dpkg-architecture warns that the triple is not the build machine's C
    # compiler's: that is the point, so its messages are kept out of sight.
    execute_process(COMMAND dpkg-architecture -t${triple} -qDEB_HOST_ARCH
      OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
    if(status EQUAL 0 AND arch MATCHES "^[a-z0-9-]+$")
      set(${out} "${arch}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()
