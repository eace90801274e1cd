// Writes and reads a diagram of 5,000 wired components and prints the times.
// The file is left in the temporary directory so that "qzc dump" can be timed
// on it.
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramstream.h"
#include "core/text/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Each component after the second takes two wires, the second takes one and the first none, so
// 5,000 components give 0 + 1 + 2 × 4,998 = 9,997 wires, the 2 * Components - 3 printed below.
constexpr int Components = 5000;
constexpr int Runs = 5;

void fill(DiagrammDokument &doc)
{
    doc.memoEntfernen();
    // One template filled once and copied into every component by vorlageUebernehmen, so all
    // components carry the same description, call, picture file and two input texts.
    TKomponente vorlage;
    vorlage.setBeschreibung("Und-Glied mit zwei Eingängen");
    vorlage.setFunktionsaufruf("F_Und.bas");
    vorlage.setBitmapdatei("und.bmp");
    vorlage.setEingangszahl(2);
    vorlage.setEingangBeschreibung(1, "Eingang A");
    vorlage.setEingangBeschreibung(2, "Eingang B");
    for (int i = 1; i <= Components; ++i) {
        TKomponente *k = doc.neueKomponente(QStringLiteral("ID%1").arg(i));
        k->vorlageUebernehmen(vorlage);
        // A grid of 100 per row, 40 apart across and 60 apart down; component 250 sits at (40 ×
        // 50, 60 × 2) = (2000, 120).
        k->setPosition(40 * (i % 100), 60 * (i / 100));
        k->setIndex(i % 7);
        // Input 1 comes from the component before and input 2 from the one two before, so the
        // wiring forms a long chain rather than isolated pairs.
        if (i > 1)
            k->setEingangQuelle(1, QStringLiteral("ID%1").arg(i - 1));
        if (i > 2)
            k->setEingangQuelle(2, QStringLiteral("ID%1").arg(i - 2));
    }
}

// Wall time and the process's CPU time of one call, in milliseconds; the CPU
// time is the fairer number on a machine shared with other work.
struct Zeit
{
    double wall;
    double cpu;
};

template<typename F>
Zeit measure(F &&work)
{
    QElapsedTimer timer;
    const std::clock_t cpuStart = std::clock();
    timer.start();
    work();
    // std::clock counts the whole process's processor time, converted to milliseconds through
    // CLOCKS_PER_SEC; the wall time comes from the monotonic QElapsedTimer.
    return {timer.nsecsElapsed() / 1e6, double(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC};
}

// Takes the vector by value so the caller's order is kept; with five runs it returns the third
// smallest, and for an even count the upper of the two middle values.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    DiagrammDokument doc;
    fill(doc);

    const QString path = QDir::temp().filePath(QStringLiteral("bench_diagram_%1.QZ1").arg(Components));
    std::vector<double> writes, writesCpu, reads, readsCpu;
    for (int run = 0; run < Runs; ++run) {
        const Zeit write = measure([&] { writeDiagramFile(path, doc); });
        writes.push_back(write.wall);
        writesCpu.push_back(write.cpu);

        // A fresh document for each read, so the count check below sees only the components read
        // in this run.
        DiagrammDokument gelesen;
        gelesen.memoEntfernen();
        const Zeit read =
            measure([&] { readDiagramFile(path, gelesen, QStringLiteral("/kein/Bildverzeichnis/")); });
        reads.push_back(read.wall);
        readsCpu.push_back(read.cpu);
        if (gelesen.komponenten().size() != Components) {
            std::fprintf(stderr, "read %d components, expected %d\n", int(gelesen.komponenten().size()), Components);
            return 1;
        }
    }
    // The size of the file from the last write, which the loop leaves in place.
    const qint64 size = readFileBytes(path).size();
    std::printf("diagram of %d components, %d wires, %lld bytes\n", Components, 2 * Components - 3, size);
    const auto report = [](const char *what, const std::vector<double> &wall, const std::vector<double> &cpu) {
        // Best is the smallest wall time of the runs.
        std::printf("%s median %.1f ms, best %.1f ms wall; median %.1f ms CPU (target < 50 ms)\n", what,
                    median(wall), *std::min_element(wall.begin(), wall.end()), median(cpu));
    };
    report("write:", writes, writesCpu);
    report("read: ", reads, readsCpu);
    std::printf("file for qzc dump: %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return 0;
}
