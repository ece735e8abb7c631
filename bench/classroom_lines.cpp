// Writes N lines of typical classroom input ("a<TAB>b<TAB>c"): small
// integers and short decimals, mostly solvable, for the batch benchmark.

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000000;
    // The fixed seed makes each run of the same build write the same lines.
    std::mt19937 random(42);
    std::uniform_int_distribution<int> whole(-20, 20);
    std::uniform_int_distribution<int> tenths(0, 9);
    std::uniform_int_distribution<int> kind(0, 3);
    const auto coefficient = [&](bool nonZero) {
        int value = whole(random);
        // Zero is replaced before the fraction is added, so the first field is never zero, even as
        // "1.00".
        if (nonZero && value == 0) value = 1;
        std::string text = std::to_string(value);
        // About one number in four gets two decimals: -3 with the digits 0 and 5 becomes "-3.05".
        if (kind(random) == 0)
            text += "." + std::to_string(tenths(random)) + std::to_string(tenths(random));
        return text;
    };
    std::string out;
    for (long i = 0; i < count; ++i) {
        out += coefficient(true) + '\t' + coefficient(false) + '\t' + coefficient(false) + '\n';
        // Output goes out in blocks of just over 64 KiB; the write after the loop sends the
        // remainder.
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
