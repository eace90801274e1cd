// qzc: the command-line tool for build servers and version control.
#include "cli/befehlszeile.h"
#include "cli/datensicherungsbefehl.h"
#include "cli/exportbefehl.h"
#include "cli/konsole.h"
#include "cli/pruefenbefehl.h"
#include "cli/simulierenbefehl.h"
#include "cli/uebersetzenbefehl.h"
#include "core/menu/menueeintragsdatei.h"
#include "core/stream/streamdump.h"
#include "core/text/dateigrenzensignal.h"
#include "core/text/lesbar.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>

namespace {

// Status 1 is a command that failed; status 2 is a wrong call, which also prints the usage text.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// The usage text goes to standard output for --help, and to standard error after a missing or
// unknown command.
const char kUsage[] = "Aufruf: qzc BEFEHL [ARGUMENTE]\n"
                      "\n"
                      "Befehle:\n"
                      "  dump DATEI   zeigt eine Komponenten-Stream-Datei (.QZ1, .qz2, Palette.dfm,\n"
                      "               .QZ3) oder eine Menüeintragsdatei (.QZ4) als lesbaren Text\n"
                      "  translate PROJEKT.QZP [--settings DATEI] [--types DATEI] [--output DATEI]\n"
                      "            [--map DATEI]\n"
                      "               übersetzt das Projekt wie \"Übersetzen\" im Editor; ohne\n"
                      "               --settings ist das Verzeichnis des Projekts das\n"
                      "               Arbeitsverzeichnis und die Ausgabe geht auf die Standardausgabe;\n"
                      "               --map schreibt die Herkunft jeder Zeile als JSON (\"-\": auf\n"
                      "               die Standardausgabe, dann mit --output)\n"
                      "  check PROJEKT.QZP [--settings DATEI] [--types DATEI] [--format text|json]\n"
                      "               prüft das Projekt wie \"Projekt prüfen\" im Editor und nennt\n"
                      "               jeden Fehler und jede Warnung; Status 1 bei Fehlern\n"
                      "  simulate PROJEKT.QZP [--settings DATEI] [--types DATEI] [--simulation DATEI]\n"
                      "           [--script SZENARIO] [--cycles N] [--trace AUSDRUCK[,...]]\n"
                      "           [--format text|csv|json]\n"
                      "               übersetzt das Projekt und lässt das Programm in der simulierten\n"
                      "               Steuerung laufen: N Durchläufe oder das Szenario; Status 1, wenn\n"
                      "               eine Erwartung nicht erfüllt ist oder das Programm abbricht\n"
                      "  export DIAGRAMM.QZ1 AUSGABE.(png|svg|pdf) [--pictures VERZEICHNIS] [--order] [--zoom PROZENT]\n"
                      "               schreibt das ganze Diagramm als Bild, wie der Editor es zeichnet;\n"
                      "               --pictures nennt das Bildverzeichnis, --order zeigt die\n"
                      "               Ausführungsreihenfolge\n"
                      "  backup [--settings DATEI]\n"
                      "               sichert Arbeits- und Bildverzeichnis wie \"Jetzt sichern\" im\n"
                      "               Editor; ohne --settings gelten die Einstellungen des Editors\n"
                      "  restore N --yes [--settings DATEI]\n"
                      "               stellt BackupN wieder her wie das Fenster \"Wiederherstellen\";\n"
                      "               ohne --yes zeigt es nur, was es ersetzen würde\n"
                      "  --help       zeigt diese Hilfe\n";

// An entry file prints its complete records; a cut last record is reported
// after them.
int dumpEntries(const QString &path)
{
    // eintraegeLesen sets this only when the file ends in a cut record; the value is handed to the
    // message.
    qsizetype rest = 0;
    // The complete records are written and flushed before the cut one is reported, so standard
    // output holds the whole readable dump even when the status is 1.
    ausgeben(dumpEintraege(eintraegeLesen(readFileBytes(path), &rest)).toUtf8());
    ausgabeAbschliessen();
    if (rest == 0)
        return 0;
    melden(unvollstaendigerEintragMessage(path, rest));
    return kExitFailure;
}

int dump(const QString &path)
{
    // The guard runs before either branch reads the file, so "qzc dump X >> X" writes nothing for
    // both kinds of file.
    standardausgabeSchuetzen({path});
    // The comparison ignores case, so ".QZ4" and ".qz4" both go to the entry dump. Every other
    // name is treated as a component stream.
    if (path.endsWith(QLatin1String(".qz4"), Qt::CaseInsensitive))
        return dumpEntries(path);
    // Each piece is written as UTF-8 as soon as it is produced, instead of building the whole dump
    // first.
    dumpComponentFile(path, [](const QString &piece) { ausgeben(piece.toUtf8()); });
    ausgabeAbschliessen();
    return 0;
}

int dumpBefehl(const QStringList &argumente)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("DATEI"), QStringLiteral("die Datei"));
    if (!befehlszeileLesen(parser, QStringLiteral("dump"), argumente, 1, QStringLiteral("qzc dump DATEI")))
        return kExitUsage;
    return dump(parser.positionalArguments().constFirst());
}

