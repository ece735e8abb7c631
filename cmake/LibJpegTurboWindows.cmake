# libjpeg for a Windows tree: libjpeg-turbo cross-built as a static library
# from Debian's own source package, of the version the build machine's
# libjpeg62-turbo was built from, so that a Windows program decodes as the
# Linux one does (same code, same limits, same message numbers). Defines the
# imported target JPEG::JPEG.
#
# At configure time the source package is fetched with `apt-get source`,
# which checks the .dsc against the signed Sources index (it needs deb-src
# entries: tools/install-dependencies --for-tests adds them), and unpacked by
# dpkg-source, which checks the tarballs against the .dsc. Nothing is taken
# unchecked, and a package that cannot be fetched stops the configuration.
include(ExternalProject)

set(_jpeg_root ${CMAKE_BINARY_DIR}/libjpeg-turbo)
set(_hint "tools/install-dependencies --for-tests sets it up")

# The source version the machine's libjpeg62-turbo came from (one version
# for every architecture installed: multiarch packages share it).
execute_process(
  COMMAND dpkg-query -W -f=\${source:Version}\\n libjpeg62-turbo
  OUTPUT_VARIABLE _jpeg_versions OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE _result)
string(REPLACE "\n" ";" _jpeg_versions "${_jpeg_versions}")
list(REMOVE_DUPLICATES _jpeg_versions)
list(LENGTH _jpeg_versions _count)
if(NOT _result EQUAL 0 OR NOT _count EQUAL 1)
  message(FATAL_ERROR "No single installed version of libjpeg62-turbo to build for Windows "
    "(found '${_jpeg_versions}'; ${_hint})")
endif()
set(RESOLVENTE_LIBJPEG_TURBO_VERSION ${_jpeg_versions} CACHE INTERNAL "")

# Fetched and unpacked once per version; the stamp is written last, so a
# failed or interrupted attempt starts over.
set(_jpeg_source ${_jpeg_root}/source)
set(_jpeg_stamp ${_jpeg_root}/unpacked-${_jpeg_versions})
if(NOT EXISTS ${_jpeg_stamp})
  file(REMOVE_RECURSE ${_jpeg_root})
  file(MAKE_DIRECTORY ${_jpeg_root}/download)
  message(STATUS "Fetching Debian's libjpeg-turbo ${_jpeg_versions} source package")
  execute_process(
    COMMAND apt-get source --download-only libjpeg-turbo=${_jpeg_versions}
    WORKING_DIRECTORY ${_jpeg_root}/download
    OUTPUT_VARIABLE _output ERROR_VARIABLE _output RESULT_VARIABLE _result)
  file(GLOB _dsc ${_jpeg_root}/download/libjpeg-turbo_*.dsc)
  if(NOT _result EQUAL 0 OR NOT _dsc)
    message(FATAL_ERROR "apt-get source could not fetch libjpeg-turbo=${_jpeg_versions} "
      "(it needs deb-src entries, ${_hint}; an archive that has moved on to a newer "
      "version needs libjpeg62-turbo upgraded first):\n${_output}")
  endif()
  execute_process(
    COMMAND dpkg-source -x ${_dsc} ${_jpeg_source}
    OUTPUT_VARIABLE _output ERROR_VARIABLE _output RESULT_VARIABLE _result)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "dpkg-source could not unpack ${_dsc}:\n${_output}")
  endif()
  file(TOUCH ${_jpeg_stamp})
endif()

# As debian/rules configures it, where that applies to a static library: the
# libjpeg 6.2 interface (the defaults), with arithmetic coding, the memory
# source and destination, and the SIMD parts (NASM), whose results are the
# plain C code's, bit for bit. Its flags are its own, not the project's
# warnings; the hardening is Debian's (dpkg-buildflags) as far as MinGW has
# it. Only the library is built: no programs, no TurboJPEG, no tests.
find_program(RESOLVENTE_NASM nasm)
if(NOT RESOLVENTE_NASM)
  message(FATAL_ERROR "nasm not found (${_hint})")
endif()
set(_jpeg_build ${_jpeg_root}/build)
set(_jpeg_library ${_jpeg_build}/${CMAKE_STATIC_LIBRARY_PREFIX}jpeg${CMAKE_STATIC_LIBRARY_SUFFIX})
ExternalProject_Add(libjpeg_turbo
  SOURCE_DIR ${_jpeg_source}
  BINARY_DIR ${_jpeg_build}
  PREFIX ${_jpeg_root}
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
    -DCMAKE_BUILD_TYPE=None
    # never installed; its default, a Windows path, breaks the configure
    -DCMAKE_INSTALL_PREFIX=${_jpeg_root}/not-installed
    "-DCMAKE_C_FLAGS=-O2 -fstack-protector-strong -D_FORTIFY_SOURCE=2"
    -DCMAKE_ASM_NASM_COMPILER=${RESOLVENTE_NASM}
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
    -DWITH_SIMD=ON -DREQUIRE_SIMD=ON
  # two jobs, as the rest of a Windows tree: the machine is shared
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${_jpeg_build} --target jpeg-static --parallel 2
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${_jpeg_library}
  LOG_CONFIGURE ON LOG_BUILD ON LOG_OUTPUT_ON_FAILURE ON)

# jpeglib.h, jmorecfg.h and jerror.h are the sources'; jconfig.h is made by
# the build. The folder must exist before the build does.
file(MAKE_DIRECTORY ${_jpeg_build})
add_library(JPEG::JPEG STATIC IMPORTED GLOBAL)
set_target_properties(JPEG::JPEG PROPERTIES
  IMPORTED_LOCATION ${_jpeg_library}
  INTERFACE_INCLUDE_DIRECTORIES "${_jpeg_source};${_jpeg_build}"
  # The SIMD code's fortified calls and stack checks are in libssp.
  INTERFACE_LINK_OPTIONS -fstack-protector-strong)
add_dependencies(JPEG::JPEG libjpeg_turbo)
