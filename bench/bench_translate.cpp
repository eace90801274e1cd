// Given the path of qzc, compares "qzc translate" of a one-cell project of
// 40,000 blocks (a chain of diamonds) with "qzc dump" of the same diagram file,
// as whole processes: time and peak memory, interleaved. Then orders and
// translates diagrams of 10,000 to 80,000 blocks (read from their .QZ1 files
// into the records qzc translates) and prints the medians and the growth per
// doubling (2.0 is linear).
// The ratios are taken of processor time (user and system), which a machine
// busy with other work disturbs far less than the wall time printed beside.
//
// Run: build/release/bench/bench_translate [build/release/src/cli/qzc]
#include "benchhilfe.h"

#include "core/diagram/diagramstream.h"
#include "core/diagram/zellenbausteine.h"
#include "core/project/projektdatei.h"
#include "core/translator/reihenfolge.h"
#include "core/translator/zellenuebersetzung.h"

#include <QCoreApplication>
#include <QDir>

namespace {

constexpr int Laeufe = 7;
// The ordering of one diagram takes milliseconds: more runs for a steady median.
constexpr int Ordnungslaeufe = 21;

struct Zeiten
{
    double ordnung = 0;
    double uebersetzung = 0;
};

// Median times in ms of ordering and of translating the diagram in 'pfad'.
Zeiten zeitenMessen(const QString &pfad, int &zeilen)
{
    const Zellenbausteine bausteine = Zellenbausteine::lesen(pfad);
    std::vector<double> ordnung, uebersetzung;
    // The orderings run on their own, as in a translation, where the ordering
    // comes first: after a translation, its freed lines would be merged by
    // the allocator in the middle of the next ordering.
    for (int run = 0; run < Ordnungslaeufe; ++run)
        ordnung.push_back(bench::cpuMillisekunden(
            [&] { zeilen = int(zellenreihenfolge(bausteine, QStringLiteral("Kette.QZ1")).size()); }));
    for (int run = 0; run < Ordnungslaeufe; ++run) {
        Uebersetzungsstand stand;
        QStringList ausgabe;
        uebersetzung.push_back(bench::cpuMillisekunden(
            [&] { DiagrammUebersetzen(bausteine, Zelle{"Kette", "Rautenkette", "Kette.QZ1"}, stand, ausgabe); }));
    }
    return {bench::median(ordnung), bench::median(uebersetzung)};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QDir verzeichnis(QDir::temp().filePath(QStringLiteral("bench_translate")));
    QDir().mkpath(verzeichnis.path());
    const QString diagramm = verzeichnis.filePath(QStringLiteral("Kette.QZ1"));
    {
        DiagrammDokument doc;
        bench::rautenkette(doc, 40000);
        writeDiagramFile(diagramm, doc);
    }
    bench::kleinHalten();
    const QString projekt = verzeichnis.filePath(QStringLiteral("Kette.QZP"));
    projektSchreiben(projekt, {Zelle{"Kette", "Rautenkette", "Kette.QZ1"}});
    const QStringList uebersetzen{QStringLiteral("translate"), projekt, QStringLiteral("--output"),
                                  verzeichnis.filePath(QStringLiteral("Kette.bas"))};
    const QStringList dump{QStringLiteral("dump"), diagramm};
    if (argc < 2) {
        std::printf("compare with: qzc %s and qzc %s (or pass the path of qzc)\n", qPrintable(uebersetzen.join(' ')),
                    qPrintable(dump.join(' ')));
    } else {
        const QString qzc = QString::fromLocal8Bit(argv[1]);
        const QString ausgabe = verzeichnis.filePath(QStringLiteral("stdout.txt"));
        std::vector<double> tZeit, tCpu, tSpeicher, dZeit, dCpu, dSpeicher;
        for (int run = 0; run < Laeufe; ++run) {
            const bench::Lauf t = bench::prozessLaufen(qzc, uebersetzen, ausgabe);
            const bench::Lauf d = bench::prozessLaufen(qzc, dump, ausgabe);
            if (!t.ok || !d.ok) {
                std::fprintf(stderr, "qzc failed\n");
                return 1;
            }
            tZeit.push_back(t.ms);
            tCpu.push_back(t.cpuMs);
            tSpeicher.push_back(t.spitzeMiB);
            dZeit.push_back(d.ms);
            dCpu.push_back(d.cpuMs);
            dSpeicher.push_back(d.spitzeMiB);
        }
        std::printf("40,000 blocks as whole processes (medians of %d interleaved runs):\n", Laeufe);
        std::printf("  qzc translate %7.0f ms processor, %7.0f ms wall, peak %6.1f MiB\n", bench::median(tCpu),
                    bench::median(tZeit), bench::median(tSpeicher));
        std::printf("  qzc dump      %7.0f ms processor, %7.0f ms wall, peak %6.1f MiB\n", bench::median(dCpu),
                    bench::median(dZeit), bench::median(dSpeicher));
        std::printf("  translate / dump: processor time x%.2f (target <= 1.2; wall x%.2f), memory x%.2f (target <= 2)\n",
                    bench::median(tCpu) / bench::median(dCpu), bench::median(tZeit) / bench::median(dZeit),
                    bench::median(tSpeicher) / bench::median(dSpeicher));
    }

    const std::vector<int> groessen{10000, 20000, 40000, 80000};
    std::vector<Zeiten> zeiten;
    std::printf("ordering and translating one diagram (processor time, medians of %d runs; growth per doubling, "
                "target <= 2.1)\n",
                Ordnungslaeufe);
    for (size_t i = 0; i < groessen.size(); ++i) {
        const QString pfad = verzeichnis.filePath(QStringLiteral("Kette%1.QZ1").arg(groessen[i]));
        // The built diagram is gone before the timing, as in qzc translate,
        // which never holds a whole document: 80,000 live blocks slowed the
        // ordering beside them by half.
        {
            DiagrammDokument doc;
            bench::rautenkette(doc, groessen[i]);
            writeDiagramFile(pfad, doc);
        }
        bench::kleinHalten();
        int zeilen = 0;
        zeiten.push_back(zeitenMessen(pfad, zeilen));
        std::printf("  %6d blocks: ordering %8.2f ms, ordering and call lines %8.2f ms", groessen[i],
                    zeiten[i].ordnung, zeiten[i].uebersetzung);
        if (i > 0)
            std::printf("  (x%.2f, x%.2f)", zeiten[i].ordnung / zeiten[i - 1].ordnung,
                        zeiten[i].uebersetzung / zeiten[i - 1].uebersetzung);
        std::printf("\n");
    }

    return 0;
}
