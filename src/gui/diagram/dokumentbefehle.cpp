/*
 * Menu commands for the diagram windows of an MDI area. Windows are made by neuesFenster and
 * placed on a cascade, and Zellendatei decides from a file's extension how it is read and written.
 * Opening is split in two: dokumentLesen builds the window and returns an error text, and
 * DokumentOeffnen shows that text and emits dateiGeoeffnet; a successful save emits the same
 * signal. A failed read leaves the window unnamed, so the next save asks for a name rather than
 * writing over the damaged file.
 */
#include "gui/diagram/dokumentbefehle.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramstream.h"
#include "core/diagram/textmemo.h"
#include "core/diagram/zellendatei.h"
#include "core/settings/settingsstore.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"
#include "gui/common/askuser.h"
#include "gui/common/fensteranordnung.h"
#include "gui/diagram/tmdichild.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>


QString dokumentErweiterung(const QString &fileName)
{
    return Zellendatei::erweiterung(fileName);
}

DokumentBefehle::DokumentBefehle(SettingsStore &settings, AskUser &ask, QMdiArea *area, QMenu *componentMenu,
                                   QObject *parent)
    : QObject(parent), m_settings(settings), m_ask(ask), m_area(area), m_componentMenu(componentMenu)
{
}

QList<TMDIChild *> DokumentBefehle::dokumente() const
{
    QList<TMDIChild *> result;
    if (!m_area)
        return result;
    for (QMdiSubWindow *sub : m_area->subWindowList()) {
        if (auto *child = qobject_cast<TMDIChild *>(sub->widget()))
            result << child;
    }
    return result;
}

TMDIChild *DokumentBefehle::aktivesDokument() const
{
    if (!m_area || !m_area->currentSubWindow())
        return nullptr;
    return qobject_cast<TMDIChild *>(m_area->currentSubWindow()->widget());
}

TMDIChild *DokumentBefehle::neuesFenster()
{
    auto *child = new TMDIChild(m_ask, *this, m_componentMenu);
    // Each press on a component in this window refreshes the properties through
    // eigenschaftenAktualisieren.
    connect(child, &TMDIChild::komponenteGedrueckt, this, &DokumentBefehle::eigenschaftenAktualisieren);
    // A window made from the design takes the design name made unique among
    // the open windows, as a file's name is when it is read.
    child->dokument().setName(uniqueRootName(DiagrammDokument::Designname, fremdeFensternamen(child)));
    child->setObjectName(child->dokument().name());
    QMdiSubWindow *sub = m_area->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    const FensterEigenschaften &f = child->dokument().fenster();
    sub->resize(f.width, f.height);
    // A new window goes one step down the cascade, wholly inside the visible
    // client area (a hidden frame has no visible area yet).
    if (m_area->isVisible())
        sub->setGeometry(kaskadenPlatz(m_area->viewport()->size(), sub->size(), int(dokumente().size()) - 1,
                                       kaskadenSchritt(m_area)));
    sub->show();
    m_area->setActiveSubWindow(sub);
    return child;
}

TMDIChild *DokumentBefehle::Neu()
{
    if (!m_area)
        return nullptr;
    TMDIChild *child = neuesFenster();
    // The count includes the new window, so the first untitled one is NONAME1.
    child->setTitel(QStringLiteral("NONAME%1").arg(dokumente().size()));
    child->dokument().setUnbenannt(true);
    return child;
}

void DokumentBefehle::Oeffnen()
{
    AskUser::FileRequest request;
    request.filters = QStringList{QStringLiteral("Programmzellen (*.QZ1,*.BAS)|*.QZ1;*.BAS"),
                                  QStringLiteral("Grafik Zellen (*.QZ1)|*.QZ1"),
                                  QStringLiteral("Basic Dateien (*.BAS)|*.BAS"), QStringLiteral("Alle Dateien|*.*")};
    request.defaultSuffix = QStringLiteral("QZ1");
    request.confirmOverwrite = false;
    // Kept in step with Arbeitsverzeichnis when the settings are read and saved.
    request.directory = m_settings.documentOpenDirectory();
    const QString fileName = m_ask.openFileName(m_area, request);
    if (!fileName.isEmpty())
        DokumentOeffnen(fileName);
}

