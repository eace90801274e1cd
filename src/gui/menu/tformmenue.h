#pragma once

#include "core/menu/lcdvorschau.h"
#include "core/menu/menuemodell.h"
#include "core/menu/parametertypen.h"

#include <QDateTime>
#include <QPersistentModelIndex>
#include <QWidget>

#include <functional>

class AskUser;
class DokumentBefehle;
class DokumentQuelle;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTimer;
class QToolBar;
class QToolButton;
class MenueBaumansicht;
class SettingsStore;
class SpinEdit;
class TPanel1;

// The menu editor "FormMenue": the controller's LCD menu as a tree, the
// fields of the selected entry, the simulated display with its four keys and
// the code generation buttons. It shows the open project's menu (the editor's
// one menu model, which the translation run uses too); every edit goes
// through the model, the window shows it and forwards the user's actions.
// The parameter types window is asked for by a signal.
// Closing the window hides it and keeps the menu in memory; the menu files of
// the project are read when the window is first shown and when the project
// changes, and written by the save button only.
class TFormMenue : public QWidget
{
    Q_OBJECT
public:
    // modell: the open project's menu; typen: the parameter types the data
    // tables use (kept by the parameter types window); settings: the work
    // directory of the diagrams; dokumente and quelle: the diagrams' windows
    // (the jump to a diagram) and their documents (the parameter numbers).
    TFormMenue(MenueModell &modell, const Parametertypenliste &typen, const SettingsStore &settings, AskUser &ask,
               DokumentBefehle &dokumente, DokumentQuelle &quelle, QWidget *parent = nullptr);
    ~TFormMenue() override;

    MenueModell &modell() { return m_modell; }
    const LcdVorschau &vorschau() const { return m_vorschau; }

    // --- Controls, named as in the window's design -----------------------------
    QToolBar *ToolBarOben = nullptr;
    QToolButton *ToolButtonNummerieren = nullptr;     // renumber and assign keys
    QToolButton *ToolButtonParameternummern = nullptr; // parameter numbers into the diagrams
    QToolButton *ToolButtonDatentabellen = nullptr;   // build the data tables

    QFrame *Panel1 = nullptr; // the display simulation
    QLabel *Label11 = nullptr; // line 1
    QLabel *Label12 = nullptr; // line 2
    QToolButton *SpeedButton1 = nullptr; // ESC
    QToolButton *SpeedButton2 = nullptr; // OK
    QToolButton *SpeedButton4 = nullptr; // Plus
    QToolButton *SpeedButton3 = nullptr; // Minus
    QLineEdit *Edit5 = nullptr; // "Beschreibung"
    QLineEdit *Edit1 = nullptr; // "Zeile 1"
    QLineEdit *Edit2 = nullptr; // "Zeile 2"

    QFrame *Panel2 = nullptr; // the entry panel
    SpinEdit *SpinEdit6 = nullptr; // MenueNr, shown only
    SpinEdit *SpinEdit5 = nullptr; // ParameterNr, shown only
    QLineEdit *Edit3 = nullptr;    // "Komponente"
    QLineEdit *Edit6 = nullptr;    // "Modul"
    QComboBox *ComboBox1 = nullptr; // "Parameter Typ"
    QToolButton *SpeedButtonParametertypbearbeiten = nullptr;
    SpinEdit *SpinEdit1 = nullptr; // Maximalwert
    SpinEdit *SpinEdit2 = nullptr; // Minimalwert
    SpinEdit *SpinEdit3 = nullptr; // Schrittweite
    SpinEdit *SpinEdit4 = nullptr; // Vorgabewert

    TPanel1 *PanelTasten = nullptr; // hidden: the key targets
    SpinEdit *SpinEdit7 = nullptr;  // TasteESC
    SpinEdit *SpinEdit8 = nullptr;  // TasteOK
    SpinEdit *SpinEdit9 = nullptr;  // TasteMinus
    SpinEdit *SpinEdit10 = nullptr; // TastePlus

    MenueBaumansicht *TreeView1 = nullptr;

    QToolBar *ToolBarUnten = nullptr;
    QToolButton *ToolButtonNeu = nullptr;     // "Neue Zelle einfügen"
    QToolButton *ToolButtonLoeschen = nullptr;
    QToolButton *ToolButtonSpeichern = nullptr;
    QToolButton *ToolButtonOhneAktion = nullptr;

