/*
 * Implements the undo commands for menu tree changes, and the factory functions that make each
 * change first and then build the command describing it. A top-level command skips the stack's
 * first redo(), so a push does not repeat the change. Every later redo() and undo() goes through
 * the model's inner operations, reached via MenueBefehle, and then reports the step with
 * schrittAngewendet. Sammelschritt does the same for a group. Its children, made with it as
 * parent, never skip, and they run only when the stack redoes the group later. Field edits that
 * carry an input number merge through QUndoStack's id()/mergeWith().
 */
#include "core/menu/menuebefehle.h"

#include <QUndoCommand>

namespace {

// Shared id of every FeldBefehl with an input number. QUndoStack calls mergeWith only between
// commands of equal id other than -1, which is why mergeWith may cast the other command to
// FeldBefehl.
constexpr int FeldId = 1;

// Common part: the first redo() is the push of a change already made. A
// child of a Sammelschritt is never pushed itself: its first redo() is a
// real one.
class MenueBefehl : public QUndoCommand
{
public:
    MenueBefehl(MenueModell &modell, const QString &text, QUndoCommand *parent)
        : QUndoCommand(text, parent), m_modell(modell), m_ausgefuehrt(parent == nullptr)
    {
    }
    void redo() final
    {
        // The flag falls after the one skipped call, so every later redo() from the stack replays
        // the change through vor().
        if (m_ausgefuehrt) {
            m_ausgefuehrt = false;
            return;
        }
        vor();
    }
    void undo() final { zurueck(); }

protected:
    virtual void vor() = 0;
    virtual void zurueck() = 0;
    MenueModell &m_modell;

private:
    bool m_ausgefuehrt;
};

// Inserting and removing are one command seen from two sides: 'drin' tells
// whether the redo puts the node into the tree.
class EinAusBefehl : public MenueBefehl
{
public:
    EinAusBefehl(MenueModell &modell, const QString &text, bool drin, MenueKnoten *knoten, MenueKnoten *eltern,
                 int zeile, std::unique_ptr<MenueKnoten> draussen, QUndoCommand *parent)
        : MenueBefehl(modell, text, parent), m_drin(drin), m_knoten(knoten), m_eltern(eltern), m_zeile(zeile),
          m_draussen(std::move(draussen))
    {
    }

protected:
    void vor() override { m_drin ? hinein() : hinaus(); }
    void zurueck() override { m_drin ? hinaus() : hinein(); }

private:
    void hinein()
    {
        // m_draussen is moved into the tree here and stays null until the next hinaus() hands the
        // node back, so the two calls must alternate. A new insertion starts with null because its
        // node is already in the tree.
        MenueBefehle::einfuegenNach(m_modell, m_eltern, m_zeile, std::move(m_draussen));
        MenueBefehle::schrittAngewendet(m_modell, m_knoten);
    }
    void hinaus()
    {
        m_draussen = MenueBefehle::herausnehmen(m_modell, m_knoten);
        // The node has just left the tree, so the step is reported with null instead of it.
        MenueBefehle::schrittAngewendet(m_modell, nullptr);
    }

    bool m_drin;
    MenueKnoten *m_knoten;
    MenueKnoten *m_eltern;
    int m_zeile;
    std::unique_ptr<MenueKnoten> m_draussen; // the node while it is out of the tree
};

class VerschiebenBefehl : public MenueBefehl
{
public:
    VerschiebenBefehl(MenueModell &modell, MenueKnoten *knoten, MenueKnoten *alteEltern, int alteZeile,
                      MenueKnoten *neueEltern, int neueZeile, QUndoCommand *parent)
        : MenueBefehl(modell, QStringLiteral("Eintrag verschieben"), parent), m_knoten(knoten),
          m_alteEltern(alteEltern), m_alteZeile(alteZeile), m_neueEltern(neueEltern), m_neueZeile(neueZeile)
    {
    }

protected:
    void vor() override { gehe(m_neueEltern, m_neueZeile); }
    void zurueck() override { gehe(m_alteEltern, m_alteZeile); }

private:
    void gehe(MenueKnoten *eltern, int zeile)
    {
        // Each direction uses its own recorded place: verschieben() read alteZeile before moving,
        // so undo puts the node back where it was.
        MenueBefehle::versetzen(m_modell, m_knoten, eltern, zeile);
        MenueBefehle::schrittAngewendet(m_modell, m_knoten);
    }

    MenueKnoten *m_knoten;
    MenueKnoten *m_alteEltern;
    int m_alteZeile;
    MenueKnoten *m_neueEltern;
    int m_neueZeile;
};

class FeldBefehl : public MenueBefehl
{
public:
    // The old text and entry are read from the node here, so feld() must build the command before
    // it stores the new values; the other order would make old and new equal.
    FeldBefehl(MenueModell &modell, MenueKnoten *knoten, MenueFeld feld, QString text, Menueeintrag eintrag,
               int eingabe, QUndoCommand *parent)
        : MenueBefehl(modell, MenueBefehle::feldText(feld), parent), m_knoten(knoten), m_feld(feld),
          m_eingabe(eingabe), m_alterText(knoten->text()), m_alterEintrag(knoten->eintrag()),
          m_neuerText(std::move(text)), m_neuerEintrag(std::move(eintrag))
    {
    }
    int id() const override { return m_eingabe >= 0 ? FeldId : -1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const FeldBefehl *>(other);
        // Only the same node, field and input number merge. This command keeps its old values and
        // takes over the newer ones.
        if (next->m_knoten != m_knoten || next->m_feld != m_feld || next->m_eingabe != m_eingabe)
            return false;
        m_neuerText = next->m_neuerText;
        m_neuerEintrag = next->m_neuerEintrag;
        // When the merged edits lead back to the start, for example typing one character and
        // deleting it again, the command becomes obsolete and QUndoStack drops it instead of
        // keeping an empty step.
        setObsolete(m_neuerText == m_alterText && m_neuerEintrag == m_alterEintrag);
        return true;
    }

