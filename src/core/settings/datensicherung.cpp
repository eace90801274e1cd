/*
 * Makes and restores backups of the work and picture directories. sichern() takes the lock of the
 * backup directory, lets Backuprotation undo a killed run, checks that the oldest backup can go,
 * fills a hidden new directory and rotates it in as Backup1, then empties the backup that fell
 * out. wiederherstellen() takes the same kind of lock, copies every planned file into hidden
 * directories beside its target, and only then moves the copies into place. Problems are gathered
 * in four member lists that the methods here only add to; abbrechen() and the restore's own error
 * append all of them to the QzError they throw.
 */
#include "core/settings/datensicherung.h"

#include "core/settings/backuprotation.h"
#include "core/settings/backupsperre.h"
#include "core/settings/fehlendedateien.h"
#include "core/settings/verzeichniseintraege.h"
#include "core/settings/wiederherstellungsplan.h"
#include "core/text/qzerror.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>

#include <algorithm>
#include <limits>

namespace {

// The two folders every backup holds: the copy of the work directory and the copy of the picture
// directory.
const QString kArbeit = QStringLiteral("Arbeit");
const QString kBilder = QStringLiteral("Bilder");
const QString kNichtsWiederhergestellt = QStringLiteral("\nEs wurde nichts wiederhergestellt.");
// Prefix of the hidden staging directories a restore makes in its target directories;
// zwischenablagenEntfernen() finds leftovers by it.
const QString kZwischenablage = QStringLiteral(".Wiederherstellung-");

// Accepts the native separator and '/', so a setting written either way is recognised.
bool endsWithSeparator(const QString &dir)
{
    return dir.endsWith(QDir::separator()) || dir.endsWith(QLatin1Char('/'));
}

// Strips every trailing separator: "/x//" gives "/x", and "/" alone gives an empty string.
QString ohneTrenner(QString dir)
{
    while (endsWithSeparator(dir))
        dir.chop(1);
    return dir;
}

// Joins with the native separator and no check, so an empty dir gives a path at the root:
// unter("", "x") is "/x" on Unix.
QString unter(const QString &dir, const QString &name)
{
    return dir + QDir::separator() + name;
}

// Hidden subdirectories are listed, links to directories are not, so a linked folder inside a
// backup never counts as foreign in aeltestesPruefen().
QStringList unterverzeichnisseIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
}

// An empty setting gives the "not set" text rather than naming an empty path.
QString verzeichnisFehlt(const QString &was, const QString &dir)
{
    if (dir.isEmpty())
        return QStringLiteral("Es ist kein %1 eingestellt.").arg(was);
    return QStringLiteral("Das %1 %2 existiert nicht.").arg(was, dir);
}

// An empty list yields no text at all, so fehlerText() shows only the headings that have entries.
QString zeilen(const QString &ueberschrift, const QStringList &pfade)
{
    if (pfade.isEmpty())
        return QString();
    return QStringLiteral("\n\n") + ueberschrift + QStringLiteral("\n") + pfade.join(QLatin1Char('\n'));
}

// Removes a hidden directory of this run again when the run stops before it
// was used up.
class Verwerfen
{
public:
    // Starts with nothing to remove; the restore adds its staging directories one by one with
    // dazu().
    Verwerfen() = default;
    explicit Verwerfen(const QString &pfad) { m_pfade << pfad; }
    // Runs on every exit, a throw included, unless behalten() emptied the list first.
    ~Verwerfen()
    {
        for (const QString &pfad : std::as_const(m_pfade))
            QDir(pfad).removeRecursively();
    }
    Verwerfen(const Verwerfen &) = delete;
    Verwerfen &operator=(const Verwerfen &) = delete;
    void dazu(const QString &pfad) { m_pfade << pfad; }
    void behalten() { m_pfade.clear(); }

private:
    QStringList m_pfade;
};

