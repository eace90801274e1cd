/*
 * Writes the unsaved state of document windows, the menu and the open project's cell list into
 * this editor's recovery folder at each timer tick, and restores states that an earlier run left
 * behind. Each document window gets a key when it is created, while the menu and the project use
 * fixed keys. Every tick goes through standSichern, which writes a state only when its SHA-256
 * fingerprint differs from the one stored in m_geschrieben, and drops the state once nothing is
 * unsaved. A restored menu or cell list needs the folder opened by starten, because it is parked
 * there until projektGeoeffnet sees its project. After beenden, neither ticks nor removals touch
 * the folder.
 */
#include "gui/app/wiederherstellung.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramstream.h"
#include "core/diagram/zellendatei.h"
#include "core/menu/menuebaumdatei.h"
#include "core/menu/menuedateien.h"
#include "core/menu/menueeintragsdatei.h"
#include "core/menu/menuemodell.h"
#include "core/project/projekt.h"
#include "core/project/projektdatei.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

// These are the kinds stored in each entry's art field. The menu and the project also use them as
// their fixed keys, while document keys start with kDokument and add a number.
const QString kDokument = QStringLiteral("dokument");
const QString kMenue = QStringLiteral("menue");
const QString kProjekt = QStringLiteral("projekt");
// The menu is two files built from one base name by menueDateiname. The order matters: index 0
// receives the tree bytes and index 1 the entry bytes.
const QStringList kMenueEndungen{QStringLiteral(".QZ3"), QStringLiteral(".QZ4")};

// Entry times are stored in UTC; the dialog converts them to local time for display.
QDateTime jetzt()
{
    return QDateTime::currentDateTimeUtc();
}

} // namespace

Wiederherstellung::Wiederherstellung(const QString &wurzel, DokumentBefehle &dokumente, MenueModell &menue,
                                     Projekt &projekt, QObject *parent)
    : QObject(parent), m_bereich(wurzel), m_wurzel(wurzel), m_dokumente(dokumente), m_menue(menue),
      m_projektModell(projekt)
{
    m_timer.setInterval(kIntervall);
    connect(&m_timer, &QTimer::timeout, this, &Wiederherstellung::sichern);
    // Writing a document drops its state. A window never seen by fensterErzeugt yields an empty
    // key, which entfernen ignores.
    connect(&dokumente, &DokumentBefehle::fensterErzeugt, this, &Wiederherstellung::fensterErzeugt);
    connect(&dokumente, &DokumentBefehle::dokumentGeschrieben, this,
            [this](TMDIChild *window) { entfernen(m_kennungen.value(window)); });
}

// The timer starts only when the folder could be opened, so a failed start produces no ticks at
// all.
bool Wiederherstellung::starten(QString *fehler)
{
    try {
        m_bereich.oeffnen();
    } catch (const QzError &error) {
        if (fehler)
            *fehler = error.message();
        return false;
    }
    m_timer.start();
    return true;
}

void Wiederherstellung::fensterErzeugt(TMDIChild *window)
{
    // Keys are numbered from 1 in order of creation: the first window is "dokument1". A number is
    // never reused within a run, so a reopened document gets a new key.
    m_kennungen.insert(window, kDokument + QString::number(m_naechsteNummer++));
    // Closed without saving: its state goes with it.
    connect(window, &QObject::destroyed, this, [this, window] { entfernen(m_kennungen.take(window)); });
}

void Wiederherstellung::entfernen(const QString &kennung)
{
    // An empty key or a call after beenden does nothing. Forgetting the fingerprint makes the next
    // changed state be written again, and the files are removed only while the folder is open.
    if (kennung.isEmpty() || m_beendet)
        return;
    m_geschrieben.remove(kennung);
    if (m_bereich.offen())
        m_bereich.entfernen(kennung);
}

// The length of a is hashed first so that different splits of the same bytes differ. For example,
// a="ab", b="c" hashes as "2abc", while a="a", b="bc" hashes as "1abc".
QByteArray Wiederherstellung::fingerabdruck(const QByteArray &a, const QByteArray &b)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(a.size()));
    hash.addData(a);
    hash.addData(b);
    return hash.result();
}

void Wiederherstellung::sichern()
{
    // Nothing is written without an open folder or after beenden.
    if (!m_bereich.offen() || m_beendet)
        return;
    // Only windows that received a key through fensterErzeugt are saved.
    for (TMDIChild *window : m_dokumente.dokumente()) {
        if (m_kennungen.contains(window))
            dokumentSichern(window);
    }
    menueSichern();
    projektSichern();
}

