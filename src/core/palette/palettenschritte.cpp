/*
 * Builds the undo commands that the palette pushes. Page and template list edits use StandBefehl,
 * which keeps two full snapshots; redo and undo hand one of them to the palette through
 * Palettenschritte::setzen. Each such command owns, and on destruction deletes, the objects that
 * its current state leaves outside the palette. Template renames and property changes derive from
 * VorlagenBefehl, so consecutive commands with the same non-empty bearbeitung merge into one. A
 * merged command that ends where it started is marked obsolete.
 */
#include "core/palette/palettenschritte.h"

#include "core/diagram/diagrammbefehle.h"

#include <QSet>
#include <QUndoCommand>

#include <algorithm>

namespace {

// Command ids for merging: Umbenennen is 1 and Wertaenderung is 2. QUndoStack tries mergeWith only
// between commands that share an id.
enum Kennung { Umbenennen = 1, Wertaenderung };

// The objects of 'von' missing in 'bis': what is out of the palette in the
// state 'bis' and was in it in 'von'.
template <typename T>
QList<T *> fehlend(const QList<T *> &von, const QList<T *> &bis)
{
    // Example: von [A,B,C] and bis [B] give [A,C].
    QList<T *> liste;
    for (T *objekt : von) {
        if (!bis.contains(objekt))
            liste.append(objekt);
    }
    return liste;
}

// Two states of the palette, one before and one after the step; the step owns
// what its present state leaves out.
template <typename Stand, typename T>
class StandBefehl : public QUndoCommand
{
public:
    StandBefehl(Palette &palette, const QString &text, Stand vorher, Stand nachher)
        : QUndoCommand(text), m_palette(palette), m_vorher(std::move(vorher)), m_nachher(std::move(nachher))
    {
    }
    ~StandBefehl() override
    {
        // After redo, the objects of the before-state that the after-state lacks (deleted pages or
        // templates) are outside the palette; after undo, the objects that were only added are.
        // Only these are deleted, since the palette owns all the others.
        const QList<T *> draussen =
            m_getan ? fehlend(objekte(m_vorher), objekte(m_nachher)) : fehlend(objekte(m_nachher), objekte(m_vorher));
        qDeleteAll(draussen);
    }
    void redo() override
    {
        Palettenschritte::setzen(m_palette, m_nachher);
        // Set after setzen, so the destructor judges ownership by the state that was really
        // applied.
        m_getan = true;
    }
    void undo() override
    {
        Palettenschritte::setzen(m_palette, m_vorher);
        m_getan = false;
    }

private:
    // One overload per snapshot type gives the objects as a flat list for fehlend.
    static QList<T *> objekte(const Palette::Seitenstand &stand) { return stand.seiten; }
    static QList<T *> objekte(const Palette::Vorlagenstand &stand)
    {
        QList<T *> liste;
        for (const Palette::Vorlagenstand::Vorlage &v : stand.vorlagen)
            liste.append(v.vorlage);
        return liste;
    }

    Palette &m_palette;
    Stand m_vorher;
    Stand m_nachher;
    bool m_getan = false;
};

// Renames a page's name and title together. It has no id, so it never merges.
class SeitennameBefehl : public QUndoCommand
{
public:
    SeitennameBefehl(Palette &palette, PaletteSeite *seite, const QString &text)
        : QUndoCommand(QStringLiteral("Seite umbenennen")), m_palette(palette), m_seite(seite),
          m_alterName(seite->name()), m_alterTitel(seite->caption()), m_neu(text)
    {
    }
    void redo() override { setze(m_neu, m_neu); }
    void undo() override { setze(m_alterName, m_alterTitel); }

private:
    void setze(const QString &name, const QString &titel)
    {
        m_seite->setObjectName(name);
        m_seite->setCaption(titel);
        // Page names and titles show in the tabs, so the page list is announced as changed.
        emit m_palette.seitenGeaendert();
    }

    Palette &m_palette;
    PaletteSeite *m_seite;
    QString m_alterName;
    QString m_alterTitel;
    QString m_neu;
};

// Name and property changes of one template; with a non-empty bearbeitung,
// the next change of the same kind in the same edit merges into it.
class VorlagenBefehl : public QUndoCommand
{
public:
    VorlagenBefehl(Palette &palette, const QString &text, TKomponente *vorlage, int kennung,
                   const QString &bearbeitung)
        : QUndoCommand(text), m_palette(palette), m_vorlage(vorlage), m_kennung(kennung), m_bearbeitung(bearbeitung)
    {
    }
    // An empty bearbeitung gives id -1, which QUndoStack never merges.
    int id() const override { return m_bearbeitung.isEmpty() ? -1 : m_kennung; }
    bool mergeWith(const QUndoCommand *other) override
    {
        // The stack calls this only for a command with the same id, and each id is used by a
        // single subclass, so the cast matches the real type.
        const auto *next = static_cast<const VorlagenBefehl *>(other);
        if (next->m_vorlage != m_vorlage || next->m_bearbeitung != m_bearbeitung || !gleicheArt(*next))
            return false;
        uebernehmen(*next);
        // When the merged edit returns to the starting value, for example typing a letter and
        // deleting it again, the command is marked obsolete and the stack drops it.
        setObsolete(unveraendert());
        return true;
    }

protected:
    virtual bool gleicheArt(const VorlagenBefehl &next) const = 0;
    virtual void uebernehmen(const VorlagenBefehl &next) = 0;
    virtual bool unveraendert() const = 0;
    // Repaints the template and tells the palette's views to show it anew, after each redo and
    // undo.
    void gezeigt()
    {
        emit m_vorlage->repaintRequested();
        emit m_palette.vorlageGeaendert(m_vorlage);
    }