QStringList DokumentBefehle::fremdeFensternamen(const TMDIChild *window) const
{
    // The names of the other top-level windows: the editor's windows and the
    // other documents.
    QStringList names;
    for (const QWidget *widget : QApplication::topLevelWidgets()) {

        if (widget != window && !widget->objectName().isEmpty())
            names << widget->objectName();
    }
    for (const TMDIChild *other : dokumente()) {
        if (other != window)
            names << other->dokument().name();
    }
    return names;
}

// Returns without change when there is no subwindow, the area is hidden, or the window is
// maximized or minimized. Only the top-left corners of other normal windows count as taken. The
// stored geometry is first passed through sichtbarerPlatz against the viewport size, then through
// freierPlatz with the newest window's cascade index.
void DokumentBefehle::sichtbarMachen(TMDIChild *window) const
{
    // The place stored in a file may lie outside this screen's client area,
    // or another window may stand there already (two files that stored the
    // same place): then the window goes down the cascade.
    QMdiSubWindow *sub = window->subWindow();
    if (!sub || !m_area->isVisible() || sub->isMaximized() || sub->isMinimized())
        return;
    QList<QPoint> belegt;
    for (const TMDIChild *anderes : dokumente()) {
        const QMdiSubWindow *anderesFenster = anderes->subWindow();
        if (anderes != window && anderesFenster && !anderesFenster->isMinimized() && !anderesFenster->isMaximized())
            belegt << anderesFenster->geometry().topLeft();
    }
    const QSize flaeche = m_area->viewport()->size();
    sub->setGeometry(freierPlatz(flaeche, sichtbarerPlatz(flaeche, sub->geometry()), belegt,
                                 int(dokumente().size()) - 1, kaskadenSchritt(m_area)));
}

// A null window means there is no area or the file is of no known kind; then nothing is shown or
// emitted. A window is returned, and dateiGeoeffnet is emitted, even when reading failed, with the
// error shown over that window.
TMDIChild *DokumentBefehle::DokumentOeffnen(const QString &fileName)
{
    QString fehler;
    TMDIChild *window = dokumentLesen(fileName, &fehler);
    if (window && !fehler.isEmpty())
        m_ask.showMessage(window, fehler);
    if (window)
        emit dateiGeoeffnet(fileName);
    return window;
}

// fehler must not be null: it is written without a test on both the read-error path and the
// picture-error path. It is left untouched on full success, so callers pass an empty string.
TMDIChild *DokumentBefehle::dokumentLesen(const QString &fileName, QString *fehler)
{
    if (!m_area || Zellendatei::art(fileName) == Zellendatei::Art::Keine)
        return nullptr;
    TMDIChild *window = neuesFenster();
    DiagrammDokument &dok = window->dokument();
    QStringList bildfehler;
    // Picture load failures are collected in bildfehler; they do not end the read the way a
    // QzError does.
    Leseoptionen optionen{m_settings.bildverzeichnis(), true, fremdeFensternamen(window), &bildfehler};
    try {
        Zellendatei::lesen(dok, fileName, optionen);
    } catch (const QzError &error) {
        // After an error the help settings stay unset, yet the window still takes over the partial
        // document and is placed on screen.
        window->ausDokumentUebernehmen();
        sichtbarMachen(window);
        // The window holds only what was read before the error: "&Speichern"
        // asks for a name instead of writing it over the damaged file.
        dok.setUnbenannt(true);
        *fehler = error.message();
        return window;
    }
    // The help settings are stored before ausDokumentUebernehmen, so the window takes them over
    // together with what was read.
    FensterEigenschaften f = dok.fenster();
    f.helpFile = QString::fromLatin1(kHelpFile);
    f.helpContext = TMDIChild::kHelpContext;
    dok.setFenster(f);
    window->ausDokumentUebernehmen();
    sichtbarMachen(window);
    window->neuZeichnen();
    // A picture that cannot be loaded stops nothing; the user hears of it once.
    if (!bildfehler.isEmpty())
        *fehler = bildfehler.join(QLatin1Char('\n'));
    return window;
}

void DokumentBefehle::Speichern()
{
    if (TMDIChild *window = aktivesDokument())
        fensterSpeichern(*window);
}

void DokumentBefehle::SpeichernUnter()
{
    if (TMDIChild *window = aktivesDokument())
        fensterSpeichernUnter(*window);
}

