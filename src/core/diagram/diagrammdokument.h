#pragma once

#include "core/diagram/fenstereigenschaften.h"
#include "core/diagram/geometriestand.h"
#include "core/diagram/komponentenname.h"
#include "core/diagram/textmemo.h"
#include "core/diagram/tkomponente.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QVariant>

#include <memory>
#include <set>
#include <utility>
#include <vector>

class QUndoStack;
struct KomponentenGruppe;

// One cell document: the window's stored properties, its placed components,
// its optional text memo and the document flags. Every edit is an operation
// below; each announces its change through the signals and is one step on the
// document's undo stack. Nothing here knows the mouse: the view's
// DiagrammInteraktion turns presses and drags into these operations.
//
// Two orders are kept:
// - the owned order (komponenten(), besitzliste()): creation order, and for a
//   document read from a file the order of the file. The translator walks it,
//   and the window's Tag indexes besitzliste() (the memo counts there).
// - the drawing order (zeichenreihenfolge()): bottom-most first; a pressed
//   component moves to its end, and the file lists components in this order.
//
// Names are looked up without regard to case, as the window's own lookup does.
class DiagrammDokument : public QObject
{
    Q_OBJECT
public:
    // The window's design: no components and a hidden memo "Memo1" with the
    // text "Memo1" (the window made by "&Neu").
    explicit DiagrammDokument(QObject *parent = nullptr);
    ~DiagrammDokument() override;

    // Name of the window object, written in the stream header of the root.
    QString name() const { return objectName(); }
    void setName(const QString &name) { setObjectName(name); }
    static const QString Designname; // "MDIChild"

    // The file the document was read from or last saved to; empty for a
    // window made by "&Neu".
    QString pfad() const { return m_pfad; }
    void setPfad(const QString &pfad);

    const FensterEigenschaften &fenster() const { return m_fenster; }
    // Replaces the stored window properties; fensterGeaendert() follows.
    void setFenster(const FensterEigenschaften &fenster);
    QString caption() const { return m_fenster.caption; }
    void setCaption(const QString &caption);

    // Document flags. Geaendert holds while the undo stack is away from its
    // clean state, and also after setGeaendert(true) (a press or release on
    // the window, a change of the text) until the next save or until undo
    // returns to the saved state.
    bool geaendert() const;
    void setGeaendert(bool on);
    bool unbenannt() const { return m_unbenannt; }
    void setUnbenannt(bool on) { m_unbenannt = on; }
    bool speichernAbgebrochen() const { return m_speichernAbgebrochen; }
    void setSpeichernAbgebrochen(bool on) { m_speichernAbgebrochen = on; }
    // After a successful save: the stack's clean state here, Geaendert,
    // Unbenannt and SpeichernAbgebrochen cleared.
    void alsGespeichertMarkieren();
    // After a read: no undo history, clean.
    void verlaufLeeren();

    QUndoStack &undoStack() const { return *m_stack; }

    // A text that tells this document from every other one, in this editor and
    // in any other running at the same time (a group on the clipboard names
    // the document it came from).
    QString kennung() const { return m_kennung; }

    // The text memo, or nullptr when the window has none (opened diagrams).
    TextMemo *memo() const { return m_memo; }
    // Destroys the memo, if any (memoChanged follows).
    void memoEntfernen();
    // Creates a memo named "Memo1" with the design values at the end of the
    // owned list, replacing an existing one.
    TextMemo *memoErzeugen();
    // Takes a memo (read from a stream) as the window's memo, at the end of the
    // owned list, replacing an existing one.
    TextMemo *memoAufnehmen(std::unique_ptr<TextMemo> memo);
    // A BASIC text document: it has a memo and shows it.
    bool istText() const { return m_memo && m_memo->visible(); }

    // Components in owned order and in drawing order.
    const QList<TKomponente *> &komponenten() const { return m_komponenten; }
    const QList<TKomponente *> &zeichenreihenfolge() const { return m_zeichenreihenfolge; }
    // Every owned object (components and memo) in owned order; Tag indexes it.
    const QList<QObject *> &besitzliste() const { return m_besitzliste; }
    bool enthaelt(const TKomponente *komponente) const;
    // The name of an owned object (component or memo).
    QString nameVon(const QObject *object) const;

    TKomponente *findKomponente(const QString &name) const;
    // The same for a key made by Komponentenname::schluessel.
    TKomponente *findKomponenteMitSchluessel(const QString &key) const;
    // True when an owned object (component or memo) has this non-empty name.
    bool nameVergeben(const QString &name) const;
    // "ID" followed by the smallest number from 1 up that no owned object has.
    QString neuerName() const;
    // The 'anzahl' smallest such numbers, ascending.
    QList<int> freieNummern(qsizetype anzahl) const;

    // Reading a file: appends a new, empty component with the given name, or
    // one built elsewhere. Not an edit (no undo step). Throws QzError for a
    // name that is no identifier or is taken.
    TKomponente *neueKomponente(const QString &name);
    TKomponente *aufnehmen(std::unique_ptr<TKomponente> komponente);

    // --- operations: each one undo step, each announced ----------------------

