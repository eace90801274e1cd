/*
 * Keeps the components of one diagram and its memo, and answers name lookups, free "ID<n>" numbers
 * and the wires between blocks. Edits go through the undo stack: the public methods check their
 * input and push a command from DiagrammBefehle, and the commands call back into
 * herausnehmen/einsetzen and the setze* methods, which change the lists and emit the signals. A
 * component's name key is kept in m_namen and its id number counted in m_idNummern, with free
 * numbers below m_nummernGrenze kept in m_freieNummern. The wire list is cached and rebuilt only
 * when m_drahtVersion no longer matches the cached version.
 */
#include "core/diagram/diagrammdokument.h"

#include "core/diagram/diagrammbefehle.h"
#include "core/diagram/komponentengruppe.h"
#include "core/diagram/komponentenname.h"
#include "core/diagram/textmemo.h"
#include "core/diagram/tkomponente.h"
#include "core/stream/streamerrors.h"
#include "core/text/qzerror.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QUndoStack>
#include <QUuid>

#include <algorithm>
#include <limits>
#include <utility>

const QString DiagrammDokument::Designname = QStringLiteral("MDIChild");

// Every document gets a fresh m_kennung; einfuegen compares a pasted group's herkunft with it to
// decide whether sources outside the group may be kept. The memo exists from construction on.
DiagrammDokument::DiagrammDokument(QObject *parent)
    : QObject(parent), m_stack(std::make_unique<QUndoStack>()),
      m_kennung(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    setObjectName(Designname);
    memoErzeugen();
    // The modified flag reported outside combines m_geaendert with the stack's clean state;
    // geaendertMelden emits only when that combination really flips.
    connect(m_stack.get(), &QUndoStack::cleanChanged, this, [this](bool clean) {
        // Back at the saved state: the document equals its file again.
        if (clean)
            m_geaendert = false;
        geaendertMelden();
    });
}

DiagrammDokument::~DiagrammDokument()
{
    // The commands hold removed components; they go before the components the
    // document owns, and nothing is announced any more.
    m_stack->blockSignals(true);
    // The stack goes first, with its signals blocked, so no cleanChanged reaches a half-destroyed
    // document.
    m_stack.reset();
    // The components are owned through the list, not as QObject children: a
    // child leaves its parent by a search from the front, which made taking
    // out many blocks (undoing a paste) cost the square of their number.
    const QList<TKomponente *> komponenten = std::exchange(m_komponenten, {});
    m_zeichenreihenfolge.clear();
    qDeleteAll(komponenten);
}

void DiagrammDokument::setPfad(const QString &pfad)
{
    // A signal goes out only for a real change; setFenster and setCaption, in contrast, always
    // emit.
    if (pfad == m_pfad)
        return;
    m_pfad = pfad;
    emit pfadGeaendert(pfad);
}

void DiagrammDokument::setFenster(const FensterEigenschaften &fenster)
{
    m_fenster = fenster;
    emit fensterGeaendert();
}

void DiagrammDokument::setCaption(const QString &caption)
{
    m_fenster.caption = caption;
    emit fensterGeaendert();
}

bool DiagrammDokument::geaendert() const
{
    // Example: after setGeaendert(true) with no step pushed, the stack is clean but the document
    // counts as changed until it is saved or the stack comes back to its clean index.
    return m_geaendert || !m_stack->isClean();
}

// Only false touches the stack: it makes the current index the clean one, so undoing past it marks
// the document as changed again.
void DiagrammDokument::setGeaendert(bool on)
{
    m_geaendert = on;
    if (!on)
        m_stack->setClean();
    geaendertMelden();
}

void DiagrammDokument::geaendertMelden()
{
    // m_geaendertGemeldet holds the value last emitted, so repeated calls with no change stay
    // silent.
    const bool jetzt = geaendert();
    if (jetzt == m_geaendertGemeldet)
        return;
    m_geaendertGemeldet = jetzt;
    emit geaendertChanged(jetzt);
}

void DiagrammDokument::alsGespeichertMarkieren()
{
    setGeaendert(false);
    m_unbenannt = false;
    m_speichernAbgebrochen = false;
}

void DiagrammDokument::verlaufLeeren()
{
    // The stack is cleared first, so setGeaendert marks the empty stack as clean.
    m_stack->clear();
    setGeaendert(false);
}

void DiagrammDokument::memoEntfernen()
{
    if (!m_memo)
        return;
    // The memo leaves the owner list and name index before it is deleted, so its name and id
    // number become free again.
    freigeben(m_memo);
    delete m_memo;
    m_memo = nullptr;
    emit memoChanged();
}

