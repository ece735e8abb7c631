#pragma once
// The shared table of solver examples (tests/data/examples.tsv): three typed
// texts, the decimal separator, then X1 and X2 or "error" and the report text.

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

struct Example {
    int line = 0;
    std::string a, b, c;
    char separator = '.';
    std::string x1;  // "error" for a fault
    std::string x2;  // the error report's text for a fault
    std::string what;

    bool IsFault() const { return x1 == "error"; }
    std::string Describe() const {
        return "examples.tsv line " + std::to_string(line) + ": '" + a + "' '" + b + "' '" + c +
               "' with '" + separator + "' (" + what + ")";
    }
};

// Every row of the file; a file that cannot be read, or a malformed row,
// throws, so a broken table never passes as an empty one.
inline std::vector<Example> LoadExamples(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<Example> rows;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.empty() || text[0] == '#') continue;
        std::vector<std::string> fields(1);
        for (const char ch : text) {
            if (ch == '\t') {
                fields.emplace_back();
            } else {
                fields.back() += ch;
            }
        }
        if (fields.size() != 7 || fields[3].size() != 1 ||
            (fields[4] == "error" && fields[5].empty())) {
            throw std::runtime_error(path + " line " + std::to_string(line) +
                                     ": want 7 TAB-separated fields, a one-character "
                                     "separator and, after \"error\", a report text");
        }
        rows.push_back(
            {line, fields[0], fields[1], fields[2], fields[3][0], fields[4], fields[5], fields[6]});
    }
    if (rows.empty()) throw std::runtime_error(path + " holds no examples");
    return rows;
}

}  // namespace testing_support
