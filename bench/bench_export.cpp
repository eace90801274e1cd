// "qzc export" of a diagram of 10,000 blocks (a chain of diamonds) to PNG,
// SVG and PDF, as whole processes; medians of interleaved runs.
//
// Run: build/release/bench/bench_export build/release/src/cli/qzc
#include "benchhilfe.h"

#include "core/diagram/diagramstream.h"

#include <QCoreApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    constexpr int Bloecke = 10000;
    constexpr int Laeufe = 5;
    // A fixed folder under the temporary directory, created if missing; the diagram and the
    // exported pictures are left there.
    const QDir verzeichnis(QDir::temp().filePath(QStringLiteral("bench_export")));
    QDir().mkpath(verzeichnis.path());
    const QString diagramm = verzeichnis.filePath(QStringLiteral("Kette%1.QZ1").arg(Bloecke));
    {
        DiagrammDokument doc;
        bench::rautenkette(doc, Bloecke);
        writeDiagramFile(diagramm, doc);
    }
    // Without a path to qzc the program only writes the diagram and prints how to time it by hand.
    if (argc < 2) {
        std::printf("diagram: %s\ntime it with: qzc export %s OUT.png (or pass the path of qzc)\n",
                    qPrintable(diagramm), qPrintable(diagramm));
        return 0;
    }
    const QString qzc = QString::fromLocal8Bit(argv[1]);
    const QStringList arten{QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("pdf")};
    std::vector<std::vector<double>> zeiten(size_t(arten.size()));
    // Interleaved: each run exports PNG, SVG and PDF in turn, so a slow spell on the machine
    // touches all three formats alike.
    for (int lauf = 0; lauf < Laeufe; ++lauf)
        for (qsizetype i = 0; i < arten.size(); ++i) {
            const bench::Lauf l = bench::prozessLaufen(
                qzc, {QStringLiteral("export"), diagramm, verzeichnis.filePath(QStringLiteral("bild.") + arten[i])},
                verzeichnis.filePath(QStringLiteral("stdout.txt")));
            if (!l.ok) {
                std::fprintf(stderr, "qzc export failed\n");
                return 1;
            }
            // Times are kept per format, in the order of arten.
            zeiten[size_t(i)].push_back(l.ms);
        }
    std::printf("qzc export of %d blocks (medians of %d interleaved runs):\n", Bloecke, Laeufe);
    for (qsizetype i = 0; i < arten.size(); ++i)
        std::printf("  %s %7.0f ms%s\n", qPrintable(arten[i].toUpper()), bench::median(zeiten[size_t(i)]),
                    i == 0 ? " (target < 500 ms)" : "");
    return 0;
}
