/*
 * Builds the project's undo commands: one type moves a cell between two places, the other sets one
 * text field. Both keep raw Knoten pointers and change the project only through ProjektBefehle's
 * access to its private operations. Field commands pushed with the same non-negative input number
 * merge.
 */
#include "core/project/projektbefehle.h"

#include <QUndoCommand>

namespace {

// Moving, removing and inserting are one command: the cell goes from one
// place to another, where a place without parent is the command itself.
class VersetzenBefehl : public QUndoCommand
{
public:
    VersetzenBefehl(Projekt &projekt, const QString &text, Projekt::Knoten *knoten, Projekt::Ort von,
                    Projekt::Ort nach, std::unique_ptr<Projekt::Knoten> draussen)
        : QUndoCommand(text), m_projekt(projekt), m_knoten(knoten), m_von(von), m_nach(nach),
          m_draussen(std::move(draussen))
    {
    }
    // Redo goes to nach and undo to von with the same holder; whichever of the two places has no
    // parent is where m_draussen owns the cell.
    void redo() override { ProjektBefehle::gehe(m_projekt, m_knoten, m_nach, m_draussen); }
    void undo() override { ProjektBefehle::gehe(m_projekt, m_knoten, m_von, m_draussen); }

private:
    Projekt &m_projekt;
    Projekt::Knoten *m_knoten;
    Projekt::Ort m_von;
    Projekt::Ort m_nach;
    // Holds the cell while it is out of the project; destroying the command then destroys the cell
    // and its sub-cells.
    std::unique_ptr<Projekt::Knoten> m_draussen;
};

class FeldBefehl : public QUndoCommand
{
public:
    FeldBefehl(Projekt &projekt, Projekt::Knoten *knoten, Projekt::Feld feld, const QString &text, int eingabe)
        : QUndoCommand(name(feld)), m_projekt(projekt), m_knoten(knoten), m_feld(feld), m_eingabe(eingabe),
          m_alt(ProjektBefehle::text(knoten, feld)), m_neu(text)
    {
    }
    void redo() override { ProjektBefehle::setzen(m_projekt, m_knoten, m_feld, m_neu); }
    void undo() override { ProjektBefehle::setzen(m_projekt, m_knoten, m_feld, m_alt); }
    // Id -1 keeps QUndoStack from merging; all other field commands share id 1, and mergeWith
    // sorts them further.
    int id() const override { return m_eingabe >= 0 ? 1 : -1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const FeldBefehl *>(other);
        // Only typing in the same field of the same cell within the same session merges.
        if (next->m_knoten != m_knoten || next->m_feld != m_feld || next->m_eingabe != m_eingabe)
            return false;
        m_neu = next->m_neu;
        // When the merged text is back at the old one, the step becomes obsolete and the stack
        // drops it.
        setObsolete(m_neu == m_alt);
        return true;
    }

private:
    static QString name(Projekt::Feld feld)
    {
        switch (feld) {
        case Projekt::Feld::Name:
            return QString::fromUtf8("Zelle umbenennen");
        case Projekt::Feld::Beschreibung:
            return QString::fromUtf8("Beschreibung ändern");
        case Projekt::Feld::Datei:
            break;
        }
        return QString::fromUtf8("Datei ändern");
    }

    Projekt &m_projekt;
    Projekt::Knoten *m_knoten;
    Projekt::Feld m_feld;
    int m_eingabe;
    QString m_alt;
    QString m_neu;
};

} // namespace

QUndoCommand *ProjektBefehle::versetzen(Projekt &projekt, const QString &text, Projekt::Knoten *knoten,
                                        Projekt::Ort nach, std::unique_ptr<Projekt::Knoten> draussen)
{
    const Projekt::Ort von = knoten->eltern ? projekt.ort(knoten) : Projekt::Ort{};
    return new VersetzenBefehl(projekt, text, knoten, von, nach, std::move(draussen));
}

QUndoCommand *ProjektBefehle::feld(Projekt &projekt, Projekt::Knoten *knoten, Projekt::Feld feld,
                                   const QString &text, int eingabe)
{
    return new FeldBefehl(projekt, knoten, feld, text, eingabe);
}