// Starting the GUI classes looks for a sandbox file in the runtime
// directory; without XDG_RUNTIME_DIR (a build server, a cron job) Qt warns
// about it, though qzc never uses that directory. Only that warning is
// dropped, and only while the application object is made.
QtMessageHandler vorherigeAusgabe = nullptr;

// This handler drops only QStandardPaths warnings that mention the runtime directory. Every other
// message goes to the handler that was installed before, or, when there was none, it is formatted
// and written to stderr.
void ohneLaufzeitverzeichnisWarnung(QtMsgType art, const QMessageLogContext &kontext, const QString &text)
{
    if (art == QtWarningMsg && text.startsWith(QLatin1String("QStandardPaths: "))
        && (text.contains(QLatin1String("XDG_RUNTIME_DIR")) || text.contains(QLatin1String("runtime directory"))))
        return;
    if (vorherigeAusgabe)
        vorherigeAusgabe(art, kontext, text);
    else
        std::fputs(qPrintable(qFormatLogMessage(art, kontext, text) + QLatin1Char('\n')), stderr);
}

// argv is checked by hand because no application object exists yet, so "export" has to be the
// first word to get the GUI classes.
std::unique_ptr<QCoreApplication> anwendung(int &argc, char *argv[])
{
    // Painting a diagram needs the GUI classes, never a window: the offscreen
    // platform serves on a build server without a display.
    if (argc > 1 && std::strcmp(argv[1], "export") == 0) {
        // The variable has to be set before the QGuiApplication constructor chooses the platform.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        vorherigeAusgabe = qInstallMessageHandler(ohneLaufzeitverzeichnisWarnung);
        auto app = std::make_unique<QGuiApplication>(argc, argv);
        // The previous handler comes back right after construction, so warnings during the command
        // itself are not filtered.
        qInstallMessageHandler(vorherigeAusgabe);
        return app;
    }
    // Every other command runs without the GUI classes.
    return std::make_unique<QCoreApplication>(argc, argv);
}

int help()
{
    ausgeben(QByteArray(kUsage));
    ausgabeAbschliessen();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // This is done before any command can write.
    dateigrenzeAlsSchreibfehler();
#ifdef SIGPIPE
    // A reader that stops early makes the write fail with a message and
    // status 1, like any other failed output, instead of ending qzc silently.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    // The application object has to exist before QCoreApplication::arguments() can be called.
    const std::unique_ptr<QCoreApplication> app = anwendung(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    // With no command at all, the usage text goes to stderr and the status is 2.
    if (args.isEmpty()) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    const QString command = args.first();
    // These six commands are called outside the try block below, so anything they throw is not
    // caught in main.
    if (command == QLatin1String("translate"))
        return uebersetzenBefehl(args.mid(1));
    if (command == QLatin1String("check"))
        return pruefenBefehl(args.mid(1));
    if (command == QLatin1String("simulate"))
        return simulierenBefehl(args.mid(1));
    if (command == QLatin1String("export"))
        return exportBefehl(args.mid(1));
    if (command == QLatin1String("backup"))
        return backupBefehl(args.mid(1));
    if (command == QLatin1String("restore"))
        return restoreBefehl(args.mid(1));
    // The try block covers only help and dump, whose errors arrive as exceptions.
    try {
        if (command == QLatin1String("--help") || command == QLatin1String("-h"))
            return help();
        if (command == QLatin1String("dump"))
            return dumpBefehl(args.mid(1));
    } catch (const QzError &error) {
        melden(error.message());
        return kExitFailure;
    } catch (const std::bad_alloc &) {
        std::fputs("Nicht genügend Arbeitsspeicher\n", stderr);
        return kExitFailure;
    } catch (...) {
        std::fputs("Unerwarteter Fehler\n", stderr);
        return kExitFailure;
    }
    // Both "--help" and "-h" were handled above. Any other first word ends here with a message,
    // the usage text on stderr and status 2.
    melden(QString::fromUtf8("Unbekannter Befehl »%1«.").arg(lesbar(command)));
    std::fputs(kUsage, stderr);
    return kExitUsage;
}
