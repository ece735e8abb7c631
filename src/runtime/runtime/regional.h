#pragma once
// Regional settings: the decimal separator used to read and write numbers.
//
// It is one character, taken from the process's LC_NUMERIC locale as the
// environment sets it (LC_ALL, LC_NUMERIC, LANG). When the locale cannot be
// read, or its separator is longer than one byte (a multi-byte UTF-8
// character, say), "." is used.

namespace runtime {

struct RegionalSettings {
    char decimalSeparator = '.';
};

// The settings in force. Before the first ReadRegionalSettings() call they
// are the defaults above.
const RegionalSettings& Regional() noexcept;

// Reads the settings from the environment's locale again (start-up, and
// whenever the desktop announces a settings change). Does not change the
// process's own C locale.
void ReadRegionalSettings();

}  // namespace runtime
