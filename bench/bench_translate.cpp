// Orders and translates diagrams of chained diamonds (10,000 and 20,000
// blocks, read from their .QZ1 files) and prints the best times; writes a
// one-cell project with the 10,000-block diagram and, given the path of qzc,
// times "qzc translate" on it as a whole process.
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramstream.h"
#include "core/project/projektdatei.h"
#include "core/translator/reihenfolge.h"
#include "core/translator/zellenuebersetzung.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Runs = 15; // best of many: this machine's page faults vary a lot

// Each diamond: the top feeds two sides, both feed the next top.
void rautenkette(DiagrammDokument &doc, int bloecke)
{
    doc.memoEntfernen();
    auto neu = [&doc](int nummer) {
        TKomponente *k = doc.neueKomponente(QStringLiteral("ID%1").arg(nummer));
        k->setFunktionsaufruf(QStringLiteral("F_UND%1.bas").arg(nummer % 5));
        k->setIndex(nummer % 7);
        k->setParameternummer(nummer % 11);
        return k;
    };
    neu(1);
    for (int oben = 1; oben + 3 <= bloecke; oben += 3) {
        for (int seite = 1; seite <= 2; ++seite) {
            TKomponente *k = neu(oben + seite);
            k->setEingangszahl(1);
            k->setEingangQuelle(1, QStringLiteral("ID%1").arg(oben));
        }
        TKomponente *unten = neu(oben + 3);
        unten->setEingangszahl(2);
        unten->setEingangQuelle(1, QStringLiteral("ID%1").arg(oben + 1));
        unten->setEingangQuelle(2, QStringLiteral("ID%1").arg(oben + 2));
    }
}

// Best wall time in ms of translating the diagram in 'pfad'.
double uebersetzungszeit(const QString &pfad, int &zeilen)
{
    DiagrammDokument doc;
    doc.memoEntfernen();
    readDiagramFile(pfad, doc, QStringLiteral("/kein/Bildverzeichnis/"));
    double ordnung = 1e9;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const auto reihenfolge = zellenreihenfolge(doc, QStringLiteral("Kette.QZ1"));
        ordnung = std::min(ordnung, timer.nsecsElapsed() / 1e6);
        zeilen = int(reihenfolge.size());
    }
    std::printf("  ordering alone best %.1f ms\n", ordnung);
    double beste = 1e9;
    for (int run = 0; run < Runs; ++run) {
        Uebersetzungsstand stand;
        QStringList ausgabe;
        QElapsedTimer timer;
        timer.start();
        DiagrammUebersetzen(doc, Zelle{"Kette", "Rautenkette", "Kette.QZ1"}, stand, ausgabe);
        beste = std::min(beste, timer.nsecsElapsed() / 1e6);
        zeilen = int(ausgabe.size());
    }
    return beste;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QDir verzeichnis(QDir::temp().filePath(QStringLiteral("bench_translate")));
    QDir().mkpath(verzeichnis.path());
    double zeiten[2] = {};
    const int groessen[2] = {10000, 20000};
    for (int i = 0; i < 2; ++i) {
        DiagrammDokument doc;
        rautenkette(doc, groessen[i]);
        const QString pfad = verzeichnis.filePath(QStringLiteral("Kette%1.QZ1").arg(groessen[i]));
        writeDiagramFile(pfad, doc);
        int zeilen = 0;
        zeiten[i] = uebersetzungszeit(pfad, zeilen);
        std::printf("%d blocks: ordering and call lines best %.1f ms (%d lines)%s\n", int(doc.komponenten().size()),
                    zeiten[i], zeilen, i == 0 ? " (target < 100 ms)" : "");
    }
    std::printf("20,000 / 10,000: %.2f (target <= 2.2)\n", zeiten[1] / zeiten[0]);

    QFile::remove(verzeichnis.filePath(QStringLiteral("Kette.QZ1")));
    QFile::copy(verzeichnis.filePath(QStringLiteral("Kette10000.QZ1")), verzeichnis.filePath(QStringLiteral("Kette.QZ1")));
    const QString projekt = verzeichnis.filePath(QStringLiteral("Kette.QZP"));
    projektSchreiben(projekt, {Zelle{"Kette", "Rautenkette", "Kette.QZ1"}});
    const QString ausgabe = verzeichnis.filePath(QStringLiteral("Kette.bas"));
    const QStringList argumente{QStringLiteral("translate"), projekt, QStringLiteral("--output"), ausgabe};
    if (argc < 2) {
        std::printf("project: %s\ntime it with: qzc %s (or pass the path of qzc)\n", qPrintable(projekt),
                    qPrintable(argumente.join(' ')));
        return 0;
    }
    double beste = 1e9;
    for (int run = 0; run < Runs; ++run) {
        QProcess qzc;
        QElapsedTimer timer;
        timer.start();
        qzc.start(QString::fromLocal8Bit(argv[1]), argumente);
        if (!qzc.waitForFinished(60000) || qzc.exitCode() != 0) {
            std::fprintf(stderr, "qzc failed: %s\n", qzc.readAllStandardError().constData());
            return 1;
        }
        beste = std::min(beste, timer.nsecsElapsed() / 1e6);
    }
    std::printf("qzc translate, one cell of 10,000 blocks: best %.0f ms as a whole process (target < 1000 ms)\n",
                beste);
    return 0;
}