TextMemo *DiagrammDokument::memoErzeugen()
{
    return memoAufnehmen(std::make_unique<TextMemo>());
}

TextMemo *DiagrammDokument::memoAufnehmen(std::unique_ptr<TextMemo> memo)
{
    // A replaced memo is released and deleted like in memoEntfernen; the new one becomes a QObject
    // child and is appended to the owner list.
    if (m_memo) {
        freigeben(m_memo);
        delete m_memo;
    }
    m_memo = memo.release();
    m_memo->setParent(this);
    besitzen(m_memo);
    emit memoChanged();
    return m_memo;
}

void DiagrammDokument::besitzen(QObject *object, qsizetype at)
{
    // A negative or too large index appends: besitzen(obj) with the default index adds at the end,
    // and an index saved by herausnehmen puts the object back at its old place.
    if (at < 0 || at > m_besitzliste.size())
        m_besitzliste.append(object);
    else
        m_besitzliste.insert(at, object);
    eintragen(object);
}

void DiagrammDokument::eintragen(QObject *object)
{
    // Any object coming in makes the wires and the geometry stale. The memo's renames reach the
    // index through objectNameChanged; a component gets a back-pointer to the document instead.
    draehteVeralten();
    m_geometrie.allesVeraltet();
    indexieren(object);
    if (object == m_memo)
        connect(object, &QObject::objectNameChanged, this, [this, object] { indexieren(object); });
    else
        static_cast<TKomponente *>(object)->m_namensindex = this;
}

void DiagrammDokument::freigeben(QObject *object, qsizetype at)
{
    // The index is only a hint: if it does not point at the object, the last occurrence is
    // removed. If the object is not in the list at all, nothing is removed but it is still taken
    // out of the index.
    if (at < 0 || at >= m_besitzliste.size() || m_besitzliste.at(at) != object)
        at = m_besitzliste.lastIndexOf(object);
    if (at >= 0)
        m_besitzliste.removeAt(at);
    austragen(object);
}

void DiagrammDokument::austragen(QObject *object)
{
    draehteVeralten();
    m_geometrie.allesVeraltet();
    // Undoes what eintragen connected, then frees the name if the object had one recorded.
    if (object == m_memo)
        disconnect(object, &QObject::objectNameChanged, this, nullptr);
    else
        static_cast<TKomponente *>(object)->m_namensindex = nullptr;
    Komponentenname::Eintrag &eintrag = eintragVon(object);
    if (eintrag.abgelegt)
        namenFreigeben(object, eintrag);
}

Komponentenname::Eintrag &DiagrammDokument::eintragVon(QObject *object)
{
    return object == m_memo ? m_memoEintrag : static_cast<TKomponente *>(object)->m_eintrag;
}

// The number is always released, but the map entry only goes if it still points at this object:
// when a later object with the same key replaced the entry, that object's entry stays.
void DiagrammDokument::namenFreigeben(QObject *object, Komponentenname::Eintrag &eintrag)
{
    eintrag.abgelegt = false;
    nummerFreigeben(eintrag.idNummer);
    const auto it = m_namen.find(eintrag.schluessel);
    if (it != m_namen.end() && it.value() == object)
        m_namen.erase(it);
}

void DiagrammDokument::indexieren(QObject *object)
{
    draehteVeralten();
    Komponentenname::Eintrag &eintrag = eintragVon(object);
    // The old key is dropped before the new one is taken, so a rename never leaves the old name or
    // number taken.
    if (eintrag.abgelegt)
        namenFreigeben(object, eintrag);
    eintrag.schluessel.setzen(nameVon(object));
    // An object with an empty key is not recorded (abgelegt stays false) and takes no number.
    if (eintrag.schluessel.isEmpty())
        return;
    eintrag.idNummer = eintrag.schluessel.idNummer();
    eintrag.abgelegt = true;
    m_namen.insert(eintrag.schluessel, object);
    nummerBelegen(eintrag.idNummer);
}

void DiagrammDokument::nummerBelegen(int n)
{
    // Numbers of 0 or less are not counted. A number counts once per object holding it; only the
    // first holder removes it from the free set, and only below the bound. Example: bound 10, free
    // set {3}; belegen(3) gives count 1 and the free set becomes empty.
    if (n > 0 && ++m_idNummern[n] == 1 && n < m_nummernGrenze)
        m_freieNummern.erase(n);
}

