/*
 * Resolves the file and line a compiler message names into a Meldungsziel. ziel(meldung, muster)
 * lets the pattern find the place, then goes through ziel(datei, zeile). That call compares file
 * names by their last component without regard to case. A name matching the output file gets the
 * line's origin from the run's map. Any other name is looked up among the extra files and then in
 * the function directory. Line counts of those files are read once and cached in the mutable
 * m_zeilenzahlen, so the const lookups can fill it. meldungszielText() turns a target into the
 * short label shown beside a message.
 */
#include "core/translator/meldungsherkunft.h"

#include "core/text/qzerror.h"
#include "core/text/textfile.h"
#include "core/translator/meldungsmuster.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {

// The file name of a path in either platform's spelling: a compiler for the
// controller may well print Windows paths.
QString dateiname(const QString &pfad)
{
    // For example, "C:\Pfad\aus.bas" has its last '\\' at 7 and no '/', so the result is
    // "aus.bas". With no separator both indexes are -1, and mid(0) keeps the whole path.
    return pfad.mid(std::max(pfad.lastIndexOf(QLatin1Char('/')), pfad.lastIndexOf(QLatin1Char('\\'))) + 1);
}

bool gleicherName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The count is written with the singular or plural noun to match it, for example "1 Zeile" or "3
// Zeilen".
QString hinterDemEnde(int zeile, const QString &pfad, qsizetype zeilen)
{
    return QString::fromUtf8("Die Zeile %1 gibt es in %2 nicht: die Datei hat %3 %4.")
        .arg(zeile)
        .arg(QFileInfo(pfad).fileName())
        .arg(zeilen)
        .arg(zeilen == 1 ? QStringLiteral("Zeile") : QStringLiteral("Zeilen"));
}

} // namespace

Meldungsherkunft::Meldungsherkunft(QString ausgabedatei, qsizetype ausgabezeilen, Herkunftskarte herkunft,
                                   QString funktionsverzeichnis, QStringList weitereDateien)
    : m_ausgabedatei(std::move(ausgabedatei)), m_ausgabezeilen(ausgabezeilen), m_herkunft(std::move(herkunft)),
      m_funktionsverzeichnis(std::move(funktionsverzeichnis)), m_weitereDateien(std::move(weitereDateien))
{
}

Meldungsziel Meldungsherkunft::ziel(const QString &meldung, const Meldungsmuster &muster) const
{
    const std::optional<Meldungsstelle> stelle = muster.stelle(meldung);
    // A message the pattern finds no place in gives the empty target, which leads nowhere.
    return stelle ? ziel(stelle->datei, stelle->zeile) : Meldungsziel{};
}

Meldungsziel Meldungsherkunft::ziel(const QString &datei, int zeile) const
{
    Meldungsziel ergebnis;
    // A line of 0 or less leads nowhere, whatever the file.
    if (zeile <= 0)
        return ergebnis;
    const QString name = dateiname(datei);
    if (datei.isEmpty() || gleicherName(name, dateiname(m_ausgabedatei))) {
        // Without an output file the target stays empty rather than pointing into some other file.
        if (m_ausgabedatei.isEmpty())
            return ergebnis;
        ergebnis.datei = m_ausgabedatei;
        ergebnis.ausgabe = true;
        ergebnis.zeile = zeile;
        if (zeile > m_ausgabezeilen)
            ergebnis.hinweis = hinterDemEnde(zeile, m_ausgabedatei, m_ausgabezeilen);
        else if (zeile <= m_herkunft.size())
            ergebnis.herkunft = m_herkunft.at(zeile - 1);
        return ergebnis;
    }
    // Other names reach a file only through bekannteDatei(), which never returns the output file.
    const QString pfad = bekannteDatei(name);
    if (pfad.isEmpty())
        return ergebnis;
    ergebnis.datei = pfad;
    ergebnis.zeile = zeile;
    const qsizetype zeilen = zeilenzahl(pfad);
    // A count of -1 means the file could not be read; the jump is kept and no note is added.
    if (zeilen >= 0 && zeile > zeilen)
        ergebnis.hinweis = hinterDemEnde(zeile, pfad, zeilen);
    return ergebnis;
}

QString Meldungsherkunft::bekannteDatei(const QString &name) const
{
    if (name.isEmpty())
        return QString();
    // The extra files are searched first, so they win over a file of the same name in the function
    // directory.
    for (const QString &weitere : m_weitereDateien) {
        if (!weitere.isEmpty() && gleicherName(dateiname(weitere), name))
            return weitere;
    }
    if (m_funktionsverzeichnis.isEmpty())
        return QString();
    // The name is appended directly to m_funktionsverzeichnis, with no separator added.
    const QString genau = m_funktionsverzeichnis + name;
    if (QFileInfo(genau).isFile())
        return genau;
    // A compiler on another system may write the name in other letter case.
    const QDir verzeichnis(m_funktionsverzeichnis);
    // The directory is scanned only when the exact name is missing; the first entry that matches
    // without regard to case is taken.
    for (const QString &eintrag : verzeichnis.entryList(QDir::Files)) {
        if (gleicherName(eintrag, name))
            return m_funktionsverzeichnis + eintrag;
    }
    return QString();
}

qsizetype Meldungsherkunft::zeilenzahl(const QString &pfad) const
{
    // Unreadable files are cached as -1 as well, so no file is read twice.
    const auto bekannt = m_zeilenzahlen.constFind(pfad);
    if (bekannt != m_zeilenzahlen.constEnd())
        return *bekannt;
    qsizetype zeilen = -1;
    try {
        zeilen = readTextLines(pfad).size();
    } catch (const QzError &) {
        // unreadable: the jump itself will say so
    }
    m_zeilenzahlen.insert(pfad, zeilen);
    return zeilen;
}

QString meldungszielText(const Meldungsziel &ziel)
{
    using Art = Zeilenherkunft::Art;
    const Zeilenherkunft &h = ziel.herkunft;
    // A known origin takes precedence over the file and line.
    switch (h.art) {
    case Art::Komponente:
        return h.zelle + QStringLiteral(" / ") + h.komponente;
    case Art::Textzeile:
        return h.zelle + QStringLiteral(" / Zeile ") + QString::number(h.zeile);
    case Art::Menueeintrag:
        return QString::fromUtf8("Menü / ") + h.eintragstext;
    case Art::Zelle:
        return h.zelle;
    case Art::Keine:
        break;
    }
    // A target with neither an origin nor a line gives the empty text.
    if (ziel.zeile <= 0 || ziel.datei.isEmpty())
        return QString();
    const QString text = QFileInfo(ziel.datei).fileName() + QStringLiteral(" / Zeile ") + QString::number(ziel.zeile);
    return ziel.hinweis.isEmpty() ? text : text + QString::fromUtf8(" – hinter dem Ende");
}
