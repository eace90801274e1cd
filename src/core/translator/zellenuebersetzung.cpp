/*
 * Translates one diagram cell into BASIC call lines. DiagrammUebersetzen first raises the shared
 * parameter count over all blocks, gets the call order from zellenreihenfolge and checks that no
 * written text holds a line break. It then writes a four-line comment header and one Call line per
 * called block, built by aufrufzeile. While doing so it offers each distinct function's include
 * line once per cell and raises the field size to the number of called blocks and to every block
 * number that komponentennummer reads.
 */
#include "core/translator/zellenuebersetzung.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/zellenbausteine.h"
#include "core/text/lesbar.h"
#include "core/text/qzerror.h"
#include "core/translator/befundtext.h"
#include "core/translator/reihenfolge.h"

#include <QSet>

#include <algorithm>

namespace {

bool mitZeilenumbruch(const QString &text)
{
    // Either a CR or an LF on its own counts as a line break.
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// Every text that goes into a line of the output stays on its line: a line
// break in the cell's comment texts, a called component's name or its
// function would write lines of its own into the program.
void zeilenumbruchePruefen(const Zelle &zelle, const Zellenbausteine &bausteine, const std::vector<int> &reihenfolge)
{
    const QString zellenname = zellenText(zelle.name, zelle.datei);
    const std::pair<const QString *, const char *> zellentexte[] = {
        {&zelle.name, "Der Name der Zelle"}, {&zelle.beschreibung, "Die Beschreibung der Zelle"},
        {&zelle.datei, "Der Dateiname der Zelle"}};
    for (const auto &[text, was] : zellentexte) {
        if (mitZeilenumbruch(*text))
            throw QzError(QString::fromUtf8("Zelle %1: %2 enthält einen Zeilenumbruch: '%3'")
                              .arg(zellenname, QString::fromUtf8(was), lesbar(*text)));
    }
    // Only the blocks in the call order are checked, so a block that is never called may hold a
    // line break without an error.
    for (const int i : reihenfolge) {
        const QString name = bausteine.name(i).toString();
        if (mitZeilenumbruch(name))
            throw QzError(QString::fromUtf8("Zelle %1, Komponente %2: Der Name enthält einen Zeilenumbruch.")
                              .arg(zellenname, lesbar(name)));
        const QString &funktion = bausteine.funktionsaufruf(i);
        if (mitZeilenumbruch(funktion))
            throw QzError(QString::fromUtf8("Zelle %1, Komponente %2: _Funktionsaufruf enthält einen Zeilenumbruch: '%3'")
                              .arg(zellenname, lesbar(name), lesbar(funktion)));
    }
}

// The decimal digits of 'zahl' (a minus sign before), as QString::number
// writes them, without a string of their own.
void zahlAnhaengen(QString &zeile, int zahl)
{
    // Twelve places hold any int, since the longest value, the minimum with its sign, has 11
    // characters. Working in qint64 lets that minimum be negated without overflow.
    char16_t ziffern[12];
    int stelle = 12;
    qint64 rest = zahl;
    const bool negativ = rest < 0;
    if (negativ)
        rest = -rest;
    // The digits are written from the end backwards. For example, -305 puts 5, 0, 3 and then '-'
    // into the last four places, and those four are appended.
    do {
        ziffern[--stelle] = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    if (negativ)
        ziffern[--stelle] = u'-';
    zeile.append(reinterpret_cast<const QChar *>(ziffern + stelle), 12 - stelle);
}

} // namespace

QString includezeile(const QString &funktionsaufruf)
{
    // A function "Tor.bas" gives the line $include"Tor.bas".
    return QStringLiteral("$include\"") + funktionsaufruf + QLatin1Char('"');
}

QString aufrufzeile(const Zellenbausteine &bausteine, int i)
{
    const QString &funktion = bausteine.funktionsaufruf(i);
    // The last four characters of the function text are dropped, so "Und.bas" is called as "Und".
    // A text of three characters or fewer is used whole.
    const QStringView aufruf = funktion.size() <= 3 ? QStringView(funktion) : QStringView(funktion).chopped(4);
    const QStringView name = bausteine.name(i);
    const int eingangszahl = bausteine.eingangszahl(i);
    // Appended into one buffer: a line per block of a large diagram.
    QString zeile;
    zeile.reserve(aufruf.size() + 2 * name.size() + 32 + 12 * eingangszahl);
    zeile += QLatin1String("Call ");
    zeile += aufruf;
    zeile += QLatin1Char('(');
    // The first two characters of the name are dropped. For example, block "ID7" with index 0 and
    // parameter 3, fed by "ID4" and "ID5" through "Und.bas", gives Call Und(7,0,3,4,5)'ID7.
    zeile += name.mid(2);
    zeile += QLatin1Char(',');
    zahlAnhaengen(zeile, bausteine.index(i));
    zeile += QLatin1Char(',');
    zahlAnhaengen(zeile, bausteine.parameternummer(i));
    for (int eingang = 1; eingang <= eingangszahl; ++eingang) {
        zeile += QLatin1Char(',');
        zeile += bausteine.eingangQuelle(i, eingang).mid(2);
    }
    zeile += QLatin1String(")'");
    zeile += name;
    return zeile;
}

int komponentennummer(QStringView name, const QString &zellendatei)
{
    const QStringView text = name.mid(2); // read in place: a call per block
    // Only plain digits are accepted, so "+5", " 5" and an empty text fail. A digit string too
    // large for int fails in toInt, and "ID0123" gives 123.
    const bool nurZiffern = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    bool ok = false;
    const int zahl = nurZiffern ? text.toInt(&ok, 10) : 0;
    if (!ok)
        throw QzError(QString::fromUtf8("Zelle %1, Komponente %2: '%3' ist kein gültiger Integerwert")
                          .arg(zellendatei, lesbar(name), lesbar(name.mid(2))));
    return zahl;
}

int komponentennummer(const TKomponente &komponente, const QString &zellendatei)
{
    return komponentennummer(komponente.name(), zellendatei);
}

void DiagrammUebersetzen(const Zellenbausteine &bausteine, const Zelle &zelle, Uebersetzungsstand &stand,
                         QStringList &ausgabe, Herkunftskarte *herkunft)
{
    // The parameter count covers every block, even the ones that are never called.
    for (int i = 0; i < bausteine.anzahl(); ++i)
        stand.parameterzahl = std::max(stand.parameterzahl, bausteine.parameternummer(i));
    const QString zellenname = zellenText(zelle.name, zelle.datei);
    const std::vector<int> reihenfolge = zellenreihenfolge(bausteine, zellenname);
    zeilenumbruchePruefen(zelle, bausteine, reihenfolge);

    // The first header line is empty and has no quote mark.
    ausgabe << QString() << QLatin1Char('\'') + zelle.name << QLatin1Char('\'') + zelle.beschreibung
            << QLatin1Char('\'') + zelle.datei;
    if (herkunft)
        herkunft->append(Herkunftskarte(4));
    // The field size is at least the number of called blocks.
    stand.feldgroesse = std::max(stand.feldgroesse, int(reihenfolge.size()));
    // The set is per call, so each cell offers its functions again.
    QSet<QString> aufgerufen; // functions whose include line was offered already
    for (const int i : reihenfolge) {
        const QString &funktion = bausteine.funktionsaufruf(i);
        if (!aufgerufen.contains(funktion)) {
            aufgerufen.insert(funktion);
            stand.includeliste.hinzufuegen(includezeile(funktion));
        }
        // A block name that is not numeric throws here, after the lines of the earlier blocks have
        // already been appended.
        stand.feldgroesse = std::max(stand.feldgroesse, komponentennummer(bausteine.name(i), zellenname));
        ausgabe << aufrufzeile(bausteine, i);
        if (herkunft)
            herkunft->append(Zeilenherkunft::ausKomponente(zelle.name, zelle.datei, bausteine.name(i).toString()));
    }
}

void DiagrammUebersetzen(const DiagrammDokument &dokument, const Zelle &zelle, Uebersetzungsstand &stand,
                         QStringList &ausgabe, Herkunftskarte *herkunft)
{
    DiagrammUebersetzen(Zellenbausteine::ausDokument(dokument), zelle, stand, ausgabe, herkunft);
}
