/*
 * Keeps the data of one diagram window: its placed components, its optional memo, the window
 * properties and the document flags. Every owned object enters through besitzen(), which appends
 * it to the owned list and indexes its case-folded name. A connection re-indexes it on each
 * rename, and freigeben() undoes all of this before an object is deleted. Wires are stored as
 * source names in the target's inputs and are turned into pointers only when draehte() looks them
 * up. The window's Tag follows the pending wire source's index in the owned list, so every
 * insertion or removal calls tagNachfuehren().
 */
#include "core/diagram/diagramdocument.h"

#include "core/diagram/komponentenname.h"
#include "core/diagram/pingeometry.h"
#include "core/diagram/textmemo.h"
#include "core/diagram/tkomponente.h"
#include "core/text/qzerror.h"

const QString DiagramDocument::Designname = QStringLiteral("MDIChild");

DiagramDocument::DiagramDocument(QObject *parent) : QObject(parent)
{
    setObjectName(Designname);
    // A new document owns its memo from the start, so the memo sits at index 0 of the owned list,
    // ahead of any component.
    memoErzeugen();
}

DiagramDocument::~DiagramDocument() = default;

void DiagramDocument::setFenster(const FensterEigenschaften &fenster)
{
    m_fenster = fenster;
    emit fensterGeaendert();
}

void DiagramDocument::setCaption(const QString &caption)
{
    m_fenster.caption = caption;
    emit fensterGeaendert();
}

void DiagramDocument::setGeaendert(bool on)
{
    // An unchanged flag emits nothing, so listeners see only real transitions.
    if (on == m_geaendert)
        return;
    m_geaendert = on;
    emit geaendertChanged(on);
}

void DiagramDocument::alsGespeichertMarkieren()
{
    setGeaendert(false);
    m_unbenannt = false;
    m_speichernAbgebrochen = false;
}

void DiagramDocument::memoEntfernen()
{
    if (!m_memo)
        return;
    // The memo leaves the owned list and the name index before it is deleted, so no index entry or
    // connection outlives it.
    freigeben(m_memo);
    delete m_memo;
    m_memo = nullptr;
    // Removing the memo shifts the indices in the owned list, so Tag is recomputed.
    tagNachfuehren();
    emit memoChanged();
}

TextMemo *DiagramDocument::memoErzeugen()
{
    return memoAufnehmen(std::make_unique<TextMemo>());
}

TextMemo *DiagramDocument::memoAufnehmen(std::unique_ptr<TextMemo> memo)
{
    // A replaced memo is released and deleted first; the new one is appended at the end of the
    // owned list, not at the old memo's place.
    if (m_memo) {
        freigeben(m_memo);
        delete m_memo;
    }
    m_memo = memo.release();
    m_memo->setParent(this);
    besitzen(m_memo);
    tagNachfuehren();
    emit memoChanged();
    return m_memo;
}

void DiagramDocument::besitzen(QObject *object)
{
    m_besitzliste.append(object);
    indexieren(object);
    // Keeps the name index current: each objectNameChanged re-indexes the object under its new
    // key. freigeben() removes this connection.
    connect(object, &QObject::objectNameChanged, this, [this, object] { indexieren(object); });
}

void DiagramDocument::freigeben(QObject *object)
{
    disconnect(object, &QObject::objectNameChanged, this, nullptr);
    m_besitzliste.removeOne(object);
    const QString key = m_schluessel.take(object);
    // The entry is removed only if it still points to this object, so releasing one of two objects
    // with the same key keeps the other's entry.
    if (m_namen.value(key) == object)
        m_namen.remove(key);
}

void DiagramDocument::indexieren(QObject *object)
{
    // Drops the object's previous key first, so a renamed object cannot be found under its old
    // name.
    const QString alt = m_schluessel.take(object);
    if (!alt.isEmpty() && m_namen.value(alt) == object)
        m_namen.remove(alt);
    const QString key = Komponentenname::schluessel(object->objectName());
    // An object whose name yields an empty key gets no index entry and cannot be found by name.
    if (key.isEmpty())
        return;
    m_schluessel.insert(object, key);
    m_namen.insert(key, object);
}

