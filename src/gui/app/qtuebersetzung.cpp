/*
 * Sets German as the default locale, loads Qt's German qtbase catalogue from Qt's translations
 * directory, and installs it on the application.
 */
#include "gui/app/qtuebersetzung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool installGermanQtTranslations(QCoreApplication &app)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    // The locale changes even when the catalogue cannot be loaded.
    QLocale::setDefault(german);
    auto *translator = new QTranslator(&app);
    if (!translator->load(german, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // On failure the unused translator is deleted instead of staying a child of the
        // application.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
