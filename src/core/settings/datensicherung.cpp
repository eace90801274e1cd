#include "core/settings/datensicherung.h"

#include "core/settings/fehlendedateien.h"
#include "core/settings/verzeichniseintraege.h"
#include "core/settings/wiederherstellungsplan.h"
#include "core/text/qzerror.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <limits>

namespace {

const QString kArbeit = QStringLiteral("Arbeit");
const QString kBilder = QStringLiteral("Bilder");
const QString kUnveraendert = QStringLiteral("\nEs wurde kein neues Backup angelegt, "
                                             "die vorhandenen Backups sind unverändert.");

bool endsWithSeparator(const QString &dir)
{
    return dir.endsWith(QDir::separator()) || dir.endsWith(QLatin1Char('/'));
}

QString ohneTrenner(QString dir)
{
    while (endsWithSeparator(dir))
        dir.chop(1);
    return dir;
}

QString unter(const QString &dir, const QString &name)
{
    return dir + QDir::separator() + name;
}

QString nummeriert(const QString &backupverzeichnis, int nummer)
{
    return Datensicherung::backupPfad(backupverzeichnis, QStringLiteral("Backup%1").arg(nummer));
}

// The numbers k from 1 to grenze of the directories "Backup<k>" in D, the
// highest first. Listing D costs what its entries cost, whatever grenze is.
QList<int> backupNummern(const QString &backupverzeichnis, int grenze)
{
    const QString praefix = QStringLiteral("Backup");
    const int hoechstensZiffern = int(QString::number(grenze).size());
    QList<int> nummern;
    const QStringList namen = QDir(ohneTrenner(backupverzeichnis) + QDir::separator())
                                  .entryList({praefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : namen) {
        const QString ziffern = name.mid(praefix.size());
        // Decimal without leading zeros, as the rotation names them.
        if (!name.startsWith(praefix) || ziffern.isEmpty() || ziffern.size() > hoechstensZiffern
            || ziffern.startsWith(QLatin1Char('0'))
            || !std::all_of(ziffern.cbegin(), ziffern.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            continue;
        const int k = ziffern.toInt();
        if (k <= grenze)
            nummern << k;
    }
    std::sort(nummern.begin(), nummern.end(), std::greater<>());
    return nummern;
}

QStringList unterverzeichnisseIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
}

QString verzeichnisFehlt(const QString &was, const QString &dir)
{
    if (dir.isEmpty())
        return QStringLiteral("Es ist kein %1 eingestellt.").arg(was);
    return QStringLiteral("Das %1 %2 existiert nicht.").arg(was, dir);
}

QString zeilen(const QString &ueberschrift, const QStringList &pfade)
{
    if (pfade.isEmpty())
        return QString();
    return QStringLiteral("\n\n") + ueberschrift + QStringLiteral("\n") + pfade.join(QLatin1Char('\n'));
}

// Removes the new backup directory again when the backup stops before it
// became Backup1.
class Verwerfen
{
public:
    explicit Verwerfen(QString pfad) : m_pfad(std::move(pfad)) {}
    ~Verwerfen()
    {
        if (!m_pfad.isEmpty())
            QDir(m_pfad).removeRecursively();
    }
    Verwerfen(const Verwerfen &) = delete;
    Verwerfen &operator=(const Verwerfen &) = delete;
    void behalten() { m_pfad.clear(); }

private:
    QString m_pfad;
};

} // namespace

Datensicherung::Datensicherung(FileOperations &files) : m_files(files) {}

QString Datensicherung::backupPfad(const QString &backupverzeichnis, const QString &name)
{
    return unter(ohneTrenner(backupverzeichnis), name);
}

QStringList Datensicherung::backupsAuflisten(const QString &backupverzeichnis)
{
    if (backupverzeichnis.isEmpty())
        return {};
    QStringList namen = QDir(ohneTrenner(backupverzeichnis) + QDir::separator())
                            .entryList({QStringLiteral("Backup*")},
                                       QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    // "Backup" + a number in the order of the numbers, anything else after them.
    auto nummer = [](const QString &name) {
        bool ok = false;
        const qlonglong n = name.mid(6).toLongLong(&ok);
        return ok && n >= 0 ? n : std::numeric_limits<qlonglong>::max();
    };
    std::stable_sort(namen.begin(), namen.end(), [&nummer](const QString &a, const QString &b) {
        const qlonglong na = nummer(a), nb = nummer(b);
        return na != nb ? na < nb : a < b;
    });
    return namen;
}

int Datensicherung::backupzahlBegrenzen(int backupzahl)
{
    return std::clamp(backupzahl, 0, kHoechsteBackupzahl);
}

void Datensicherung::sichern(const QString &arbeitsverzeichnis, const QString &bildverzeichnis,
                             const QString &backupverzeichnis, int backupzahl)
{
    const QString keinBackup = QStringLiteral("\nEs wurde kein Backup angelegt.");
    if (arbeitsverzeichnis.isEmpty() || !QFileInfo(arbeitsverzeichnis).isDir())
        abbrechen(verzeichnisFehlt(QStringLiteral("Arbeitsverzeichnis"), arbeitsverzeichnis) + keinBackup);
    if (bildverzeichnis.isEmpty() || !QFileInfo(bildverzeichnis).isDir())
        abbrechen(verzeichnisFehlt(QStringLiteral("Bildverzeichnis"), bildverzeichnis) + keinBackup);
    if (ohneTrenner(backupverzeichnis).isEmpty() && !backupverzeichnis.startsWith(QDir::separator()))
        abbrechen(QStringLiteral("Es ist kein Backupverzeichnis eingestellt.") + keinBackup);

    const int n = backupzahlBegrenzen(backupzahl);
    const QString aeltestes = nummeriert(backupverzeichnis, n + 1);
    if (QFileInfo(aeltestes).isDir())
        aeltestesPruefen(aeltestes);

    // The new backup is complete before an old one is touched.
    const QString neuestes = nummeriert(backupverzeichnis, 1);
    const QString neues = neuesVerzeichnis(backupverzeichnis, neuestes);
    Verwerfen verwerfen(neues);
    verzeichnisAnlegen(unter(neues, kArbeit), unter(neuestes, kArbeit));
    verzeichnisAnlegen(unter(neues, kBilder), unter(neuestes, kBilder));
    FehlendeDateien fehlend;
    fehlend.arbeit = DateienKopieren(arbeitsverzeichnis, unter(neues, kArbeit));
    fehlend.bilder = DateienKopieren(bildverzeichnis, unter(neues, kBilder));
    if (!fehlend.isEmpty() && !m_files.writeFile(unter(neues, FehlendeDateien::dateiname()), fehlend.bytes()))
        abbrechen(QStringLiteral("Die Liste der fehlenden Dateien %1 kann nicht geschrieben werden.")
                      .arg(unter(neuestes, FehlendeDateien::dateiname()))
                  + kUnveraendert);

    rotieren(backupverzeichnis, n, neues);
    verwerfen.behalten();

    QString einleitung;
    if (!m_nichtKopiert.isEmpty() || !m_ausgelassen.isEmpty())
        einleitung = QStringLiteral("Das Backup %1 ist unvollständig. Es vermerkt die fehlenden Dateien in %2; "
                                    "eine Wiederherstellung daraus behält deren aktuelle Fassung.")
                         .arg(neuestes, FehlendeDateien::dateiname());
    if (!m_rest.isEmpty())
        einleitung += (einleitung.isEmpty() ? QStringLiteral("Das Backup %1 wurde angelegt, aber vom ältesten "
                                                             "Backup ist ein Rest in %2 geblieben.")
                                            : QStringLiteral(" Vom ältesten Backup ist ein Rest in %2 geblieben."))
                          .arg(neuestes, m_rest);
    if (!einleitung.isEmpty() || !m_nichtGeloescht.isEmpty())
        abbrechen(einleitung);
}

QString Datensicherung::neuesVerzeichnis(const QString &backupverzeichnis, const QString &name)
{
    // Hidden, so neither the restore window nor the rotation takes it for a
    // backup while it is being filled or if it is ever left behind.
    for (int versuch = 0; versuch < 16; ++versuch) {
        const QString pfad = backupPfad(
            backupverzeichnis, QStringLiteral(".Backup-neu-%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                    QLatin1Char('0')));
        if (QFileInfo::exists(pfad) || QFileInfo(pfad).isSymLink())
            continue;
        if (m_files.makeDirectory(pfad))
            return pfad;
        break;
    }
    abbrechen(QStringLiteral("Verzeichnis %1 kann nicht erstellt werden").arg(name));
}

void Datensicherung::rotieren(const QString &backupverzeichnis, int backupzahl, const QString &neues)
{
    struct Umbenennung
    {
        QString von, nach;
    };
    QList<Umbenennung> erledigt;
    // A rename that fails undoes those before it: the backups stay as they were.
    auto umbenennen = [&](const QString &von, const QString &nach, const QString &meldung) {
        if (m_files.renameDirectory(von, nach)) {
            erledigt.append({von, nach});
            return;
        }
        QStringList nichtZurueck;
        for (auto it = erledigt.crbegin(); it != erledigt.crend(); ++it)
            if (!m_files.renameDirectory(it->nach, it->von))
                nichtZurueck << QStringLiteral("%1 (jetzt %2)").arg(it->von, it->nach);
        if (nichtZurueck.isEmpty())
            abbrechen(meldung + kUnveraendert);
        abbrechen(meldung + QStringLiteral("\nEs wurde kein neues Backup angelegt. Diese Backups konnten nicht "
                                           "zurückbenannt werden:\n")
                  + nichtZurueck.join(QLatin1Char('\n')));
    };
    // The oldest first moves aside under a hidden name and is emptied only
    // when the new backup is in place.
    QString rest;
    for (const int k : backupNummern(backupverzeichnis, backupzahl + 1)) {
        const QString alt = nummeriert(backupverzeichnis, k);
        if (k == backupzahl + 1) {
            rest = backupPfad(backupverzeichnis, QStringLiteral(".Backup-alt-%1").arg(
                                                     QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
            umbenennen(alt, rest, QStringLiteral("Das älteste Backup %1 kann nicht entfernt werden.").arg(alt));
        } else {
            const QString neu = nummeriert(backupverzeichnis, k + 1);
            umbenennen(alt, neu, QStringLiteral("Das Backup %1 kann nicht in %2 umbenannt werden.").arg(alt, neu));
        }
    }
    const QString neuestes = nummeriert(backupverzeichnis, 1);
    umbenennen(neues, neuestes, QStringLiteral("Das neue Backup kann nicht %1 werden.").arg(neuestes));
    if (!rest.isEmpty()) {
        aeltestesEntfernen(rest);
        if (QFileInfo::exists(rest) || QFileInfo(rest).isSymLink())
            m_rest = rest;
    }
}

void Datensicherung::aeltestesPruefen(const QString &aeltestes) const
{
    // A link is removed itself; what it points to is no backup of ours.
    if (QFileInfo(aeltestes).isSymLink())
        return;
    // A subdirectory of its own would keep it from being removed: refuse
    // before anything is copied or deleted.
    QStringList fremde;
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
                  + kUnveraendert);
}

void Datensicherung::aeltestesEntfernen(const QString &aeltestes)
{
    if (!QFileInfo(aeltestes).isSymLink()) {
        VerzeichnisLeeren(unter(aeltestes, kArbeit));
        VerzeichnisLeeren(unter(aeltestes, kBilder));
    }
    VerzeichnisLeeren(aeltestes);
}

void Datensicherung::verzeichnisAnlegen(const QString &path, const QString &name)
{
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
    // Both directories exist before anything is replaced, so a directory that
    // cannot be created stops the restore with the work untouched.
    verzeichnisAnlegen(plan.arbeitsverzeichnis, plan.arbeitsverzeichnis);
    verzeichnisAnlegen(plan.bildverzeichnis, plan.bildverzeichnis);
    // Copies replace entries first and only then go the entries the backup
    // does not hold: a copy that fails leaves the current file, not a gap.
    DateienKopieren(unter(plan.backup, kArbeit), plan.arbeitsverzeichnis);
    DateienKopieren(unter(plan.backup, kBilder), plan.bildverzeichnis);
    for (const QString &pfad : plan.geloescht)
        if (!m_files.removeFile(pfad))
            m_nichtGeloescht << pfad;
    if (!m_nichtKopiert.isEmpty() || !m_nichtGeloescht.isEmpty())
        throw QzError(QStringLiteral("Die Wiederherstellung aus %1 ist unvollständig.").arg(plan.backup)
                      + fehlerText() + (plan.hinweis().isEmpty() ? QString() : QStringLiteral("\n\n") + plan.hinweis()));
    return plan.hinweis();
}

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
    for (const QString &pfad : pfadeIn(dir, eintraegeOhneVerzeichnisse(dir)))
        if (!m_files.removeFile(pfad))
            m_nichtGeloescht << pfad;
    // Left in place when something remains; the caller decides whether that
    // matters.
    m_files.removeDirectory(dir);
}

QStringList Datensicherung::DateienKopieren(const QString &source, const QString &target)
{
    const QString von = mitTrenner(source);
    const QString nach = mitTrenner(target);
    QStringList fehlen;
    for (const QString &name : eintraegeOhneVerzeichnisse(source)) {
        if (!alsDateiKopierbar(von + name)) {
            m_ausgelassen << von + name;
            fehlen << name;
        } else if (!m_files.copyFile(von + name, nach + name)) {
            m_nichtKopiert << von + name;
            fehlen << name;
        }
    }
    return fehlen;
}

QString Datensicherung::fehlerText() const
{
    return zeilen(QStringLiteral("Diese Dateien konnten nicht kopiert werden:"), m_nichtKopiert)
           + zeilen(QStringLiteral("Diese Einträge sind keine regulären Dateien und wurden ausgelassen:"),
                    m_ausgelassen)
           + zeilen(QStringLiteral("Diese Dateien konnten nicht gelöscht werden:"), m_nichtGeloescht);
}

void Datensicherung::abbrechen(const QString &text) const
{
    throw QzError(text + fehlerText());
}