TKomponente *DiagramDocument::findKomponente(const QString &name) const
{
    // The memo is in the same index, so a name that belongs to the memo yields nullptr here.
    return qobject_cast<TKomponente *>(m_namen.value(Komponentenname::schluessel(name)));
}

bool DiagramDocument::nameVergeben(const QString &name) const
{
    // An empty name never counts as taken.
    return !name.isEmpty() && m_namen.contains(Komponentenname::schluessel(name));
}

QString DiagramDocument::neuerName() const
{
    // Tries ID1, ID2, … in turn: with ID1 and ID3 taken, the result is ID2. A free name always
    // exists, so the loop ends.
    for (int number = 1;; ++number) {
        const QString name = QStringLiteral("ID%1").arg(number);
        if (!nameVergeben(name))
            return name;
    }
}

void DiagramDocument::hinzufuegen(TKomponente *komponente)
{
    // New components go to the end of both orders, so they are drawn on top.
    komponente->setParent(this);
    m_komponenten.append(komponente);
    m_zeichenreihenfolge.append(komponente);
    besitzen(komponente);
    emit komponenteHinzugefuegt(komponente);
    emit draehteGeaendert();
}

TKomponente *DiagramDocument::aufnehmen(std::unique_ptr<TKomponente> komponente)
{
    const QString name = komponente->name();
    // Both checks run before release(), so on a throw the unique_ptr still deletes the component.
    Komponentenname::pruefeGueltig(name);
    if (nameVergeben(name))
        throw QzError(Komponentenname::doppeltMeldung(name));
    TKomponente *result = komponente.release();
    hinzufuegen(result);
    return result;
}

TKomponente *DiagramDocument::neueKomponente(const QString &name)
{
    auto komponente = std::make_unique<TKomponente>();
    komponente->setName(name);
    return aufnehmen(std::move(komponente));
}

TKomponente *DiagramDocument::platziereKopie(const TKomponente &vorlage)
{
    auto *komponente = new TKomponente;
    // No uniqueness check is needed, because neuerName() only returns a free name.
    komponente->setName(neuerName());
    komponente->vorlageUebernehmen(vorlage);
    hinzufuegen(komponente);
    return komponente;
}

void DiagramDocument::umbenennen(TKomponente *komponente, const QString &name)
{
    Komponentenname::pruefeGueltig(name);
    const QString alt = komponente->name();
    // A rename that changes only letter case, e.g. "id1" to "ID1", is allowed even though the
    // component holds that key itself.
    if (!Komponentenname::gleich(alt, name) && nameVergeben(name))
        throw QzError(Komponentenname::doppeltMeldung(name));
    // Checked before setName, because aktuelle() looks the component up under its current name.
    const bool warAktuell = aktuelle() == komponente;
    komponente->setName(name);
    if (warAktuell)
        m_aktuelleKomponente = name;
    emit draehteGeaendert();
}

bool DiagramDocument::istVerbunden(const TKomponente *komponente) const
{
    const QString name = komponente->name();
    for (const TKomponente *c : m_komponenten)
        for (int k = 1; k <= c->eingangszahl(); ++k)
            if (c->eingangQuelle(k) == name)
                return true;
    return false;
}

bool DiagramDocument::entfernen(TKomponente *komponente)
{
    // Refuses components that are not owned, and any component still named by an input, its own
    // inputs included.
    if (!m_komponenten.contains(komponente) || istVerbunden(komponente))
        return false;
    // Clearing the pending source also resets Tag to 0.
    if (m_drahtquelle == komponente)
        setDrahtquelle(nullptr);
    m_komponenten.removeOne(komponente);
    m_zeichenreihenfolge.removeOne(komponente);
    freigeben(komponente);
    // The signal is emitted while the object still exists, so listeners can still read it.
    emit komponenteEntfernt(komponente);
    delete komponente;
    // Removing an earlier object moves the pending source's index down, so Tag is recomputed.
    tagNachfuehren();
    emit draehteGeaendert();
    return true;
}

