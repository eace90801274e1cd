// Numbering a menu and assigning its key targets (the toolbar's "renumber and
// assign keys") with the menu's tree view showing it, for menus of 500 to
// 4,000 entries (groups of ten under each entry of the level above). Prints
// medians of interleaved runs and the growth per doubling (2.0 is linear).
//
// Run: QT_QPA_PLATFORM=offscreen build/release/bench/bench_menu
#include "benchhilfe.h"

#include "core/menu/menuecode.h"
#include "core/menu/menuemodell.h"
#include <QApplication>
#include <QTreeView>

namespace {

constexpr int Laeufe = 5;

MenueKnotenListe baum(int eintraege)
{
    MenueKnotenListe wurzeln;
    std::vector<MenueKnoten *> ebene; // breadth first: ten children each
    int angelegt = 0;
    const auto neu = [&angelegt] {
        auto k = std::make_unique<MenueKnoten>();
        k->setText(QStringLiteral("Eintrag %1").arg(++angelegt));
        return k;
    };
    for (int i = 0; i < 10 && angelegt < eintraege; ++i) {
        wurzeln.push_back(neu());
        ebene.push_back(wurzeln.back().get());
    }
    for (size_t i = 0; angelegt < eintraege; ++i)
        for (int kind = 0; kind < 10 && angelegt < eintraege; ++kind)
            ebene.push_back(ebene[i]->kindAnhaengen(neu()));
    return wurzeln;
}

struct Zeiten
{
    double nummerieren = 0; // the model's changes, the view's bookkeeping included
    double mitAnzeige = 0;  // and the repaint that follows
    double cpu = 0;         // processor time of the numbering
};

Zeiten nummerieren(MenueModell &modell)
{
    {
        // Stale numbers, so that every entry changes (not timed).
        const MenueModell::Sammelmeldung sammeln(modell);
        for (MenueKnoten *k : modell.vorordnung())
            for (MenueFeld f : {MenueFeld::MenueNr, MenueFeld::TasteESC, MenueFeld::TasteOK, MenueFeld::TastePlus,
                                MenueFeld::TasteMinus})
                modell.setZahl(k, f, 0);
    }
    QApplication::processEvents();
    Zeiten z;
    z.mitAnzeige = bench::millisekunden([&] {
        z.nummerieren = bench::millisekunden([&] {
            z.cpu = bench::cpuMillisekunden([&] {
                MenueNeuNummerieren(modell);
                TastenZuordnen(modell);
            });
        });
        QApplication::processEvents(); // the view repaints
    });
    return z;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::vector<int> groessen{500, 1000, 2000, 4000};
    std::vector<std::unique_ptr<MenueModell>> modelle;
    std::vector<std::unique_ptr<QTreeView>> ansichten;
    for (int groesse : groessen) {
        modelle.push_back(std::make_unique<MenueModell>());
        modelle.back()->baumErsetzen(baum(groesse));
        // Set up as the menu window's tree: one line of text per row.
        ansichten.push_back(std::make_unique<QTreeView>());
        ansichten.back()->setHeaderHidden(true);
        ansichten.back()->setUniformRowHeights(true);
        ansichten.back()->setModel(modelle.back().get());
        ansichten.back()->resize(600, 400);
        ansichten.back()->expandAll();
        ansichten.back()->show();
    }
    QApplication::processEvents();
    std::vector<std::vector<double>> zeiten(groessen.size()), anzeige(groessen.size()), cpu(groessen.size());
    for (int lauf = 0; lauf < Laeufe; ++lauf)
        for (size_t i = 0; i < groessen.size(); ++i) {
            const Zeiten z = nummerieren(*modelle[i]);
            zeiten[i].push_back(z.nummerieren);
            anzeige[i].push_back(z.mitAnzeige);
            cpu[i].push_back(z.cpu);
        }
    std::printf("menu numbering and key targets with the tree view (medians of %d interleaved runs)\n", Laeufe);
    for (size_t i = 0; i < groessen.size(); ++i) {
        std::printf("  %5d entries: %7.2f ms (CPU %7.2f ms), with the repaint %7.2f ms", modelle[i]->knotenzahl(),
                    bench::median(zeiten[i]), bench::median(cpu[i]), bench::median(anzeige[i]));
        if (i > 0)
            std::printf("  (x%.2f, CPU x%.2f, x%.2f per doubling)",
                        bench::median(zeiten[i]) / bench::median(zeiten[i - 1]),
                        bench::median(cpu[i]) / bench::median(cpu[i - 1]),
                        bench::median(anzeige[i]) / bench::median(anzeige[i - 1]));
        std::printf("%s\n", groessen[i] == 4000 ? " (target < 30 ms, about x2 per doubling)" : "");
    }
    ansichten.clear(); // the views let go of the models first
    return 0;
}
