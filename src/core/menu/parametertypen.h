#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One parameter type: its number as decimal text (at most 2 characters) and
// its name (at most 32). Texts are cut when stored.
class Parametertyp
{
public:
    Parametertyp() = default;
    Parametertyp(const QString &nummer, const QString &typname);

    const QString &nummer() const { return m_nummer; }
    const QString &typname() const { return m_typname; }
    void setNummer(const QString &nummer);
    void setTypname(const QString &typname);

    // Where the entry was read, for messages: the file, and the Nummer line as
    // it stands there, uncut. Empty when it was not read from a file; the
    // line is then the Nummer as given.
    const QString &datei() const { return m_datei; }
    const QString &nummerzeile() const { return m_nummerzeile; }
    void setDatei(const QString &datei) { m_datei = datei; }

    static constexpr int kNummerLaenge = 2;
    static constexpr int kTypnameLaenge = 32;

    // The same type: Nummer and Typname; where it was read does not count.
    friend bool operator==(const Parametertyp &a, const Parametertyp &b)
    {
        return a.m_nummer == b.m_nummer && a.m_typname == b.m_typname;
    }

private:
    QString m_nummer;
    QString m_typname;
    QString m_datei;
    QString m_nummerzeile;
};

// Parametertypenliste: entry 0 holds the column headings, entries 1.. the
// types in the order shown.
using Parametertypenliste = QList<Parametertyp>;

// The file Parametertypen.txt: two lines per entry (Nummer, then Typname),
// the heading pair first; CR LF line ends, Windows-1252.
// From the file's lines: one entry per pair, an odd last line giving an entry
// with an empty Typname; a Nummer line gives its first 2 characters, a
// Typname line its first 32.
// 'datei' names the file the lines come from, for messages.
Parametertypenliste parametertypenAusZeilen(const QStringList &zeilen, const QString &datei = QString());
Parametertypenliste parametertypenAusBytes(const QByteArray &bytes, const QString &datei = QString());
// Parametertypenladen: reads the file. Throws QzError "Datei %s nicht
// gefunden" when it is missing and the usual read messages otherwise; the
// caller then keeps an empty list.
Parametertypenliste parametertypenLaden(const QString &pfad);
// Parametertypenspeichern: replaces the file through a temporary file.
QStringList parametertypenZeilen(const Parametertypenliste &liste);
void parametertypenSpeichern(const QString &pfad, const Parametertypenliste &liste);

// The type names for the menu editor's type field: Typname of entries 1..n-1.
QStringList typnamen(const Parametertypenliste &liste);

// ParametertypToInteger: the Nummer of the last entry (heading included)
// whose Typname equals 'name', letters a-z compared without regard to case
// and every other character exactly, read as a decimal integer (leading
// blanks skipped); 0 when none matches. A matching Nummer that is not a
// decimal integer throws QzError naming the entry's file (when it was read
// from one), the type and its whole Nummer line:
// "<Datei>: Parametertyp 'Zeit': 'x17' ist kein gültiger Integerwert".
qint32 ParametertypToInteger(const Parametertypenliste &liste, const QString &name);

// Whether two type names are the same type (the comparison above).
bool gleicherTypname(const QString &a, const QString &b);

// The built-in type names the type field offers until a list was loaded.
QStringList eingebauteTypnamen();