// A state is written when it differs from the one written before and dropped
// once nothing is unsaved. One that cannot be written (disk full) is tried
// again at the next tick; the document itself is untouched.
void Wiederherstellung::standSichern(const QString &kennung, bool ungespeichert,
                                     const std::function<QByteArray()> &abdruck, const std::function<void()> &schreiben)
{
    // When nothing is unsaved, the folder is touched only if a state was written earlier, so
    // unchanged items cost nothing at each tick.
    if (!ungespeichert) {
        if (m_geschrieben.contains(kennung))
            entfernen(kennung);
        return;
    }
    const QByteArray jetzt = abdruck();
    // For a key never written, value() gives an empty array. A SHA-256 result is never empty, so
    // the first unsaved state is always written.
    if (m_geschrieben.value(kennung) == jetzt)
        return;
    // A failed write leaves m_geschrieben unchanged, so the same fingerprint does not match at the
    // next tick and the write is tried again.
    try {
        schreiben();
    } catch (const QzError &) {
        return;
    }
    // The fingerprint is recorded only after a successful write.
    m_geschrieben.insert(kennung, jetzt);
}

void Wiederherstellung::dokumentSichern(TMDIChild *window)
{
    const QString kennung = m_kennungen.value(window);
    DiagrammDokument &dok = window->dokument();
    standSichern(
        kennung, window->geaendert(),
        [window, &dok] {
            // memoUebernehmen runs before the bytes are taken. standSichern calls abdruck before
            // schreiben, so the written copy also sees its effect.
            window->memoUebernehmen();
            // A document without a memo contributes an empty second part.
            return fingerabdruck(diagramBytes(dok), dok.memo() ? joinTextLines(dok.memo()->lines()) : QByteArray());
        },
        [this, window, &dok, &kennung] {
            // A Basic file, or an untitled text document, is copied as key plus ".bas" together
            // with its companion file, for example "dokument3.bas". Everything else is copied as
            // key plus ".QZ1".
            const bool basic = Zellendatei::art(dok.pfad()) == Zellendatei::Art::Basic ||
                               (dok.pfad().isEmpty() && dok.istText());
            const QString kopie = kennung + (basic ? QStringLiteral(".bas") : QStringLiteral(".QZ1"));
            QStringList dateien{kopie};
            if (basic)
                dateien << Zellendatei::begleitdatei(kopie);
            Zellendatei::schreiben(dok, m_bereich.pfad(kopie));
            // An untitled window stores an empty original, which anbieten later turns back into an
            // untitled document.
            const QString original = window->unbenannt() ? QString() : dok.pfad();
            m_bereich.eintragen({kennung, kDokument, original, window->titel(), kopie, jetzt()}, dateien);
        });
}

void Wiederherstellung::menueSichern()
{
    const QString projekt = m_projektModell.pfad();
    standSichern(
        kMenue, m_menue.geaendert() && !projekt.isEmpty(),
        [this] { return fingerabdruck(baumdateiBytes(m_menue), eintragsdateiBytes(m_menue)); },
        [this, &projekt] {
            // The base name "menue.QZP" gives the two menu files with the suffixes .QZ3 and .QZ4.
            const QString kopie = kMenue + QStringLiteral(".QZP");
            QStringList dateien;
            for (const QString &endung : kMenueEndungen)
                dateien << menueDateiname(kopie, endung);
            replaceFileAtomically(m_bereich.pfad(dateien.at(0)), baumdateiBytes(m_menue));
            replaceFileAtomically(m_bereich.pfad(dateien.at(1)), eintragsdateiBytes(m_menue));
            // The title is the project's .QZ3 file name, which is what the dialog shows after
            // "Menü".
            m_bereich.eintragen({kMenue, kMenue, projekt, menueDateiname(projekt, kMenueEndungen.first()), kopie, jetzt()},
                                dateien);
        });
}

void Wiederherstellung::projektSichern()
{
    const QString projekt = m_projektModell.pfad();
    standSichern(
        kProjekt, m_projektModell.geaendert() && !projekt.isEmpty(),
        [this] { return fingerabdruck(joinTextLines(projektZeilen(m_projektModell.zellen()))); },
        [this, &projekt] {
            const QString kopie = kProjekt + QStringLiteral(".QZP");
            projektSchreiben(m_bereich.pfad(kopie), m_projektModell.zellen());
            m_bereich.eintragen({kProjekt, kProjekt, projekt, projekt, kopie, jetzt()}, {kopie});
        });
}

void Wiederherstellung::menueGespeichert()
{
    entfernen(kMenue);
}

void Wiederherstellung::projektGespeichert()
{
    entfernen(kProjekt);
}

void Wiederherstellung::beenden()
{
    // The order matters: once m_beendet is set, windows destroyed during shutdown no longer call
    // into the folder that aufraeumen removes.
    m_timer.stop();
    m_beendet = true;
    m_bereich.aufraeumen();
}

