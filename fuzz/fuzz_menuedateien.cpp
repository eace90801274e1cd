// Fuzz target of the two menu files loaded together (.QZ3 tree and .QZ4
// entries), as opening a project does. Input layout: one byte of flags (bit 0:
// the tree file exists, bit 1: the entry file exists), two bytes of the tree
// file's length (little-endian, cut to what is there), the tree file, then the
// entry file.
//
// Loading either works or fails with the editor's message. Whatever the model
// holds afterwards (a failed load may have applied part of the entries) saves
// and loads again to the same tree and entries; the entries that were read
// sit on the nodes in pre-order; numbering, key targets, the data tables and
// the preview's keys work on the loaded tree.
#include "core/menu/lcdanzeige.h"
#include "core/menu/lcdvorschau.h"
#include "core/menu/menuecode.h"
#include "core/menu/menuedateien.h"
#include "core/menu/menueeintragsdatei.h"
#include "core/menu/menuemodell.h"
#include "core/text/qzerror.h"
#include "fuzzverzeichnis.h"
#include "roundtrip.h"

#include <algorithm>
#include <cstdint>

namespace {

void gleicherBaum(const MenueModell &a, const MenueModell &b)
{
    if (!(a.ansicht() == b.ansicht()))
        Roundtrip::failed(QStringLiteral("the tree view's place changes on saving"));
    const QList<MenueKnoten *> erste = a.vorordnung();
    const QList<MenueKnoten *> zweite = b.vorordnung();
    if (erste.size() != zweite.size())
        Roundtrip::failed(
            QStringLiteral("saving changes the number of nodes: %1 -> %2").arg(erste.size()).arg(zweite.size()));
    for (qsizetype k = 0; k < erste.size(); ++k) {
        const MenueKnoten *x = erste[k];
        const MenueKnoten *y = zweite[k];
        if (x->text() != y->text() || !(x->bilder() == y->bilder()) || !(x->eintrag() == y->eintrag()) ||
            x->kinderzahl() != y->kinderzahl() || a.zeile(x) != b.zeile(y))
            Roundtrip::failed(QStringLiteral("node %1 changes on saving").arg(k));
    }
}

void tastenPruefen(const MenueModell &modell)
{
    const QList<MenueKnoten *> knoten = modell.vorordnung();
    const qint32 n = qint32(knoten.size());
    for (const MenueKnoten *k : knoten) {
        for (MenueFeld feld : {MenueFeld::TasteESC, MenueFeld::TasteOK, MenueFeld::TastePlus, MenueFeld::TasteMinus}) {
            const qint32 ziel = k->eintrag().zahl(feld);
            if (ziel < 1 || ziel > n)
                Roundtrip::failed(QStringLiteral("a key leads to entry %1 of %2").arg(ziel).arg(n));
        }
    }
}

// Every key on every entry, with the entry's own numbers in the fields.
void vorschauBedienen(const MenueModell &modell)
{
    for (MenueKnoten *k : modell.vorordnung()) {
        const Menueeintrag &e = k->eintrag();
        const Feldwerte felder{e.zahl(MenueFeld::Maximalwert), e.zahl(MenueFeld::Minimalwert),
                               e.zahl(MenueFeld::Schrittweite), e.zahl(MenueFeld::Vorgabewert)};
        LcdVorschau vorschau;
        vorschau.zuruecksetzen(felder.vorgabewert);
        for (LcdTaste taste : {LcdTaste::OK, LcdTaste::Plus, LcdTaste::Plus, LcdTaste::Minus, LcdTaste::OK,
                               LcdTaste::ESC, LcdTaste::Minus, LcdTaste::Plus}) {
            vorschau.taste(taste, modell, k, felder);
            vorschau.blinken();
            const std::optional<Anzeigezeilen> zeilen =
                anzeigezeilen({e.typ(), e.zeile1(), e.zeile2(), vorschau.anzeigewert(), vorschau.blinkphase(),
                               QStringLiteral("01.02.2003"), QStringLiteral("04:05:06")});
            const Anzeigeform form = anzeigeformFuerTyp(e.typ());
            if (zeilen && form != Anzeigeform::Text && zeilen->zeile2.size() > 16)
                Roundtrip::failed(QStringLiteral("the second display line is longer than 16 columns: ") +
                                  zeilen->zeile2);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return 0;
    const unsigned flags = data[0];
    const std::size_t baumlaenge = std::min<std::size_t>(data[1] | (std::size_t(data[2]) << 8), size - 3);
    const QByteArray baum(reinterpret_cast<const char *>(data + 3), qsizetype(baumlaenge));
    const QByteArray eintraege(reinterpret_cast<const char *>(data + 3 + baumlaenge), qsizetype(size - 3 - baumlaenge));

    const QString verzeichnis = Fuzzverzeichnis::leeren();
    const QString projekt = verzeichnis + QStringLiteral("Projekt.QZP");
    if (flags & 1u)
        Fuzzverzeichnis::schreiben(menueDateiname(projekt, QStringLiteral(".QZ3")), baum);
    if (flags & 2u)
        Fuzzverzeichnis::schreiben(menueDateiname(projekt, QStringLiteral(".QZ4")), eintraege);

    MenueModell modell;
    try {
        menueLaden(modell, projekt);
    } catch (const QzError &) {
    }

    if (flags & 2u) {
        const QList<Menueeintrag> gelesen = eintraegeLesen(eintraege);
        const QList<MenueKnoten *> knoten = modell.vorordnung();
        for (qsizetype k = 0; k < knoten.size() && k < gelesen.size(); ++k) {
            if (!(knoten[k]->eintrag() == gelesen[k]))
                Roundtrip::failed(QStringLiteral("the entry of node %1 is not record %1").arg(k));
        }
    }

    const QString gespeichert = verzeichnis + QStringLiteral("Gespeichert.QZP");
    MenueModell wieder;
    try {
        menueSpeichern(modell, gespeichert);
        menueLaden(wieder, gespeichert);
    } catch (const QzError &error) {
        Roundtrip::failed(QStringLiteral("a saved menu does not load: ") + error.message());
    }
    if (wieder.geaendert())
        Roundtrip::failed(QStringLiteral("a menu loaded from its own files counts as modified"));
    gleicherBaum(modell, wieder);

    MenueNeuNummerieren(modell);
    TastenZuordnen(modell);
    tastenPruefen(modell);
    const Parametertypenliste typen{{QStringLiteral("Nr"), QStringLiteral("Typname")},
                                    {QStringLiteral("1"), QStringLiteral("Integer")},
                                    {QStringLiteral("x"), QStringLiteral("Kaputt")}};
    try {
        const QStringList tabellen = MenueDatenErstellen(modell, typen);
        if (tabellen.size() != 11 * (modell.knotenzahl() + 3))
            Roundtrip::failed(QStringLiteral("the data tables have %1 lines").arg(tabellen.size()));
    } catch (const QzError &) {
    }
    vorschauBedienen(modell);
    return 0;
}
