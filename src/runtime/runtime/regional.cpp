#include "runtime/regional.h"

#include <langinfo.h>
#include <locale.h>

namespace runtime {
namespace {

RegionalSettings settings;

// The single byte of a locale string, or `fallback` when it is empty or
// longer than one byte.
char SingleByteOr(const char* text, char fallback) {
    if (text == nullptr || text[0] == '\0' || text[1] != '\0') return fallback;
    return text[0];
}

}  // namespace

const RegionalSettings& Regional() noexcept { return settings; }

void ReadRegionalSettings() {
    RegionalSettings fresh;
    // A private locale object: the process's own C locale stays untouched.
    locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (numeric != static_cast<locale_t>(0)) {
        fresh.decimalSeparator = SingleByteOr(nl_langinfo_l(RADIXCHAR, numeric), '.');
        freelocale(numeric);
    }
    settings = fresh;
}

}  // namespace runtime