void DiagrammDokument::nummerFreigeben(int n)
{
    // Counterpart of nummerBelegen: the number is free only when its last holder lets go. Example
    // with bound 10: freeing 9 lowers the bound to 9, freeing 4 puts 4 into the free set, and
    // freeing 12 records nothing, because the scan in freieNummern finds numbers above the bound.
    const auto it = n > 0 ? m_idNummern.find(n) : m_idNummern.end();
    if (it == m_idNummern.end() || --it.value() > 0)
        return;
    m_idNummern.erase(it);
    // The number just below the bound brings the bound down instead: undoing
    // a paste frees from the top, and the set of free numbers stays small.
    if (n == m_nummernGrenze - 1)
        --m_nummernGrenze;
    else if (n < m_nummernGrenze)
        m_freieNummern.insert(n);
}

QString DiagrammDokument::nameVon(const QObject *object) const
{
    return object == m_memo ? m_memo->name() : static_cast<const TKomponente *>(object)->name();
}

bool DiagrammDokument::enthaelt(const TKomponente *komponente) const
{
    return komponente && m_komponenten.contains(const_cast<TKomponente *>(komponente));
}

TKomponente *DiagrammDokument::findKomponente(const QString &name) const
{
    // A const method, so the reused key is thread_local: each thread has its own buffer.
    // qobject_cast gives null for an entry that is not a TKomponente.
    thread_local Komponentenname::Schluessel schluessel;
    schluessel.setzen(name);
    return qobject_cast<TKomponente *>(m_namen.value(schluessel));
}

TKomponente *DiagrammDokument::findKomponenteMitSchluessel(const QString &key) const
{
    // The owned objects are the components and the memo: telling them apart
    // needs no look into the object (the ordering looks up every input).
    QObject *object = m_namen.value(Komponentenname::Schluessel{key});
    // The key string is used as given, with no conversion of a name into a key.
    return object && object != m_memo ? static_cast<TKomponente *>(object) : nullptr;
}

bool DiagrammDokument::nameVergeben(const QString &name) const
{
    // An empty name never counts as taken.
    if (name.isEmpty())
        return false;
    // Asked for every block read: the key goes into space that is reused.
    thread_local Komponentenname::Schluessel schluessel;
    schluessel.setzen(name);
    return m_namen.contains(schluessel);
}

QString DiagrammDokument::neuerName() const
{
    // Example: free set {3} gives "ID3"; with no free numbers, the first number at or above the
    // bound that no object holds.
    return QStringLiteral("ID%1").arg(freieNummern(1).constFirst());
}

QList<int> DiagrammDokument::freieNummern(qsizetype anzahl) const
{
    QList<int> result;
    result.reserve(anzahl);
    // First the numbers recorded as free below the bound, in the set's iteration order; they
    // cannot come up again in the scan above the bound.
    for (auto it = m_freieNummern.begin(); it != m_freieNummern.end() && result.size() < anzahl; ++it)
        result.append(*it);
    // Above the bound: the bound passes the taken numbers once and for all.
    while (m_idNummern.contains(m_nummernGrenze))
        ++m_nummernGrenze;
    for (int n = m_nummernGrenze; result.size() < anzahl; ++n)
        if (!m_idNummern.contains(n))
            result.append(n);
    return result;
}

void DiagrammDokument::hinzufuegen(TKomponente *komponente)
{
    // A component added here is appended to the component list, the draw order and the owner list,
    // so it is drawn on top.
    m_komponenten.append(komponente);
    m_zeichenreihenfolge.append(komponente);
    besitzen(komponente);
    emit komponenteHinzugefuegt(komponente);
    emit draehteGeaendert();
}

TKomponente *DiagrammDokument::aufnehmen(std::unique_ptr<TKomponente> komponente)
{
    // Checked before ownership is taken: if QzError is thrown for a duplicate name, the unique_ptr
    // still deletes the component. This path adds directly, with no undo step.
    const QString name = komponente->name();
    Komponentenname::pruefeGueltig(name);
    if (nameVergeben(name))
        throw QzError(Komponentenname::doppeltMeldung(name));
    TKomponente *result = komponente.release();
    hinzufuegen(result);
    return result;
}

TKomponente *DiagrammDokument::neueKomponente(const QString &name)
{
    auto komponente = std::make_unique<TKomponente>();
    komponente->setName(name);
    return aufnehmen(std::move(komponente));
}