QString Wiederherstellung::anbieten(const Frage &frage)
{
    // Each rest is a folder left behind by another run. When there are none, frage is never asked.
    QList<Wiederherstellungsbereich::Rest> reste = Wiederherstellungsbereich::liegengebliebene(m_wurzel);
    if (reste.isEmpty())
        return QString();
    QList<Sicherungseintrag> alle;
    for (const Wiederherstellungsbereich::Rest &rest : reste)
        alle << rest.eintraege;
    // When the user declines, every rest is discarded.
    if (!frage(alle)) {
        for (Wiederherstellungsbereich::Rest &rest : reste)
            Wiederherstellungsbereich::verwerfen(rest);
        return QString();
    }
    QStringList fehler;
    for (Wiederherstellungsbereich::Rest &rest : reste) {
        for (const Sicherungseintrag &e : rest.eintraege) {
            // The copy path lies inside the folder that was left behind, which is discarded at the
            // end of its loop.
            const QString kopie = rest.ordner + QLatin1Char('/') + e.kopie;
            if (e.art == kMenue || e.art == kProjekt) {
                // Kept in this editor's folder until its project is open.
                const QString ablage = e.art == kMenue ? ausstehendAblegen(kopie, kMenueEndungen, &fehler)
                                                       : ausstehendAblegen(kopie, {QString()}, &fehler);
                // If copying failed, the message is already collected and the entry is skipped.
                if (ablage.isEmpty())
                    continue;
                (e.art == kMenue ? m_ausstehendesMenue : m_ausstehendeZellen) = ablage;
                // Both entry kinds store the project path as their original. This is the path that
                // projektGeoeffnet compares against.
                m_ausstehendesProjekt = e.original;
                continue;
            }
            QString meldung;
            TMDIChild *window = m_dokumente.dokumentLesen(kopie, &meldung);
            // An unreadable copy opens no window and the entry is skipped. A window returned with
            // a message still counts as restored, and the message is reported.
            if (!window)
                continue;
            if (!meldung.isEmpty())
                fehler << meldung;
            DiagrammDokument &dok = window->dokument();
            if (e.original.isEmpty()) {
                // Never saved: "Speichern" asks for a name.
                dok.setUnbenannt(true);
                dok.setPfad(QString());
                window->setTitel(e.titel);
            } else {
                dok.setUnbenannt(false);
                dok.setPfad(e.original);
                window->setTitel(e.original);
            }
            // The document is marked changed, so it counts as unsaved and the sichern call below
            // writes it into this editor's folder.
            dok.setGeaendert(true);
        }
        Wiederherstellungsbereich::verwerfen(rest);
    }
    // All collected messages go out as one signal, joined by newlines.
    if (!fehler.isEmpty())
        emit this->fehler(fehler.join(QLatin1Char('\n')));
    sichern(); // the restored states are this editor's now
    // The result is empty unless a menu or a cell list was parked successfully.
    return m_ausstehendesProjekt;
}

// Copies a restored copy (its files: kopie with each of 'endungen', an empty
// one for kopie itself) into this editor's folder; the path of the copy
// there, empty when it could not be made.
QString Wiederherstellung::ausstehendAblegen(const QString &kopie, const QStringList &endungen, QStringList *fehler)
{
    // Without this editor's folder, nothing can be parked, so the result is empty.
    if (!m_bereich.offen())
        return QString();
    // The target gets a prefix, for example "wiederhergestellt-menue.QZP".
    const QString ziel = m_bereich.pfad(QStringLiteral("wiederhergestellt-") + QFileInfo(kopie).fileName());
    try {
        for (const QString &endung : endungen) {
            const auto datei = [&endung](const QString &pfad) {
                // An empty suffix copies the path as it is; any other suffix copies the derived
                // file.
                return endung.isEmpty() ? pfad : menueDateiname(pfad, endung);
            };
            copyFileAtomically(datei(kopie), datei(ziel));
        }
    } catch (const QzError &error) {
        *fehler << error.message();
        return QString();
    }
    return ziel;
}

void Wiederherstellung::projektGeoeffnet(const QString &pfad)
{
    // QFileInfo compares the files themselves rather than the path strings, so different spellings
    // of the same project still match.
    if (m_ausstehendesProjekt.isEmpty() || QFileInfo(pfad) != QFileInfo(m_ausstehendesProjekt))
        return;
    // Clearing first makes a second call for the same project do nothing.
    m_ausstehendesProjekt.clear();
    // std::exchange takes the parked path and leaves the member empty.
    if (const QString kopie = std::exchange(m_ausstehendeZellen, QString()); !kopie.isEmpty()) {
        try {
            m_projektModell.setzen(projektLesen(kopie));
            // Restored cells are saved only when the user saves.
            m_projektModell.alsGeaendertMarkieren();
        } catch (const QzError &error) {
            emit fehler(error.message());
        }
        QFile::remove(kopie);
    }
    if (const QString kopie = std::exchange(m_ausstehendesMenue, QString()); !kopie.isEmpty()) {
        try {
            menueLaden(m_menue, kopie);
        } catch (const QzError &error) {
            emit fehler(error.message());
        }
        m_menue.setGeaendert(true);
        emit menueWiederhergestellt();
        // Both parked menu files are removed.
        for (const QString &endung : kMenueEndungen)
            QFile::remove(menueDateiname(kopie, endung));
    }
    // The restored states are written into this editor's folder at once.
    sichern();
}
