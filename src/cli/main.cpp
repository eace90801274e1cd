// qzc: the command-line tool for build servers and version control.
#include "core/stream/streamdump.h"
#include "core/text/qzerror.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <exception>
#include <new>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

const char kUsage[] = "Aufruf: qzc BEFEHL [ARGUMENTE]\n"
                      "\n"
                      "Befehle:\n"
                      "  dump DATEI   zeigt eine Komponenten-Stream-Datei (.QZ1, .qz2, Palette.dfm,\n"
                      "               .QZ3) als lesbaren Text\n"
                      "  --help       zeigt diese Hilfe\n";

void print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

int dump(const QString &path)
{
    dumpComponentFile(path, [](const QString &piece) { print(stdout, piece); });
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        print(stderr, QStringLiteral("Fehler beim Schreiben der Ausgabe\n"));
        return kExitFailure;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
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
