// The long run of the differential check against the x87: every single
// widened, and a thousand times the random draws of core_tests. Threads share
// the work in blocks, one seed per block (RESOLVENTE_TEST_THREADS sets their
// number); progress goes to stderr.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "extended_differential.h"

#if RESOLVENTE_HAS_X87_REFERENCE
#include "x87_arithmetic.h"

namespace {

using testing_support::MismatchLog;

unsigned ThreadCount() {
    unsigned threads = std::max(1U, std::thread::hardware_concurrency());
    if (const char* wanted = std::getenv("RESOLVENTE_TEST_THREADS")) {
        threads = static_cast<unsigned>(std::max(1, std::atoi(wanted)));
    }
    return threads;
}

// Runs check(block, log) for every block on the pool and merges the logs.
MismatchLog InBlocks(const char* name, std::uint64_t blocks,
                     const std::function<void(std::uint64_t, MismatchLog&)>& check) {
    std::atomic<std::uint64_t> nextBlock{0};
    std::atomic<std::uint64_t> blocksDone{0};
    std::mutex lock;
    MismatchLog merged;
    const auto start = std::chrono::steady_clock::now();
    const auto work = [&] {
        // Each thread starts in the default control word state; check it, as
        // the reference is wrong under any other.
        MismatchLog log;
        if (testing_support::x87::ControlWord() != testing_support::x87::kExpectedControlWord) {
            log.Record("x87 control word", [] { return std::string("not 0x037F in a worker"); });
        } else {
            for (std::uint64_t block = nextBlock++; block < blocks; block = nextBlock++) {
                check(block, log);
                const std::uint64_t done = ++blocksDone;
                const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                         std::chrono::steady_clock::now() - start)
                                         .count();
                // The mismatches this thread has seen, so that a run cut
                // short still tells what it covered.
                std::fprintf(
                    stderr, "%s: %llu/%llu blocks, %lld s, %llu mismatch(es) here\n", name,
                    static_cast<unsigned long long>(done), static_cast<unsigned long long>(blocks),
                    static_cast<long long>(seconds), static_cast<unsigned long long>(log.Total()));
            }
        }
        const std::scoped_lock guard(lock);
        merged.Merge(log);
    };
    std::vector<std::thread> pool;
    for (unsigned i = ThreadCount(); i > 0; --i) pool.emplace_back(work);
    for (auto& thread : pool) thread.join();
    EXPECT_EQ(blocksDone.load(), blocks) << name;
    return merged;
}

TEST(X87Exhaustive, FromSingleAgreesOnEverySingle) {
    constexpr std::uint64_t kBlock = std::uint64_t{1} << 26;
    const MismatchLog log = InBlocks(
        "every single", (std::uint64_t{1} << 32) / kBlock,
        [](std::uint64_t block, MismatchLog& out) {
            const testing_support::Origin origin{};
            for (std::uint64_t bits = block * kBlock; bits < (block + 1) * kBlock; ++bits) {
                testing_support::CheckFromSingle(static_cast<std::uint32_t>(bits), origin, out);
            }
        });
    EXPECT_TRUE(log.Empty()) << log.Report();
}

// 1000 blocks of a million draws; block b uses seed 1000000 + b, so a failure
// names the seed and draw that replay it through RandomSweep.
TEST(X87Exhaustive, EveryOperationAgreesOnAThousandTimesTheRandomDraws) {
    constexpr std::uint64_t kFirstSeed = 1000000;
    const MismatchLog log =
        InBlocks("random draws", 1000, [](std::uint64_t block, MismatchLog& out) {
            out.Merge(testing_support::RandomSweep(kFirstSeed + block, 1000000));
        });
    EXPECT_TRUE(log.Empty()) << log.Report();
}

}  // namespace
#endif
