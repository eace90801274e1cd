#pragma once

#include "core/palette/palette.h"

class QUndoCommand;

// The undo commands of the palette's edits. A command holds pages and
// templates by pointer; one out of the palette (deleted, or not inserted yet)
// is owned by the command whose state leaves it out, so the pointers of the
// commands around it stay valid. A command changes the palette on its
// redo(), the push included.
class Palettenschritte
{
public:
    // The pages and the active page become 'ziel' (new, deleted, moved pages).
    static QUndoCommand *seiten(Palette &palette, const QString &text, const Palette::Seitenstand &ziel);
    // "Seite umbenennen": name and title := text (checked before).
    static QUndoCommand *seitenname(Palette &palette, PaletteSeite *seite, const QString &text);
    // A page's templates become 'ziel' (new, deleted templates).
    static QUndoCommand *vorlagen(Palette &palette, const QString &text, const Palette::Vorlagenstand &ziel);
    // "Komponente umbenennen" (checked before); with a non-empty bearbeitung,
    // later renames of the same template in the same edit merge into it.
    static QUndoCommand *vorlagenname(Palette &palette, TKomponente *vorlage, const QString &name,
                                      const QString &bearbeitung);
    struct Wert
    {
        Palette::Eigenschaft eigenschaft;
        int slot = 0;
        QVariant wert;
    };
    // Properties of a template, one step; merging as vorlagenname.
    static QUndoCommand *wert(Palette &palette, TKomponente *vorlage, const QList<Wert> &werte,
                              const QString &bearbeitung);

    // Access to the palette's inner operations for the commands.
    static Palette::Seitenstand seitenstand(const Palette &p) { return p.seitenstand(); }
    static void setzen(Palette &p, const Palette::Seitenstand &stand) { p.seitenstandSetzen(stand); }
    static Palette::Vorlagenstand vorlagenstand(PaletteSeite *seite) { return Palette::vorlagenstand(seite); }
    static void setzen(Palette &p, const Palette::Vorlagenstand &stand) { p.vorlagenstandSetzen(stand); }
};