    QTimer *Timer1 = nullptr; // the display refresh, every 500 ms

    // The date and time the display shows; tests set a fixed clock.
    std::function<QDateTime()> uhr = [] { return QDateTime::currentDateTime(); };
    // Asked before the menu files are written; false: they are not. Unset:
    // always written.
    std::function<bool(const QStringList &dateien)> schreibfreigabe;

    // --- Commands ---------------------------------------------------------------
    // "Menü-Editor" and its tool button: shows the window at 620 x 500.
    void zeigen();
    // Shows the window without changing its size ("Komponente ins Menü kopieren").
    // The first showing places it 100/100 pixels from the main window's corner
    // as the main window stands then (it is placed after the windows exist).
    void einblenden();
    void neuerEintrag();
    void eintragLoeschen();
    // Writes both menu files of the project; a failure is shown. Returns
    // whether they were written.
    bool speichern();
    // The three code generation buttons.
    void nummerieren();
    void parameternummernUebernehmen();
    void datentabellenErstellen();
    // The small button beside the type field: asks for the parameter types
    // window, modal, on behalf of the menu editor.
    void parametertypenBearbeiten();

    // Before the main window closes or another project becomes the open one:
    // with unsaved menu changes asks "Menü speichern?"; "&Ja" saves, "&Nein"
    // goes on without saving, "Abbrechen" (or a failed save) answers false.
    bool menueSchliessenAbfrage();
    // After another project became the open one: the menu of its files.
    void projektGewechselt();

    // Double click on an entry: the diagram named by its "Modul" under the
    // work directory comes to the front (opened when no window has it) with
    // the entry's component as the only selected one.
    void zumDiagrammSpringen(const MenueKnoten *knoten);
    // "Komponente ins Menü kopieren": shows the window, creates a new entry
    // and fills its fields as the user would type them.
    void komponenteUebernehmen(const QString &name, const QString &beschreibung, const QString &modul);
    // The command itself: the active document window's current component
    // becomes a new entry and is marked as a menu parameter (one undo step,
    // which refreshes its properties dialog).
    void komponenteInsMenue();

    // The project path the menu files are named after: the main window's title.
    QString projektpfad() const;

    // The type field's item list (from the parameter types window); the text
    // standing in the field stays.
    void setTypnamen(const QStringList &namen);
    // Puts a type name into the type field; it is stored into the selected
    // entry like a user edit.
    void typSetzen(const QString &name);

    // --- Selection and display ---------------------------------------------------
    MenueKnoten *ausgewaehlt() const;
    void auswaehlen(MenueKnoten *knoten);
    // A key of the simulated display.
    void taste(LcdTaste taste);
    // Redraws the display (the timer's tick and after every key and selection).
    void anzeigeAktualisieren();

signals:
    // The parameter types window is to open on behalf of the menu editor.
    void parametertypenBearbeitenGewuenscht();
    // Both menu files were written.
    void gespeichert();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void bauen();
    QWidget *bauenAnzeige();
    QWidget *bauenFelder();
    void bauenEintragsfeld();
    void verbindenFelder();
    void auswahlGeaendert();
    void eintragZeigen(MenueKnoten *knoten);
    void felderFuellen(MenueKnoten *knoten);
    // After an undo or redo: selects the node the step changed and shows it.
    void schrittZeigen(MenueKnoten *knoten);
    void feldRegelnAnwenden();
    void ablegen(Ablage ablage, const QModelIndex &ziel);
    void laden();
    void ersterKnotenZeigen();
    void bearbeitbar(bool an);
    Feldwerte feldwerte() const;
    void fehlerZeigen(const QString &text);

    MenueModell &m_modell; // the editor's menu
    const Parametertypenliste &m_typen;
    const SettingsStore &m_settings;
    AskUser &m_ask;
    DokumentBefehle &m_dokumente;
    DokumentQuelle &m_quelle;
    LcdVorschau m_vorschau;
    QPersistentModelIndex m_gezeigt; // the node whose entry the fields show
    bool m_geladen = false;
    bool m_platziert = false;
};
