#include "core/format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "test_support.h"

namespace {

using core::Decimals;
using testing_support::Describe;
using testing_support::WithSeparator;

struct FormatCase {
    float value;
    const char* threeDecimals;
    const char* twoDecimals;
};

const FormatCase kCases[] = {
    {0.0F, "0.000", "0.00"},
    {-0.0F, "0.000", "0.00"},
    {1.41421354F, "1.414", "1.41"},
    {0.0625F, "0.063", "0.06"},
    {-0.0625F, "-0.063", "-0.06"},
    {0.125F, "0.125", "0.13"},
    {-0.125F, "-0.125", "-0.13"},
    {0.005F, "0.005", "0.00"},
    {0.025F, "0.025", "0.03"},
    {-0.0004F, "0.000", "0.00"},
    {-0.0005F, "-0.001", "0.00"},
    {0.9995F, "0.999", "1.00"},
    {9.9996F, "10.000", "10.00"},
    {123.456F, "123.456", "123.46"},
    {1234567.0F, "1234567.000", "1234567.00"},
    {999999984306749440.0F, "999999984306749440.000", "999999984306749440.00"},
    {1000000053026226176.0F, "1.00000005302623E18", "1.00000005302623E18"},
    {1E20F, "1.00000002004088E20", "1.00000002004088E20"},
    {-3.4E38F, "-3.39999995214436E38", "-3.39999995214436E38"},
    {3.40282347E38F, "3.40282346638529E38", "3.40282346638529E38"},
    {1E-45F, "0.000", "0.00"},  // smallest subnormal
    {-1E-38F, "0.000", "0.00"},
    {1E19F, "9.99999998050645E18", "9.99999998050645E18"},
    {16.0F, "16.000", "16.00"},
    {1E18F, "999999984306749440.000", "999999984306749440.00"},
};

class FormatTable : public ::testing::TestWithParam<char> {};

TEST_P(FormatTable, GivesTheDescribedTexts) {
    const char separator = GetParam();
    for (const auto& row : kCases) {
        EXPECT_EQ(core::FormatFloat(row.value, Decimals::Three, separator),
                  WithSeparator(row.threeDecimals, separator))
            << Describe(row.value);
        EXPECT_EQ(core::FormatFloat(row.value, Decimals::Two, separator),
                  WithSeparator(row.twoDecimals, separator))
            << Describe(row.value);
    }
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, FormatTable, ::testing::Values('.', ','));

// An independent model of the formatting: glibc's printf gives the 18
// significant digits rounded ties-to-even from the exact binary value; the
// rest is done on the digit string. The printf step is the expensive one, so
// it is done once per value and shared by both patterns.
struct ModelDigits {
    bool zero = false;
    bool negative = false;
    std::string digits;  // 18 significant digits
    int exponent = 0;    // value = 0.digits x 10^exponent
};

ModelDigits Digits(float value) {
    ModelDigits result;
    if (value == 0.0F) {
        result.zero = true;
        return result;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", static_cast<long double>(value));
    const std::string text = buffer;
    result.negative = text[0] == '-';
    const std::size_t at = result.negative ? 1 : 0;
    result.digits = text.substr(at, 1) + text.substr(at + 2, 17);
    result.exponent = std::stoi(text.substr(text.find('e') + 1)) + 1;
    return result;
}

std::string ModelText(const ModelDigits& value, int places) {
    if (value.zero) return "0." + std::string(static_cast<std::size_t>(places), '0');
    const bool negative = value.negative;
    const std::string& digits = value.digits;
    const int exponent = value.exponent;

    const auto roundDigits = [](std::string kept, char firstDropped, int& exp) {
        if (firstDropped >= '5') {
            int i = static_cast<int>(kept.size()) - 1;
            while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
                kept[static_cast<std::size_t>(i--)] = '0';
            if (i < 0) {
                kept = "1" + kept;
                ++exp;
            } else {
                ++kept[static_cast<std::size_t>(i)];
            }
        }
        return kept;
    };
    if (exponent > 18) {
        int e = exponent;
        std::string kept = roundDigits(digits.substr(0, 15), digits[15], e);
        kept = kept.substr(0, 15);
        while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
        std::string out = negative ? "-" : "";
        out += kept.substr(0, 1);
        if (kept.size() > 1) out += "." + kept.substr(1);
        return out + "E" + std::to_string(e - 1);
    }
    const int k = exponent + places;
    if (k < 0) return "0." + std::string(static_cast<std::size_t>(places), '0');
    std::string kept;
    int e = exponent;
    if (k >= 18) {
        kept = digits + std::string(static_cast<std::size_t>(k - 18), '0');
    } else {
        kept = roundDigits(digits.substr(0, static_cast<std::size_t>(k)),
                           digits[static_cast<std::size_t>(k)], e);
    }
    // `kept` now holds the magnitude times 10^places, without leading zeros.
    while (kept.size() < static_cast<std::size_t>(places) + 1) kept = "0" + kept;
    const std::string integer = kept.substr(0, kept.size() - static_cast<std::size_t>(places));
    const std::string fraction = kept.substr(kept.size() - static_cast<std::size_t>(places));
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    return (negative && !zero ? "-" : "") + integer + "." + fraction;
}

std::string Model(float value, int places) { return ModelText(Digits(value), places); }

// Checks one value under both patterns and both separators against the
// model; returns an empty string or a description of the first mismatch.
std::string CheckAgainstModel(float value) {
    const ModelDigits digits = Digits(value);
    std::string text;
    for (const int places : {2, 3}) {
        const std::string expected = ModelText(digits, places);
        for (const char separator : {'.', ','}) {
            text.clear();
            core::AppendFormatted(text, value, static_cast<Decimals>(places), separator);
            if (text != WithSeparator(expected, separator)) {
                return Describe(value) + " with " + std::to_string(places) + " decimals and '" +
                       separator + "': got \"" + text + "\", model \"" +
                       WithSeparator(expected, separator) + "\"";
            }
        }
    }
    return {};
}

// Every finite single whose bit pattern is a multiple of the stride, both
// signs: about a million values spread evenly over every exponent.
TEST(FormatModel, AgreesOnAStridedSampleOfAllSingles) {
    constexpr std::uint64_t kStride = 4093;  // prime: every residue of the low bits is visited
    std::uint64_t checked = 0;
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFULL; bits += kStride) {
        const auto value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        if (!std::isfinite(value)) continue;
        const std::string mismatch = CheckAgainstModel(value);
        ASSERT_TRUE(mismatch.empty()) << mismatch;
        ++checked;
    }
    EXPECT_GT(checked, 1000000U);
}

TEST(FormatModel, AgreesOnRandomSinglesOverTheWholeRange) {
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        const auto value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(value)) continue;
        for (const int places : {2, 3}) {
            ASSERT_EQ(core::FormatFloat(value, static_cast<Decimals>(places), '.'),
                      Model(value, places))
                << Describe(value) << " with " << places << " decimals";
        }
    }
}

