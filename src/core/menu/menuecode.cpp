/*
 * Derives the menu's generated values from the model's pre-order node list and writes them back
 * with setZahl. It also turns the entries into BASIC Data lines. The three numbering functions
 * each hold a Sammelmeldung and a Schritt named after the operation until they return.
 * MenueDatenErstellen and menueDatenEintraege share the layout constants: eleven tables of three
 * header lines plus one line per entry. Both must keep that layout in step.
 */
#include "core/menu/menuecode.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/dokumentquelle.h"
#include "core/diagram/zellendatei.h"
#include "core/menu/menuemodell.h"
#include "core/menu/parameternummersetzen.h"
#include "core/text/qzerror.h"

#include <QFileInfo>

void MenueNeuNummerieren(MenueModell &modell)
{
    const MenueModell::Sammelmeldung sammeln(modell);
    const MenueModell::Schritt schritt(modell, QStringLiteral("Menü neu nummerieren"));
    // Index k in pre-order gives MenueNr k + 1. A root with two children becomes 1, 2, 3, whatever
    // numbers the nodes had before.
    const QList<MenueKnoten *> knoten = modell.vorordnung();
    for (qsizetype k = 0; k < knoten.size(); ++k)
        modell.setZahl(knoten[k], MenueFeld::MenueNr, qint32(k + 1));
}

void TastenZuordnen(MenueModell &modell)
{
    const MenueModell::Sammelmeldung sammeln(modell);
    const MenueModell::Schritt schritt(modell, QStringLiteral("Tasten zuordnen"));
    // Own numbers are k + 1, not the (possibly stale) MenueNr of the node itself.
    const QList<MenueKnoten *> knoten = modell.vorordnung();
    for (qsizetype k = 0; k < knoten.size(); ++k) {
        MenueKnoten *n = knoten[k];
        const qint32 eigen = qint32(k + 1);
        // The loop writes only the four key fields, never the MenueNr the lambda reads, so results
        // do not depend on the visiting order. A missing neighbour falls back to the own index k +
        // 1.
        const auto nummer = [eigen](const MenueKnoten *anderer) {
            return anderer ? anderer->eintrag().menueNr() : eigen;
        };
        // Example after numbering, with root A (1) and children B (2) and C (3). B gets ESC 1, OK
        // 2 (no child), Plus 3 and Minus 2. C gets Plus 3 and Minus 2.
        modell.setZahl(n, MenueFeld::TasteESC, nummer(n->elternknoten()));
        modell.setZahl(n, MenueFeld::TasteOK, nummer(n->kinderzahl() > 0 ? n->kind(0) : nullptr));
        modell.setZahl(n, MenueFeld::TastePlus, nummer(modell.naechstesGeschwister(n)));
        modell.setZahl(n, MenueFeld::TasteMinus, nummer(modell.vorigesGeschwister(n)));
    }
}

void Parameternummeruebernehmen(MenueModell &modell, const QString &arbeitsverzeichnis, DokumentQuelle &quelle)
{
    const MenueModell::Sammelmeldung sammeln(modell);
    const MenueModell::Schritt schritt(modell, QString::fromUtf8("Parameternummern übernehmen"));
    for (MenueKnoten *knoten : modell.vorordnung()) {
        const Menueeintrag &eintrag = knoten->eintrag();
        if (eintrag.modul().isEmpty())
            continue;
        const QString pfad = arbeitsverzeichnis + eintrag.modul();
        // Only a cell file holds components: a text file or the project file
        // named here is passed over like a missing one.
        if (Zellendatei::art(pfad) == Zellendatei::Art::Keine || !QFileInfo(pfad).isFile())
            continue;
        DiagrammDokument &dokument = quelle.dokument(pfad);
        bool gefunden = false;
        // Every component with that exact name gets the number, not only the first. ParameterNr
        // changes once, and only if at least one matched.
        for (TKomponente *komponente : dokument.komponenten()) {
            if (komponente->name() == eintrag.komponente()) {
                parameternummerSetzen(dokument, *komponente, eintrag.menueNr());
                gefunden = true;
            }
        }
        if (gefunden)
            modell.setZahl(knoten, MenueFeld::ParameterNr, eintrag.menueNr());
    }
}

