/*
 * Implements the undo commands as QUndoCommand subclasses that keep a document reference and raw
 * component pointers. Insert and delete commands move an Entnahme between the document and the
 * command, so whichever side is undone owns the objects. Move and field commands merge consecutive
 * steps of one drag or one edit by their id. The factory functions read the current position,
 * input, name or value when they build a command, so they must be called before the change is
 * applied.
 */
#include "core/diagram/diagrammbefehle.h"

#include <QUndoCommand>

namespace {

using Eigenschaft = DiagrammDokument::Eigenschaft;

// Ids of the commands that merge (QUndoCommand::id).
enum MergeId { VerschiebenId = 1, WertId = 2 };

// A component entering the document ("Komponente einfügen") or leaving it
// ("Komponente löschen"): whichever side is undone holds the object.
class EinAusBefehl : public QUndoCommand
{
public:
    // hinein true: redo inserts and undo removes; false: the reverse.
    EinAusBefehl(DiagrammDokument &dok, const QString &text, bool hinein, DiagrammDokument::Entnahme entnahme,
                 TKomponente *komponente)
        : QUndoCommand(text), m_dok(dok), m_hinein(hinein), m_entnahme(std::move(entnahme)), m_komponente(komponente)
    {
    }
    void redo() override { m_hinein ? hinein() : hinaus(); }
    void undo() override { m_hinein ? hinaus() : hinein(); }

private:
    void hinein()
    {
        // With no component held (an Entnahme that is still empty), inserting does nothing.
        if (m_entnahme.komponente)
            DiagrammBefehle::einsetzen(m_dok, m_entnahme);
    }
    // Stores what the document gives back, so the command owns the removed component until the
    // next insert.
    void hinaus() { m_entnahme = DiagrammBefehle::herausnehmen(m_dok, m_komponente); }

    DiagrammDokument &m_dok;
    bool m_hinein;
    DiagrammDokument::Entnahme m_entnahme;
    TKomponente *m_komponente;
};

// Components entering the document together ("Einfügen") or leaving it
// ("Ausschneiden", "Löschen"): one pass over the lists either way; whichever
// side is undone holds the objects.
class GruppeBefehl : public QUndoCommand
{
public:
    // Same direction rule as EinAusBefehl, applied to a whole list of components in one pass.
    GruppeBefehl(DiagrammDokument &dok, const QString &text, bool hinein, DiagrammDokument::Gruppenentnahme entnahme,
                 QList<TKomponente *> gruppe)
        : QUndoCommand(text), m_dok(dok), m_hinein(hinein), m_entnahme(std::move(entnahme)), m_gruppe(std::move(gruppe))
    {
    }
    void redo() override { m_hinein ? hinein() : hinaus(); }
    void undo() override { m_hinein ? hinaus() : hinein(); }

private:
    void hinein() { DiagrammBefehle::einsetzen(m_dok, m_entnahme); }
    void hinaus() { m_entnahme = DiagrammBefehle::herausnehmen(m_dok, m_gruppe); }

