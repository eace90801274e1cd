#pragma once

#include "core/project/projekt.h"

class QUndoCommand;

// The undo commands of the project's cell list. A command holds its cell by
// pointer; a cell out of the project (removed, or not yet inserted again) is
// owned by the command, so the pointers of the commands around it stay
// valid. A command changes the project on its redo(), the push included.
class ProjektBefehle
{
public:
    // Moves a cell to a place; a place without parent takes it out of the
    // project. 'draussen' is the cell while it is out (an insertion).
    static QUndoCommand *versetzen(Projekt &projekt, const QString &text, Projekt::Knoten *knoten, Projekt::Ort nach,
                                   std::unique_ptr<Projekt::Knoten> draussen = {});
    // One field of a cell becomes 'text'; with eingabe >= 0, later changes of
    // the same field of the same cell in the same input merge into this step.
    static QUndoCommand *feld(Projekt &projekt, Projekt::Knoten *knoten, Projekt::Feld feld, const QString &text,
                              int eingabe);

    // Access to the project's inner operations for the commands.
    static void gehe(Projekt &p, Projekt::Knoten *k, Projekt::Ort nach, std::unique_ptr<Projekt::Knoten> &draussen)
    {
        p.versetzen(k, nach, draussen);
    }
    static QString text(Projekt::Knoten *k, Projekt::Feld feld) { return Projekt::feldtext(k, feld); }
    static void setzen(Projekt &p, Projekt::Knoten *k, Projekt::Feld feld, const QString &text)
    {
        p.feldSetzen(k, feld, text);
    }
};
