# resolvente_cross_test_locales(NAME...): in a cross build for a big-endian
# CPU, compiles the named locales (such as es_AR.UTF-8) for the target into
# the build tree and has the emulator point the target's C library at them.
# glibc's compiled locales keep the byte order of the machine that compiled
# them: a big-endian C library cannot read the build machine's and would fall
# back to the "C" locale without a word. Sets CMAKE_CROSSCOMPILING_EMULATOR in
# the caller's scope.
function(resolvente_cross_test_locales)
  if(NOT CMAKE_CROSSCOMPILING OR NOT CMAKE_CXX_BYTE_ORDER STREQUAL "BIG_ENDIAN")
    return()
  endif()
  find_program(RESOLVENTE_LOCALEDEF localedef REQUIRED)
  set(dir ${CMAKE_BINARY_DIR}/target-locales)
  file(MAKE_DIRECTORY ${dir})
  foreach(name IN LISTS ARGN)
    if(EXISTS ${dir}/${name}/LC_CTYPE)
      continue()
    endif()
    string(REGEX MATCH "^([^.]+)\\.(.+)$" parts ${name})
    # localedef exits with 1 after mere warnings; 4 and above wrote nothing.
    execute_process(
      COMMAND ${RESOLVENTE_LOCALEDEF} --big-endian --no-archive
              -i ${CMAKE_MATCH_1} -f ${CMAKE_MATCH_2} ${dir}/${name}
      RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(status GREATER 1 OR NOT EXISTS ${dir}/${name}/LC_CTYPE)
      message(FATAL_ERROR "localedef could not compile ${name} for ${CMAKE_SYSTEM_PROCESSOR} "
        "(the package locales holds the sources): ${output}")
    endif()
  endforeach()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CROSSCOMPILING_EMULATOR} -E LOCPATH=${dir} PARENT_SCOPE)
endfunction()