DiagrammDokument::Entnahme DiagrammDokument::herausnehmen(TKomponente *komponente)
{
    // All three places are recorded before anything is removed, so einsetzen can put the block
    // back where it was. This only works if the steps are undone in reverse order, as the undo
    // stack does.
    Entnahme e;
    // Searched from the end: undoing a placement takes the newest block,
    // found at once.
    e.besitzIndex = m_besitzliste.lastIndexOf(komponente);
    e.eigenIndex = m_komponenten.lastIndexOf(komponente);
    e.zeichenIndex = m_zeichenreihenfolge.lastIndexOf(komponente);
    // A block the document does not hold gives an Entnahme without a component and changes
    // nothing.
    if (e.eigenIndex < 0)
        return e;
    // Emitted while the block is still in every list, so receivers can still look it up.
    emit komponenteEntfernt(komponente);
    m_komponenten.removeAt(e.eigenIndex);
    // The saved index is used if it still holds the block; otherwise the block is searched for.
    if (e.zeichenIndex >= 0 && m_zeichenreihenfolge.value(e.zeichenIndex) == komponente)
        m_zeichenreihenfolge.removeAt(e.zeichenIndex);
    else
        m_zeichenreihenfolge.removeOne(komponente);
    freigeben(komponente, e.besitzIndex);
    // From here on the Entnahme owns the block, and so does the command that keeps it.
    e.komponente.reset(komponente);
    emit draehteGeaendert();
    return e;
}

void DiagrammDokument::einsetzen(Entnahme &e)
{
    TKomponente *komponente = e.komponente.release();
    // Clamps a saved index: -1 or one beyond the list appends. Example: index 5 in a list of 3
    // inserts at 3.
    const auto platz = [](qsizetype at, qsizetype size) { return at < 0 || at > size ? size : at; };
    m_komponenten.insert(platz(e.eigenIndex, m_komponenten.size()), komponente);
    m_zeichenreihenfolge.insert(platz(e.zeichenIndex, m_zeichenreihenfolge.size()), komponente);
    besitzen(komponente, e.besitzIndex);
    emit komponenteHinzugefuegt(komponente);
    emit draehteGeaendert();
}

namespace {

using Stellen = DiagrammDokument::Gruppenentnahme::Stellen;

// Takes the members of 'raus' out of 'liste' in one pass; their places, ascending.
template <typename T>
Stellen herausfiltern(QList<T *> &liste, const QSet<const QObject *> &raus)
{
    // A stable compaction: kept elements move forward in order, and the removed ones are recorded
    // with their old indices, ascending because i ascends. Example: [a,b,c,d] without {b,d} leaves
    // [a,c] and gives [(1,b),(3,d)].
    Stellen stellen;
    qsizetype bleibt = 0;
    for (qsizetype i = 0; i < liste.size(); ++i) {
        T *element = liste.at(i);
        if (raus.contains(element))
            stellen.emplace_back(i, static_cast<TKomponente *>(element));
        else
            liste[bleibt++] = element;
    }
    liste.resize(bleibt);
    return stellen;
}

// Puts them back at those places in one pass.
template <typename T>
void zurueckmischen(QList<T *> &liste, const Stellen &stellen)
{
    // The reverse merge: each recorded block goes in once the new list has reached its old index.
    // Example: [a,c] with [(1,b),(3,d)] gives [a,b,c,d]. A place beyond the list's end appends.
    QList<T *> neu;
    neu.reserve(liste.size() + qsizetype(stellen.size()));
    qsizetype alt = 0;
    for (const auto &[stelle, komponente] : stellen) {
        while (neu.size() < stelle && alt < liste.size())
            neu.append(liste.at(alt++));
        neu.append(komponente);
    }
    while (alt < liste.size())
        neu.append(liste.at(alt++));
    liste = std::move(neu);
}

} // namespace

DiagrammDokument::Gruppenentnahme DiagrammDokument::herausnehmen(const QList<TKomponente *> &gruppe)
{
    // Blocks the document does not hold are in none of its lists.
    const QSet<const QObject *> raus(gruppe.cbegin(), gruppe.cend());
    QList<TKomponente *> hier;
    for (TKomponente *k : std::as_const(m_komponenten))
        if (raus.contains(k))
            hier.append(k);
    Gruppenentnahme e;
    if (hier.isEmpty())
        return e;
    for (TKomponente *k : std::as_const(hier))
        emit komponenteEntfernt(k); // all still in the document
    e.eigen = herausfiltern(m_komponenten, raus);
    e.zeichen = herausfiltern(m_zeichenreihenfolge, raus);
    // The owner list is filtered directly, so each block is then only taken out of the index
    // (austragen), not looked up again in the list.
    e.besitz = herausfiltern(m_besitzliste, raus);
    e.komponenten.reserve(e.eigen.size());
    for (const auto &[stelle, komponente] : e.eigen) {
        austragen(komponente);
        // e.komponenten owns the blocks in document order; einsetzen hands them back.
        e.komponenten.emplace_back(komponente);
    }
    emit draehteGeaendert();
    return e;
}

