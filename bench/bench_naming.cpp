// Placing blocks one by one ("Komponente einfügen", named "ID" + the smallest
// free number) into diagrams of 5,000 to 20,000 blocks, and pasting N blocks
// into a diagram of N blocks with the undo and redo of the paste (five times
// in turns after each paste), for N from 2,000 to 16,000, and deleting every
// second block of 2 N blocks with its undo and redo. Prints medians of
// interleaved runs and the growth per doubling (1.0 for constant cost per
// block, 2.0 for linear in all).
//
// Run: build/release/bench/bench_naming
#include "benchhilfe.h"

#include "core/diagram/komponentengruppe.h"

#include <QCoreApplication>
#include <QImage>
#include <QPoint>
#include <QUndoStack>

namespace {

constexpr int Laeufe = 3;

struct Platzierung
{
    double gesamtMs = 0;
    double letzteMs = 0; // per block, the last 200 blocks
};

Platzierung platzieren(int bloecke)
{
    DiagrammDokument doc;
    doc.memoEntfernen();
    TKomponente vorlage;
    vorlage.setEingangszahl(2);
    vorlage.setFunktionsaufruf(QStringLiteral("F_Und.bas"));
    Platzierung p;
    constexpr int Ende = 200;
    p.gesamtMs = bench::millisekunden([&] {
        for (int i = 0; i < bloecke - Ende; ++i)
            doc.platziereKopie(vorlage);
        p.letzteMs = bench::millisekunden([&] {
                         for (int i = 0; i < Ende; ++i)
                             doc.platziereKopie(vorlage);
                     })
            / Ende;
    });
    if (doc.komponenten().last()->name() != QStringLiteral("ID%1").arg(bloecke))
        std::fprintf(stderr, "unexpected name %s\n", qPrintable(doc.komponenten().last()->name()));
    return p;
}

constexpr int UndoRunden = 5;

struct Einfuegen
{
    double kopierenMs = 0; // the clipboard's bytes written and read back
    double einfuegenMs = 0;
    std::vector<double> undoMs; // undo and redo in turns, UndoRunden each
    std::vector<double> redoMs;
};

Einfuegen einfuegen(int bloecke)
{
    DiagrammDokument doc;
    bench::rautenkette(doc, bloecke);
    // Every block shows its template's picture, as placed blocks do.
    QImage bild(32, 32, QImage::Format_RGB32);
    bild.fill(Qt::yellow);
    for (TKomponente *k : doc.komponenten())
        k->setBild(bild);
    const qsizetype vorher = doc.komponenten().size();
    Einfuegen e;
    KomponentenGruppe gruppe;
    e.kopierenMs = bench::millisekunden(
        [&] { gruppe = KomponentenGruppe::dekodieren(KomponentenGruppe::kodieren(doc, doc.komponenten())); });
    e.einfuegenMs = bench::millisekunden([&] { doc.einfuegen(std::move(gruppe), QPoint(10, 10)); });
    for (int runde = 0; runde < UndoRunden; ++runde) {
        e.undoMs.push_back(bench::millisekunden([&] { doc.undoStack().undo(); }));
        e.redoMs.push_back(bench::millisekunden([&] { doc.undoStack().redo(); }));
    }
    if (doc.komponenten().size() != 2 * vorher)
        std::fprintf(stderr, "paste left %lld blocks\n", static_cast<long long>(doc.komponenten().size()));
    return e;
}

// Deleting a selection of every second block of a diagram of 2 N unwired
// blocks (one step, "Löschen"), its undo and redo.
struct Loeschen
{
    double loeschenMs = 0;
    std::vector<double> undoMs;
    std::vector<double> redoMs;
};

Loeschen loeschen(int bloecke)
{
    DiagrammDokument doc;
    bench::rautenkette(doc, 2 * bloecke);
    for (TKomponente *k : doc.komponenten())
        for (int slot = 1; slot <= k->eingangszahl(); ++slot)
            k->setEingangQuelle(slot, QString());
    QList<TKomponente *> auswahl;
    for (qsizetype i = 0; i < doc.komponenten().size(); i += 2)
        auswahl.append(doc.komponenten().at(i));
    Loeschen l;
    l.loeschenMs = bench::millisekunden([&] { doc.gruppeLoeschen(auswahl, QStringLiteral("Löschen")); });
    for (int runde = 0; runde < UndoRunden; ++runde) {
        l.undoMs.push_back(bench::millisekunden([&] { doc.undoStack().undo(); }));
        l.redoMs.push_back(bench::millisekunden([&] { doc.undoStack().redo(); }));
    }
    if (doc.komponenten().size() != bloecke)
        std::fprintf(stderr, "deleting left %lld blocks\n", static_cast<long long>(doc.komponenten().size()));
    return l;
}

// One line per size: the medians of the three columns and their growth per doubling.
void dreiSpalten(const std::vector<int> &groessen, const char *const (&namen)[3],
                 const std::vector<std::vector<double>> (&spalten)[3])
{
    for (size_t i = 0; i < groessen.size(); ++i) {
        std::printf("  N = %5d:", groessen[i]);
        for (int s = 0; s < 3; ++s)
            std::printf(" %s %8.1f ms%s", namen[s], bench::median(spalten[s][i]), s < 2 ? "," : "");
        if (i > 0)
            std::printf("  (x%.2f, x%.2f, x%.2f)", bench::median(spalten[0][i]) / bench::median(spalten[0][i - 1]),
                        bench::median(spalten[1][i]) / bench::median(spalten[1][i - 1]),
                        bench::median(spalten[2][i]) / bench::median(spalten[2][i - 1]));
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const std::vector<int> groessen{5000, 10000, 20000};
    std::vector<std::vector<double>> gesamt(groessen.size()), letzte(groessen.size());
    for (int lauf = 0; lauf < Laeufe; ++lauf)
        for (size_t i = 0; i < groessen.size(); ++i) {
            const Platzierung p = platzieren(groessen[i]);
            gesamt[i].push_back(p.gesamtMs);
            letzte[i].push_back(p.letzteMs);
        }
    std::printf("placing blocks one by one (medians of %d interleaved runs)\n", Laeufe);
    for (size_t i = 0; i < groessen.size(); ++i) {
        std::printf("  %6d blocks: %9.1f ms in all, %7.4f ms per block at the end", groessen[i],
                    bench::median(gesamt[i]), bench::median(letzte[i]));
        if (i > 0)
            std::printf(", x%.2f per doubling", bench::median(gesamt[i]) / bench::median(gesamt[i - 1]));
        std::printf("%s\n", groessen[i] == 10000 ? " (target: < 0.5 ms per block)" : "");
    }

    const std::vector<int> paste{2000, 4000, 8000, 16000};
    std::vector<std::vector<double>> kopie(paste.size()), ein(paste.size()), undo(paste.size()), redo(paste.size());
    for (int lauf = 0; lauf < Laeufe; ++lauf)
        for (size_t i = 0; i < paste.size(); ++i) {
            const Einfuegen e = einfuegen(paste[i]);
            kopie[i].push_back(e.kopierenMs);
            ein[i].push_back(e.einfuegenMs);
            undo[i].insert(undo[i].end(), e.undoMs.begin(), e.undoMs.end());
            redo[i].insert(redo[i].end(), e.redoMs.begin(), e.redoMs.end());
        }
    std::printf("pasting N blocks into N blocks, its undo and redo (medians; undo and redo %d times in turns "
                "after each paste; growth per doubling, target about 2)\n",
                UndoRunden);
    dreiSpalten(paste, {"paste", "undo", "redo"}, {ein, undo, redo});
    for (size_t i = 0; i < paste.size(); ++i)
        std::printf("  N = %5d: copy to the clipboard's bytes and read back, with pictures: %.1f us per block\n",
                    paste[i], 1000.0 * bench::median(kopie[i]) / paste[i]);

    std::vector<std::vector<double>> weg(paste.size()), wegUndo(paste.size()), wegRedo(paste.size());
    for (int lauf = 0; lauf < Laeufe; ++lauf)
        for (size_t i = 0; i < paste.size(); ++i) {
            const Loeschen l = loeschen(paste[i]);
            weg[i].push_back(l.loeschenMs);
            wegUndo[i].insert(wegUndo[i].end(), l.undoMs.begin(), l.undoMs.end());
            wegRedo[i].insert(wegRedo[i].end(), l.redoMs.begin(), l.redoMs.end());
        }
    std::printf("deleting every second block of 2 N blocks as one step, its undo and redo (medians; growth per "
                "doubling, target about 2)\n");
    dreiSpalten(paste, {"delete", "undo", "redo"}, {weg, wegUndo, wegRedo});
    return 0;
}
