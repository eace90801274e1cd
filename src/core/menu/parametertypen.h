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

    static constexpr int kNummerLaenge = 2;
    static constexpr int kTypnameLaenge = 32;

    friend bool operator==(const Parametertyp &, const Parametertyp &) = default;

private:
    QString m_nummer;
    QString m_typname;
};

// Parametertypenliste: entry 0 holds the column headings, entries 1.. the
// types in the order shown.
using Parametertypenliste = QList<Parametertyp>;

// The file Parametertypen.txt: two lines per entry (Nummer, then Typname),
// the heading pair first; CR LF line ends, Windows-1252.
// From the file's lines: one entry per pair, an odd last line giving an entry
// with an empty Typname; a Nummer line gives its first 2 characters, a
// Typname line its first 32.
Parametertypenliste parametertypenAusZeilen(const QStringList &zeilen);
Parametertypenliste parametertypenAusBytes(const QByteArray &bytes);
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
// and every other character exactly; 0 when none matches. Throws QzError
// "'%s' ist kein gültiger Integerwert" when a matching Nummer is not a
// decimal integer.
qint32 ParametertypToInteger(const Parametertypenliste &liste, const QString &name);

// Whether two type names are the same type (the comparison above).
bool gleicherTypname(const QString &a, const QString &b);

// The built-in type names the type field offers until a list was loaded.
QStringList eingebauteTypnamen();
