#pragma once

#include "core/menu/menuemodell.h"

class QUndoCommand;

// The undo commands of the menu tree's operations. A command holds the nodes
// it acts on by pointer: a removed node (with its subtree) is owned by the
// command that removed it, so the pointers of the commands around it stay
// valid. Every command is created already carried out (the model runs the
// change first); the stack's first redo() changes nothing again.
class MenueBefehle
{
public:
    static QUndoCommand *einsetzen(MenueModell &modell, const QString &text, MenueKnoten *eltern, int zeile,
                                   std::unique_ptr<MenueKnoten> knoten, QUndoCommand *parent);
    static QUndoCommand *entfernen(MenueModell &modell, MenueKnoten *knoten, QUndoCommand *parent);
    // Moves the node to row 'zeile' of the new parent's children as they are
    // after the move.
    static QUndoCommand *verschieben(MenueModell &modell, MenueKnoten *knoten, MenueKnoten *neueEltern, int zeile,
                                     QUndoCommand *parent);
    // The node's text and entry become the given ones. With eingabe >= 0,
    // later changes of the same field in the same input merge into this step.
    static QUndoCommand *feld(MenueModell &modell, MenueKnoten *knoten, MenueFeld feld, const QString &text,
                              const Menueeintrag &eintrag, int eingabe, QUndoCommand *parent);
    // Adds a plain store of the same node to the last command of a step (the
    // four keys of a node): false when 'letzter' is no such command.
    static bool anhaengen(QUndoCommand *letzter, MenueKnoten *knoten, const QString &text,
                          const Menueeintrag &eintrag);
    // A step of several commands; runs its children only when redone by the
    // stack later, as they ran already when they were made.
    static QUndoCommand *sammelschritt(const QString &text);
    // The step's name for a field ("Beschreibung ändern").
    static QString feldText(MenueFeld feld);

    // Access to the model's inner operations for the commands.
    static void einfuegenNach(MenueModell &m, MenueKnoten *eltern, int zeile, std::unique_ptr<MenueKnoten> k)
    {
        m.einfuegenNach(eltern, zeile, std::move(k));
    }
    static std::unique_ptr<MenueKnoten> herausnehmen(MenueModell &m, MenueKnoten *k) { return m.herausnehmen(k); }
    static void versetzen(MenueModell &m, MenueKnoten *k, MenueKnoten *eltern, int zeile)
    {
        m.versetzen(k, eltern, zeile);
    }
    static void knotenSetzen(MenueModell &m, MenueKnoten *k, const QString &text, const Menueeintrag &eintrag)
    {
        m.knotenSetzen(k, text, eintrag);
    }
    static void schrittAngewendet(MenueModell &m, MenueKnoten *k) { m.schrittAngewendet(k); }
};
