// Makes the pictures of the README and the user manual from the editor itself:
// the editor is started offscreen on a copy of the example workspace, opens the
// example project and its diagram, and its windows are grabbed into PNG files;
// last, the example's stand-in compiler reports an error in the "Meldungen"
// panel, which is followed to its block.
#include "core/settings/benutzerbereich.h"
#include "gui/app/editoraufbau.h"
#include "gui/app/qtuebersetzung.h"
#include "gui/app/tmainform.h"
#include "gui/common/scriptedaskuser.h"
#include "gui/menu/menuebaumansicht.h"
#include "gui/menu/tformmenue.h"
#include "gui/project/tframezellenbearbeiten.h"
#include "gui/translator/herkunftsanzeige.h"
#include "gui/translator/meldungsfenster.h"
#include "core/settings/settingsstore.h"
#include "core/text/qzerror.h"

#include <QAction>
#include <QApplication>
#include <QTreeWidget>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

bool speichern(QWidget *window, const QString &path)
{
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "Bild %s kann nicht geschrieben werden\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "Aufruf: qzshots ZIELVERZEICHNIS [DATENVERZEICHNIS]\n");
        return 2;
    }
    installGermanQtTranslations(app);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/qzedit.png")));
    const QString ziel = QString::fromLocal8Bit(argv[1]);
    // The user's data directory, where the first start puts the workspace; the
    // window titles show its paths. Without one, a temporary directory.
    QTemporaryDir temporaer;
    const QString datenpfad = argc == 3 ? QString::fromLocal8Bit(argv[2]) : temporaer.path();
    if (!QDir().mkpath(datenpfad)) {
        std::fprintf(stderr, "Verzeichnis %s kann nicht erstellt werden\n", qPrintable(datenpfad));
        return 1;
    }
    const QDir daten(datenpfad);
    SettingsStore settings;
    ScriptedAskUser ask;
    QString programDirectory;
    try {
        programDirectory = benutzerbereichEinrichten(daten.path(), QStringLiteral(QZ_EXAMPLE_WORKSPACE));
    } catch (const QzError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    const QString ws = daten.path() + QLatin1Char('/') + QLatin1String(kBenutzerArbeitsordner);
    // The project the editor asks for at its first activation.
    ask.fileNames << ws + QStringLiteral("/Beispiel.QZP");

    EditorAufbau editor({settings, ask, nullptr, programDirectory, QStringLiteral("/usr/bin/qzedit")});
    TMainForm *main = editor.mainForm();
    main->resize(1100, 700);
    main->show();
    QApplication::setActiveWindow(main);
    if (!QTest::qWaitForWindowExposed(main))
        return 1;
    QTest::qWait(200);
    // The gate cell selected in the project panel opens its diagram.
    if (!editor.frameZellen()->zelleWaehlen(1))
        main->DokumentOeffnen(ws + QStringLiteral("/Tor.QZ1"));
    QTest::qWait(200);

    bool ok = speichern(main, ziel + QStringLiteral("/hauptfenster.png"));

    // The menu editor with the project's menu, the first submenu open.
    TFormMenue *menue = editor.formMenue();
    menue->zeigen();
    if (!QTest::qWaitForWindowExposed(menue))
        return 1;
    menue->TreeView1->expandAll();
    QTest::qWait(700); // the display's timer has shown the entry
    ok = speichern(menue, ziel + QStringLiteral("/menueeditor.png")) && ok;
    menue->hide();

    // "Kompilieren" with the example's stand-in compiler: its error in the
    // "Meldungen" panel, followed to its block.
    // A copy beside the workspace, so the picture names no path of the build.
    const QString kompiler = daten.path() + QStringLiteral("/probekompiler.sh");
    if (!QFile::copy(QStringLiteral(QZ_EXAMPLE_WORKSPACE "/../probekompiler.sh"), kompiler))
        return 1;
    settings.setValue(SettingsStore::Kompiler, kompiler);
    settings.setValue(SettingsStore::Kompilerquelle, settings.ausgabedatei());
    main->action(Befehl::Kompilieren)->trigger();
    Meldungsfenster *meldungen = editor.meldungen();
    const auto zeileMit = [meldungen](const QString &text) {
        for (int i = 0; i < meldungen->anzahl(); ++i) {
            if (meldungen->text(i).contains(text))
                return i;
        }
        return -1;
    };
    if (!QTest::qWaitFor([&] { return zeileMit(QStringLiteral("Kompiler beendet")) >= 0; }, 10000))
        return 1;
    const int fehler = zeileMit(QStringLiteral("Fehler 31"));
    if (fehler < 0)
        return 1;
    meldungen->liste()->setCurrentItem(meldungen->liste()->topLevelItem(fehler));
    editor.herkunftsanzeige()->zeigen(meldungen->ziel(fehler));
    QTest::qWait(300);
    ok = speichern(main, ziel + QStringLiteral("/meldungen.png")) && ok;
    return ok ? 0 : 1;
}
