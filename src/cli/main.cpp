// qzc: the command-line tool for build servers and version control.
#include "cli/datensicherungsbefehl.h"
#include "cli/exportbefehl.h"
#include "cli/uebersetzenbefehl.h"
#include "core/menu/menueeintragsdatei.h"
#include "core/stream/streamdump.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

const char kUsage[] = "Aufruf: qzc BEFEHL [ARGUMENTE]\n"
                      "\n"
                      "Befehle:\n"
                      "  dump DATEI   zeigt eine Komponenten-Stream-Datei (.QZ1, .qz2, Palette.dfm,\n"
                      "               .QZ3) oder eine Menüeintragsdatei (.QZ4) als lesbaren Text\n"
                      "  translate PROJEKT.QZP [--settings DATEI] [--types DATEI] [--output DATEI]\n"
                      "               übersetzt das Projekt wie \"Übersetzen\" im Editor; ohne\n"
                      "               --settings ist das Verzeichnis des Projekts das\n"
                      "               Arbeitsverzeichnis und die Ausgabe geht auf die Standardausgabe\n"
                      "  export DIAGRAMM.QZ1 AUSGABE.(png|svg|pdf) [--pictures VERZEICHNIS] [--order]\n"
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

void print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

// Whether everything printed reached stdout; reports it when not.
bool outputWritten()
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    print(stderr, QStringLiteral("Fehler beim Schreiben der Ausgabe\n"));
    return false;
}

// An entry file prints its complete records; a cut last record is reported
// after them.
int dumpEntries(const QString &path)
{
    qsizetype rest = 0;
    print(stdout, dumpEintraege(eintraegeLesen(readFileBytes(path), &rest)));
    if (!outputWritten())
        return kExitFailure;
    if (rest == 0)
        return 0;
    print(stderr, unvollstaendigerEintragMessage(path, rest) + QLatin1Char('\n'));
    return kExitFailure;
}

int dump(const QString &path)
{
    if (path.endsWith(QLatin1String(".qz4"), Qt::CaseInsensitive))
        return dumpEntries(path);
    dumpComponentFile(path, [](const QString &piece) { print(stdout, piece); });
    return outputWritten() ? 0 : kExitFailure;
}

} // namespace

int main(int argc, char *argv[])
{
    // Painting a diagram needs the GUI classes, never a window: the offscreen
    // platform serves on a build server without a display.
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && std::strcmp(argv[1], "export") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    const QString command = args.first();
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (command == QLatin1String("translate"))
        return uebersetzenBefehl(args.mid(1));
    if (command == QLatin1String("export"))
        return exportBefehl(args.mid(1));
    if (command == QLatin1String("backup"))
        return backupBefehl(args.mid(1));
    if (command == QLatin1String("restore"))
        return restoreBefehl(args.mid(1));
    try {
        if (command == QLatin1String("dump") && args.size() == 2)
            return dump(args.at(1));
    } catch (const QzError &error) {
        print(stderr, error.message() + QLatin1Char('\n'));
        return kExitFailure;
    } catch (const std::bad_alloc &) {
        std::fputs("Nicht genügend Arbeitsspeicher\n", stderr);
        return kExitFailure;
    } catch (...) {
        std::fputs("Unerwarteter Fehler\n", stderr);
        return kExitFailure;
    }
    std::fputs(kUsage, stderr);
    return kExitUsage;
}
