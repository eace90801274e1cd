/*
 * Reads, writes and queries the parameter type list, a text file with two lines per entry. Loading
 * runs file bytes through ANSI decoding and line splitting, then pairs the lines into Nummer and
 * Typname entries, and each entry keeps its source file. Saving flattens the list back into
 * alternating lines. Entry 0 is the heading pair: typnamen skips it, but ParametertypToInteger
 * searches it too.
 */
#include "core/menu/parametertypen.h"

#include "core/menu/dezimalzahl.h"
#include "core/menu/menueeintrag.h"
#include "core/text/ansi.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <QFileInfo>

Parametertyp::Parametertyp(const QString &nummer, const QString &typname)
{
    setNummer(nummer);
    setTypname(typname);
}

void Parametertyp::setNummer(const QString &nummer)
{
    // The stored Nummer is cut by ansiGekuerzt to kNummerLaenge, while m_nummerzeile keeps the
    // text as given so that an error message can quote the whole line.
    m_nummer = ansiGekuerzt(nummer, kNummerLaenge);
    m_nummerzeile = nummer;
}

void Parametertyp::setTypname(const QString &typname)
{
    m_typname = ansiGekuerzt(typname, kTypnameLaenge);
}

Parametertypenliste parametertypenAusZeilen(const QStringList &zeilen, const QString &datei)
{
    Parametertypenliste liste;
    // One entry per two lines, rounded up: 5 lines give 3 entries, and the last one gets an empty
    // Typname from the ternary below.
    liste.reserve((zeilen.size() + 1) / 2);
    for (qsizetype i = 0; i < zeilen.size(); i += 2) {
        liste.append(Parametertyp(zeilen[i], i + 1 < zeilen.size() ? zeilen[i + 1] : QString()));
        // The file is set on the entry just appended, so error messages from ParametertypToInteger
        // can name where the entry was read.
        liste.last().setDatei(datei);
    }
    return liste;
}

Parametertypenliste parametertypenAusBytes(const QByteArray &bytes, const QString &datei)
{
    return parametertypenAusZeilen(splitTextLines(fromAnsi(bytes)), datei);
}

Parametertypenliste parametertypenLaden(const QString &pfad)
{
    // Existence is checked before reading, so a missing file gets its own message instead of a
    // read error.
    if (!QFileInfo::exists(pfad))
        throw QzError(QStringLiteral("Datei %1 nicht gefunden").arg(pfad));
    return parametertypenAusBytes(readFileBytes(pfad), pfad);
}

QStringList parametertypenZeilen(const Parametertypenliste &liste)
{
    QStringList zeilen;
    zeilen.reserve(liste.size() * 2);
    for (const Parametertyp &typ : liste) {
        zeilen.append(typ.nummer());
        zeilen.append(typ.typname());
    }
    return zeilen;
}

void parametertypenSpeichern(const QString &pfad, const Parametertypenliste &liste)
{
    writeTextLines(pfad, parametertypenZeilen(liste));
}

QStringList typnamen(const Parametertypenliste &liste)
{
    QStringList namen;
    // Starts at 1 because entry 0 holds the column headings, not a type.
    for (qsizetype i = 1; i < liste.size(); ++i)
        namen.append(liste[i].typname());
    return namen;
}

bool gleicherTypname(const QString &a, const QString &b)
{
    // Folding maps each character to exactly one character, so texts of different length can never
    // match.
    if (a.size() != b.size())
        return false;
    // Only ASCII A to Z are folded to lower case. "Ä" and "ä" stay distinct, and every other
    // character is compared exactly.
    const auto falten = [](char16_t ch) { return ch >= u'A' && ch <= u'Z' ? char16_t(ch + (u'a' - u'A')) : ch; };
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (falten(a.at(i).unicode()) != falten(b.at(i).unicode()))
            return false;
    }
    return true;
}

qint32 ParametertypToInteger(const Parametertypenliste &liste, const QString &name)
{
    qint32 ergebnis = 0;
    // Every entry is visited, heading included, and each match overwrites ergebnis, so the last
    // matching entry wins and no match leaves 0. A bad Nummer in any matching entry throws, even
    // when a later match would be valid.
    for (const Parametertyp &typ : liste) {
        if (!gleicherTypname(typ.typname(), name))
            continue;
        // Leading blanks are skipped, as the run time's conversion does: " 5"
        // fills the two characters of the field.
        QStringView nummer(typ.nummer());
        while (nummer.startsWith(QLatin1Char(' ')))
            nummer = nummer.mid(1);
        const std::optional<qint32> zahl = dezimalzahl(nummer.toString());
        if (!zahl) {
            const QString meldung = QStringLiteral("Parametertyp '%1': '%2' ist kein gültiger Integerwert")
                                        .arg(typ.typname(), typ.nummerzeile());
            // The message is prefixed with "<Datei>: " only when the entry was read from a file.
            throw QzError(typ.datei().isEmpty() ? meldung : typ.datei() + QStringLiteral(": ") + meldung);
        }
        ergebnis = *zahl;
    }
    return ergebnis;
}

QStringList eingebauteTypnamen()
{
    return {QStringLiteral("reset"),      QStringLiteral("nurtext"),
            QStringLiteral("zehnte"),     QStringLiteral("hundertstel"),
            QStringLiteral("logisch"),    QStringLiteral("byte"),
            QStringLiteral("integer"),    QStringLiteral("word"),
            QStringLiteral("datum"),      QStringLiteral("datumzeit"),
            QStringLiteral("nurlesen"),   QStringLiteral("temperatur"),
            QStringLiteral("datumzeiteinstellen"), QStringLiteral("zeitaktualisieren"),
            QStringLiteral("einausauto"), QStringLiteral("kalibrieren"),
            QStringLiteral("janein"),     QStringLiteral("schaltuhr"),
            QStringLiteral("sicherheitsabfrage"), QStringLiteral("betriebsart"),
            QStringLiteral("grundanzeige"), QStringLiteral("test"),
            QStringLiteral("lcd_3temp")};
}
