/*
 * Keeps a map from owner objects to the files each one watches, with callbacks that tell whether
 * the owner has unsaved edits, read its files again, or mark it changed, and routes the watcher's
 * change and deletion reports to every owner whose list holds that path. Document windows are
 * registered whenever the document commands report a read or a write, or when a window's document
 * path changes, and a Basic file brings its companion file along. Change reports are gathered and
 * handled in one later event-loop turn, so one owner with two changed files is asked once. Saving
 * passes through ueberschreibenErlaubt by way of the write permission installed in the
 * constructor.
 */
#include "gui/app/aenderungsaufsicht.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/zellendatei.h"
#include "gui/common/askuser.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"

#include <QFileInfo>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTimer>

namespace {

constexpr int kHinweisdauer = 15000; // ms a note stays in the status bar

// Only the status notes use this short name; the question texts keep the full path.
QString anzeigename(const QString &pfad)
{
    return QFileInfo(pfad).fileName();
}

} // namespace

Aenderungsaufsicht::Aenderungsaufsicht(DokumentBefehle &dokumente, AskUser &ask, QWidget &fenster,
                                       QStatusBar &statusleiste, QObject *parent)
    : QObject(parent), m_dokumente(dokumente), m_ask(ask), m_fenster(fenster), m_statusleiste(statusleiste)
{
    connect(&m_waechter, &Dateiwaechter::geaendert, this, &Aenderungsaufsicht::geaendert);
    connect(&m_waechter, &Dateiwaechter::geloescht, this, &Aenderungsaufsicht::geloescht);
    connect(&dokumente, &DokumentBefehle::dokumentGelesen, this, &Aenderungsaufsicht::fensterAnmelden);
    connect(&dokumente, &DokumentBefehle::dokumentGeschrieben, this, &Aenderungsaufsicht::fensterAnmelden);
    // A document that takes another file's name (a restored state) watches it.
    connect(&dokumente, &DokumentBefehle::fensterErzeugt, this, [this](TMDIChild *window) {
        // Registering again after a path change replaces the window's earlier entry, so the old
        // file is dropped from the watcher unless another owner still lists it.
        connect(&window->dokument(), &DiagrammDokument::pfadGeaendert, this, [this, window] { fensterAnmelden(window); });
    });
    // The lambda's result is the write permission for a save: the target file, plus the companion
    // file for a Basic file, goes through ueberschreibenErlaubt.
    dokumente.setSchreibfreigabe([this](TMDIChild &window, const QString &fileName) {
        QStringList dateien{fileName};
        if (Zellendatei::art(fileName) == Zellendatei::Art::Basic)
            dateien << Zellendatei::begleitdatei(fileName);
        return ueberschreibenErlaubt(dateien, &window);
    });
}

QString Aenderungsaufsicht::neuLadenFrage(const QString &pfad)
{
    return QString::fromUtf8("Die Datei %1 wurde außerhalb des Editors geändert. Neu laden und die eigenen "
                             "Änderungen verwerfen?")
        .arg(pfad);
}

QString Aenderungsaufsicht::ueberschreibenFrage(const QString &pfad)
{
    return QString::fromUtf8("Die Datei %1 wurde außerhalb des Editors geändert. Trotzdem speichern und die "
                             "neuere Datei überschreiben?")
        .arg(pfad);
}

void Aenderungsaufsicht::anmelden(QObject *besitzer, const Beobachtung &beobachtung)
{
    // Taken before the insert, so the destroyed connection is made only on an owner's first
    // registration; later calls just swap the entry.
    const bool neu = !m_beobachtungen.contains(besitzer);
    const QStringList vorher = m_beobachtungen.value(besitzer).dateien;
    m_beobachtungen.insert(besitzer, beobachtung);
    // New paths are watched before old ones are checked, and besitzerVon already sees the new
    // entry, so a path kept in both lists stays watched.
    for (const QString &pfad : beobachtung.dateien)
        m_waechter.beobachten(pfad);
    for (const QString &pfad : vorher) {
        if (besitzerVon(pfad).isEmpty())
            m_waechter.vergessen(pfad);
    }
    if (neu)
        connect(besitzer, &QObject::destroyed, this, [this, besitzer] { abmelden(besitzer); });
}

void Aenderungsaufsicht::abmelden(QObject *besitzer)
{
    // take removes the entry first, so besitzerVon no longer counts this owner when deciding which
    // paths to forget.
    const QStringList dateien = m_beobachtungen.take(besitzer).dateien;
    for (const QString &pfad : dateien) {
        if (besitzerVon(pfad).isEmpty())
            m_waechter.vergessen(pfad);
    }
}

QList<QObject *> Aenderungsaufsicht::besitzerVon(const QString &pfad) const
{
    QList<QObject *> besitzer;
    // Paths are compared in absolute form, so a relative and an absolute spelling of one file
    // match; the break adds each owner at most once.
    const QString gesucht = QFileInfo(pfad).absoluteFilePath();
    for (auto it = m_beobachtungen.cbegin(); it != m_beobachtungen.cend(); ++it) {
        for (const QString &datei : it->dateien) {
            if (QFileInfo(datei).absoluteFilePath() == gesucht) {
                besitzer << it.key();
                break;
            }
        }
    }
    return besitzer;
}

bool Aenderungsaufsicht::ueberschreibenErlaubt(const QStringList &dateien, QWidget *eltern)
{
    for (const QString &pfad : dateien) {
        if (!m_waechter.fremdGeaendert(pfad) || !QFileInfo(pfad).isFile())
            continue; // unchanged, or deleted: nothing newer to lose
        // The first answer other than Yes stops the loop and refuses the write; an empty list
        // gives true.
        if (m_ask.askYesNo(eltern, QString::fromUtf8("Bestätigung"), ueberschreibenFrage(pfad)) != AskUser::Answer::Yes)
            return false;
    }
    return true;
}

