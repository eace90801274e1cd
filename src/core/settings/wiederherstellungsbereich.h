#pragma once

#include <QDateTime>
#include <QList>
#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>

// One unsaved state kept for crash recovery.
struct Sicherungseintrag
{
    QString kennung;  // names the state within its folder ("dokument3", "menue")
    QString art;      // "dokument", "menue" or "projekt"
    QString original; // the user's file the state belongs to; empty for a document never saved
    QString titel;    // what the user knows it by (the original, or "NONAME1")
    QString kopie;    // the copy's main file in the folder (a .QZ1, a .bas, a .QZP; for the menu the .QZP its files are named after)
    QDateTime zeit;   // when the state was written

    bool operator==(const Sicherungseintrag &) const = default;
};

// The recovery area in the user's data directory: every running editor keeps
// the unsaved states of its documents in a folder of its own, named after its
// process id and start time and held by a lock file, with an index ("index.json") naming
// each original file and the time of its state. A normal end removes the
// folder; a folder whose lock no running editor holds is what an editor left
// behind when it crashed or was killed. Every file is written through a
// temporary file and a rename, and only inside the area, never over the
// user's own files.
class Wiederherstellungsbereich
{
public:
    // wurzel: the area, e.g. <AppDataLocation>/wiederherstellung.
    explicit Wiederherstellungsbereich(const QString &wurzel);
    // Keeps the folder (its lock released): only aufraeumen() removes it, so
    // an editor that did not end normally leaves it behind.
    ~Wiederherstellungsbereich();

    Wiederherstellungsbereich(const Wiederherstellungsbereich &) = delete;
    Wiederherstellungsbereich &operator=(const Wiederherstellungsbereich &) = delete;

    // Creates this editor's folder and takes its lock. Throws QzError when
    // the folder cannot be made or locked.
    void oeffnen();
    bool offen() const { return m_sperre != nullptr; }
    QString ordner() const { return m_ordner; }
    // Where a copy named 'name' goes in this editor's folder.
    QString pfad(const QString &name) const;

    // Records the state (its files were written with pfad()) in the index;
    // an entry of the same kennung is replaced.
    void eintragen(const Sicherungseintrag &eintrag, const QStringList &dateien);
    // Drops the state and its files.
    void entfernen(const QString &kennung);
    QList<Sicherungseintrag> eintraege() const { return m_eintraege; }

    // The normal end: the folder and its lock go.
    void aufraeumen();

    // A folder left behind by an editor that did not end normally, locked
    // now by the caller so that no second editor takes it too.
    struct Rest
    {
        QString ordner;
        QList<Sicherungseintrag> eintraege;
        std::shared_ptr<QLockFile> sperre;
    };
    // The left-overs under 'wurzel', oldest state first; folders of running
    // editors are left alone, and a folder without any state is removed.
    static QList<Rest> liegengebliebene(const QString &wurzel);
    // Removes a left-over folder (after its states were restored or declined).
    static void verwerfen(Rest &rest);

    // The states of an index file; an unreadable index gives none.
    static QList<Sicherungseintrag> indexLesen(const QString &ordner);

private:
    void indexSchreiben() const;

    QString m_wurzel;
    QString m_ordner;
    std::unique_ptr<QLockFile> m_sperre;
    QList<Sicherungseintrag> m_eintraege;
    QList<QStringList> m_dateien; // the files of each entry, parallel to m_eintraege
};