void DiagrammDokument::einsetzen(Gruppenentnahme &e)
{
    // The merge places only fit the lists as herausnehmen left them, so this must undo exactly
    // that removal, or, for einfuegen, come right after the places were computed.
    zurueckmischen(m_komponenten, e.eigen);
    zurueckmischen(m_zeichenreihenfolge, e.zeichen);
    zurueckmischen(m_besitzliste, e.besitz);
    for (std::unique_ptr<TKomponente> &komponente : e.komponenten)
        eintragen(komponente.release());
    e.komponenten.clear();
    for (const auto &[stelle, komponente] : e.eigen)
        emit komponenteHinzugefuegt(komponente);
    emit draehteGeaendert();
}

TKomponente *DiagrammDokument::platziereKopie(const TKomponente &vorlage, QPoint ort)
{
    auto komponente = std::make_unique<TKomponente>();
    // The name is chosen before the push, so the copy gets the smallest free number; push runs the
    // command's redo at once.
    komponente->setName(neuerName());
    komponente->vorlageUebernehmen(vorlage);
    komponente->setPosition(ort.x(), ort.y());
    TKomponente *result = komponente.get();
    m_stack->push(DiagrammBefehle::platzieren(*this, std::move(komponente)));
    return result;
}

bool DiagrammDokument::istVerbunden(const TKomponente *komponente) const
{
    const QString name = komponente->name();
    // With an empty name the block could only match empty inputs, which mean no connection.
    if (name.isEmpty())
        return false; // an empty source name is an unconnected input
    for (const TKomponente *c : m_komponenten)
        for (int k = 1; k <= c->eingangszahl(); ++k)
            if (Komponentenname::gleich(c->eingangQuelle(k), name))
                return true;
    return false;
}

DiagrammDokument::Loeschergebnis DiagrammDokument::loeschen(TKomponente *komponente)
{
    // Deleting is refused while any block still uses this one as a source, so no input is left
    // naming a block that is gone.
    if (!komponente || !m_komponenten.contains(komponente))
        return Loeschergebnis::KeineKomponente;
    if (istVerbunden(komponente))
        return Loeschergebnis::NochVerbunden;
    m_stack->push(DiagrammBefehle::loeschen(*this, komponente));
    return Loeschergebnis::Geloescht;
}

bool DiagrammDokument::nachAussenVerbunden(const QList<TKomponente *> &gruppe) const
{
    // Collects the group's name keys; inputs of blocks inside the group do not count, so blocks
    // that only feed each other can be deleted together.
    const QSet<const TKomponente *> drin(gruppe.cbegin(), gruppe.cend());
    QSet<Komponentenname::Schluessel> namen;
    Komponentenname::Schluessel key;
    for (const TKomponente *k : gruppe) {
        key.setzen(k->name());
        if (!key.isEmpty())
            namen.insert(key);
    }
    for (const TKomponente *c : m_komponenten) {
        if (drin.contains(c))
            continue;
        for (int k = 1; k <= c->eingangszahl(); ++k) {
            key.setzen(c->eingangQuelle(k));
            if (namen.contains(key))
                return true;
        }
    }
    return false;
}

DiagrammDokument::Loeschergebnis DiagrammDokument::gruppeLoeschen(const QList<TKomponente *> &gruppe,
                                                                  const QString &schrittname)
{
    // Each block of the document once, in the document's order.
    const QSet<const TKomponente *> gewaehlt(gruppe.cbegin(), gruppe.cend());
    QList<TKomponente *> hier;
    for (TKomponente *k : std::as_const(m_komponenten))
        if (gewaehlt.contains(k))
            hier.append(k);
    if (hier.isEmpty())
        return Loeschergebnis::KeineKomponente;
    if (nachAussenVerbunden(hier))
        return Loeschergebnis::NochVerbunden;
    m_stack->push(DiagrammBefehle::gruppeLoeschen(*this, hier, schrittname));
    return Loeschergebnis::Geloescht;
}

