/*
 * Keeps this editor's crash-recovery folder and the folders other editors left behind. oeffnen()
 * makes a folder named "<pid>-<ms>" under the root and locks it. eintragen() and entfernen()
 * change two parallel lists, m_eintraege and m_dateien, and rewrite index.json after every change.
 * aufraeumen() removes the whole folder at a normal end. On the static side, liegengebliebene()
 * locks every folder whose lock no running editor holds and reads its index; the caller gets those
 * folders still locked and ends each one with verwerfen().
 */
#include "core/settings/wiederherstellungsbereich.h"

#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

const QString kIndex = QStringLiteral("index.json");
const QString kSperre = QStringLiteral("sperre.lock");

// A lock is stale only when its editor no longer runs, never by its age: an
// editor may run for days.
std::unique_ptr<QLockFile> sperreNehmen(const QString &ordner)
{
    auto sperre = std::make_unique<QLockFile>(ordner + QLatin1Char('/') + kSperre);
    sperre->setStaleLockTime(0);
    // tryLock(0) makes one attempt and does not wait, so a folder held by another editor gives
    // nullptr at once.
    if (!sperre->tryLock(0))
        return nullptr;
    return sperre;
}

QJsonObject alsJson(const Sicherungseintrag &e, const QStringList &dateien)
{
    // The keys written here are the same keys indexLesen reads back, and every entry carries the
    // list of its files.
    return QJsonObject{
        {QStringLiteral("kennung"), e.kennung},
        {QStringLiteral("art"), e.art},
        {QStringLiteral("original"), e.original},
        {QStringLiteral("titel"), e.titel},
        {QStringLiteral("kopie"), e.kopie},
        {QStringLiteral("zeit"), e.zeit.toUTC().toString(Qt::ISODateWithMs)},
        {QStringLiteral("dateien"), QJsonArray::fromStringList(dateien)},
    };
}

} // namespace

Wiederherstellungsbereich::Wiederherstellungsbereich(const QString &wurzel) : m_wurzel(wurzel)
{
}

// Without aufraeumen() the folder stays, its lock released: a left-over.
Wiederherstellungsbereich::~Wiederherstellungsbereich() = default;

void Wiederherstellungsbereich::oeffnen()
{
    // The process id names the editor; the time keeps a later process of the
    // same id out of a folder that an earlier one left behind.
    m_ordner = QDir(m_wurzel).filePath(QStringLiteral("%1-%2")
                                           .arg(QCoreApplication::applicationPid())
                                           .arg(QDateTime::currentMSecsSinceEpoch()));
    if (!QDir().mkpath(m_ordner))
        throw QzError(QString::fromUtf8("Verzeichnis %1 kann nicht erstellt werden").arg(m_ordner));
    m_sperre = sperreNehmen(m_ordner);
    if (!m_sperre)
        throw QzError(QString::fromUtf8("Verzeichnis %1 ist von einem anderen Editor belegt").arg(m_ordner));
    // Any entries from an earlier opening are dropped, so the new index starts empty.
    m_eintraege.clear();
    m_dateien.clear();
}

QString Wiederherstellungsbereich::pfad(const QString &name) const
{
    return m_ordner + QLatin1Char('/') + name;
}

void Wiederherstellungsbereich::eintragen(const Sicherungseintrag &eintrag, const QStringList &dateien)
{
    // kennung identifies an entry, so this lookup decides between adding a new entry and replacing
    // an old one.
    const auto it = std::find_if(m_eintraege.begin(), m_eintraege.end(),
                                 [&eintrag](const Sicherungseintrag &e) { return e.kennung == eintrag.kennung; });
    if (it == m_eintraege.end()) {
        m_eintraege << eintrag;
        m_dateien << dateien;
    } else {
        *it = eintrag;
        // The position found in m_eintraege is also the position in m_dateien, because the two
        // lists are kept parallel.
        m_dateien[it - m_eintraege.begin()] = dateien;
    }
    // The index is rewritten after every change, so it never lags behind the list in memory.
    indexSchreiben();
}

