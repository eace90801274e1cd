#pragma once

#include "core/menu/menueknoten.h"

#include <QAbstractItemModel>
#include <QList>

#include <memory>
#include <vector>

class QUndoCommand;
class QUndoStack;

// Where a dragged node is dropped, as the tree's hit test reports it.
enum class Ablage {
    AufKnoten,     // on a node's text or icon: last child of that node
    Leerraum,      // on empty space below the nodes: last top-level node
    Einrueckung,   // on the indentation left of a node: before it, on its level
    Nirgends,      // the expand button, right of a text, outside: nothing
};

// The controller's menu: an ordered tree of nodes (MenueKnoten), each owning
// one entry. As a Qt item model (one column, the node texts) a QTreeView shows
// it directly; every change is announced through the model's signals
// (rowsInserted, rowsRemoved, rowsMoved, dataChanged, modelReset), and
// geaendertChanged tells when the modified flag flips.
//
// Every operation is a step on the model's undo stack (MenueBefehle); the
// modified flag is the stack's clean state, so undoing back to the saved
// state makes the menu unchanged again. Reading the files starts a new
// history.
//
// Nodes are handles: the window passes the selected node (knoten(index)) to
// the operations; pointers stay valid while a node is moved and until it is
// removed. "Index k" of a node is its 0-based position in pre-order (a node,
// then its children with their subtrees, then its next sibling); the entry
// file and the code generation use it.
class MenueModell : public QAbstractItemModel
{
    Q_OBJECT
public:
    // Role under which dataChanged reports a change of the node's entry
    // (the node text is Qt::DisplayRole).
    static constexpr int EintragRolle = Qt::UserRole + 1;

    explicit MenueModell(QObject *parent = nullptr);
    ~MenueModell() override;

    // --- The tree -----------------------------------------------------------
    int wurzelzahl() const { return int(m_wurzeln.size()); }
    MenueKnoten *wurzel(int zeile) const { return m_wurzeln[size_t(zeile)].get(); }
    // All nodes in pre-order; vorordnung()[k] is the node with index k.
    QList<MenueKnoten *> vorordnung() const;
    int knotenzahl() const;
    bool istLeer() const { return m_wurzeln.empty(); }
    // Position of the node among its siblings.
    int zeile(const MenueKnoten *knoten) const;
    // Neighbours on the node's level, or nullptr at the ends.
    MenueKnoten *vorigesGeschwister(const MenueKnoten *knoten) const;
    MenueKnoten *naechstesGeschwister(const MenueKnoten *knoten) const;
    // True when 'knoten' is 'vorfahr' or lies in its subtree.
    static bool liegtIn(const MenueKnoten *knoten, const MenueKnoten *vorfahr);

    // Item model index <-> node.
    MenueKnoten *knoten(const QModelIndex &index) const;
    QModelIndex indexVon(const MenueKnoten *knoten) const;

    // --- Operations of the menu editor ---------------------------------------
    // "Neue Zelle einfügen": a node "Neu" owning an entry of start values, as
    // the last child of the selected node's parent, or the last top-level node
    // when 'ausgewaehlt' is a top-level node or nullptr. Returns the new node.
    MenueKnoten *neuerEintrag(const MenueKnoten *ausgewaehlt);
    // Removes the node with its subtree and their entries.
    void entfernen(MenueKnoten *knoten);
    // Moves 'knoten' as a drop at 'ablage' on 'ziel' (ziel is ignored for
    // Leerraum and Nirgends). Never into its own subtree; a drop on itself,
    // Nirgends, or a move to where the node already is changes nothing.
    // Returns whether the tree changed.
    bool verschieben(MenueKnoten *knoten, Ablage ablage, MenueKnoten *ziel);

    // Field change rules of the entry panel. Beschreibung also sets the node
    // text (the whole text, up to the tree file's 255 characters); every text
    // is stored cut to its field's length.
    void setText(MenueKnoten *knoten, MenueFeld feld, const QString &text);
    // The numeric rule of the spin fields (zahlAusFeldtext): "", "-", "+" and
    // "," leave the value, a decimal integer is stored, any other text stores 0.
    void setZahlAusFeldtext(MenueKnoten *knoten, MenueFeld feld, const QString &text);
    // Plain stores, used by the code generation and the preview; they never
    // merge with the user's typing.
    void setZahl(MenueKnoten *knoten, MenueFeld feld, qint32 wert);
    void setEintrag(MenueKnoten *knoten, const Menueeintrag &eintrag);

