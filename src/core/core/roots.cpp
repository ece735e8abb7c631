#include "core/roots.h"

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>

#include "core/detail/direct_roots.h"
#include "core/detail/double_roots.h"
#include "core/detail/roots_step_by_step.h"
#include "core/format.h"

namespace core {
namespace {

// Room for X1, one byte between and X2: two complex texts, each two numbers,
// a sign and "i".
constexpr std::size_t kRootPairCapacity = 2 * (2 * kFormattedCapacity + 2) + 1;

// Where WriteRootPair's two texts end: X1 is [start, x1End), X2 is
// [x1End + 1, x2End).
struct RootPairEnds {
    char* x1End;
    char* x2End;
};

// Writes X1, `between` and X2 into `out`, which has room for
// kRootPairCapacity characters: the one writer behind FormatRoots (the
// window's texts) and AppendRootPair (the command line's).
RootPairEnds WriteRootPair(char* out, const RootValues& roots, char decimalSeparator,
                           char between) noexcept {
    if (roots.kind == RootValues::Kind::Real) {
        char* const x1End = WriteFormatted(out, roots.first, Decimals::Three, decimalSeparator);
        *x1End = between;
        return {x1End, WriteFormatted(x1End + 1, roots.second, Decimals::Three, decimalSeparator)};
    }
    // X1 is re "+" im "i", X2 is re "-" im "i", the signs joined as they
    // stand (a negative imaginary part reads "+-"): each part is formatted
    // once and X1 copied into X2 with its sign changed.
    char* const realEnd = WriteFormatted(out, roots.first, Decimals::Two, decimalSeparator);
    char* const imaginaryEnd =
        WriteFormatted(realEnd + 1, roots.second, Decimals::Two, decimalSeparator);
    *realEnd = '+';
    *imaginaryEnd = 'i';
    char* const x1End = imaginaryEnd + 1;
    const auto x1Length = static_cast<std::size_t>(x1End - out);
    *x1End = between;
    char* const x2 = x1End + 1;
    std::memcpy(x2, out, x1Length);
    x2[realEnd - out] = '-';
    return {x1End, x2 + x1Length};
}

}  // namespace

RootValues ComputeRoots(float a, float b, float c) {
    if (const std::optional<RootValues> inDoubles = ComputeRootsInDoubles(a, b, c)) {
        return *inDoubles;
    }
    if (const std::optional<RootValues> direct = ComputeRootsDirectly(a, b, c)) return *direct;
    return ComputeRootsStepByStep(a, b, c);
}

void AppendRootPair(std::string& out, const RootValues& roots, char decimalSeparator,
                    char between) {
    char text[kRootPairCapacity];
    out.append(text, WriteRootPair(text, roots, decimalSeparator, between).x2End);
}

void FormatRoots(const RootValues& roots, char decimalSeparator, RootTexts& out) {
    // Both texts are composed on the stack and copied once; the strings keep
    // their capacity, so a reused RootTexts allocates nothing.
    char text[kRootPairCapacity];
    const RootPairEnds ends = WriteRootPair(text, roots, decimalSeparator, ' ');
    out.x1.assign(text, ends.x1End);
    out.x2.assign(ends.x1End + 1, ends.x2End);
}

RootTexts ComputeRootTexts(float a, float b, float c, char decimalSeparator) {
    RootTexts texts;
    FormatRoots(ComputeRoots(a, b, c), decimalSeparator, texts);
    return texts;
}

}  // namespace core
