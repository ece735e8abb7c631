#include "runtime/regional.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <langinfo.h>
#include <locale.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets LC_ALL to `value`, or removes it when `value` is null.
void SetLcAll(const char* value) {
#ifdef _WIN32
    _putenv_s("LC_ALL", value != nullptr ? value : "");  // "" removes it
#else
    if (value != nullptr) {
        setenv("LC_ALL", value, 1);
    } else {
        unsetenv("LC_ALL");
    }
#endif
}

// Sets LC_ALL for one reading of the regional settings, then restores it.
char SeparatorUnder(const char* locale) {
    const char* previous = std::getenv("LC_ALL");
    const std::optional<std::string> saved =
        previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
    SetLcAll(locale);
    runtime::ReadRegionalSettings();
    const char separator = runtime::Regional().decimalSeparator;
    SetLcAll(saved ? saved->c_str() : nullptr);
    return separator;
}

TEST(RegionalSettings, DecimalSeparatorComesFromTheEnvironmentsLocale) {
    EXPECT_EQ(SeparatorUnder("C"), '.');
    EXPECT_EQ(SeparatorUnder("en_US.UTF-8"), '.');
    EXPECT_EQ(SeparatorUnder("es_AR.UTF-8"), ',');
    EXPECT_EQ(SeparatorUnder("no_such_LOCALE.UTF-8"), '.');  // unreadable: "."
}

TEST(RegionalSettings, ReadingDoesNotChangeTheProcessLocale) {
    SeparatorUnder("es_AR.UTF-8");
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
    EXPECT_STREQ(buffer, "1.5");
}

// Windows' locale table as Wine has it holds no locale whose separator is
// more than one byte (its Pashto writes ","), so there this is not reached
// through a locale; docs/windows.md says so.
#ifndef _WIN32
TEST(RegionalSettings, AMultiByteDecimalSeparatorFallsBackToThePoint) {
    // Pashto writes the Arabic decimal separator U+066B, two bytes in UTF-8.
    const char* const locale = "ps_AF.UTF-8";
    const locale_t numeric = newlocale(LC_NUMERIC_MASK, locale, static_cast<locale_t>(0));
    ASSERT_NE(numeric, static_cast<locale_t>(0))
        << locale << " is not generated (tools/install-dependencies --for-tests generates it)";
    const std::string radix = nl_langinfo_l(RADIXCHAR, numeric);
    freelocale(numeric);
    ASSERT_EQ(radix, "\xD9\xAB") << locale << " no longer has a two-byte decimal separator";

    EXPECT_EQ(SeparatorUnder(locale), '.');
}
#endif

}  // namespace