    // "Komponente einfügen": a copy of a palette template at ort named by
    // neuerName() (TKomponente::vorlageUebernehmen). Placing alone does not
    // set the Geaendert flag, but it is a step that can be undone.
    TKomponente *platziereKopie(const TKomponente &vorlage, QPoint ort = QPoint(0, 0));

    enum class Loeschergebnis { KeineKomponente, Geloescht, NochVerbunden };
    // "Komponente löschen", unless istVerbunden(): then NochVerbunden and the
    // component stays. komponenteEntfernt() is emitted; an undo brings the
    // same object back at its places in both orders.
    Loeschergebnis loeschen(TKomponente *komponente);
    // "Ausschneiden": deletes the components of a group as one step, unless
    // an input 1.._Eingangszahl of a component outside the group names one of
    // them (NochVerbunden; nothing is deleted). Wires inside the group do not
    // block it. KeineKomponente when the list holds none of this document.
    // schritt: the name of the undo step ("Löschen" for the Entf key).
    Loeschergebnis gruppeLoeschen(const QList<TKomponente *> &gruppe,
                                  const QString &schritt = QStringLiteral("Ausschneiden"));
    // True when a component outside the group is fed by one inside it.
    bool nachAussenVerbunden(const QList<TKomponente *> &gruppe) const;

    // "Einfügen": the components of a group as one step, each moved by
    // versatz and named "ID" + the smallest free number, in the group's order.
    // An input naming a component of the group follows its new name; an input
    // naming another component keeps it when the group was copied from this
    // document and a component of that name is still here, and is unconnected
    // otherwise. Returns the new components in the group's order.
    QList<TKomponente *> einfuegen(KomponentenGruppe gruppe, QPoint versatz);

    // True when input 1.._Eingangszahl of any component (the component itself
    // included) names it. Names compare without regard to case, as the wires
    // are matched, so a component with a drawn wire is never deletable.
    bool istVerbunden(const TKomponente *komponente) const;

    // "Komponente verschieben": moves one or several components. Calls with
    // the same non-zero zugNummer in a row (one drag) make one step.
    struct Verschiebung
    {
        TKomponente *komponente = nullptr;
        QPoint ziel;
    };
    void verschieben(const QList<Verschiebung> &verschiebungen, int zugNummer = 0);

    // Input 'eingang' (slot 0 to 8) of ziel := quelle's name
    // ("Verbindung herstellen"), or empty ("Verbindung trennen").
    void verbinden(TKomponente *ziel, int eingang, const QString &quellname);
    void verbinden(TKomponente *ziel, int eingang, const TKomponente *quelle);
    void trennen(TKomponente *ziel, int eingang) { verbinden(ziel, eingang, QString()); }

    // "Komponente umbenennen": identifier, unique among the owned objects, else
    // QzError and the name stays. Inputs naming the old name stay as they are.
    void umbenennen(TKomponente *komponente, const QString &name);

    // The stored fields a property edit changes.
    enum class Eigenschaft {
        Beschreibung,
        Funktionsaufruf,
        Index,
        Parameter,
        Parameternummer,
        Text,
        Bitmapdatei,
        Bild,
        Eingangszahl,
        EingangBeschreibung, // slot 1 to 8
    };
    // "Eigenschaft ändern" (and the like): sets one field. Nothing happens when
    // the value is the one already held. Calls with the same non-empty
    // bearbeitung for the same field in a row (typing into one field) make one
    // step. Eingangszahl outside 0 to 8 throws QzError("Ungültiger Wert der
    // Eigenschaft").
    void eigenschaftSetzen(TKomponente *komponente, Eigenschaft eigenschaft, const QVariant &wert, int slot = 0,
                           const QString &bearbeitung = QString());
    static QVariant eigenschaft(const TKomponente &komponente, Eigenschaft eigenschaft, int slot = 0);
    // Sets the field of a block outside any document (a palette template).
    static void direktSetzen(TKomponente &komponente, Eigenschaft eigenschaft, const QVariant &wert, int slot = 0);
    void eingangszahlSetzen(TKomponente *komponente, int zahl, const QString &bearbeitung = QString())
    {
        eigenschaftSetzen(komponente, Eigenschaft::Eingangszahl, zahl, 0, bearbeitung);
    }
    // "Bild ändern": the picture file name and the picture, one step.
    void bildSetzen(TKomponente *komponente, const QString &bitmapdatei, const QImage &bild);
    // "Parameter setzen": _Parameternummer and _Parameter, one step (the menu
    // writes the parameter numbers of its entries into the diagrams).
    void parameterSetzen(TKomponente *komponente, int parameternummer, bool parameter);

    // Brings a component to the top of the drawing order (a press does it). It
    // changes the order of the file but is no undo step of its own.
    void nachVorne(TKomponente *komponente);

