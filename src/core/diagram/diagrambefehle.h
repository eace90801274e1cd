#pragma once

#include "core/diagram/diagramdocument.h"

class QUndoCommand;

// The undo commands of the document operations. Each command holds the
// components it acts on by pointer: a deleted component is kept alive by its
// command, so the pointers of the commands around it stay valid.
class DiagramBefehle
{
public:
    // parent: part of a larger step ("Einfügen", "Ausschneiden").
    static QUndoCommand *platzieren(DiagramDocument &dok, std::unique_ptr<TKomponente> neu,
                                    QUndoCommand *parent = nullptr);
    static QUndoCommand *loeschen(DiagramDocument &dok, TKomponente *komponente, QUndoCommand *parent = nullptr);
    static QUndoCommand *verschieben(DiagramDocument &dok, const QList<DiagramDocument::Verschiebung> &liste,
                                     int zugNummer);
    static QUndoCommand *eingang(DiagramDocument &dok, TKomponente *ziel, int slot, const QString &quellname);
    static QUndoCommand *umbenennen(DiagramDocument &dok, TKomponente *komponente, const QString &name);
    // One field; with a non-empty bearbeitung, later changes of the same field
    // in the same edit merge into it. parent: part of a larger step.
    static QUndoCommand *wert(DiagramDocument &dok, TKomponente *komponente, DiagramDocument::Eigenschaft eigenschaft,
                              int slot, const QVariant &wert, const QString &bearbeitung,
                              QUndoCommand *parent = nullptr);
    // The step's name for a field ("Beschreibung ändern", ...).
    static QString wertText(DiagramDocument::Eigenschaft eigenschaft);

    // Access to the document's inner operations for the commands.
    static DiagramDocument::Entnahme herausnehmen(DiagramDocument &dok, TKomponente *k) { return dok.herausnehmen(k); }
    static void einsetzen(DiagramDocument &dok, DiagramDocument::Entnahme &e) { dok.einsetzen(e); }
    static void setzeWert(DiagramDocument &dok, TKomponente *k, DiagramDocument::Eigenschaft e, int slot,
                          const QVariant &wert)
    {
        dok.setzeWert(k, e, slot, wert);
    }
    static void setzePosition(DiagramDocument &dok, TKomponente *k, QPoint p) { dok.setzePosition(k, p); }
    static void setzeName(DiagramDocument &dok, TKomponente *k, const QString &name) { dok.setzeName(k, name); }
    static void setzeEingang(DiagramDocument &dok, TKomponente *k, int slot, const QString &quelle)
    {
        dok.setzeEingang(k, slot, quelle);
    }
};