    DiagrammDokument &m_dok;
    bool m_hinein;
    DiagrammDokument::Gruppenentnahme m_entnahme;
    QList<TKomponente *> m_gruppe;
};

class VerschiebenBefehl : public QUndoCommand
{
public:
    struct Schritt
    {
        TKomponente *komponente;
        QPoint von;
        QPoint nach;
    };
    VerschiebenBefehl(DiagrammDokument &dok, QList<Schritt> schritte, int zugNummer)
        : QUndoCommand(QStringLiteral("Komponente verschieben")), m_dok(dok), m_schritte(std::move(schritte)),
          m_zug(zugNummer)
    {
    }
    void redo() override
    {
        for (const Schritt &s : std::as_const(m_schritte))
            DiagrammBefehle::setzePosition(m_dok, s.komponente, s.nach);
    }
    void undo() override
    {
        for (const Schritt &s : std::as_const(m_schritte))
            DiagrammBefehle::setzePosition(m_dok, s.komponente, s.von);
    }
    // Drag number 0 never merges. The ids differ between the merging classes, so mergeWith only
    // meets its own class and the cast is valid.
    int id() const override { return m_zug != 0 ? VerschiebenId : -1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const VerschiebenBefehl *>(other);
        // Another drag starts a separate step.
        if (next->m_zug != m_zug)
            return false;
        // The start of every component stays the first one seen in this drag.
        for (const Schritt &s : next->m_schritte) {
            // Example: A from (0,0) to (5,5), merged with A from (5,5) to (9,9), becomes A from
            // (0,0) to (9,9); a component new to the drag is appended.
            auto it = std::find_if(m_schritte.begin(), m_schritte.end(),
                                   [&](const Schritt &mine) { return mine.komponente == s.komponente; });
            if (it == m_schritte.end())
                m_schritte.append(s);
            else
                it->nach = s.nach;
        }
        // If every component is back where it started, the step is obsolete and QUndoStack drops
        // it.
        const bool ruht = std::all_of(m_schritte.cbegin(), m_schritte.cend(),
                                      [](const Schritt &s) { return s.von == s.nach; });
        setObsolete(ruht);
        return true;
    }

private:
    DiagrammDokument &m_dok;
    QList<Schritt> m_schritte;
    int m_zug;
};

class EingangBefehl : public QUndoCommand
{
public:
    // The step's name depends on the new source: an empty one is a disconnection.
    EingangBefehl(DiagrammDokument &dok, TKomponente *ziel, int slot, QString alt, QString neu)
        : QUndoCommand(neu.isEmpty() ? QStringLiteral("Verbindung trennen") : QStringLiteral("Verbindung herstellen")),
          m_dok(dok), m_ziel(ziel), m_slot(slot), m_alt(std::move(alt)), m_neu(std::move(neu))
    {
    }
    void redo() override { DiagrammBefehle::setzeEingang(m_dok, m_ziel, m_slot, m_neu); }
    void undo() override { DiagrammBefehle::setzeEingang(m_dok, m_ziel, m_slot, m_alt); }

private:
    DiagrammDokument &m_dok;
    TKomponente *m_ziel;
    int m_slot;
    QString m_alt;
    QString m_neu;
};

class UmbenennenBefehl : public QUndoCommand
{
public:
    UmbenennenBefehl(DiagrammDokument &dok, TKomponente *komponente, QString neu)
        : QUndoCommand(QStringLiteral("Komponente umbenennen")), m_dok(dok), m_komponente(komponente),
          m_alt(komponente->name()), m_neu(std::move(neu))
    {
    }
    void redo() override { DiagrammBefehle::setzeName(m_dok, m_komponente, m_neu); }
    void undo() override { DiagrammBefehle::setzeName(m_dok, m_komponente, m_alt); }

private:
    DiagrammDokument &m_dok;
    TKomponente *m_komponente;
    QString m_alt;
    QString m_neu;
};

class WertBefehl : public QUndoCommand
{
public:
    WertBefehl(DiagrammDokument &dok, TKomponente *komponente, Eigenschaft eigenschaft, int slot, QVariant neu,
               QString bearbeitung, QUndoCommand *parent)
        : QUndoCommand(DiagrammBefehle::wertText(eigenschaft), parent), m_dok(dok), m_komponente(komponente),
          m_eigenschaft(eigenschaft), m_slot(slot), m_alt(DiagrammDokument::eigenschaft(*komponente, eigenschaft, slot)),
          m_neu(std::move(neu)), m_bearbeitung(std::move(bearbeitung))
    {
    }
    void redo() override { DiagrammBefehle::setzeWert(m_dok, m_komponente, m_eigenschaft, m_slot, m_neu); }
    void undo() override { DiagrammBefehle::setzeWert(m_dok, m_komponente, m_eigenschaft, m_slot, m_alt); }
    // An empty bearbeitung gives -1, so the command never merges.
    int id() const override { return m_bearbeitung.isEmpty() ? -1 : WertId; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const WertBefehl *>(other);
        // Merges only changes to the same field and slot of the same component within the same
        // edit.
        if (next->m_bearbeitung != m_bearbeitung || next->m_komponente != m_komponente
            || next->m_eigenschaft != m_eigenschaft || next->m_slot != m_slot)
            return false;
        m_neu = next->m_neu;
        // Example: "a" edited to "ab" and then back to "a" ends equal to the old value, so the
        // step is obsolete.
        setObsolete(m_neu == m_alt);
        return true;
    }

private:
    DiagrammDokument &m_dok;
    TKomponente *m_komponente;
    Eigenschaft m_eigenschaft;
    int m_slot;
    QVariant m_alt;
    QVariant m_neu;
    QString m_bearbeitung;
};

} // namespace