    // A wire between two components, as the window draws it.
    using Draht = Geometriestand::Draht;
    // VerbindungenZeichnen without the drawing: brings every component's pins
    // up to date (AnschluesseBerechnen) and lists, in owned order and input
    // order, each input 1.._Eingangszahl whose source name names a component.
    // The list is kept between calls and built again only after a name, an
    // input or the set of components changed (the components tell their
    // document of changes made on them directly as well).
    QList<Draht> draehte() const;
    // Bit k set for each input k of the component that a wire of draehte()
    // feeds.
    unsigned gespeisteEingaenge(const TKomponente *komponente) const;
    // The lines of draehte() and the rectangles of the blocks in drawing
    // order, up to date; kept between calls (a frame culls by them).
    const Geometriestand &geometrie() const;

    // A component taken out of the document by an undo command, with its places.
    struct Entnahme
    {
        std::unique_ptr<TKomponente> komponente;
        qsizetype besitzIndex = -1;
        qsizetype eigenIndex = -1;
        qsizetype zeichenIndex = -1;
    };
    // Components out of the document together (a paste before it comes in,
    // a cut, a deleted selection) with their places in each list, ascending:
    // one pass takes them out, one puts them in, wherever they stand.
    struct Gruppenentnahme
    {
        using Stellen = std::vector<std::pair<qsizetype, TKomponente *>>;
        std::vector<std::unique_ptr<TKomponente>> komponenten;
        Stellen eigen;
        Stellen zeichen;
        Stellen besitz;
    };

signals:
    void komponenteHinzugefuegt(TKomponente *komponente);
    // Emitted while the component is still valid; it leaves the document (an
    // undo step may keep it for a later redo).
    void komponenteEntfernt(TKomponente *komponente);
    // A stored field, the name or the position of a component changed.
    void komponenteGeaendert(TKomponente *komponente);
    void zeichenreihenfolgeGeaendert();
    // Inputs connected or disconnected, components moved, renamed, added or
    // removed: wires to redraw.
    void draehteGeaendert();
    void memoChanged();
    void fensterGeaendert();
    void pfadGeaendert(const QString &pfad);
    void geaendertChanged(bool geaendert);

private:
    friend class DiagrammBefehle;
    friend class TKomponente; // a renamed block updates the index of names

    // What the undo commands need: take a component out (kept alive by the
    // caller) and put it back at the same places.
    Entnahme herausnehmen(TKomponente *komponente);
    void einsetzen(Entnahme &entnahme);
    // The components of 'gruppe' the document holds.
    Gruppenentnahme herausnehmen(const QList<TKomponente *> &gruppe);
    void einsetzen(Gruppenentnahme &entnahme);
    void setzeWert(TKomponente *komponente, Eigenschaft eigenschaft, int slot, const QVariant &wert);
    void setzePosition(TKomponente *komponente, QPoint position);
    void setzeName(TKomponente *komponente, const QString &name);
    void setzeEingang(TKomponente *komponente, int slot, const QString &quellname);

    void hinzufuegen(TKomponente *komponente);
    // The owned list and the index of names, which follows every rename.
    void besitzen(QObject *object, qsizetype at = -1);
    // Leaves the owned list (at its index 'at' when known) and the index of names.
    void freigeben(QObject *object, qsizetype at = -1);
    // The same without the owned list.
    void eintragen(QObject *object);
    void austragen(QObject *object);
    void indexieren(QObject *object);
    // The numbers n of the owned names "ID<n>" (any case), kept so that a new
    // name costs no search from 1.
    void nummerBelegen(int n);
    void nummerFreigeben(int n);
    Komponentenname::Eintrag &eintragVon(QObject *object);
    void namenFreigeben(QObject *object, Komponentenname::Eintrag &eintrag);
    void geaendertMelden();

    // The wire list and the state of the names and inputs it was built from.
    struct Drahtstand
    {
        quint64 version = 0;
        QList<Draht> draehte;
        QHash<const TKomponente *, unsigned> gespeist; // per target, bit k: input k
    };
    // Counts the changes of names, inputs and the set of components.
    void draehteVeralten() { ++m_drahtVersion; }
    // A component's pins went stale (it moved or changed its size).
    void anschluesseVeraltet(TKomponente *komponente) { m_geometrie.blockVeraltet(komponente); }

    std::unique_ptr<QUndoStack> m_stack;
    QString m_kennung;
    FensterEigenschaften m_fenster;
    QString m_pfad;
    QList<TKomponente *> m_komponenten;
    QList<TKomponente *> m_zeichenreihenfolge;
    QList<QObject *> m_besitzliste;
    QHash<Komponentenname::Schluessel, QObject *> m_namen; // case-folded name -> owned object
    Komponentenname::Eintrag m_memoEintrag;                // how m_namen filed the memo (a block keeps its own)
    QHash<int, int> m_idNummern; // n of "ID<n>" -> owned objects of that name
    // Every number below m_nummernGrenze is taken but those in m_freieNummern;
    // the bound moves up over taken numbers and down over freed ones.
    mutable int m_nummernGrenze = 1;
    std::set<int> m_freieNummern;
    mutable std::unique_ptr<Drahtstand> m_drahtstand;
    quint64 m_drahtVersion = 0;
    mutable Geometriestand m_geometrie;
    TextMemo *m_memo = nullptr;
    bool m_geaendert = false;
    bool m_geaendertGemeldet = false;
    bool m_unbenannt = false;
    bool m_speichernAbgebrochen = false;
};
