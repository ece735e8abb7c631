#pragma once
// Qt's own texts (the edit fields' context menu, the message box's button) in
// the user's language.

namespace app {

// Installs Qt's translation for the user's interface language, as Qt reads it
// from LANGUAGE, LC_ALL, LC_MESSAGES and LANG, from Qt's translations
// directory (Debian: qt6-translations-l10n). Needs the application object.
// Returns false, and leaves Qt's English texts, when there is none.
bool InstallQtTranslations();

}  // namespace app