void DiagramDocument::verbinden(TKomponente *ziel, int eingang, const TKomponente *quelle)
{
    ziel->setEingangQuelle(eingang, quelle ? quelle->name() : QString());
    emit draehteGeaendert();
}

QList<DiagramDocument::Draht> DiagramDocument::draehte() const
{
    QList<Draht> result;
    // Every pin is computed first, then the inputs are walked; a source name that matches no
    // component gives no wire.
    for (TKomponente *ziel : m_komponenten)
        ziel->AnschluesseBerechnen();
    for (TKomponente *ziel : m_komponenten)
        for (int k = 1; k <= ziel->eingangszahl(); ++k)
            if (TKomponente *quelle = findKomponente(ziel->eingangQuelle(k)))
                result.append({quelle, ziel, k});
    return result;
}

bool DiagramDocument::verbindungTrennen()
{
    TKomponente *komponente = aktuelle();
    if (!komponente)
        return false;
    // aktiverEingang() is 0 when no input is active, so slot 0 is cleared then.
    trennen(komponente, komponente->aktiverEingang());
    return true;
}

DiagramDocument::Loeschergebnis DiagramDocument::komponenteLoeschen()
{
    TKomponente *komponente = aktuelle();
    if (!komponente)
        return Loeschergebnis::KeineKomponente;
    return entfernen(komponente) ? Loeschergebnis::Geloescht : Loeschergebnis::NochVerbunden;
}

void DiagramDocument::setDrahtquelle(TKomponente *quelle)
{
    m_drahtquelle = quelle;
    tagNachfuehren();
    // Without a source, tagNachfuehren() leaves Tag alone, so it is zeroed here.
    if (!quelle)
        m_fenster.tag = 0;
}

void DiagramDocument::tagNachfuehren()
{
    // Example: with the memo at index 0 and components A and B, a pending source B sets Tag to 2.
    if (m_drahtquelle)
        m_fenster.tag = int(m_besitzliste.indexOf(m_drahtquelle.data()));
}

void DiagramDocument::tasteGedrueckt(Qt::KeyboardModifiers modifiers)
{
    // Strg comes from the modifiers of the previous key event, not this one: a second key pressed
    // while Ctrl is held sets it.
    m_strg = m_letzteUmschaltung.testFlag(Qt::ControlModifier);
    m_letzteUmschaltung = modifiers;
}

void DiagramDocument::tasteLosgelassen(Qt::KeyboardModifiers modifiers)
{
    m_strg = true;
    m_letzteUmschaltung = modifiers;
}

void DiagramDocument::abwaehlenMitEingang()
{
    // Walks from the last owned component to the first.
    for (qsizetype i = m_komponenten.size() - 1; i >= 0; --i) {
        TKomponente *c = m_komponenten.at(i);
        if (c->ausgewaehlt()) {
            c->setAusgewaehlt(false);
            c->setAktiverEingang(0);
        }
    }
}

