#include "core/report.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorReportText, AppendsAPointOnlyAfterCharactersAboveThePoint) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Floating point division by zero", "Floating point division by zero."},
        {"Done.", "Done."},
        {"Why?", "Why?."},
        {"(x)", "(x)"},
        {"Stop!", "Stop!"},
        {"value 7", "value 7."},
        {"ratio:", "ratio:."},
        {"path/", "path/."},
        {"a-", "a-"},
        {"a,", "a,"},
        {"a ", "a "},
        {"'' is not a valid floating point value", "'' is not a valid floating point value."},
        {"'x'", "'x'"},
        {"tilde\xC3\xB1", "tilde\xC3\xB1."},  // a multi-byte character ends it
        {"", ""},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(core::ErrorReportText(row.message), row.shown) << '"' << row.message << '"';
    }
}

TEST(ApplicationTitle, IsTheFileNameBeforeItsFirstPointWithTheRestLowerCased) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"/usr/bin/SOLVER.EXE", "Solver"},
        {"solver.new.exe", "solver"},
        {"/opt/Quad Solver.exe", "Quad solver"},
        {"/usr/bin/Resolvente", "Resolvente"},
        {"/usr/bin/resolvente", "resolvente"},
        {"/home/ana/.hidden", ""},
        {"/dir.with.points/Prog", "Prog"},
        {"/usr/bin/\xC3\x91"
         "ANDU",
         "\xC3\x91"
         "andu"},  // only ASCII letters change case
    };
    for (const auto& row : cases) {
        EXPECT_EQ(core::ApplicationTitle(row.path), row.title) << row.path;
    }
}

}  // namespace