    // Replaces the whole tree (reading the tree file); a model reset. The
    // undo history starts anew.
    void baumErsetzen(MenueKnotenListe wurzeln);

    // While one lives, changed entries are announced at its end: one
    // dataChanged per run of changed siblings instead of one per entry (a view
    // redoes its rows for each). The code generation changes every entry.
    class Sammelmeldung
    {
    public:
        explicit Sammelmeldung(MenueModell &modell);
        ~Sammelmeldung();
        Sammelmeldung(const Sammelmeldung &) = delete;
        Sammelmeldung &operator=(const Sammelmeldung &) = delete;

    private:
        MenueModell &m_modell;
    };

    // --- Undo ----------------------------------------------------------------------
    QUndoStack &undoStack() const { return *m_stapel; }
    // Empties the history (after reading the entries into a new tree).
    void verlaufLeeren();
    // Ends the user's current input: the next field change is a step of its
    // own even in the same field (another entry was selected, ...).
    void eingabeAbschliessen() { ++m_eingabe; }

    // Groups the operations made while it lives into one undo step
    // ("Komponente ins Menü kopieren"); nothing is pushed when nothing changed.
    // Steps may nest: the outermost one names the step.
    class Schritt
    {
    public:
        Schritt(MenueModell &modell, const QString &text);
        ~Schritt();
        Schritt(const Schritt &) = delete;
        Schritt &operator=(const Schritt &) = delete;

    private:
        MenueModell &m_modell;
        bool m_aussen;
    };

    // --- Modified flag ---------------------------------------------------------
    // Follows the undo stack: false at the saved (or read) state.
    bool geaendert() const;
    // false: the current state is the saved one; true: the menu differs from
    // its files whatever is undone (files read incompletely, a new tree).
    void setGeaendert(bool geaendert);

    // Position and size of the tree view as the tree file stores them.
    const Baumansicht &ansicht() const { return m_ansicht; }
    void setAnsicht(const Baumansicht &ansicht) { m_ansicht = ansicht; }

    // --- QAbstractItemModel ----------------------------------------------------
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void geaendertChanged(bool geaendert);
    // An undo or redo changed the tree at this node (nullptr: a node left the
    // tree); a view shows the node. Sent once the step is complete.
    void schrittGezeigt(MenueKnoten *knoten);

private:
    friend class MenueBefehle;

    // The inner operations the commands run; they announce the change
    // through the item model's signals.
    void einfuegenNach(MenueKnoten *eltern, int zeile, std::unique_ptr<MenueKnoten> knoten);
    std::unique_ptr<MenueKnoten> herausnehmen(MenueKnoten *knoten);
    // Moves the node to row 'zeile' of the new parent's children as they are
    // after the move.
    void versetzen(MenueKnoten *knoten, MenueKnoten *eltern, int zeile);
    void knotenSetzen(MenueKnoten *knoten, const QString &text, const Menueeintrag &eintrag);
    void schrittAngewendet(MenueKnoten *knoten);
    // Pushes a command made by MenueBefehle, or adds it to the open step.
    void ausfuehren(QUndoCommand *befehl);
    QUndoCommand *offenerSchritt() const { return m_schritt; }
    // Stores text and entry of a node as one field change.
    void feldAendern(MenueKnoten *knoten, MenueFeld feld, const QString &text, const Menueeintrag &eintrag,
                     bool eingabe);

    MenueKnotenListe &geschwister(const MenueKnoten *eltern);
    const MenueKnotenListe &geschwister(const MenueKnoten *eltern) const;
    // Renumbers the rows of the nodes from position 'ab' on.
    static void zeilenSetzen(MenueKnotenListe &liste, size_t ab);
    bool verschiebenNach(MenueKnoten *knoten, MenueKnoten *neueEltern, int zielzeile);

    void gesammelteMelden();

    MenueKnotenListe m_wurzeln;
    int m_sammeltiefe = 0;
    std::vector<MenueKnoten *> m_gesammelt; // changed while collecting, each once
    bool m_gesammeltText = false;           // one of them changed its text
    Baumansicht m_ansicht;
    // After the nodes: the commands (owning removed nodes) go first.
    std::unique_ptr<QUndoStack> m_stapel;
    QUndoCommand *m_schritt = nullptr; // the open Schritt's command
    int m_eingabe = 0;                 // the user's current input, see eingabeAbschliessen
    bool m_gezeigtMelden = false;
    MenueKnoten *m_gezeigt = nullptr;
};
