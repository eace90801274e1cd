/*
 * Expands a program's lines into one flat list in which each $include line is kept and is followed
 * by the lines of the file it names, read recursively. programmquelleLesen sets up a Leser and
 * runs einlesen over the top-level lines. einlesen stores each line with its place, finds the
 * named file through dateiFinden and keeps a stack of open canonical paths to refuse cycles and
 * too-deep nesting. The first failure stops all reading and records the message and the index of
 * the offending include line. The lines read up to that point stay in the list.
 */
#include "core/simulation/programmquelle.h"

#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Nested includes deeper than this, or more lines than this in all, are
// refused before they eat the memory.
constexpr int kEinbindungstiefe = 32;
constexpr std::size_t kZeilenGesamt = 2'000'000;

// An empty directory setting yields an empty result, so every include then fails with the
// not-found message. An exact path is tried first; if that fails, the directory of the joined path
// is scanned for a name equal to the last part, ignoring letter case.
QString dateiFinden(const QString &verzeichnis, const QString &name)
{
    if (verzeichnis.isEmpty())
        return {};
    QString ordner = verzeichnis;
    if (!ordner.isEmpty() && !ordner.endsWith(u'/') && !ordner.endsWith(u'\\'))
        ordner += u'/';
    // A directory setting written on Windows ends with a backslash.
    if (ordner.endsWith(u'\\'))
        ordner.chop(1), ordner += u'/';
    // For example, "C:\fkt\" and "f_x.bas" give "C:\fkt/f_x.bas", because the backslash was
    // swapped for a slash above.
    const QString genau = ordner + name;
    if (QFileInfo(genau).isFile())
        return genau;
    const QFileInfo info(genau);
    // The scan compares only the file name, so in "sub/F_X.bas" only "F_X.bas" is matched
    // case-blind and "sub" must exist as written.
    QDir dir(info.absolutePath());
    for (const QString &eintrag : dir.entryList(QDir::Files)) {
        if (eintrag.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(eintrag);
    }
    return {};
}

struct Leser
{
    QString verzeichnis;
    Programmquelle quelle;
    QStringList offen; // the files being read, outermost first

    // Lines of the top-level text keep their own number as ausgabezeile. Lines of an included
    // file, at any depth, take the ausgabezeile of the include line that brought them in, so every
    // line maps to a line the user can see. Returns false at the first failure, with quelle.fehler
    // and quelle.fehlerzeile set.
    bool einlesen(const QStringList &zeilen, const QString &datei, int ausgabezeile, int tiefe)
    {
        for (int i = 0; i < zeilen.size(); ++i) {
            Quelltextzeile zeile;
            zeile.text = zeilen[i];
            zeile.ort.datei = datei;
            zeile.ort.dateizeile = i + 1;
            zeile.ort.ausgabezeile = datei.isEmpty() ? i + 1 : ausgabezeile;
            bool istEinbindung = false;
            const QString name = einbindungsdatei(zeile.text, &istEinbindung);
            zeile.einbindung = istEinbindung;
            quelle.zeilen.push_back(zeile);
            if (!istEinbindung)
                continue;
            // The include line has just been pushed, so this is its index, which each failure
            // below reports.
            const int hier = int(quelle.zeilen.size()) - 1;
            if (name.isEmpty()) {
                quelle.fehler = QString::fromUtf8("$include ohne Dateinamen");
                quelle.fehlerzeile = hier;
                return false;
            }
            const QString pfad = dateiFinden(verzeichnis, name);
            if (pfad.isEmpty()) {
                quelle.fehler = QString::fromUtf8("Datei »%1« nicht gefunden").arg(name);
                quelle.fehlerzeile = hier;
                return false;
            }
            const QString kanonisch = QFileInfo(pfad).canonicalFilePath();
            // Nesting of 32 levels or more is refused with the same self-inclusion message as a
            // real cycle.
            if (offen.contains(kanonisch) || tiefe >= kEinbindungstiefe) {
                quelle.fehler = QString::fromUtf8("»%1« bindet sich selbst ein").arg(name);
                quelle.fehlerzeile = hier;
                return false;
            }
            QStringList inhalt;
            try {
                inhalt = readTextLines(pfad);
            } catch (const QzError &e) {
                quelle.fehler = e.message();
                quelle.fehlerzeile = hier;
                return false;
            }
            // The limit is checked before recursing; it counts the lines already collected plus
            // the whole new file.
            if (quelle.zeilen.size() + std::size_t(inhalt.size()) > kZeilenGesamt) {
                quelle.fehler = QString::fromUtf8("Das Programm hat mit »%1« mehr als %2 Zeilen").arg(name).arg(kZeilenGesamt);
                quelle.fehlerzeile = hier;
                return false;
            }
            // The path is pushed only while its own lines are read. Including one file twice in a
            // row is allowed; only a file nested inside itself is refused.
            offen.append(kanonisch);
            const bool gut = einlesen(inhalt, QFileInfo(pfad).fileName(), zeile.ort.ausgabezeile, tiefe + 1);
            offen.removeLast();
            if (!gut)
                return false;
        }
        return true;
    }
};

} // namespace

// Example: `  $INCLUDE "f_x.bas" ` is an include named "f_x.bas", while "$includes" is none
// because a letter follows. An include whose quotes are missing or unclosed yields an empty name,
// and einlesen reports that.
QString einbindungsdatei(const QString &zeile, bool *istEinbindung)
{
    const QString t = zeile.trimmed();
    *istEinbindung = t.startsWith(QLatin1String("$include"), Qt::CaseInsensitive)
                     && (t.size() == 8 || !(t[8].isLetterOrNumber() || t[8] == u'_'));
    if (!*istEinbindung)
        return {};
    const qsizetype auf = t.indexOf(u'"', 8);
    const qsizetype zu = auf < 0 ? -1 : t.indexOf(u'"', auf + 1);
    if (zu < 0)
        return {};
    return t.mid(auf + 1, zu - auf - 1).trimmed();
}

Programmquelle programmquelleLesen(const QStringList &zeilen, const QString &funktionsverzeichnis)
{
    Leser leser;
    leser.verzeichnis = funktionsverzeichnis;
    // fehlerzeile is -1 when reading succeeds; the struct's default is 0. The return of einlesen
    // is not needed because a failure always sets fehler.
    leser.quelle.fehlerzeile = -1;
    leser.einlesen(zeilen, QString(), 0, 0);
    return std::move(leser.quelle);
}
