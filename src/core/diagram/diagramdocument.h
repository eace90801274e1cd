#pragma once

#include "core/diagram/fenstereigenschaften.h"
#include "core/diagram/textmemo.h"
#include "core/diagram/tkomponente.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>


// The document a document window (TMDIChild) shows: the window's stored
// properties, its placed components, its optional text memo, the document
// flags and the data effects of the mouse on components and on the window
// background. Nothing here draws; views listen to the signals and repaint.
//
// Two orders are kept:
// - the owned order (komponenten(), besitzliste()): creation order, and for a
//   document read from a file the order of the file. The translator walks it,
//   and the window's Tag indexes besitzliste() (the memo counts there).
// - the drawing order (zeichenreihenfolge()): bottom-most first; a pressed
//   component moves to its end, and the file lists components in this order.
//
// Names are looked up without regard to case, as the window's own lookup does.
class DiagramDocument : public QObject
{
    Q_OBJECT
public:
    // The window's design: no components and a hidden memo "Memo1" with the
    // text "Memo1" (the window made by "&Neu").
    explicit DiagramDocument(QObject *parent = nullptr);
    ~DiagramDocument() override;

    // Name of the window object, written in the stream header of the root.
    QString name() const { return objectName(); }
    void setName(const QString &name) { setObjectName(name); }
    static const QString Designname; // "MDIChild"

    const FensterEigenschaften &fenster() const { return m_fenster; }
    // Replaces the stored window properties; fensterGeaendert() follows.
    void setFenster(const FensterEigenschaften &fenster);
    QString caption() const { return m_fenster.caption; }
    void setCaption(const QString &caption);

    // Document flags.
    bool geaendert() const { return m_geaendert; }
    void setGeaendert(bool on);
    bool unbenannt() const { return m_unbenannt; }
    void setUnbenannt(bool on) { m_unbenannt = on; }
    bool speichernAbgebrochen() const { return m_speichernAbgebrochen; }
    void setSpeichernAbgebrochen(bool on) { m_speichernAbgebrochen = on; }
    // After a successful save: Geaendert, Unbenannt and SpeichernAbgebrochen
    // cleared.
    void alsGespeichertMarkieren();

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

    // Components in owned order and in drawing order.
    const QList<TKomponente *> &komponenten() const { return m_komponenten; }
    const QList<TKomponente *> &zeichenreihenfolge() const { return m_zeichenreihenfolge; }
    // Every owned object (components and memo) in owned order; Tag indexes it.
    const QList<QObject *> &besitzliste() const { return m_besitzliste; }

    TKomponente *findKomponente(const QString &name) const;
    // True when an owned object (component or memo) has this non-empty name.
    bool nameVergeben(const QString &name) const;
    // "ID" followed by the smallest number from 1 up that no owned object has.
    QString neuerName() const;

    // Appends a new, empty component with the given name (stream reading).
    // Throws QzError for a name that is no identifier or is taken.
    TKomponente *neueKomponente(const QString &name);
    // Appends a component built elsewhere (stream reading), with the same
    // checks of its name.
    TKomponente *aufnehmen(std::unique_ptr<TKomponente> komponente);
    // Places a copy of a palette template: a new component at 0, 0 named by
    // neuerName(), the template's fields copied (TKomponente::vorlageUebernehmen).
    // Does not set Geaendert.
    TKomponente *platziereKopie(const TKomponente &vorlage);
    // Renames a component (identifier, unique among the owned objects, else
    // QzError and the name stays). When it was the current component,
    // AktuelleKomponente follows the new name. Inputs naming the old name are
    // left as they are.
    void umbenennen(TKomponente *komponente, const QString &name);

    // True when input 1.._Eingangszahl of any component (the component itself
    // included) names it, compared exactly (case counts).
    bool istVerbunden(const TKomponente *komponente) const;
    // Destroys the component unless istVerbunden(); returns whether it did.
    // komponenteEntfernt() is emitted before the object is deleted.
    bool entfernen(TKomponente *komponente);

    // Input 'eingang' of ziel := quelle's name (or empty for nullptr).
    void verbinden(TKomponente *ziel, int eingang, const TKomponente *quelle);
    void trennen(TKomponente *ziel, int eingang) { verbinden(ziel, eingang, nullptr); }

    // A wire between two components, as the window draws it.
    struct Draht
    {
        TKomponente *quelle = nullptr;
        TKomponente *ziel = nullptr;
        int eingang = 0;
    };
    // VerbindungenZeichnen without the drawing: recomputes every component's
    // pins (AnschluesseBerechnen) and lists, in owned order and input order,
    // each input 1.._Eingangszahl whose source name names a component.
    QList<Draht> draehte() const;