QList<TKomponente *> DiagrammDokument::einfuegen(KomponentenGruppe gruppe, QPoint versatz)
{
    QList<TKomponente *> neu;
    if (gruppe.komponenten.empty())
        return neu;
    // Sources outside the group are kept only when the group came from this very document.
    const bool quellenBehalten = gruppe.herkunft == m_kennung;
    // Fresh names, in the group's order: the smallest numbers neither the
    // document nor an earlier block of the group has.
    QHash<Komponentenname::Schluessel, QString> umbenannt; // old key -> new name
    // One number per block. Example: blocks ID1 and ID2 with free numbers 5 and 6 become ID5 and
    // ID6.
    const QList<int> nummern = freieNummern(qsizetype(gruppe.komponenten.size()));
    umbenannt.reserve(nummern.size());
    Komponentenname::Schluessel key;
    for (qsizetype i = 0; i < nummern.size(); ++i) {
        key.setzen(gruppe.komponenten[size_t(i)]->name());
        umbenannt.insert(key, QStringLiteral("ID%1").arg(nummern[i]));
    }
    // The blocks come in at the end of every list, as one step.
    Gruppenentnahme hinein;
    // Places count up from the list's current end: groesse, groesse+1, and so on, one for each
    // block in group order.
    const auto amEnde = [&gruppe](qsizetype groesse) {
        Gruppenentnahme::Stellen stellen;
        stellen.reserve(gruppe.komponenten.size());
        for (const auto &k : gruppe.komponenten)
            stellen.emplace_back(groesse + qsizetype(stellen.size()), k.get());
        return stellen;
    };
    hinein.eigen = amEnde(m_komponenten.size());
    hinein.zeichen = amEnde(m_zeichenreihenfolge.size());
    hinein.besitz = amEnde(m_besitzliste.size());
    // The blocks are changed while no document holds them yet, before the step is pushed.
    for (auto &k : gruppe.komponenten) {
        key.setzen(k->name());
        k->setName(umbenannt.value(key));
        k->setPosition(k->left() + versatz.x(), k->top() + versatz.y());
        // Unlike the wires, slot 0 is included here. Example continued: an input naming ID1
        // becomes ID5; one naming ID7 is cleared if the group came from another document, or if no
        // block ID7 exists here now.
        for (int slot = 0; slot <= TKomponente::MaxEingaenge; ++slot) {
            const QString quelle = k->eingangQuelle(slot);
            if (quelle.isEmpty())
                continue;
            key.setzen(quelle);
            const auto innen = umbenannt.constFind(key);
            if (innen != umbenannt.constEnd())
                k->setEingangQuelle(slot, innen.value());
            else if (!quellenBehalten || !findKomponente(quelle))
                k->setEingangQuelle(slot, QString());
        }
        neu.append(k.get());
    }
    hinein.komponenten = std::move(gruppe.komponenten);
    // The command now owns the blocks; the returned pointers stay valid while the document or the
    // command holds them.
    m_stack->push(DiagrammBefehle::gruppeEinfuegen(*this, std::move(hinein), neu, QStringLiteral("Einfügen")));
    return neu;
}

void DiagrammDokument::verschieben(const QList<Verschiebung> &verschiebungen, int zugNummer)
{
    QList<Verschiebung> wirklich;
    for (const Verschiebung &v : verschiebungen)
        if (enthaelt(v.komponente) && v.ziel != QPoint(v.komponente->left(), v.komponente->top()))
            wirklich.append(v);
    if (!wirklich.isEmpty())
        m_stack->push(DiagrammBefehle::verschieben(*this, wirklich, zugNummer));
}

void DiagrammDokument::verbinden(TKomponente *ziel, int eingang, const QString &quellname)
{
    // Inputs 0 to MaxEingaenge are accepted. The check against the current source is an exact
    // string comparison, so only a real change becomes a step.
    if (!enthaelt(ziel) || eingang < 0 || eingang > TKomponente::MaxEingaenge
        || ziel->eingangQuelle(eingang) == quellname)
        return;
    m_stack->push(DiagrammBefehle::eingang(*this, ziel, eingang, quellname));
}

void DiagrammDokument::verbinden(TKomponente *ziel, int eingang, const TKomponente *quelle)
{
    // A null source clears the input by giving it an empty name.
    verbinden(ziel, eingang, quelle ? quelle->name() : QString());
}

