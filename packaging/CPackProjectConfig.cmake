# Read by cpack before it writes the package (CPACK_PROJECT_CONFIG_FILE).

# A cross build whose CPU configure could not name has no architecture to
# write into the package, and the build machine's would be a lie.
if(CPACK_RESOLVENTE_ARCHITECTURE_UNKNOWN)
  message(FATAL_ERROR "${CPACK_RESOLVENTE_ARCHITECTURE_UNKNOWN}")
endif()

# Every member of the package carries one time, so that building the same
# tree twice gives the same bytes: CPack's archives take SOURCE_DATE_EPOCH
# from the environment for every entry's time. Unless the caller sets it,
# it is the time of the last commit in a git checkout, else the date of the
# changelog's latest entry.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(_epoch "")
  # Only a checkout of this tree: not one it happens to sit inside.
  if(CPACK_RESOLVENTE_GIT)
    execute_process(COMMAND ${CPACK_RESOLVENTE_GIT} -C ${CPACK_RESOLVENTE_SOURCE_DIR}
                            rev-parse --show-toplevel
      OUTPUT_VARIABLE _top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE _status)
    file(REAL_PATH "${CPACK_RESOLVENTE_SOURCE_DIR}" _source)
    if(_status EQUAL 0 AND EXISTS "${_top}")
      file(REAL_PATH "${_top}" _top)
    endif()
    if(_status EQUAL 0 AND _top STREQUAL _source)
      execute_process(COMMAND ${CPACK_RESOLVENTE_GIT} -C ${CPACK_RESOLVENTE_SOURCE_DIR}
                              log -1 --format=%ct
        OUTPUT_VARIABLE _epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE _status)
      if(NOT _status EQUAL 0 OR NOT _epoch MATCHES "^[0-9]+$")
        set(_epoch "")
      endif()
    endif()
  endif()
  if(NOT _epoch)
    set(_epoch ${CPACK_RESOLVENTE_CHANGELOG_EPOCH})
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${_epoch})
endif()
