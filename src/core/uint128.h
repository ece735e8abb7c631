#pragma once
// 128-bit unsigned arithmetic (a GCC/Clang extension on x86-64).

namespace core {
__extension__ typedef unsigned __int128 Uint128;
}