TEST(FormatModel, AgreesNearRoundingBoundaries) {
    // Singles next to k.kkk5 and to powers of ten, where the first dropped
    // digit and the carries decide.
    for (const double base : {0.0005, 0.0015, 0.0625, 0.125, 0.9995, 9.9995, 99.995, 1e17, 1e18}) {
        float value = static_cast<float>(base);
        for (int step = 0; step < 40; ++step) value = std::nextafter(value, 0.0F);
        for (int step = 0; step < 80; ++step, value = std::nextafter(value, 1e30F)) {
            for (const float signedValue : {value, -value}) {
                for (const int places : {2, 3}) {
                    ASSERT_EQ(core::FormatFloat(signedValue, static_cast<Decimals>(places), '.'),
                              Model(signedValue, places))
                        << Describe(signedValue) << " with " << places << " decimals";
                }
            }
        }
    }
}

#if RESOLVENTE_EXHAUSTIVE
// Every finite single, both patterns, both signs, both separators. The model
// runs once per magnitude and pattern; the negative value's text is checked
// against the positive one by the exact relation the model obeys (a leading
// "-" unless the text reads as zero), and the "," text against the "." text
// with the separator replaced, so each of the eight texts is compared for
// every value while the slow model runs only twice. The strided sample above
// runs the model on negative values directly. Threads share the range in
// blocks; RESOLVENTE_TEST_THREADS overrides the thread count.
TEST(FormatModel, AgreesOnEverySingleBothPatternsSignsAndSeparators) {
    constexpr std::uint32_t kEnd = 0x7F800000U;  // +infinity: every finite magnitude is below
    constexpr std::uint32_t kBlock = 1U << 22;
    constexpr std::uint32_t kBlocks = kEnd / kBlock;
    static_assert(kEnd % kBlock == 0);

    unsigned threads = std::max(1U, std::thread::hardware_concurrency());
    if (const char* wanted = std::getenv("RESOLVENTE_TEST_THREADS")) {
        threads = static_cast<unsigned>(std::max(1, std::atoi(wanted)));
    }
    std::atomic<std::uint32_t> nextBlock{0};
    std::atomic<std::uint32_t> blocksDone{0};
    std::atomic<bool> failed{false};
    std::mutex lock;
    std::string firstMismatch;
    const auto start = std::chrono::steady_clock::now();

    // `got` equals the model's `dotted` text with `separator` for the point;
    // compared in place, as allocations would cost more than the formatting.
    const auto same = [](std::string_view got, std::string_view dotted, char separator) {
        if (got.size() != dotted.size()) return false;
        for (std::size_t i = 0; i < got.size(); ++i) {
            if (got[i] != (dotted[i] == '.' ? separator : dotted[i])) return false;
        }
        return true;
    };
    const auto work = [&] {
        std::string positive;
        std::string negative;
        for (;;) {
            const std::uint32_t block = nextBlock.fetch_add(1);
            if (block >= kBlocks || failed) return;
            for (std::uint32_t bits = block * kBlock; bits < (block + 1) * kBlock; ++bits) {
                const auto value = std::bit_cast<float>(bits);
                const ModelDigits digits = Digits(value);
                for (const int places : {2, 3}) {
                    const std::string expected = ModelText(digits, places);
                    const bool readsZero = expected.find_first_not_of("0.") == std::string::npos;
                    for (const char separator : {'.', ','}) {
                        positive.clear();
                        negative.clear();
                        core::AppendFormatted(positive, value, static_cast<Decimals>(places),
                                              separator);
                        core::AppendFormatted(negative, -value, static_cast<Decimals>(places),
                                              separator);
                        const bool negativeOk = readsZero
                                                    ? same(negative, expected, separator)
                                                    : !negative.empty() && negative[0] == '-' &&
                                                          same(std::string_view(negative).substr(1),
                                                               expected, separator);
                        if (!same(positive, expected, separator) || !negativeOk) {
                            const std::scoped_lock guard(lock);
                            if (!failed.exchange(true)) {
                                firstMismatch = Describe(value) + " with " +
                                                std::to_string(places) + " decimals and '" +
                                                separator + "': got \"" + positive + "\" and \"" +
                                                negative + "\", model \"" + expected + "\"";
                            }
                            return;
                        }
                    }
                }
            }
            const std::uint32_t done = blocksDone.fetch_add(1) + 1;
            if (done % 16 == 0) {
                const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                         std::chrono::steady_clock::now() - start)
                                         .count();
                std::fprintf(stderr, "exhaustive formatting: %u/%u blocks, %lld s\n", done, kBlocks,
                             static_cast<long long>(seconds));
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i) pool.emplace_back(work);
    for (auto& thread : pool) thread.join();
    ASSERT_FALSE(failed) << firstMismatch;
    EXPECT_EQ(blocksDone.load(), kBlocks);
}
#endif

}  // namespace