void DiagramDocument::komponenteGedrueckt(TKomponente *komponente, int x, int y, bool control)
{
    komponente->setGriff(x, y);
    setGeaendert(true);
    m_aktuelleKomponente = komponente->name();

    m_strg = control;
    if (control)
        komponente->setAusgewaehlt(!komponente->ausgewaehlt());

    const double v = komponente->viasice();
    // Example: with height 40 and viasice 8, a press at y greater than 32 hits the output strip.
    const bool ausgang = y > komponente->height() - v;
    komponente->setAusgangGewaehlt(ausgang);
    if (ausgang)
        setDrahtquelle(komponente);

    // The input pressed stays active through the deselection below, so that
    // "Verbindung trennen" from the context menu acts on it.
    int gedrueckterEingang = -1;
    // The top strip of height viasice holds the inputs; the pressed input is found from x.
    if (y < v && komponente->eingangszahl() > 0) {
        gedrueckterEingang = PinGeometry::inputAt(komponente->width(), komponente->eingangszahl(), x);
        komponente->setAktiverEingang(gedrueckterEingang);
        // A pending source is connected to the pressed input, then the source is cleared and every
        // component is deselected.
        if (TKomponente *quelle = m_drahtquelle.data()) {
            komponente->setEingangQuelle(gedrueckterEingang, quelle->name());
            quelle->setAusgangGewaehlt(false);
            setDrahtquelle(nullptr);
            emit draehteGeaendert();
            hintergrundGeklickt();
        }
    }

    // A plain press deselects the others. This also clears the pressed input, which is set again
    // so that "Verbindung trennen" still acts on it.
    if (!m_strg) {
        abwaehlenMitEingang();
        if (gedrueckterEingang >= 0)
            komponente->setAktiverEingang(gedrueckterEingang);
        komponente->setAusgewaehlt(true);
    }

    nachVorne(komponente);
    m_aktuelleKomponente = komponente->name();
}

void DiagramDocument::mausUeberKomponente(TKomponente *komponente, int x, int y)
{
    // Every input and hint is reset before the one under the mouse is set.
    for (TKomponente *c : std::as_const(m_komponenten)) {
        c->setAktiverEingang(0);
        c->setHint(c->beschreibung());
    }
    if (y < komponente->viasice() && komponente->eingangszahl() > 0) {
        const int eingang = PinGeometry::inputAt(komponente->width(), komponente->eingangszahl(), x);
        komponente->setAktiverEingang(eingang);
        komponente->setHint(komponente->eingangBeschreibung(eingang));
    }
}

void DiagramDocument::ziehenBeginnt(TKomponente *komponente)
{
    komponente->setWirdGezogen(true);
    // Start positions are recorded only while Strg is set.
    if (!m_strg)
        return;
    komponente->merkeStartposition();
    for (TKomponente *c : std::as_const(m_komponenten))
        if (c->ausgewaehlt())
            c->merkeStartposition();
}

void DiagramDocument::ziehenUeber(TKomponente *komponente, int x, int y)
{
    // Example: the mouse at (120, 80) with grip (10, 5) puts the component at (110, 75); dx and dy
    // are then measured from its start.
    komponente->setPosition(x - komponente->griffX(), y - komponente->griffY());
    const int dx = komponente->left() - komponente->startLeft();
    const int dy = komponente->top() - komponente->startTop();
    // The dragged component, when selected, lands on its own new place again.
    for (TKomponente *c : std::as_const(m_komponenten))
        if (c->ausgewaehlt())
            c->setPosition(c->startLeft() + dx, c->startTop() + dy);
    emit draehteGeaendert();
    emit neuZeichnen();
}

void DiagramDocument::ziehenEndet(TKomponente *komponente)
{
    komponente->setWirdGezogen(false);
}

void DiagramDocument::hintergrundGeklickt()
{
    for (TKomponente *c : std::as_const(m_komponenten))
        c->setAusgewaehlt(false);
    emit neuZeichnen();
}

void DiagramDocument::nachVorne(TKomponente *komponente)
{
    const qsizetype at = m_zeichenreihenfolge.indexOf(komponente);
    // A component that is not found, or is already on top, changes nothing and emits nothing.
    if (at < 0 || at == m_zeichenreihenfolge.size() - 1)
        return;
    m_zeichenreihenfolge.move(at, m_zeichenreihenfolge.size() - 1);
    emit zeichenreihenfolgeGeaendert();
}

QList<TKomponente *> DiagramDocument::ausgewaehlte() const
{
    QList<TKomponente *> result;
    // The result is in owned order, not drawing order.
    for (TKomponente *c : m_komponenten)
        if (c->ausgewaehlt())
            result.append(c);
    return result;
}
