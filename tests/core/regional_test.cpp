#include "runtime/regional.h"

#include <gtest/gtest.h>
#include <langinfo.h>
#include <locale.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Sets LC_ALL for one reading of the regional settings, then restores it.
char SeparatorUnder(const char* locale) {
    const char* previous = std::getenv("LC_ALL");
    const std::string saved = previous != nullptr ? previous : "";
    setenv("LC_ALL", locale, 1);
    runtime::ReadRegionalSettings();
    const char separator = runtime::Regional().decimalSeparator;
    if (previous != nullptr) {
        setenv("LC_ALL", saved.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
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

}  // namespace
