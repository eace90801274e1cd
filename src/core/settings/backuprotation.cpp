#include "core/settings/backuprotation.h"

#include "core/settings/datensicherung.h"
#include "core/text/qzerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

namespace {

const QString kPraefix = QStringLiteral("Backup");

struct Umbenennung
{
    QString von, nach; // names in the backup directory
};

bool gibtEs(const QString &pfad)
{
    return QFileInfo::exists(pfad) || QFileInfo(pfad).isSymLink();
}

// The numbers k from 1 to grenze of the directories "Backup<k>" in D, the
// highest first. Listing D costs what its entries cost, whatever grenze is.
QList<int> backupNummern(const QString &backupverzeichnis, int grenze)
{
    const int hoechstensZiffern = int(QString::number(grenze).size());
    QList<int> nummern;
    const QStringList namen =
        QDir(backupverzeichnis).entryList({kPraefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : namen) {
        const QString ziffern = name.mid(kPraefix.size());
        // Decimal without leading zeros, as the rotation names them.
        if (!name.startsWith(kPraefix) || ziffern.isEmpty() || ziffern.size() > hoechstensZiffern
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

QByteArray journalBytes(const QList<Umbenennung> &umbenennungen)
{
    QByteArray text;
    for (const Umbenennung &u : umbenennungen)
        text += u.von.toUtf8() + '\t' + u.nach.toUtf8() + '\n';
    return text;
}

// A journal names nothing but backups and hidden directories of D; any other
// line is not ours and is ignored.
QList<Umbenennung> journalLesen(const QString &pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    auto unserName = [](const QString &name) {
        return (name.startsWith(kPraefix) || name.startsWith(QLatin1Char('.') + kPraefix + QLatin1Char('-')))
               && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
    };
    QList<Umbenennung> umbenennungen;
    for (const QByteArray &zeile : datei.readAll().split('\n')) {
        const QList<QByteArray> teile = zeile.split('\t');
        if (teile.size() != 2)
            continue;
        const Umbenennung u{QString::fromUtf8(teile.at(0)), QString::fromUtf8(teile.at(1))};
        if (unserName(u.von) && unserName(u.nach))
            umbenennungen << u;
    }
    return umbenennungen;
}

} // namespace

Backuprotation::Backuprotation(FileOperations &files, const QString &backupverzeichnis)
    : m_files(files), m_verzeichnis(backupverzeichnis)
{
}

QString Backuprotation::journalName()
{
    return QStringLiteral(".Backup-Umbenennungen");
}

QString Backuprotation::unveraendertText()
{
    return QStringLiteral("\nEs wurde kein neues Backup angelegt, die vorhandenen Backups sind unverändert.");
}

QString Backuprotation::pfad(const QString &name) const
{
    return Datensicherung::backupPfad(m_verzeichnis, name);
}

QString Backuprotation::versteckterName(const QString &art) const
{
    for (;;) {
        const QString name = QStringLiteral(".Backup-%1-%2").arg(art).arg(QRandomGenerator::global()->generate(), 8,
                                                                          16, QLatin1Char('0'));
        if (!gibtEs(pfad(name)))
            return name;
    }
}

QString Backuprotation::rotieren(int backupzahl, const QString &neues)
{
    // The oldest first moves aside under a hidden name; the caller empties it
    // only when the new backup is in place.
    QList<Umbenennung> plan;
    QString rest;
    for (const int k : backupNummern(pfad(QString()), backupzahl + 1)) {
        const QString alt = kPraefix + QString::number(k);
        if (k == backupzahl + 1) {
            rest = versteckterName(QStringLiteral("alt"));
            plan.append({alt, rest});
        } else {
            plan.append({alt, kPraefix + QString::number(k + 1)});
        }
    }
    plan.append({QFileInfo(neues).fileName(), kPraefix + QLatin1Char('1')});

    const QString journal = pfad(journalName());
    const FileResult geschrieben = m_files.writeFile(journal, journalBytes(plan));
    if (!geschrieben.ok())
        throw QzError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(journal, geschrieben.message)
                      + unveraendertText());

    // A rename that fails undoes those before it: the backups stay as they were.
    for (qsizetype i = 0; i < plan.size(); ++i) {
        const Umbenennung &u = plan.at(i);
        if (m_files.renameDirectory(pfad(u.von), pfad(u.nach)))
            continue;
        QString meldung;
        if (i == plan.size() - 1)
            meldung = QStringLiteral("Das neue Backup kann nicht %1 werden.").arg(pfad(u.nach));
        else if (u.nach == rest)
            meldung = QStringLiteral("Das älteste Backup %1 kann nicht entfernt werden.").arg(pfad(u.von));
        else
            meldung = QStringLiteral("Das Backup %1 kann nicht in %2 umbenannt werden.").arg(pfad(u.von), pfad(u.nach));
        QStringList nichtZurueck;
        for (qsizetype j = i - 1; j >= 0; --j)
            if (!m_files.renameDirectory(pfad(plan.at(j).nach), pfad(plan.at(j).von)))
                nichtZurueck << QStringLiteral("%1 (jetzt %2)").arg(pfad(plan.at(j).von), pfad(plan.at(j).nach));
        if (nichtZurueck.isEmpty()) {
            m_files.removeFile(journal);
            throw QzError(meldung + unveraendertText());
        }
        // The journal stays: the next backup tries again to put them back.
        throw QzError(meldung + QStringLiteral("\nEs wurde kein neues Backup angelegt. Diese Backups konnten nicht "
                                               "zurückbenannt werden:\n")
                      + nichtZurueck.join(QLatin1Char('\n')));
    }
    // Once the new backup is Backup1 the journal is of no more use; one left
    // behind is recognised as done by aufraeumen().
    m_files.removeFile(journal);
    return rest.isEmpty() ? QString() : pfad(rest);
}

void Backuprotation::aufraeumen()
{
    const QString journal = pfad(journalName());
    if (gibtEs(journal)) {
        const QList<Umbenennung> plan = journalLesen(journal);
        // The new backup still under its hidden name: the run ended before
        // it became Backup1, so the renames done so far are undone.
        const bool unfertig = !plan.isEmpty() && gibtEs(pfad(plan.constLast().von));
        for (auto it = plan.crbegin(); unfertig && it != plan.crend(); ++it) {
            const QString von = pfad(it->von), nach = pfad(it->nach);
            if (!gibtEs(nach) || gibtEs(von))
                continue; // not done, or done and undone
            if (!m_files.renameDirectory(nach, von))
                throw QzError(QStringLiteral("Ein abgebrochenes Backup kann nicht rückgängig gemacht werden: %1 kann "
                                             "nicht wieder %2 werden. Bitte prüfen Sie das Backupverzeichnis.")
                                  .arg(nach, von)
                              + unveraendertText());
        }
        m_files.removeFile(journal);
    }
    const QDir verzeichnis(pfad(QString()));
    const QStringList reste = verzeichnis.entryList(
        {QStringLiteral(".Backup-neu-*"), QStringLiteral(".Backup-alt-*")},
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : reste) {
        const QString rest = pfad(name);
        // A link goes itself; what it points to is not ours.
        if (QFileInfo(rest).isSymLink() || !QFileInfo(rest).isDir())
            m_files.removeFile(rest);
        else
            QDir(rest).removeRecursively();
    }
}
