# 32-bit Windows (i686), the original platform; run under Wine (32-bit Wine,
# Debian's wine32:i386).
set(RESOLVENTE_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
