#pragma once

#include "core/diagram/diagrammdokument.h"

class QUndoCommand;

// The undo commands of the document operations. Each command holds the
// components it acts on by pointer: a deleted component is kept alive by its
// command, so the pointers of the commands around it stay valid.
class DiagrammBefehle
{
public:
    static QUndoCommand *platzieren(DiagrammDokument &dok, std::unique_ptr<TKomponente> neu);
    static QUndoCommand *loeschen(DiagrammDokument &dok, TKomponente *komponente);
    // The blocks of 'gruppe' come in (held by 'neu', at its places) or leave
    // together, as one step named 'text'.
    static QUndoCommand *gruppeEinfuegen(DiagrammDokument &dok, DiagrammDokument::Gruppenentnahme neu,
                                         const QList<TKomponente *> &gruppe, const QString &text);
    static QUndoCommand *gruppeLoeschen(DiagrammDokument &dok, const QList<TKomponente *> &gruppe,
                                        const QString &text);
    static QUndoCommand *verschieben(DiagrammDokument &dok, const QList<DiagrammDokument::Verschiebung> &liste,
                                     int zugNummer);
    static QUndoCommand *eingang(DiagrammDokument &dok, TKomponente *ziel, int slot, const QString &quellname);
    static QUndoCommand *umbenennen(DiagrammDokument &dok, TKomponente *komponente, const QString &name);
    // One field; with a non-empty bearbeitung, later changes of the same field
    // in the same edit merge into it. parent: part of a larger step.
    static QUndoCommand *wert(DiagrammDokument &dok, TKomponente *komponente, DiagrammDokument::Eigenschaft eigenschaft,
                              int slot, const QVariant &wert, const QString &bearbeitung,
                              QUndoCommand *parent = nullptr);
    // The step's name for a field ("Beschreibung ändern", ...).
    static QString wertText(DiagrammDokument::Eigenschaft eigenschaft);

    // Access to the document's inner operations for the commands.
    static DiagrammDokument::Entnahme herausnehmen(DiagrammDokument &dok, TKomponente *k) { return dok.herausnehmen(k); }
    static void einsetzen(DiagrammDokument &dok, DiagrammDokument::Entnahme &e) { dok.einsetzen(e); }
    static DiagrammDokument::Gruppenentnahme herausnehmen(DiagrammDokument &dok, const QList<TKomponente *> &gruppe)
    {
        return dok.herausnehmen(gruppe);
    }
    static void einsetzen(DiagrammDokument &dok, DiagrammDokument::Gruppenentnahme &e) { dok.einsetzen(e); }
    static void setzeWert(DiagrammDokument &dok, TKomponente *k, DiagrammDokument::Eigenschaft e, int slot,
                          const QVariant &wert)
    {
        dok.setzeWert(k, e, slot, wert);
    }
    static void setzePosition(DiagrammDokument &dok, TKomponente *k, QPoint p) { dok.setzePosition(k, p); }
    static void setzeName(DiagrammDokument &dok, TKomponente *k, const QString &name) { dok.setzeName(k, name); }
    static void setzeEingang(DiagrammDokument &dok, TKomponente *k, int slot, const QString &quelle)
    {
        dok.setzeEingang(k, slot, quelle);
    }
};