void DiagrammDokument::umbenennen(TKomponente *komponente, const QString &name)
{
    Komponentenname::pruefeGueltig(name);
    const QString alt = komponente->name();
    // The block's own name does not count as taken, so a new name that Komponentenname::gleich
    // treats as equal to the old one is allowed; an identical string gives no step.
    if (!Komponentenname::gleich(alt, name) && nameVergeben(name))
        throw QzError(Komponentenname::doppeltMeldung(name));
    if (alt == name)
        return;
    m_stack->push(DiagrammBefehle::umbenennen(*this, komponente, name));
}

QVariant DiagrammDokument::eigenschaft(const TKomponente &k, Eigenschaft eigenschaft, int slot)
{
    // The slot is used only for EingangBeschreibung. A value outside the enumeration gives an
    // empty QVariant.
    switch (eigenschaft) {
    case Eigenschaft::Beschreibung: return k.beschreibung();
    case Eigenschaft::Funktionsaufruf: return k.funktionsaufruf();
    case Eigenschaft::Index: return k.index();
    case Eigenschaft::Parameter: return k.parameter();
    case Eigenschaft::Parameternummer: return k.parameternummer();
    case Eigenschaft::Text: return k.text();
    case Eigenschaft::Bitmapdatei: return k.bitmapdatei();
    case Eigenschaft::Bild: return QVariant::fromValue(k.bild());
    case Eigenschaft::Eingangszahl: return k.eingangszahl();
    case Eigenschaft::EingangBeschreibung: return k.eingangBeschreibung(slot);
    }
    return {};
}

void DiagrammDokument::eigenschaftSetzen(TKomponente *komponente, Eigenschaft eigenschaft, const QVariant &wert,
                                        int slot, const QString &bearbeitung)
{
    if (!enthaelt(komponente))
        return;
    // An input count out of range throws, while an input description at a slot out of range is
    // silently ignored.
    if (eigenschaft == Eigenschaft::Eingangszahl && (wert.toInt() < 0 || wert.toInt() > TKomponente::MaxEingaenge))
        throw QzError(invalidPropertyValueMessage());
    if (eigenschaft == Eigenschaft::EingangBeschreibung && (slot < 0 || slot > TKomponente::MaxEingaenge))
        return;
    // Equal values make no step, so an edit that ends where it started leaves the history
    // unchanged.
    if (DiagrammDokument::eigenschaft(*komponente, eigenschaft, slot) == wert)
        return;
    // A non-empty bearbeitung lets the following changes of the same field merge into this step.
    m_stack->push(DiagrammBefehle::wert(*this, komponente, eigenschaft, slot, wert, bearbeitung));
}

void DiagrammDokument::bildSetzen(TKomponente *komponente, const QString &bitmapdatei, const QImage &bild)
{
    if (!enthaelt(komponente))
        return;
    // Both fields become children of one parent, so one undo restores file name and picture
    // together. This step is pushed even when nothing changes.
    auto *schritt = new QUndoCommand(QStringLiteral("Bild ändern"));
    DiagrammBefehle::wert(*this, komponente, Eigenschaft::Bitmapdatei, 0, bitmapdatei, {}, schritt);
    DiagrammBefehle::wert(*this, komponente, Eigenschaft::Bild, 0, QVariant::fromValue(bild), {}, schritt);
    m_stack->push(schritt);
}

void DiagrammDokument::parameterSetzen(TKomponente *komponente, int parameternummer, bool parameter)
{
    // The step is skipped only when both values already match.
    if (!enthaelt(komponente)
        || (komponente->parameternummer() == parameternummer && komponente->parameter() == parameter))
        return;
    auto *schritt = new QUndoCommand(QStringLiteral("Parameter setzen"));
    DiagrammBefehle::wert(*this, komponente, Eigenschaft::Parameternummer, 0, parameternummer, {}, schritt);
    DiagrammBefehle::wert(*this, komponente, Eigenschaft::Parameter, 0, parameter, {}, schritt);
    m_stack->push(schritt);
}

void DiagrammDokument::direktSetzen(TKomponente &k, Eigenschaft eigenschaft, const QVariant &wert, int slot)
{
    // Converts through QVariant; for example, Parameter takes wert.toBool().
    switch (eigenschaft) {
    case Eigenschaft::Beschreibung: k.setBeschreibung(wert.toString()); break;
    case Eigenschaft::Funktionsaufruf: k.setFunktionsaufruf(wert.toString()); break;
    case Eigenschaft::Index: k.setIndex(wert.toInt()); break;
    case Eigenschaft::Parameter: k.setParameter(wert.toBool()); break;
    case Eigenschaft::Parameternummer: k.setParameternummer(wert.toInt()); break;
    case Eigenschaft::Text: k.setText(wert.toString()); break;
    case Eigenschaft::Bitmapdatei: k.setBitmapdatei(wert.toString()); break;
    case Eigenschaft::Bild: k.setBild(wert.value<QImage>()); break;
    case Eigenschaft::Eingangszahl: k.setEingangszahl(wert.toInt()); break;
    case Eigenschaft::EingangBeschreibung: k.setEingangBeschreibung(slot, wert.toString()); break;
    }
}