void Wiederherstellungsbereich::entfernen(const QString &kennung)
{
    for (qsizetype i = 0; i < m_eintraege.size(); ++i) {
        if (m_eintraege.at(i).kennung != kennung)
            continue;
        // takeAt and removeAt at the same i keep the lists parallel. The index drops the entry
        // before its files are deleted, so the index never names files that are already gone.
        const QStringList dateien = m_dateien.takeAt(i);
        m_eintraege.removeAt(i);
        indexSchreiben();
        for (const QString &datei : dateien)
            QFile::remove(pfad(datei));
        // eintragen keeps kennung unique, so only the first match can exist.
        return;
    }
}

void Wiederherstellungsbereich::aufraeumen()
{
    // Without a lock the area was never opened or is already cleaned up, so a second call does
    // nothing.
    if (!m_sperre)
        return;
    // The lock is released before the folder is removed, so its lock file goes along with the
    // rest.
    m_sperre->unlock();
    m_sperre.reset();
    QDir(m_ordner).removeRecursively();
    m_eintraege.clear();
    m_dateien.clear();
}

void Wiederherstellungsbereich::indexSchreiben() const
{
    QJsonArray liste;
    // Entry i is written together with file list i.
    for (qsizetype i = 0; i < m_eintraege.size(); ++i)
        liste.append(alsJson(m_eintraege.at(i), m_dateien.at(i)));
    replaceFileAtomically(pfad(kIndex), QJsonDocument(QJsonObject{{QStringLiteral("eintraege"), liste}}).toJson());
}

QList<Sicherungseintrag> Wiederherstellungsbereich::indexLesen(const QString &ordner)
{
    QFile datei(ordner + QLatin1Char('/') + kIndex);
    // A missing index gives no states; liegengebliebene then discards the folder.
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    QList<Sicherungseintrag> eintraege;
    // Text that is not valid JSON, or has no "eintraege" array, yields an empty array and so no
    // entries.
    const QJsonArray liste = QJsonDocument::fromJson(datei.readAll()).object().value(QStringLiteral("eintraege")).toArray();
    for (const QJsonValue &wert : liste) {
        const QJsonObject o = wert.toObject();
        Sicherungseintrag e;
        e.kennung = o.value(QStringLiteral("kennung")).toString();
        e.art = o.value(QStringLiteral("art")).toString();
        e.original = o.value(QStringLiteral("original")).toString();
        e.titel = o.value(QStringLiteral("titel")).toString();
        e.kopie = o.value(QStringLiteral("kopie")).toString();
        // A time that cannot be parsed leaves an invalid QDateTime, and the entry is still kept.
        e.zeit = QDateTime::fromString(o.value(QStringLiteral("zeit")).toString(), Qt::ISODateWithMs);
        // A copy outside the folder would be read from anywhere: refused.
        if (e.kopie.isEmpty() || e.kopie.contains(QLatin1Char('/')) || e.kopie.contains(QLatin1String("..")))
            continue;
        eintraege << e;
    }
    return eintraege;
}

QList<Wiederherstellungsbereich::Rest> Wiederherstellungsbereich::liegengebliebene(const QString &wurzel)
{
    QList<Rest> reste;
    const QDir dir(wurzel);
    // Only directories are scanned, in name order; loose files under the root are ignored.
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        Rest rest;
        rest.ordner = dir.filePath(name);
        // The lock is taken before the index is read, so a second editor scanning at the same time
        // skips this folder.
        std::unique_ptr<QLockFile> sperre = sperreNehmen(rest.ordner);
        if (!sperre)
            continue; // a running editor's
        rest.sperre = std::move(sperre);
        rest.eintraege = indexLesen(rest.ordner);
        // A folder with an empty or unreadable index is removed at once and never offered.
        if (rest.eintraege.isEmpty()) {
            verwerfen(rest);
            continue;
        }
        reste << rest;
    }
    // first() always has an element here, since folders without entries were discarded above; each
    // folder is ordered by the time of its first index entry.
    std::sort(reste.begin(), reste.end(), [](const Rest &a, const Rest &b) {
        return a.eintraege.first().zeit < b.eintraege.first().zeit;
    });
    return reste;
}

void Wiederherstellungsbereich::verwerfen(Rest &rest)
{
    // Rest holds a shared_ptr, so a copy of the Rest may still hold the QLockFile object; unlock
    // releases the lock itself whoever holds it.
    if (rest.sperre)
        rest.sperre->unlock();
    rest.sperre.reset();
    // Removes the copies, the index and the released lock file together.
    QDir(rest.ordner).removeRecursively();
}
