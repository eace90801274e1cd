/*
 * Starts the editor: it names the application, installs Qt's German texts, reads the file names
 * from the command line, picks the settings directory, builds the editor and shows its main
 * window. The settings directory is the program's own one when verzeichnisse.txt lies beside the
 * program, else the user's data directory, set up with a copy of the example workspace. The
 * message pattern has no line in verzeichnisse.txt, so it lives in the user's QSettings. It is
 * read before the editor is built and written back each time the directory settings dialog is
 * accepted.
 */
#include "core/settings/benutzerbereich.h"
#include "core/settings/settingsfile.h"
#include "core/settings/settingsstore.h"
#include "core/text/dateigrenzensignal.h"
#include "core/text/qzerror.h"
#include "gui/app/editoraufbau.h"
#include "gui/app/qtuebersetzung.h"
#include "gui/app/startdateien.h"
#include "gui/app/tmainform.h"
#include "gui/common/druckdialog.h"
#include "gui/common/fensteranordnung.h"
#include "gui/common/qtaskuser.h"
#include "gui/settings/tverzeichniseinstellung.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>

namespace {

// The example workspace: installed beside the editor, else the source tree's.
QString beispielArbeitsbereich()
{
    const QString installiert =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/qzedit/workspace"));
    // cleanPath folds the "..": a program in /a/bin gives /a/share/qzedit/workspace, which is used
    // only if it is a directory.
    if (QFileInfo(installiert).isDir())
        return installiert;
    return QStringLiteral(QZ_EXAMPLE_WORKSPACE);
}

// verzeichnisse.txt beside the program wins; without one the user's data
// directory holds the settings and a copy of the example workspace.
QString einstellungsverzeichnis(AskUser &ask)
{
    const QString programDirectory = QCoreApplication::applicationDirPath();
    if (QFileInfo::exists(settingsFilePath(programDirectory)))
        return programDirectory;
    const QString daten = benutzerdatenverzeichnis();
    try {
        return benutzerbereichEinrichten(daten, beispielArbeitsbereich());
    } catch (const QzError &error) {
        // A failed set-up does not stop the editor: no window exists yet, so the message has no
        // parent, and the data directory is used as it stands.
        ask.showMessage(nullptr, error.message());
        return daten;
    }
}

QStringList dateienAusBefehlszeile(const QApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Editor für Programmzellen, Projekte und das Menü der Steuerung"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("DATEI"),
                                 QStringLiteral("Programmzellen (*.QZ1), Basic-Dateien (*.bas) und ein Projekt (*.QZP)"),
                                 QStringLiteral("[DATEI...]"));
    // process() prints the help and exits for --help, and exits with its message on a wrong
    // option, before any window is made.
    parser.process(app);
    return parser.positionalArguments();
}

const QString kMeldungsmusterSchluessel = QStringLiteral("Kompiler/Meldungsmuster");

} // namespace

int main(int argc, char *argv[])
{
    dateigrenzeAlsSchreibfehler();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qzedit"));
    QApplication::setApplicationDisplayName(QString::fromLatin1(kApplicationTitle));
    QApplication::setDesktopFileName(QStringLiteral("qzedit"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/qzedit.png")));
    installGermanQtTranslations(app);
    const QStringList dateien = dateienAusBefehlszeile(app);

    SettingsStore settings;
    QtAskUser ask;
    QtDruckdialog drucker;
    const QString programDirectory = einstellungsverzeichnis(ask);
    // What verzeichnisse.txt has no line for lives in the user's settings.
    // Named explicitly: an organisation name would move the data directory.
    QSettings benutzer(QSettings::UserScope, QStringLiteral("qzedit"), QStringLiteral("qzedit"));
    // A missing key gives an empty pattern. It is read before EditorAufbau, so the editor starts
    // with the stored value.
    settings.setMeldungsmuster(benutzer.value(kMeldungsmusterSchluessel).toString());
    EditorAufbau editor(
        {settings, ask, &drucker, programDirectory, QCoreApplication::applicationFilePath(), nullptr, &benutzer});
    // The lambda holds references to main's locals. sync() writes the pattern to disk at once,
    // each time the dialog is accepted.
    QObject::connect(editor.verzeichniseinstellung(), &QDialog::accepted, &app, [&benutzer, &settings] {
        benutzer.setValue(kMeldungsmusterSchluessel, settings.meldungsmuster());
        benutzer.sync();
    });
    TMainForm *main = editor.mainForm();
    main->setStartdateien(startdateienOrdnen(dateien));
    // primaryScreen() can be null; the window then keeps its default geometry.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        main->setGeometry(hauptfensterPlatz(screen->availableGeometry()));
    main->show();
    return QApplication::exec();
}
