#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace app {

bool InstallQtTranslations() {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return false;
    // Owned by the application object, so it lives exactly as long as the
    // texts it translates. load() tries the most specific name first:
    // qtbase_es_AR.qm, then qtbase_es.qm.
    auto* translator = new QTranslator(application);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

}  // namespace app