    // AktuelleKomponente: name of the component last pressed.
    QString aktuelleKomponente() const { return m_aktuelleKomponente; }
    void setAktuelleKomponente(const QString &name) { m_aktuelleKomponente = name; }
    TKomponente *aktuelle() const { return findKomponente(m_aktuelleKomponente); }

    // "Verbindung trennen": clears EingangQuelle[AktiverEingang] of the current
    // component (slot 0 when no input is active). False when there is none.
    bool verbindungTrennen();
    enum class Loeschergebnis { KeineKomponente, Geloescht, NochVerbunden };
    // "Komponente Loeschen" on the current component. NochVerbunden: the window
    // shows "Komponente ist noch verbunden; Bitte vorher alle Verbindungen
    // Trennen" and the component stays.
    Loeschergebnis komponenteLoeschen();

    // The pending wire source (an output strip was pressed and no connection
    // was made since), or nullptr. Kept as a reference, so deleting other
    // components cannot redirect it; Tag follows its index in besitzliste().
    TKomponente *drahtquelle() const { return m_drahtquelle; }

    // Strg: the control key was held at the last press on a component.
    bool strg() const { return m_strg; }
    void setStrg(bool on) { m_strg = on; }
    // Keys over the window: pressed: Strg := control was in the previous key
    // event's modifiers; released: Strg := true. Both remember the modifiers.
    void tasteGedrueckt(Qt::KeyboardModifiers modifiers);
    void tasteLosgelassen(Qt::KeyboardModifiers modifiers);

    // Data effects of the mouse on a component (x, y relative to it).
    // Press: GriffX/Y, Geaendert, AktuelleKomponente, the control toggle,
    // the output strip as wire source, the input strip (hit test and, with a
    // pending source, the connection, which deselects all), deselection of the
    // others without control, selection, bring to front. The caller adds what
    // the window does around it (activate, begin drag, context menu, refresh the
    // properties dialog).
    void komponenteGedrueckt(TKomponente *komponente, int x, int y, bool control);
    // Move over a component: clears every AktiverEingang, hints back to
    // Beschreibung; over the input strip the input under the mouse becomes
    // active and its description the hint.
    void mausUeberKomponente(TKomponente *komponente, int x, int y);
    // Release over a component or over the background: Geaendert.
    void mausLosgelassen() { setGeaendert(true); }
    // Drag start: WirdGezogen; with Strg the dragged and the selected
    // components remember their start positions.
    void ziehenBeginnt(TKomponente *komponente);
    // Drag over the background at (x, y): the dragged component follows the
    // mouse less its grip point; selected components keep their offset from
    // their start positions.
    void ziehenUeber(TKomponente *komponente, int x, int y);
    void ziehenEndet(TKomponente *komponente);
    // Click on the background: every component deselected (FormClick).
    void hintergrundGeklickt();

    // Bring a component to the top of the drawing order.
    void nachVorne(TKomponente *komponente);
    QList<TKomponente *> ausgewaehlte() const;

signals:
    void komponenteHinzugefuegt(TKomponente *komponente);
    void komponenteEntfernt(TKomponente *komponente);
    void zeichenreihenfolgeGeaendert();
    // Inputs connected or disconnected, or components moved: wires to redraw.
    void draehteGeaendert();
    // The whole window should be repainted (FormClick, group moves).
    void neuZeichnen();
    void memoChanged();
    void fensterGeaendert();
    void geaendertChanged(bool geaendert);

private:
    void hinzufuegen(TKomponente *komponente);
    // The owned list and the index of names, which follows every rename.
    void besitzen(QObject *object);
    void freigeben(QObject *object);
    void indexieren(QObject *object);
    void setDrahtquelle(TKomponente *quelle);
    void tagNachfuehren();
    // Deselects every selected component from the last owned to the first,
    // clearing its AktiverEingang too (a plain press).
    void abwaehlenMitEingang();

    FensterEigenschaften m_fenster;
    QList<TKomponente *> m_komponenten;
    QList<TKomponente *> m_zeichenreihenfolge;
    QList<QObject *> m_besitzliste;
    QHash<QString, QObject *> m_namen;     // case-folded name -> owned object
    QHash<QObject *, QString> m_schluessel; // owned object -> its key in m_namen
    TextMemo *m_memo = nullptr;
    QPointer<TKomponente> m_drahtquelle;
    QString m_aktuelleKomponente;
    bool m_geaendert = false;
    bool m_unbenannt = false;
    bool m_speichernAbgebrochen = false;
    bool m_strg = false;
    Qt::KeyboardModifiers m_letzteUmschaltung;
};
