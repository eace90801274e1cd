#pragma once

#include "gui/diagram/fensterspeicher.h"

#include <QList>
#include <QMdiArea>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class AskUser;
class SettingsStore;
class TKomponente;
class TMDIChild;

// The document commands of the main window: "&Neu", "Ö&ffnen", "&Speichern",
// "Speichern &unter...", DokumentOeffnen and DokumentSpeichern, the close
// queries of all document windows, the component menu commands on the active
// window, and placing a copy of a palette template. Every question and message
// goes through the AskUser.
class DokumentBefehle : public QObject, public Fensterspeicher
{
    Q_OBJECT
public:
    // The help file every document read from a file names.
    static constexpr const char *kHelpFile = "C:\\Programme\\QZRereridizireze\\Hilfe\\QZHELP.HLP";

    // settings: the open dialog's directory and the picture directory;
    // area: where document windows open; componentMenu: "PopupMenu1", shown on
    // a right-click on a placed block (may be null).
    DokumentBefehle(SettingsStore &settings, AskUser &ask, QMdiArea *area, QMenu *componentMenu,
                     QObject *parent = nullptr);

    QMdiArea *mdiArea() const { return m_area; }
    QMenu *componentMenu() const { return m_componentMenu; }

    // The document windows in the order of the child-window list, and the
    // active one (null when none).
    QList<TMDIChild *> dokumente() const;
    TMDIChild *aktivesDokument() const;
    // The open window of a file (the same absolute path, letter case
    // included), null when none shows it.
    TMDIChild *offenesDokument(const QString &pfad) const;

    // "&Neu": a window from the design titled "NONAME" + the number of document
    // windows.
    TMDIChild *Neu();
    // "Ö&ffnen": the open dialog, then DokumentOeffnen.
    void Oeffnen();
    // "&Speichern" / "Speichern &unter..." on the active window; the window
    // variants serve the close query. They return whether the document was
    // written.
    void Speichern();
    void SpeichernUnter();
    bool fensterSpeichern(TMDIChild &window) override;
    bool fensterSpeichernUnter(TMDIChild &window);

    // A new window for a ".qz1" or ".bas" file (extension in any case), left
    // the active one; null for any other extension. A read error is shown; the
    // window then stays open with what was read.
    TMDIChild *DokumentOeffnen(const QString &fileName);
    // The same without a message: a read error (or a picture that could not
    // be loaded) is handed out in *fehler, empty when there was none.
    TMDIChild *dokumentLesen(const QString &fileName, QString *fehler);
    // Saves the active window under the name and makes it its title. A failure
    // is shown and leaves the files, the flags and the title as they were.
    bool DokumentSpeichern(const QString &fileName);
    bool dokumentSchreiben(TMDIChild *window, const QString &fileName);

    // The close query of every document window in list order; false as soon as
    // one answers "Abbrechen" (the main window then stays open too).
    bool closeQueries();

    // The component menu: "Verbindung trennen", "Komponente Loeschen" and
    // "Komponenten-Eigenschaften" on the active window.
    void VerbindungTrennen();
    void KomponenteLoeschen();
    void KomponentenEigenschaften();
    // The properties dialog follows the current block of the active window,
    // as after a press on it (find selected the block).
    void eigenschaftenFolgen() { emit eigenschaftenAktualisieren(); }
    // "Funktion öffnen": the function file of the active window's current
    // block (Funktionsverzeichnis + its _Funktionsaufruf) as a text document.
    void FunktionOeffnen();
    // Opens a function file as a text document, or says that it does not
    // exist; null then.
    TMDIChild *funktionsdateiOeffnen(const QString &pfad);

    // A double click on a palette template: places a copy in the active
    // document window ("ID" + the smallest free number) at the visible
    // top-left corner of its view, moved on while a block sits exactly there
    // (Einfuegeposition::vorlagenplatz). Null when no document window is open.
    TKomponente *vorlagePlatzieren(const TKomponente &vorlage);

    // Asked before a document is written over an existing file; false: the
    // document is not written (it stays changed). Unset: always written.
    using Schreibfreigabe = std::function<bool(TMDIChild &window, const QString &fileName)>;
    void setSchreibfreigabe(Schreibfreigabe freigabe) { m_schreibfreigabe = std::move(freigabe); }

signals:
    // A document window was made (new, or for a file about to be read).
    void fensterErzeugt(TMDIChild *window);
    // A window's document was read from its file without error.
    void dokumentGelesen(TMDIChild *window);
    // A window's document was written to its file (dokument().pfad()).
    void dokumentGeschrieben(TMDIChild *window);
    // A press on a placed block in any document window: the properties dialog
    // follows it (it refreshes and comes to the front).
    void eigenschaftenAktualisieren();
    // "Komponenten-Eigenschaften": the properties dialog is to show.
    void eigenschaftenZeigen();
    // A document was opened by DokumentOeffnen or written under a name: it
    // goes into the list of the files opened last.
    void dateiGeoeffnet(const QString &fileName);

private:
    TMDIChild *neuesFenster();
    void sichtbarMachen(TMDIChild *window) const;
    QStringList fremdeFensternamen(const TMDIChild *window) const;

    SettingsStore &m_settings;
    AskUser &m_ask;
    QPointer<QMdiArea> m_area;
    QPointer<QMenu> m_componentMenu;
    Schreibfreigabe m_schreibfreigabe;
};

// The extension of a file name as the document commands compare it: from the
// last point of the name (after the last path separator) on, in lower case;
// empty when the name has no point.
QString dokumentErweiterung(const QString &fileName);
