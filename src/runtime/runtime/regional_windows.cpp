// Windows: the locale is the one the environment names, as on POSIX, so that
// a script sets it the same way on both; without one, the user's own
// regional settings (Control Panel) decide.

#include <windows.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/regional.h"

namespace runtime {
namespace {

RegionalSettings settings;

// The locale the environment names: the first of LC_ALL, LC_NUMERIC and LANG
// that is set and not empty, as POSIX reads them; empty when none is.
std::string_view EnvironmentLocale() {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') return value;
    }
    return {};
}

bool AllOf(std::string_view text, char low, char high) {
    for (const char c : text) {
        if (c < low || c > high) return false;
    }
    return true;
}

// A POSIX locale name, language[_TERRITORY][.codeset][@modifier] ("es_AR.UTF-8"),
// as Windows names it ("es-AR"); empty when it has not that form.
std::wstring WindowsLocaleName(std::string_view posix) {
    posix = posix.substr(0, posix.find_first_of(".@"));
    const std::size_t underscore = posix.find('_');
    const std::string_view language = posix.substr(0, underscore);
    const std::string_view territory =
        underscore == std::string_view::npos ? std::string_view() : posix.substr(underscore + 1);
    const bool languageOk =
        (language.size() == 2 || language.size() == 3) && AllOf(language, 'a', 'z');
    const bool territoryOk = underscore == std::string_view::npos ||
                             (territory.size() == 2 && AllOf(territory, 'A', 'Z')) ||
                             (territory.size() == 3 && AllOf(territory, '0', '9'));
    if (!languageOk || !territoryOk) return {};
    std::wstring name(posix.begin(), posix.end());
    if (underscore != std::string_view::npos) name[underscore] = L'-';
    return name;
}

// The decimal separator of a locale, or `fallback` when it cannot be read or
// is not one ASCII character (every other character is more than one byte in
// UTF-8). `query` is LOCALE_SDECIMAL, with LOCALE_NOUSEROVERRIDE for a locale
// named by the environment: the user's own changes in the Control Panel are
// for the user's own locale alone. (Without it, Wine answers for the named
// locale with the settings of whatever locale its last process started in.)
char SeparatorOf(const wchar_t* locale, LCTYPE query, char fallback) {
    wchar_t text[8] = {};
    // The length returned counts the terminating null.
    if (GetLocaleInfoEx(locale, query, text, 8) != 2) return fallback;
    if (text[0] == L'\0' || text[0] > 0x7F) return fallback;
    return static_cast<char>(text[0]);
}

}  // namespace

const RegionalSettings& Regional() noexcept { return settings; }

void ReadRegionalSettings() {
    RegionalSettings fresh;
    const std::string_view named = EnvironmentLocale();
    if (named.empty()) {
        fresh.decimalSeparator = SeparatorOf(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, '.');
    } else if (const std::string_view base = named.substr(0, named.find('.'));
               base != "C" && base != "POSIX") {
        const std::wstring name = WindowsLocaleName(named);
        if (!name.empty() && IsValidLocaleName(name.c_str()) != 0) {
            fresh.decimalSeparator =
                SeparatorOf(name.c_str(), LOCALE_SDECIMAL | LOCALE_NOUSEROVERRIDE, '.');
        }
    }
    settings = fresh;
}

}  // namespace runtime