QUndoCommand *DiagrammBefehle::platzieren(DiagrammDokument &dok, std::unique_ptr<TKomponente> neu)
{
    // The raw pointer is taken before ownership moves into the Entnahme.
    TKomponente *komponente = neu.get();
    DiagrammDokument::Entnahme entnahme;
    entnahme.komponente = std::move(neu);
    return new EinAusBefehl(dok, QStringLiteral("Komponente einfügen"), true, std::move(entnahme), komponente);
}

QUndoCommand *DiagrammBefehle::loeschen(DiagrammDokument &dok, TKomponente *komponente)
{
    // Starts with an empty Entnahme; the first redo removes the component and fills it.
    return new EinAusBefehl(dok, QStringLiteral("Komponente löschen"), false, {}, komponente);
}

QUndoCommand *DiagrammBefehle::gruppeEinfuegen(DiagrammDokument &dok, DiagrammDokument::Gruppenentnahme neu,
                                              const QList<TKomponente *> &gruppe, const QString &text)
{
    return new GruppeBefehl(dok, text, true, std::move(neu), gruppe);
}

QUndoCommand *DiagrammBefehle::gruppeLoeschen(DiagrammDokument &dok, const QList<TKomponente *> &gruppe,
                                             const QString &text)
{
    return new GruppeBefehl(dok, text, false, {}, gruppe);
}

QUndoCommand *DiagrammBefehle::verschieben(DiagrammDokument &dok, const QList<DiagrammDokument::Verschiebung> &liste,
                                          int zugNummer)
{
    QList<VerschiebenBefehl::Schritt> schritte;
    for (const DiagrammDokument::Verschiebung &v : liste)
        schritte.append({v.komponente, QPoint(v.komponente->left(), v.komponente->top()), v.ziel});
    return new VerschiebenBefehl(dok, std::move(schritte), zugNummer);
}

QUndoCommand *DiagrammBefehle::eingang(DiagrammDokument &dok, TKomponente *ziel, int slot, const QString &quellname)
{
    // The current source of the slot becomes the value that undo restores.
    return new EingangBefehl(dok, ziel, slot, ziel->eingangQuelle(slot), quellname);
}

QUndoCommand *DiagrammBefehle::umbenennen(DiagrammDokument &dok, TKomponente *komponente, const QString &name)
{
    return new UmbenennenBefehl(dok, komponente, name);
}

QUndoCommand *DiagrammBefehle::wert(DiagrammDokument &dok, TKomponente *komponente, Eigenschaft eigenschaft, int slot,
                                   const QVariant &wert, const QString &bearbeitung, QUndoCommand *parent)
{
    return new WertBefehl(dok, komponente, eigenschaft, slot, wert, bearbeitung, parent);
}

QString DiagrammBefehle::wertText(Eigenschaft eigenschaft)
{
    switch (eigenschaft) {
    case Eigenschaft::Beschreibung: return QStringLiteral("Beschreibung ändern");
    case Eigenschaft::Funktionsaufruf: return QStringLiteral("Funktionsaufruf ändern");
    case Eigenschaft::Index: return QStringLiteral("Index ändern");
    case Eigenschaft::Parameter: return QStringLiteral("Parameter ändern");
    case Eigenschaft::Parameternummer: return QStringLiteral("Parameternummer ändern");
    case Eigenschaft::Text: return QStringLiteral("Text ändern");
    case Eigenschaft::Bitmapdatei:
    // A bitmap file and a picture share one step name.
    case Eigenschaft::Bild: return QStringLiteral("Bild ändern");
    case Eigenschaft::Eingangszahl: return QStringLiteral("Eingangszahl ändern");
    case Eigenschaft::EingangBeschreibung: return QStringLiteral("Eingangsbeschreibung ändern");
    }
    // Only reached for a value outside the listed cases.
    return QStringLiteral("Eigenschaft ändern");
}