void DiagrammDokument::setzeWert(TKomponente *k, Eigenschaft eigenschaft, int slot, const QVariant &wert)
{
    direktSetzen(*k, eigenschaft, wert, slot);
    emit komponenteGeaendert(k);
    // Only the input count changes which inputs can carry a wire.
    if (eigenschaft == Eigenschaft::Eingangszahl)
        emit draehteGeaendert();
}

void DiagrammDokument::setzePosition(TKomponente *k, QPoint position)
{
    k->setPosition(position.x(), position.y());
    emit komponenteGeaendert(k);
    // Moving changes where wires end, so the wires are announced too.
    emit draehteGeaendert();
}

void DiagrammDokument::setzeName(TKomponente *k, const QString &name)
{
    k->setName(name);
    emit komponenteGeaendert(k);
    // A new name changes which inputs resolve to this block.
    emit draehteGeaendert();
}

void DiagrammDokument::setzeEingang(TKomponente *k, int slot, const QString &quellname)
{
    k->setEingangQuelle(slot, quellname);
    emit komponenteGeaendert(k);
    emit draehteGeaendert();
}

void DiagrammDokument::nachVorne(TKomponente *komponente)
{
    // The end of the draw order is drawn last. This is not an undo step and does not mark the
    // document as changed.
    const qsizetype at = m_zeichenreihenfolge.indexOf(komponente);
    if (at < 0 || at == m_zeichenreihenfolge.size() - 1)
        return;
    m_zeichenreihenfolge.move(at, m_zeichenreihenfolge.size() - 1);
    m_geometrie.allesVeraltet();
    emit zeichenreihenfolgeGeaendert();
}

QList<DiagrammDokument::Draht> DiagrammDokument::draehte() const
{
    // The connections are refreshed even when the cached wire list is reused.
    m_geometrie.anschluesseAuffrischen(m_komponenten);
    if (m_drahtstand && m_drahtstand->version == m_drahtVersion)
        return m_drahtstand->draehte;

    // A rebuilt wire list makes the whole geometry stale.
    m_geometrie.allesVeraltet();
    auto stand = std::make_unique<Drahtstand>();
    stand->version = m_drahtVersion;
    // One pass builds the name index (the first component of a name wins, as
    // findKomponente finds it), so a large diagram costs no lookup per input.
    QHash<Komponentenname::Schluessel, TKomponente *> byName;
    byName.reserve(m_komponenten.size());
    Komponentenname::Schluessel key;
    for (TKomponente *ziel : m_komponenten) {
        key.setzen(ziel->name());
        // With duplicate keys the first block wins, matching the earlier entry findKomponente
        // finds.
        if (!byName.contains(key))
            byName.insert(key, ziel);
    }
    for (TKomponente *ziel : m_komponenten)
        for (int k = 1; k <= ziel->eingangszahl(); ++k) {
            // An empty input names no block, not even one without a name.
            const QString quelle = ziel->eingangQuelle(k);
            if (quelle.isEmpty())
                continue;
            key.setzen(quelle);
            if (TKomponente *q = byName.value(key)) {
                stand->draehte.append({q, ziel, k});
                // Bit k marks input k as fed. Example: inputs 1 and 3 fed gives 0b1010, which is
                // 10.
                stand->gespeist[ziel] |= 1u << k;
            }
        }
    m_drahtstand = std::move(stand);
    return m_drahtstand->draehte;
}

const Geometriestand &DiagrammDokument::geometrie() const
{
    const QList<Draht> liste = draehte();
    // The draw order goes in as well, since stacking affects the geometry.
    m_geometrie.aktualisieren(liste, m_zeichenreihenfolge);
    return m_geometrie;
}

unsigned DiagrammDokument::gespeisteEingaenge(const TKomponente *komponente) const
{
    // The cache is rebuilt first if stale, so the answer matches draehte().
    if (!m_drahtstand || m_drahtstand->version != m_drahtVersion)
        draehte();
    // A block with no fed input, or none in the map, gives 0.
    return m_drahtstand->gespeist.value(komponente);
}