    Palette &m_palette;
    TKomponente *m_vorlage;

private:
    int m_kennung;
    QString m_bearbeitung;
};

class VorlagennameBefehl : public VorlagenBefehl
{
public:
    VorlagennameBefehl(Palette &palette, TKomponente *vorlage, const QString &name, const QString &bearbeitung)
        : VorlagenBefehl(palette, QStringLiteral("Komponente umbenennen"), vorlage, Umbenennen, bearbeitung),
          m_alt(vorlage->name()), m_neu(name)
    {
    }
    void redo() override { setze(m_neu); }
    void undo() override { setze(m_alt); }

protected:
    // All renames of the same template within one edit are of the same kind, so only the template
    // and the bearbeitung decide.
    bool gleicheArt(const VorlagenBefehl &) const override { return true; }
    void uebernehmen(const VorlagenBefehl &next) override
    {
        m_neu = static_cast<const VorlagennameBefehl &>(next).m_neu;
    }
    bool unveraendert() const override { return m_neu == m_alt; }

private:
    void setze(const QString &name)
    {
        m_vorlage->setName(name);
        gezeigt();
    }

    QString m_alt;
    QString m_neu;
};

class WertBefehl : public VorlagenBefehl
{
public:
    WertBefehl(Palette &palette, TKomponente *vorlage, const QList<Palettenschritte::Wert> &werte,
               const QString &bearbeitung)
        : VorlagenBefehl(palette, DiagrammBefehle::wertText(werte.constFirst().eigenschaft), vorlage, Wertaenderung,
                         bearbeitung),
          m_neu(werte), m_alterHint(vorlage->hint())
    {
        // Old values are read at construction, which is before push runs redo.
        for (const Palettenschritte::Wert &w : werte)
            m_alt.append({w.eigenschaft, w.slot, DiagrammDokument::eigenschaft(*vorlage, w.eigenschaft, w.slot)});
    }
    void redo() override { setze(m_neu); }
    void undo() override
    {
        // A press on the template after this step set its hint to the new
        // description; the hint goes back with the description.
        for (const Palettenschritte::Wert &w : std::as_const(m_neu)) {
            // Only a hint that still equals the new description text is reset. A hint changed
            // otherwise is left alone.
            if (w.eigenschaft == Palette::Eigenschaft::Beschreibung && m_vorlage->hint() == w.wert.toString())
                m_vorlage->setHint(m_alterHint);
        }
        setze(m_alt);
    }

protected:
    bool gleicheArt(const VorlagenBefehl &next) const override
    {
        const auto &andere = static_cast<const WertBefehl &>(next).m_neu;
        // Only single-value commands for the same property and slot merge, so two-value picture
        // steps never do.
        return andere.size() == 1 && m_neu.size() == 1 && andere.at(0).eigenschaft == m_neu.at(0).eigenschaft
               && andere.at(0).slot == m_neu.at(0).slot;
    }
    // m_alt stays from the first command of the edit, and m_neu takes the latest values.
    void uebernehmen(const VorlagenBefehl &next) override { m_neu = static_cast<const WertBefehl &>(next).m_neu; }
    bool unveraendert() const override
    {
        // Pairwise comparison of values. Lists of different length never count as unchanged.
        return std::equal(m_alt.begin(), m_alt.end(), m_neu.begin(), m_neu.end(),
                          [](const auto &a, const auto &b) { return a.wert == b.wert; });
    }

private:
    void setze(const QList<Palettenschritte::Wert> &werte)
    {
        for (const Palettenschritte::Wert &w : werte)
            DiagrammDokument::direktSetzen(*m_vorlage, w.eigenschaft, w.wert, w.slot);
        gezeigt();
    }

    QList<Palettenschritte::Wert> m_alt;
    QList<Palettenschritte::Wert> m_neu;
    QString m_alterHint;
};

} // namespace

QUndoCommand *Palettenschritte::seiten(Palette &palette, const QString &text, const Palette::Seitenstand &ziel)
{
    // The before-state is snapshotted here, before push applies ziel through redo.
    return new StandBefehl<Palette::Seitenstand, PaletteSeite>(palette, text, seitenstand(palette), ziel);
}

QUndoCommand *Palettenschritte::seitenname(Palette &palette, PaletteSeite *seite, const QString &text)
{
    return new SeitennameBefehl(palette, seite, text);
}

QUndoCommand *Palettenschritte::vorlagen(Palette &palette, const QString &text, const Palette::Vorlagenstand &ziel)
{
    // The before-state is the current template list of ziel's page, taken before the push.
    return new StandBefehl<Palette::Vorlagenstand, TKomponente>(palette, text, vorlagenstand(ziel.seite), ziel);
}

QUndoCommand *Palettenschritte::vorlagenname(Palette &palette, TKomponente *vorlage, const QString &name,
                                             const QString &bearbeitung)
{
    return new VorlagennameBefehl(palette, vorlage, name, bearbeitung);
}

QUndoCommand *Palettenschritte::wert(Palette &palette, TKomponente *vorlage, const QList<Wert> &werte,
                                     const QString &bearbeitung)
{
    return new WertBefehl(palette, vorlage, werte, bearbeitung);
}
