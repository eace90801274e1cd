#pragma once

#include "core/menu/parametertypen.h"

#include <QDialog>

class AskUser;
class QPushButton;
class QTableWidget;
class QToolBar;
class QToolButton;

// "Parametertypen": the list of parameter types in a grid, kept in
// Parametertypen.txt beside the program. Opened modally from the main menu
// and from the menu editor; its type names are announced for the menu
// editor's type field after every change. The grid's fixed row is its horizontal header (the
// headings of list entry 0) and its fixed column the vertical header, so table
// row r shows list entry r + 1.
class TFormParametertypen : public QDialog
{
    Q_OBJECT
public:
    // liste: the editor's parameter types, which this window reads from the
    // file, edits and writes; programDirectory: where the file lies.
    TFormParametertypen(Parametertypenliste &liste, AskUser &ask, const QString &programDirectory,
                        QWidget *parent = nullptr);

    // The list as last loaded or saved (entry 0: the headings).
    const Parametertypenliste &liste() const { return m_liste; }
    bool ausMenueeditor() const { return m_ausMenueeditor; }
    bool bearbeitungsmodus() const { return m_bearbeiten; }
    QString dateipfad() const;

    QTableWidget *StringGrid1 = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QToolButton *ToolButtonHelp = nullptr;
    QToolButton *ToolButtonAdd = nullptr;
    QToolButton *ToolButtonDel = nullptr;
    QToolButton *ToolButtonEdit = nullptr;
    QToolButton *ToolButtonOK = nullptr;
    QToolButton *ToolButtonChancel = nullptr;
    QPushButton *ButtonOK = nullptr;        // "übernehmen"
    QPushButton *ButtonAbbrechen = nullptr; // "abbrechen"

    // "Werkzeuge" / "Parametertypen": at the main window's corner, modal.
    void ausHauptmenueOeffnen();
    // The menu editor's button: where it was, modal, AusMenueeditor set.
    void ausMenueeditorOeffnen();

    void Parametertypenladen();
    // Writes the list; a failure is shown. Returns whether it was written.
    bool Parametertypenspeichern();
    void GridToParametertypen();
    void ParametertypenToGrid();
    void ParametertypToCombobox();
    // Announces the type names read when the window was created, once the menu
    // editor listens (it is created before this window); nothing when the file
    // could not be read, so that the editor keeps its built-in names.
    void gelesenenNamenMelden();
    void BearbeitenStart();
    void BearbeitenStop();

    void ToolButtonAddClick();
    void ToolButtonDelClick();
    void ToolButtonOKClick();
    void ToolButtonChancelClick();
    void ButtonOKClick();
    void ButtonAbbrechenClick();

    // Every closing (close box, Esc, the buttons) stores the grid, writes the
    // file and hands the names over; a failed write keeps the window open.
    void done(int result) override;

signals:
    // The type names of the list, for the menu editor's type field.
    void typnamenGeaendert(const QStringList &namen);
    // "übernehmen" on behalf of the menu editor: the type name of the
    // current row goes into its type field.
    void typGewaehlt(const QString &name);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void bauen();
    void zeileVerschoben(int logisch, int alteStelle, int neueStelle);
    // Makes sure a row stands under the heading, so there is always one to edit.
    void mindestensEineZeile();
    void leereZeileEinfuegen(int zeile);

    Parametertypenliste &m_liste;
    AskUser &m_ask;
    QString m_programDirectory;
    bool m_gelesen = false; // the file was read when the window was created
    bool m_ausMenueeditor = false;
    bool m_bearbeiten = false;
};
