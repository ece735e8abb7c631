# resolvente_add_sanitizer_defaults(): in an AddressSanitizer build, gives
# every executable defined so far the runtime defaults of asan_defaults.cpp.
# The runtime reads them from the executable itself, so they hold however a
# program is started: by ctest, by an end-to-end scenario or by hand.
function(resolvente_add_sanitizer_defaults)
  if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address" AND NOT RESOLVENTE_BUILD_FUZZERS)
    return()
  endif()
  set(pending "${PROJECT_SOURCE_DIR}")
  while(pending)
    list(POP_FRONT pending directory)
    get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
    list(APPEND pending ${subdirectories})
    get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/asan_defaults.cpp")
      endif()
    endforeach()
  endwhile()
endfunction()