void Aenderungsaufsicht::fensterAnmelden(TMDIChild *window)
{
    const QString pfad = window->dokument().pfad();
    // Untitled or path-less windows have no file on disk to watch.
    if (pfad.isEmpty() || window->unbenannt())
        return;
    Beobachtung beobachtung;
    beobachtung.dateien << pfad;
    if (Zellendatei::art(pfad) == Zellendatei::Art::Basic)
        beobachtung.dateien << Zellendatei::begleitdatei(pfad);
    beobachtung.geaendert = [window] { return window->geaendert(); };
    beobachtung.neuLaden = [this, window] { fensterNeuLaden(window); };
    beobachtung.alsGeaendertMarkieren = [window] { window->dokument().setGeaendert(true); };
    anmelden(window, beobachtung);
}

// The file is read into a new window that takes the old one's place; when it
// cannot be read (another program is still writing it), the old window stays.
void Aenderungsaufsicht::fensterNeuLaden(TMDIChild *window)
{
    const QString pfad = window->dokument().pfad();
    QMdiSubWindow *alt = window->subWindow();
    // The geometry and the active state are read first, because the old sub-window is deleted
    // further down.
    const QRect lage = alt ? alt->geometry() : QRect();
    const bool aktiv = m_dokumente.aktivesDokument() == window;
    QString fehler;
    TMDIChild *neu = m_dokumente.dokumentLesen(pfad, &fehler);
    if (!neu)
        return;
    // A window that comes back untitled means the file could not be read: that window is discarded
    // and the error is shown over the old window, which stays.
    if (neu->unbenannt()) {
        delete neu->subWindow();
        m_ask.showMessage(window, fehler);
        return;
    }
    if (alt && neu->subWindow())
        neu->subWindow()->setGeometry(lage);
    // The old sub-window is deleted only after the new one has taken its geometry.
    delete alt;
    if (!aktiv && neu->subWindow())
        neu->subWindow()->lower();
    // A non-empty message with a usable window is shown over the new window.
    if (!fehler.isEmpty())
        m_ask.showMessage(neu, fehler);
}

void Aenderungsaufsicht::geaendert(const QString &pfad)
{
    // The watcher reports the files of one check one after the other; the
    // menu's two files are one question.
    if (m_geaendert.isEmpty())
        QTimer::singleShot(0, this, &Aenderungsaufsicht::geaenderteBehandeln);
    // Example: the tree file and the entry file change in one check; the first call schedules the
    // handler, the second only appends, and one run sees both.
    m_geaendert << pfad;
}

void Aenderungsaufsicht::geaenderteBehandeln()
{
    // A change reported while a question waits is handled after it.
    if (m_behandelt)
        return;
    m_behandelt = true;
    QList<QObject *> behandelt;
    // Emptying the list here lets reports that arrive while a question waits form the next batch.
    QStringList pfade = std::exchange(m_geaendert, {});
    pfade.sort(); // the tree file before the entry file
    for (const QString &pfad : std::as_const(pfade)) {
        for (QObject *besitzer : besitzerVon(pfad)) {
            if (behandelt.contains(besitzer) || !m_beobachtungen.contains(besitzer))
                continue; // asked already, or gone with an earlier reload
            behandelt << besitzer;
            const Beobachtung beobachtung = m_beobachtungen.value(besitzer);
            // Owners without unsaved edits, or without a geaendert callback, are read again
            // without a question; any answer other than Yes keeps the edits.
            if (beobachtung.geaendert && beobachtung.geaendert() &&
                m_ask.askYesNo(&m_fenster, QString::fromUtf8("Bestätigung"), neuLadenFrage(pfad)) !=
                    AskUser::Answer::Yes) {
                m_statusleiste.showMessage(QString::fromUtf8("Die Datei %1 wurde außerhalb des Editors geändert; die "
                                                             "eigenen Änderungen bleiben.")
                                               .arg(anzeigename(pfad)),
                                           kHinweisdauer);
                continue;
            }
            if (!m_beobachtungen.contains(besitzer))
                continue; // closed while the question waited
            beobachtung.neuLaden();
            m_statusleiste.showMessage(
                QString::fromUtf8("Die Datei %1 wurde außerhalb des Editors geändert und neu geladen.")
                    .arg(anzeigename(pfad)),
                kHinweisdauer);
        }
    }
    // Reports gathered while a question waited were not handled by the guarded runs, so a new run
    // is scheduled for them.
    m_behandelt = false;
    if (!m_geaendert.isEmpty())
        QTimer::singleShot(0, this, &Aenderungsaufsicht::geaenderteBehandeln);
}

void Aenderungsaufsicht::geloescht(const QString &pfad)
{
    // A deletion asks nothing: each matching owner is only marked changed, and the note appears
    // even when no owner matched.
    for (QObject *besitzer : besitzerVon(pfad)) {
        const Beobachtung beobachtung = m_beobachtungen.value(besitzer);
        if (beobachtung.alsGeaendertMarkieren)
            beobachtung.alsGeaendertMarkieren();
    }
    m_statusleiste.showMessage(
        QString::fromUtf8("Die Datei %1 wurde außerhalb des Editors gelöscht; das Dokument bleibt geöffnet.")
            .arg(anzeigename(pfad)),
        kHinweisdauer);
}