namespace {

// Two text tables, P_Parametertyp and eight number tables.
constexpr int kTabellenzahl = 11;
constexpr int kTabellenkopf = 3; // blank, label, filler

const QString kLeerzeile = QStringLiteral(" ");
const QString kZahlFueller = QStringLiteral("Data 0%");
constexpr int kZeilenbreite = 16;

QString textFueller()
{
    return QStringLiteral("Data \"") + QString(kZeilenbreite, QLatin1Char(' ')) + QLatin1Char('"');
}

// The part of a display line the table holds. An entry file may hold any
// byte, and a line break there would tear the program's line in two.
QString tabellentext(const MenueKnoten &knoten, MenueFeld feld, qsizetype k)
{
    // Only the first kZeilenbreite characters reach the table, so a line break beyond them is no
    // error.
    const QString t = knoten.eintrag().text(feld).left(kZeilenbreite);
    if (t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n')))
        throw QzError(QString::fromUtf8("%1 des Menüeintrags %2 '%3' enthält einen Zeilenumbruch.")
                          .arg(feldname(feld))
                          .arg(k + 1)
                          .arg(knoten.eintrag().beschreibung()));
    return t;
}

QString textZeile(const QString &t, qsizetype kommentar)
{
    // Pads t to kZeilenbreite inside the quotes, then appends the comment index and t.size()
    // spaces; tabellentext keeps t at most kZeilenbreite long. Example: "Temp" with kommentar 0
    // gives Data, the quoted Temp plus 12 spaces, then '0 and four spaces.
    return QStringLiteral("Data \"") + t + QString(kZeilenbreite - t.size(), QLatin1Char(' ')) + QStringLiteral("\" '")
           + QString::number(kommentar) + QString(t.size(), QLatin1Char(' '));
}

QString zahlZeile(qint32 wert, qsizetype kommentar)
{
    // Example: wert 42 and kommentar 3 give Data 42% '3.
    return QStringLiteral("Data ") + QString::number(wert) + QStringLiteral("% '") + QString::number(kommentar);
}

} // namespace

QStringList MenueDatenErstellen(const MenueModell &modell, const Parametertypenliste &typen)
{
    const QList<MenueKnoten *> knoten = modell.vorordnung();
    const qsizetype n = knoten.size();
    QStringList zeilen;
    zeilen.reserve(kTabellenzahl * (n + kTabellenkopf));
    const auto kopf = [&zeilen](const char *marke, const QString &fueller) {
        zeilen << kLeerzeile << QLatin1String(marke) << fueller;
    };

    for (MenueFeld feld : {MenueFeld::Zeile1, MenueFeld::Zeile2}) {
        kopf(feld == MenueFeld::Zeile1 ? "P_Zeile1:" : "P_Zeile2:", textFueller());
        // Text tables number comments from 0. A line break in any entry throws before the list is
        // returned.
        for (qsizetype k = 0; k < n; ++k)
            zeilen << textZeile(tabellentext(*knoten[k], feld, k), k);
    }

    kopf("P_Parametertyp:", kZahlFueller);
    for (qsizetype k = 0; k < n; ++k)
        zeilen << zahlZeile(ParametertypToInteger(typen, knoten[k]->eintrag().typ()), k);

    // The key tables number their comments from 1, the others from 0.
    struct Zahltabelle
    {
        const char *marke;
        MenueFeld feld;
        int kommentarVersatz;
    };
    // The array order is the output order, with Minus before Plus.
    static constexpr Zahltabelle kZahltabellen[] = {
        {"P_ESC:", MenueFeld::TasteESC, 1},
        {"P_OK:", MenueFeld::TasteOK, 1},
        {"P_Minus:", MenueFeld::TasteMinus, 1},
        {"P_Plus:", MenueFeld::TastePlus, 1},
        {"P_Maximalwert:", MenueFeld::Maximalwert, 0},
        {"P_Minimalwert:", MenueFeld::Minimalwert, 0},
        {"P_Schrittweite:", MenueFeld::Schrittweite, 0},
        {"P_Vorgabewert:", MenueFeld::Vorgabewert, 0},
    };
    for (const Zahltabelle &tabelle : kZahltabellen) {
        kopf(tabelle.marke, kZahlFueller);
        for (qsizetype k = 0; k < n; ++k)
            zeilen << zahlZeile(knoten[k]->eintrag().zahl(tabelle.feld), k + tabelle.kommentarVersatz);
    }
    return zeilen;
}

QList<qsizetype> menueDatenEintraege(const MenueModell &modell)
{
    const qsizetype n = modell.vorordnung().size();
    QList<qsizetype> eintraege;
    eintraege.reserve(kTabellenzahl * (n + kTabellenkopf));
    for (int tabelle = 0; tabelle < kTabellenzahl; ++tabelle) {
        // Three -1 entries for blank, label and filler, then 0..n-1, repeated for each table. n =
        // 2 gives 11 times [-1, -1, -1, 0, 1], 55 entries.
        eintraege.append(QList<qsizetype>(kTabellenkopf, -1));
        for (qsizetype k = 0; k < n; ++k)
            eintraege.append(k);
    }
    return eintraege;
}
