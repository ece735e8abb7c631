#pragma once
// Disagreements between an implementation and its reference, per operation:
// the first few kept in full, the rest only counted, so that a broken
// operation leaves a readable log instead of a million lines.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

class MismatchLog {
  public:
    static constexpr std::size_t kShownPerOperation = 5;

    // Counts a disagreement; `describe` (which builds the text: operands and
    // both results) is called only while fewer than kShownPerOperation are kept.
    template <typename Describe>
    void Record(const char* operation, Describe&& describe) {
        Entry& entry = entries_[operation];
        ++entry.count;
        if (entry.shown.size() < kShownPerOperation) entry.shown.push_back(describe());
    }

    // Counts a disagreement when `actual` is not `expected`, kept as
    // "<operands>: <actual> instead of <expected>"; `operands` (which builds
    // the text naming them) is called only for a kept one.
    template <typename Operands>
    void Compare(const char* operation, const std::string& actual, const std::string& expected,
                 Operands&& operands) {
        if (actual == expected) return;
        Record(operation, [&] { return operands() + ": " + actual + " instead of " + expected; });
    }

    void Merge(const MismatchLog& other) {
        for (const auto& [operation, theirs] : other.entries_) {
            Entry& ours = entries_[operation];
            ours.count += theirs.count;
            for (const std::string& text : theirs.shown) {
                if (ours.shown.size() < kShownPerOperation) ours.shown.push_back(text);
            }
        }
    }

    bool Empty() const { return entries_.empty(); }

    std::uint64_t Total() const {
        std::uint64_t total = 0;
        for (const auto& [operation, entry] : entries_) total += entry.count;
        return total;
    }

    // Every kept text, and per operation how many disagreements there were.
    std::string Report() const {
        std::string text;
        for (const auto& [operation, entry] : entries_) {
            text += operation + ": " + std::to_string(entry.count) + " mismatch(es)\n";
            for (const std::string& shown : entry.shown) text += "  " + shown + "\n";
        }
        return text;
    }

  private:
    struct Entry {
        std::uint64_t count = 0;
        std::vector<std::string> shown;
    };
    std::map<std::string, Entry> entries_;
};

}  // namespace testing_support