// What a restore killed half-way left in a directory it writes to: the hidden
// directory its copies waited in.
void zwischenablagenEntfernen(const QString &dir)
{
    // Only real directories with the prefix go; a link with such a name is left alone.
    const QDir verzeichnis(dir);
    for (const QString &name : verzeichnis.entryList({kZwischenablage + QLatin1Char('*')},
                                                     QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        QDir(verzeichnis.filePath(name)).removeRecursively();
}

} // namespace

// The lock wait starts at the shared default, the time a second run waits for the first.
Datensicherung::Datensicherung(FileOperations &files) : m_files(files), m_wartezeit(Backupsperre::kWartezeit) {}

// With an empty name the result is the directory with one trailing separator, which sichern() uses
// as the directory whose lock it takes.
QString Datensicherung::backupPfad(const QString &backupverzeichnis, const QString &name)
{
    return unter(ohneTrenner(backupverzeichnis), name);
}

QStringList Datensicherung::backupsAuflisten(const QString &backupverzeichnis)
{
    // An empty setting lists nothing rather than the current directory.
    if (backupverzeichnis.isEmpty())
        return {};
    QStringList namen = QDir(ohneTrenner(backupverzeichnis) + QDir::separator())
                            .entryList({QStringLiteral("Backup*")},
                                       QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    // "Backup" + a number in the order of the numbers, anything else after them.
    auto nummer = [](const QString &name) {
        bool ok = false;
        // mid(6) skips "Backup"; a name whose rest is no number, or a negative number, sorts after
        // all numbered ones.
        const qlonglong n = name.mid(6).toLongLong(&ok);
        return ok && n >= 0 ? n : std::numeric_limits<qlonglong>::max();
    };
    // Numbers compare as numbers and ties by name, so Backup10, Backup2 and BackupX come out as
    // Backup2, Backup10, BackupX.
    std::stable_sort(namen.begin(), namen.end(), [&nummer](const QString &a, const QString &b) {
        const qlonglong na = nummer(a), nb = nummer(b);
        return na != nb ? na < nb : a < b;
    });
    return namen;
}

int Datensicherung::backupzahlBegrenzen(int backupzahl)
{
    // With 0 the rotation keeps no old backup: Backup1 is the one moved aside and the new backup
    // stands alone.
    return std::clamp(backupzahl, 0, kHoechsteBackupzahl);
}

void Datensicherung::sichern(const QString &arbeitsverzeichnis, const QString &bildverzeichnis,
                             const QString &backupverzeichnis, int backupzahl)
{
    const QString keinBackup = QStringLiteral("\nEs wurde kein Backup angelegt.");
    // abbrechen() always throws, so each failed check ends the run here.
    if (arbeitsverzeichnis.isEmpty() || !QFileInfo(arbeitsverzeichnis).isDir())
        abbrechen(verzeichnisFehlt(QStringLiteral("Arbeitsverzeichnis"), arbeitsverzeichnis) + keinBackup);
    if (bildverzeichnis.isEmpty() || !QFileInfo(bildverzeichnis).isDir())
        abbrechen(verzeichnisFehlt(QStringLiteral("Bildverzeichnis"), bildverzeichnis) + keinBackup);
    // An empty setting, or one of separators only, is refused, except the root itself: "/" passes
    // and its backups lie directly below it.
    if (ohneTrenner(backupverzeichnis).isEmpty() && !backupverzeichnis.startsWith(QDir::separator()))
        abbrechen(QStringLiteral("Es ist kein Backupverzeichnis eingestellt.") + keinBackup);

    Backupsperre sperre(backupPfad(backupverzeichnis, QString()));
    // The same directory's lock as the rotation works in; every later step, aufraeumen() included,
    // runs only while it is held.
    sperre.nehmen(m_wartezeit, keinBackup);
    Backuprotation rotation(m_files, backupverzeichnis);
    rotation.aufraeumen();

    const int n = backupzahlBegrenzen(backupzahl);
    // Backup(n + 1) is the one the rotation moves aside: with n = 3 Backup4 is checked before any
    // file is copied.
    const QString aeltestes = backupPfad(backupverzeichnis, QStringLiteral("Backup%1").arg(n + 1));
    if (QFileInfo(aeltestes).isDir())
        aeltestesPruefen(aeltestes);

    // The new backup is complete before an old one is touched. Hidden, so
    // neither the restore window nor the rotation takes it for a backup while
    // it is being filled.
    const QString neuestes = backupPfad(backupverzeichnis, QStringLiteral("Backup1"));
    // The name comes from the rotation, ".Backup-neu-…", so a later aufraeumen() removes this
    // directory if the run is killed while it is filled. The error text names Backup1, the path
    // the user knows.
    const QString neues = verstecktesVerzeichnis(
        backupverzeichnis, rotation.versteckterName(QStringLiteral("neu")),
        QStringLiteral("Verzeichnis %1 kann nicht erstellt werden").arg(neuestes));
    // Any throw from here until behalten() removes the half-made backup.
    Verwerfen verwerfen(neues);
    // The second argument is only the path the error message shows.
    verzeichnisAnlegen(unter(neues, kArbeit), unter(neuestes, kArbeit));
    verzeichnisAnlegen(unter(neues, kBilder), unter(neuestes, kBilder));
    FehlendeDateien fehlend;
    fehlend.arbeit = DateienKopieren(arbeitsverzeichnis, unter(neues, kArbeit));
    fehlend.bilder = DateienKopieren(bildverzeichnis, unter(neues, kBilder));
    // The list of missing files is written only when something is missing; failing to write it
    // stops the run before any old backup is touched.
    if (!fehlend.isEmpty()) {
        const FileResult liste = m_files.writeFile(unter(neues, FehlendeDateien::dateiname()), fehlend.bytes());
        if (!liste.ok())
            abbrechen(QStringLiteral("Die Liste der fehlenden Dateien %1 kann nicht geschrieben werden: %2")
                          .arg(unter(neuestes, FehlendeDateien::dateiname()), liste.message)
                      + Backuprotation::unveraendertText());
    }

    QString rest;
    try {
        rest = rotation.rotieren(n, neues);
    } catch (const QzError &fehler) {
        // Rethrown through abbrechen() so the unread and skipped files are appended to the
        // rotation's message.
        abbrechen(fehler.message());
    }
    // After a successful rotation the hidden directory has become Backup1 and must stay.
    verwerfen.behalten();
    if (!rest.isEmpty()) {
        // Emptying the oldest never aborts; what cannot be removed goes to m_nichtGeloescht, and a
        // remaining directory is kept in m_rest for the message.
        aeltestesEntfernen(rest);
        if (QFileInfo::exists(rest) || QFileInfo(rest).isSymLink())
            m_rest = rest;
    }

    QString einleitung;
    // A finished but incomplete backup still ends in a QzError, so the caller learns of the gaps
    // although Backup1 is in place.
    if (!m_nichtGelesen.isEmpty() || !m_ausgelassen.isEmpty())
        einleitung = QStringLiteral("Das Backup %1 ist unvollständig. Es vermerkt die fehlenden Dateien in %2; "
                                    "eine Wiederherstellung daraus behält deren aktuelle Fassung.")
                         .arg(neuestes, FehlendeDateien::dateiname());
    if (!m_rest.isEmpty())
        einleitung += (einleitung.isEmpty() ? QStringLiteral("Das Backup %1 wurde angelegt, aber vom ältesten "
                                                             "Backup ist ein Rest in %2 geblieben.")
                                            : QStringLiteral(" Vom ältesten Backup ist ein Rest in %2 geblieben."))
                          .arg(neuestes, m_rest);
    // Undeleted files of the oldest backup alone also throw, then with fehlerText() as the whole
    // message.
    if (!einleitung.isEmpty() || !m_nichtGeloescht.isEmpty())
        abbrechen(einleitung);
}

// Throws 'folge' as it is, without the gathered lists, so the caller's text must be complete.
QString Datensicherung::verstecktesVerzeichnis(const QString &in, const QString &name, const QString &folge)
{
    const QString pfad = unter(ohneTrenner(in), name);
    if (!m_files.makeDirectory(pfad))
        throw QzError(folge);
    return pfad;
}

void Datensicherung::aeltestesPruefen(const QString &aeltestes) const
{
    // A link is removed itself; what it points to is no backup of ours.
    if (QFileInfo(aeltestes).isSymLink())
        return;
    // A subdirectory of its own would keep it from being removed: refuse
    // before anything is copied or deleted.
    QStringList fremde;
    // Only Arbeit and Bilder may appear, and those without subdirectories, because
    // aeltestesEntfernen() empties just the top level and these two. Backup4/Extra and
    // Backup4/Arbeit/alt are both refused.
    for (const QString &name : unterverzeichnisseIn(aeltestes)) {
        const QString pfad = unter(aeltestes, name);
        if (name != kArbeit && name != kBilder)
            fremde << pfad;
        else
            for (const QString &tiefer : unterverzeichnisseIn(pfad))
                fremde << unter(pfad, tiefer);
    }
    if (!fremde.isEmpty())
        abbrechen(QStringLiteral("Das älteste Backup %1 kann nicht entfernt werden, denn es enthält "
                                 "Unterverzeichnisse:\n%2")
                      .arg(aeltestes, fremde.join(QLatin1Char('\n')))
                  + Backuprotation::unveraendertText());
}

void Datensicherung::aeltestesEntfernen(const QString &aeltestes)
{
    // For a link only the link itself goes; nothing is removed below it.
    if (!QFileInfo(aeltestes).isSymLink()) {
        VerzeichnisLeeren(unter(aeltestes, kArbeit));
        VerzeichnisLeeren(unter(aeltestes, kBilder));
    }
    // Runs last, after the two folders, so the top directory can be empty when it is removed.
    VerzeichnisLeeren(aeltestes);
}

void Datensicherung::verzeichnisAnlegen(const QString &path, const QString &name)
{
    // An existing directory is accepted as it is.
    if (QFileInfo(path).isDir())
        return;
    if (!m_files.makeDirectory(path))
        abbrechen(QStringLiteral("Verzeichnis %1 kann nicht erstellt werden").arg(name));
}

QString Datensicherung::wiederherstellen(const QString &backup, const QString &arbeitsverzeichnis,
                                         const QString &bildverzeichnis)
{
    return wiederherstellen(Wiederherstellungsplan::erstellen(backup, arbeitsverzeichnis, bildverzeichnis));
}

QString Datensicherung::wiederherstellen(const Wiederherstellungsplan &plan)
{
    // The lock is taken in the directory holding the backup, which for a backup made by sichern()
    // is the backup directory it locked, so a backup and a restore there never overlap.
    Backupsperre sperre(QFileInfo(plan.backup).path());
    sperre.nehmen(m_wartezeit, kNichtsWiederhergestellt);
    // Both directories exist before anything is replaced, so a directory that
    // cannot be created stops the restore with the work untouched.
    verzeichnisAnlegen(plan.arbeitsverzeichnis, plan.arbeitsverzeichnis);
    verzeichnisAnlegen(plan.bildverzeichnis, plan.bildverzeichnis);
    // Leftovers of a killed restore are removed before new staging directories are made beside
    // them.
    zwischenablagenEntfernen(plan.arbeitsverzeichnis);
    zwischenablagenEntfernen(plan.bildverzeichnis);

    // Every copy first waits in a hidden directory beside the file it will
    // replace, on the same file system, so the replacing is a rename that
    // needs no room.
    Verwerfen verwerfen;
    QMap<QString, QString> zwischenablagen; // target directory -> its hidden directory
    QStringList wartend;                    // the copy of each plan.kopien entry
    for (const Wiederherstellungsplan::Kopie &kopie : plan.kopien) {
        const QString ziel = QFileInfo(kopie.ziel).path();
        // One staging directory per target directory, made when its first file comes; each is
        // registered with verwerfen, which removes it again on every exit, also after a successful
        // move.
        if (!zwischenablagen.contains(ziel)) {
            const QString name =
                kZwischenablage + QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
            zwischenablagen.insert(ziel, verstecktesVerzeichnis(
                                             ziel, name, QStringLiteral("Verzeichnis %1 kann nicht erstellt werden")
                                                                 .arg(unter(ziel, name))
                                                             + kNichtsWiederhergestellt));
            verwerfen.dazu(zwischenablagen.value(ziel));
        }
        const QString kopiert = unter(zwischenablagen.value(ziel), QFileInfo(kopie.ziel).fileName());
        const FileResult ergebnis = m_files.copyFile(kopie.quelle, kopiert);
        // A read failure names the backup's file, a write failure the target's; either way the
        // work directories are still unchanged.
        if (ergebnis.failure == FileResult::Failure::Read)
            throw QzError(QStringLiteral("Die Datei %1 des Backups kann nicht gelesen werden: %2")
                              .arg(kopie.quelle, ergebnis.message)
                          + kNichtsWiederhergestellt);
        if (!ergebnis.ok())
            throw QzError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                              .arg(kopie.ziel, ergebnis.message)
                          + kNichtsWiederhergestellt);
        // wartend keeps the index of plan.kopien, so the move loop pairs each copy with its target
        // by position.
        wartend << kopiert;
    }

    for (qsizetype i = 0; i < plan.kopien.size(); ++i) {
        // A failed move is recorded and the next one still tried, so as much as possible is
        // restored.
        if (m_files.moveFile(wartend.at(i), plan.kopien.at(i).ziel))
            m_geaendert = true;
        else
            m_nichtErsetzt << plan.kopien.at(i).ziel;
    }
    // A file the backup does not hold goes only when the backup's files are
    // all in place: a restore that stopped half-way costs no work.
    QStringList bleiben;
    for (const QString &pfad : plan.geloescht) {
        // After any failed move no file is deleted; the ones that would have gone are named in the
        // message instead.
        if (!m_nichtErsetzt.isEmpty())
            bleiben << pfad;
        else if (m_files.removeFile(pfad))
            m_geaendert = true;
        else
            m_nichtGeloescht << pfad;
    }
    // m_geaendert is set already, so the caller can tell a restore that changed some files before
    // it failed.
    if (!m_nichtErsetzt.isEmpty() || !m_nichtGeloescht.isEmpty())
        throw QzError(QStringLiteral("Die Wiederherstellung aus %1 ist unvollständig.").arg(plan.backup)
                      + fehlerText()
                      + zeilen(QStringLiteral("Weil nicht alle Dateien ersetzt werden konnten, wurden diese Dateien, "
                                              "die das Backup nicht enthält, nicht gelöscht:"),
                               bleiben)
                      + (plan.hinweis().isEmpty() ? QString() : QStringLiteral("\n\n") + plan.hinweis()));
    return plan.hinweis();
}

// Entries that cannot be removed are recorded but do not stop the emptying.
void Datensicherung::VerzeichnisLeeren(const QString &dir)
{
    // A link goes itself; the directory it points to is not ours to empty.
    if (QFileInfo(dir).isSymLink()) {
        if (!m_files.removeFile(dir))
            m_nichtGeloescht << dir;
        return;
    }
    if (!QFileInfo(dir).isDir())
        return;
    // Only the entries eintraegeOhneVerzeichnisse() lists are removed; a subdirectory would stay
    // and keep the directory from being removed.
    for (const QString &pfad : pfadeIn(dir, eintraegeOhneVerzeichnisse(dir)))
        if (!m_files.removeFile(pfad))
            m_nichtGeloescht << pfad;
    // Left in place when something remains; the caller decides whether that
    // matters.
    m_files.removeDirectory(dir);
}

// Returns the names, relative to source, that the backup lacks, for the list of missing files; the
// full paths go to m_ausgelassen or m_nichtGelesen for the message.
QStringList Datensicherung::DateienKopieren(const QString &source, const QString &target)
{
    const QString von = mitTrenner(source);
    const QString nach = mitTrenner(target);
    QStringList fehlen;
    for (const QString &name : eintraegeOhneVerzeichnisse(source)) {
        // An entry that cannot be copied as a file is skipped, not read, and noted as missing.
        if (!alsDateiKopierbar(von + name)) {
            m_ausgelassen << von + name;
            fehlen << name;
            continue;
        }
        const FileResult ergebnis = m_files.copyFile(von + name, nach + name);
        // A file that cannot be read leaves the backup incomplete but still usable, so the copying
        // goes on.
        if (ergebnis.failure == FileResult::Failure::Read) {
            m_nichtGelesen << QStringLiteral("%1 (%2)").arg(von + name, ergebnis.message);
            fehlen << name;
        } else if (!ergebnis.ok()) {
            // A backup that could not be written is no backup: the older
            // ones must not make room for it.
            throw QzError(QStringLiteral("Die Datei %1 kann nicht ins Backup geschrieben werden: %2")
                              .arg(von + name, ergebnis.message)
                          + Backuprotation::unveraendertText());
        }
    }
    return fehlen;
}

QString Datensicherung::fehlerText() const
{
    // Each block starts with a blank line, so the result can be appended to any message; with all
    // lists empty it adds nothing.
    return zeilen(QStringLiteral("Diese Dateien konnten nicht gelesen werden:"), m_nichtGelesen)
           + zeilen(QStringLiteral("Diese Einträge sind keine regulären Dateien und wurden ausgelassen:"),
                    m_ausgelassen)
           + zeilen(QStringLiteral("Diese Dateien konnten nicht ersetzt werden:"), m_nichtErsetzt)
           + zeilen(QStringLiteral("Diese Dateien konnten nicht gelöscht werden:"), m_nichtGeloescht);
}

void Datensicherung::abbrechen(const QString &text) const
{
    // Never returns; callers rely on it to stop as a throw would.
    throw QzError(text + fehlerText());
}
