/*
 * Checks the three text builders of runtime/report.h against fixed strings: the closing point of
 * an error report, the layout of a fatal error and the title taken from a program's path. The
 * tests share no state and can run in any order.
 */
#include "runtime/report.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorReportText, AppendsAPointOnlyAfterCharactersAboveThePoint) {
    // The last byte is what counts: '/' (0x2F) and ':' lie above '.' (0x2E), while ')', '-' and
    // the quote lie below. The final byte of a multi-byte character must compare as unsigned,
    // since as a negative char it would fall below the point.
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
        EXPECT_EQ(runtime::ErrorReportText(row.message), row.shown) << '"' << row.message << '"';
    }
}

TEST(FatalErrorText, NamesClassModuleAndMessage) {
    EXPECT_EQ(runtime::FatalErrorText("EOutOfResources", "Resolvente", "Error creating window"),
              "Exception EOutOfResources in module Resolvente.\nError creating window");
    // A message with format characters stays as it is.
    EXPECT_EQ(runtime::FatalErrorText("E", "m", "%s %d %1"), "Exception E in module m.\n%s %d %1");
}

TEST(ApplicationTitle, IsTheFileNameBeforeItsFirstPointWithTheRestLowerCased) {
    // The directory has to go before the cut at the first point, or "/dir.with.points/Prog" would
    // lose its name. The literals with \x91 are split because a following A or a would be read as
    // part of the hex escape.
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
        EXPECT_EQ(runtime::ApplicationTitle(row.path), row.title) << row.path;
    }
}

}  // namespace
