# Read by cpack before it writes the package (CPACK_PROJECT_CONFIG_FILE).

# A cross build whose CPU configure could not name has no architecture to
# write into the package, and the build machine's would be a lie.
if(CPACK_RESOLVENTE_ARCHITECTURE_UNKNOWN)
  message(FATAL_ERROR "${CPACK_RESOLVENTE_ARCHITECTURE_UNKNOWN}")
endif()

# Every member of the package carries one time, so that building the same
# tree twice gives the same bytes: CPack's archives take SOURCE_DATE_EPOCH
# from the environment for every entry's time. Unless the caller sets it, it
# is the date of the changelog's latest entry, as Debian's own builds take
# it: the same for every build of one release, with or without a checkout.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_RESOLVENTE_CHANGELOG_EPOCH})
endif()
