# Writes a C++ source holding the bytes of INPUT, returned by the function
# assets::FUNCTION(). Usage:
#   cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DFUNCTION=<name> [-DLIMIT=<bytes>] -P embed_file.cmake
# LIMIT keeps only the first bytes (a damaged copy for the tests).
if(DEFINED LIMIT)
  file(READ "${INPUT}" _hex LIMIT ${LIMIT} HEX)
else()
  file(READ "${INPUT}" _hex HEX)
endif()
string(LENGTH "${_hex}" _hex_length)
if(_hex_length EQUAL 0)
  message(FATAL_ERROR "${INPUT} is empty")
endif()
# Sixteen bytes per line keeps the generated file readable in a debugger.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
# (CMake's regular expressions have no {n} repetition.)
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 _line)
string(REGEX REPLACE "(${_line})" "\\1\n    " _bytes "${_bytes}")
get_filename_component(_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${_name} at build time; do not edit.
#include \"assets/assets.h\"

namespace assets {
namespace {
constexpr unsigned char kBytes[] = {
    ${_bytes}
};
}  // namespace

std::span<const unsigned char> ${FUNCTION}() { return kBytes; }

}  // namespace assets
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
