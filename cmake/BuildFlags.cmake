# The flags every target of ours is built with, as interface targets. Each
# target links resolvente_build_flags, and nothing is set globally: what a
# target gets is on its own link line, and Qt, libjpeg and GoogleTest stay as
# the system built them. resolvente_check_build_flags() at the end of the top
# level stops the configuration if a target of ours does not link it.

# The arithmetic is the 80-bit extended format in software
# (runtime/runtime/extended.h); nothing here may relax IEEE semantics (no
# -ffast-math: that header refuses to compile under it).
add_library(resolvente_warnings INTERFACE)
target_compile_options(resolvente_warnings INTERFACE -Wall -Wextra -Wpedantic
  -Wconversion -Wsign-conversion -Wshadow
  $<$<BOOL:${RESOLVENTE_WARNINGS_AS_ERRORS}>:-Werror>)

# Hardening, as Debian builds its packages: fortified C library calls (they
# need optimisation), a stack protector, position-independent executables and
# a read-only relocation table bound at start-up. None of these changes how
# floating-point code is generated. Debian's compiler already makes PIE code
# (Qt demands -fPIC of its users, which PIE links too); -pie makes the link
# say so.
add_library(resolvente_hardening INTERFACE)
if(RESOLVENTE_HARDENING)
  target_compile_options(resolvente_hardening INTERFACE -fstack-protector-strong
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>)
  if(WIN32)
    # MinGW-w64: the checks live in libssp, which the flag links (statically,
    # as everything there); a Windows program has no RELRO or PIE, but
    # address-space randomisation and a non-executable data area instead.
    target_link_options(resolvente_hardening INTERFACE -fstack-protector-strong
      -Wl,--dynamicbase,--nxcompat
      $<$<EQUAL:${CMAKE_SIZEOF_VOID_P},8>:-Wl,--high-entropy-va>)
  else()
    target_link_options(resolvente_hardening INTERFACE
      -Wl,-z,relro,-z,now $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-pie>)
  endif()
endif()

# AddressSanitizer and UndefinedBehaviorSanitizer (the asan preset, and every
# fuzzing tree). Each executable also gets the runtime defaults and leak
# suppressions of asan_defaults.cpp, which the runtime reads from the
# executable itself, so they hold however a program is started: by ctest, by
# an end-to-end scenario or by hand.
add_library(resolvente_sanitizers INTERFACE)
if(RESOLVENTE_SANITIZE OR RESOLVENTE_BUILD_FUZZERS)
  target_compile_options(resolvente_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(resolvente_sanitizers INTERFACE -fsanitize=address,undefined)
  target_sources(resolvente_sanitizers INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${PROJECT_SOURCE_DIR}/cmake/asan_defaults.cpp>)
endif()

# A fuzzing tree instruments everything it compiles, the core and the
# pictures included, for coverage; only the harnesses link libFuzzer's main
# (fuzz/CMakeLists.txt).
add_library(resolvente_fuzz_instrumentation INTERFACE)
if(RESOLVENTE_BUILD_FUZZERS)
  target_compile_options(resolvente_fuzz_instrumentation INTERFACE -fsanitize=fuzzer-no-link)
endif()

add_library(resolvente_build_flags INTERFACE)
target_link_libraries(resolvente_build_flags INTERFACE
  resolvente_warnings resolvente_hardening resolvente_sanitizers resolvente_fuzz_instrumentation)

# resolvente_check_build_flags(): every library and executable defined in
# this source tree links resolvente_build_flags, or the configuration stops;
# a target without it would be left out of the sanitizer run unnoticed.
function(resolvente_check_build_flags)
  set(missing)
  set(pending "${PROJECT_SOURCE_DIR}")
  while(pending)
    list(POP_FRONT pending directory)
    get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
    list(APPEND pending ${subdirectories})
    # Sources from elsewhere (GoogleTest's, in a cross build) keep their own flags.
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${directory}" ours)
    if(NOT ours)
      continue()
    endif()
    get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        get_target_property(libraries ${target} LINK_LIBRARIES)
        if(NOT "resolvente_build_flags" IN_LIST libraries)
          list(APPEND missing ${target})
        endif()
      endif()
    endforeach()
  endwhile()
  if(missing)
    list(JOIN missing ", " names)
    message(FATAL_ERROR "These targets do not link resolvente_build_flags (cmake/BuildFlags.cmake): ${names}")
  endif()
endfunction()