bool DokumentBefehle::fensterSpeichern(TMDIChild &window)
{
    // An unnamed window goes through the name dialog; otherwise its title serves as the path.
    if (window.unbenannt())
        return fensterSpeichernUnter(window);
    return dokumentSchreiben(&window, window.titel());
}

bool DokumentBefehle::fensterSpeichernUnter(TMDIChild &window)
{
    AskUser::FileRequest request;
    request.filters = QStringList{QStringLiteral("Programmzellen|*.QZ1"), QStringLiteral("Alle Dateien|*.*")};
    request.defaultSuffix = QStringLiteral("QZ1");
    request.confirmOverwrite = true;
    const QString fileName = m_ask.saveFileName(&window, request);
    if (fileName.isEmpty()) {
        // A cancelled dialog is recorded on the document as well as returned as false.
        window.dokument().setSpeichernAbgebrochen(true);
        return false;
    }
    return dokumentSchreiben(&window, fileName);
}

bool DokumentBefehle::DokumentSpeichern(const QString &fileName)
{
    TMDIChild *window = aktivesDokument();
    return window && dokumentSchreiben(window, fileName);
}

// Zellendatei::schreiben picks the format from the name. Only a successful write marks the
// document saved and makes fileName its path and title; dateiGeoeffnet is then emitted for the
// saved file just as for an opened one.
bool DokumentBefehle::dokumentSchreiben(TMDIChild *window, const QString &fileName)
{
    DiagrammDokument &dok = window->dokument();
    if (Zellendatei::art(fileName) == Zellendatei::Art::Keine) {
        // Nothing would be written: the window keeps its name and its changes.
        m_ask.showMessage(window, Zellendatei::unpassendeErweiterungMeldung(fileName));
        return false;
    }
    window->inDokumentUebernehmen();
    try {
        Zellendatei::schreiben(dok, fileName);
    } catch (const QzError &error) {
        m_ask.showMessage(window, error.message());
        return false;
    }
    dok.alsGespeichertMarkieren();
    dok.setPfad(fileName);
    window->setTitel(fileName);
    emit dateiGeoeffnet(fileName);
    return true;
}

// Stops at the first window that refuses to close; the windows after it are not asked.
bool DokumentBefehle::closeQueries()
{
    for (TMDIChild *window : dokumente()) {
        if (!window->FormCloseQuery())
            return false;
    }
    return true;
}

void DokumentBefehle::VerbindungTrennen()
{
    if (TMDIChild *window = aktivesDokument())
        window->VerbindungTrennen();
}

void DokumentBefehle::KomponenteLoeschen()
{
    if (TMDIChild *window = aktivesDokument())
        window->KomponenteLoeschen();
}

void DokumentBefehle::KomponentenEigenschaften()
{
    emit eigenschaftenZeigen();
}

// Does nothing without an active window or a current component. The path is a plain concatenation
// of funktionsverzeichnis and the call, so the directory string must carry its own trailing
// separator.
void DokumentBefehle::FunktionOeffnen()
{
    TMDIChild *window = aktivesDokument();
    if (!window)
        return;
    const TKomponente *komponente = window->dokument().findKomponente(window->aktuelleKomponente());
    if (!komponente)
        return;
    if (komponente->funktionsaufruf().isEmpty()) {
        m_ask.showMessage(window, QStringLiteral("Die Komponente %1 ruft keine Funktion auf.").arg(komponente->name()));
        return;
    }
    funktionsdateiOeffnen(m_settings.funktionsverzeichnis() + komponente->funktionsaufruf());
}

// Only a path naming an existing file is passed on. DokumentOeffnen may still return null, without
// a message, when the extension is of no known kind.
TMDIChild *DokumentBefehle::funktionsdateiOeffnen(const QString &pfad)
{
    if (!QFileInfo(pfad).isFile()) {
        m_ask.showMessage(aktivesDokument(), QStringLiteral("Die Funktionsdatei %1 gibt es nicht.").arg(pfad));
        return nullptr;
    }
    return DokumentOeffnen(pfad);
}

// Returns null when no window is active; otherwise the placed copy, already repainted.
TKomponente *DokumentBefehle::vorlagePlatzieren(const TKomponente &vorlage)
{
    TMDIChild *window = aktivesDokument();
    if (!window)
        return nullptr;
    TKomponente *copy = window->dokument().platziereKopie(vorlage);
    window->neuZeichnen();
    return copy;
}
