// Every finite single, both patterns, both signs, both separators. The model
// runs once per magnitude and pattern; the negative value's text is checked
// against the positive one by the exact relation the model obeys (a leading
// "-" unless the text reads as zero), and the "," text against the "." text
// with the separator replaced, so each of the eight texts is compared for
// every value while the slow model runs only twice. format_test's strided
// sample runs the model on negative values directly. Threads share the range in
// blocks; RESOLVENTE_TEST_THREADS overrides the thread count.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/format.h"
#include "format_model.h"
#include "test_support.h"

namespace {

using core::Decimals;
using testing_support::Describe;
using testing_support::Digits;
using testing_support::ModelDigits;
using testing_support::ModelText;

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

}  // namespace