    // A plain store of the same node, already made, joins this command.
    bool anhaengen(MenueKnoten *knoten, const QString &text, const Menueeintrag &eintrag)
    {
        // Only a command without input number accepts, and only for its own node. The store is
        // applied at once, while the old values from construction remain, so one undo restores the
        // node as it was before the first store.
        if (knoten != m_knoten || m_eingabe >= 0)
            return false;
        m_neuerText = text;
        m_neuerEintrag = eintrag;
        MenueBefehle::knotenSetzen(m_modell, m_knoten, text, eintrag);
        return true;
    }

protected:
    void vor() override { setze(m_neuerText, m_neuerEintrag); }
    void zurueck() override { setze(m_alterText, m_alterEintrag); }

private:
    void setze(const QString &text, const Menueeintrag &eintrag)
    {
        MenueBefehle::knotenSetzen(m_modell, m_knoten, text, eintrag);
        MenueBefehle::schrittAngewendet(m_modell, m_knoten);
    }

    MenueKnoten *m_knoten;
    MenueFeld m_feld;
    int m_eingabe;
    QString m_alterText;
    Menueeintrag m_alterEintrag;
    QString m_neuerText;
    Menueeintrag m_neuerEintrag;
};

class Sammelschritt : public QUndoCommand
{
public:
    explicit Sammelschritt(const QString &text) : QUndoCommand(text) {}
    void redo() override
    {
        if (m_ausgefuehrt)
            m_ausgefuehrt = false;
        else
            QUndoCommand::redo();
    }

private:
    bool m_ausgefuehrt = true;
};

} // namespace

QUndoCommand *MenueBefehle::einsetzen(MenueModell &modell, const QString &text, MenueKnoten *eltern, int zeile,
                                      std::unique_ptr<MenueKnoten> knoten, QUndoCommand *parent)
{
    MenueKnoten *k = knoten.get();
    einfuegenNach(modell, eltern, zeile, std::move(knoten));
    return new EinAusBefehl(modell, text, true, k, eltern, zeile, nullptr, parent);
}

QUndoCommand *MenueBefehle::entfernen(MenueModell &modell, MenueKnoten *knoten, QUndoCommand *parent)
{
    // Parent and row are read before herausnehmen(), since undo needs them to reinsert the node;
    // afterwards the command owns the detached subtree.
    MenueKnoten *eltern = knoten->elternknoten();
    const int zeile = modell.zeile(knoten);
    std::unique_ptr<MenueKnoten> draussen = herausnehmen(modell, knoten);
    return new EinAusBefehl(modell, QString::fromUtf8("Eintrag löschen"), false, knoten, eltern, zeile,
                            std::move(draussen), parent);
}

QUndoCommand *MenueBefehle::verschieben(MenueModell &modell, MenueKnoten *knoten, MenueKnoten *neueEltern, int zeile,
                                        QUndoCommand *parent)
{
    MenueKnoten *alteEltern = knoten->elternknoten();
    const int alteZeile = modell.zeile(knoten);
    versetzen(modell, knoten, neueEltern, zeile);
    return new VerschiebenBefehl(modell, knoten, alteEltern, alteZeile, neueEltern, zeile, parent);
}

QUndoCommand *MenueBefehle::feld(MenueModell &modell, MenueKnoten *knoten, MenueFeld feld, const QString &text,
                                 const Menueeintrag &eintrag, int eingabe, QUndoCommand *parent)
{
    auto *befehl = new FeldBefehl(modell, knoten, feld, text, eintrag, eingabe, parent);
    knotenSetzen(modell, knoten, text, eintrag);
    return befehl;
}

bool MenueBefehle::anhaengen(QUndoCommand *letzter, MenueKnoten *knoten, const QString &text,
                             const Menueeintrag &eintrag)
{
    auto *feld = dynamic_cast<FeldBefehl *>(letzter);
    return feld && feld->anhaengen(knoten, text, eintrag);
}

QUndoCommand *MenueBefehle::sammelschritt(const QString &text)
{
    return new Sammelschritt(text);
}

QString MenueBefehle::feldText(MenueFeld feld)
{
    // The labels the entry panel shows; the rest as the code names them.
    static const char *const namen[kMenueFeldAnzahl] = {
        "Beschreibung", "Zeile 1",     "Zeile 2",      "Komponente",  "Modul",   "Parameter Typ",
        "Maximalwert",  "Minimalwert", "Schrittweite", "Vorgabewert", "MenueNr", "ParameterNr",
        "TasteESC",     "TasteOK",     "TastePlus",    "TasteMinus"};
    // int(feld) indexes the table in enum order: MenueFeld::Typ gives "Parameter Typ ändern".
    return QLatin1String(namen[int(feld)]) + QString::fromUtf8(" ändern");
}
