// Saving a diagram of 20,000 blocks (a chain of diamonds) in a fresh process:
// each run starts this program again with "--einmal", which builds the
// document, saves it and reports the time of the save and the process's peak
// memory before and after it. Also reads the file back and prints both rates.
//
// Run: build/release/bench/bench_diagramsave [BLOCKS]
#include "benchhilfe.h"

#include "core/diagram/diagramstream.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

constexpr int Laeufe = 5;

int einmal(int bloecke, const QString &pfad)
{
    DiagrammDokument doc;
    bench::rautenkette(doc, bloecke);
    const double vorher = bench::spitzenspeicherMiB();
    const double ms = bench::millisekunden([&] { writeDiagramFile(pfad, doc); });
    std::printf("%.3f %.1f %.1f\n", ms, vorher, bench::spitzenspeicherMiB());
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--einmal"))
        return einmal(args.at(2).toInt(), args.at(3));
    const int bloecke = args.size() > 1 ? args.at(1).toInt() : 20000;
    const QString pfad = QDir::temp().filePath(QStringLiteral("bench_save_%1.QZ1").arg(bloecke));

    std::vector<double> zeiten, spitzen, zuwachs, lesen;
    for (int lauf = 0; lauf < Laeufe; ++lauf) {
        bench::kleinHalten(); // the child's peak must not start from this process's size
        QProcess kind;
        kind.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--einmal"), QString::number(bloecke), pfad});
        if (!kind.waitForFinished(120000) || kind.exitCode() != 0) {
            std::fprintf(stderr, "the run failed\n");
            return 1;
        }
        const QStringList werte = QString::fromLatin1(kind.readAllStandardOutput()).simplified().split(' ');
        if (werte.size() != 3)
            return 1;
        zeiten.push_back(werte[0].toDouble());
        spitzen.push_back(werte[2].toDouble());
        zuwachs.push_back(werte[2].toDouble() - werte[1].toDouble());

        DiagrammDokument gelesen;
        gelesen.memoEntfernen();
        lesen.push_back(bench::millisekunden(
            [&] { readDiagramFile(pfad, gelesen, QStringLiteral("/kein/Bildverzeichnis/")); }));
        if (gelesen.komponenten().size() != bloecke) {
            std::fprintf(stderr, "read %lld blocks\n", static_cast<long long>(gelesen.komponenten().size()));
            return 1;
        }
    }
    const double mb = double(QFileInfo(pfad).size()) / 1e6;
    std::printf("diagram of %d blocks, %.1f MB; medians of %d runs\n", bloecke, mb, Laeufe);
    std::printf("save in a fresh process: %.0f ms (%.0f MB/s), peak memory %.0f MiB, %.0f MiB of it while saving\n",
                bench::median(zeiten), mb / (bench::median(zeiten) / 1000.0), bench::median(spitzen),
                bench::median(zuwachs));
    std::printf("read into a document: %.0f ms (%.0f MB/s)\n", bench::median(lesen),
                mb / (bench::median(lesen) / 1000.0));
    return 0;
}
