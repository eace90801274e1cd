/*
 * Keeps one view's selection, active input, pending wire source, drag, key moves, selection frame
 * and zoom, and turns the view's presses, moves and keys into calls on the document. The
 * document's signals keep this state in step: a removed block is dropped from every field, a
 * rename updates the remembered name, and a re-added block named by that name becomes the current
 * one again. Press, drag and frame calls come in begin–over–end order; ziehenUeber() does nothing
 * before ziehenBeginnt() or after ziehenEndet(), and rahmenUeber() does nothing outside a frame.
 */
#include "core/diagram/diagramminteraktion.h"

#include "core/diagram/diagrammzeichner.h"
#include "core/diagram/pingeometry.h"
#include "core/diagram/tkomponente.h"
#include "core/diagram/zoomstufen.h"

#include <QUndoStack>

#include <algorithm>
#include <limits>

namespace {

// Distinct drags of all views, so that two drags in a row never merge.
int naechsterZug()
{
    // Shared by every instance and starting at 1, so 0 can mean "no drag" in m_zug and
    // m_tastenZug.
    static int zaehler = 0;
    return ++zaehler;
}

// Division rounding towards minus infinity (the mouse may lie left of or above
// the view while a button is held).
int abgerundet(qint64 zaehler, qint64 nenner)
{
    // Division truncates towards zero, so a negative quotient that was rounded up is stepped back
    // by one; this holds for a positive nenner, which is what zuDiagramm passes. Example: -50 /
    // 200 gives q = 0, and 0 > -50, so the result is -1; 350 / 200 gives 1 unchanged.
    const qint64 q = zaehler / nenner;
    return int(q * nenner > zaehler ? q - 1 : q);
}

} // namespace

DiagrammInteraktion::DiagrammInteraktion(DiagrammDokument &dokument, QObject *parent) : QObject(parent), m_dok(dokument)
{
    // Every pointer to a removed block is dropped here before it could be used.
    connect(&m_dok, &DiagrammDokument::komponenteEntfernt, this, &DiagrammInteraktion::vergessen);
    // Only a rename of the current block is announced; other changes to it send no signal.
    connect(&m_dok, &DiagrammDokument::komponenteGeaendert, this, [this](TKomponente *k) {
        if (k == m_aktuelle && m_aktuelleName != k->name()) {
            m_aktuelleName = k->name();
            emit aktuelleGeaendert();
        }
    });
    connect(&m_dok, &DiagrammDokument::komponenteHinzugefuegt, this, [this](TKomponente *k) {
        // An undo brings back the component a name still names.
        if (!m_aktuelle && !m_aktuelleName.isEmpty() && k == m_dok.findKomponente(m_aktuelleName)) {
            m_aktuelle = k;
            emit aktuelleGeaendert();
        }
    });
}

void DiagrammInteraktion::vergessen(TKomponente *komponente)
{
    // Each field that may point at the removed block is cleared. m_aktuelleName is kept, so the
    // block's return through an undo can be recognised by the handler above.
    m_auswahl.remove(komponente);
    if (m_aktiv == komponente)
        m_aktiv = nullptr;
    if (m_drahtquelle == komponente)
        m_drahtquelle = nullptr;
    if (m_gezogen == komponente)
        m_gezogen = nullptr;
    m_start.remove(komponente);
    m_rahmenBasis.remove(komponente);
    if (m_aktuelle == komponente) {
        m_aktuelle = nullptr;
        emit aktuelleGeaendert();
    }
    emit zustandGeaendert();
}

bool DiagrammInteraktion::ausgewaehlt(const TKomponente *komponente) const
{
    return m_auswahl.contains(komponente);
}

QList<TKomponente *> DiagrammInteraktion::ausgewaehlte() const
{
    QList<TKomponente *> result;
    // Walking the document instead of the set gives the owned order, not the set's hash order.
    for (TKomponente *k : m_dok.komponenten())
        if (ausgewaehlt(k))
            result.append(k);
    return result;
}

QList<TKomponente *> DiagrammInteraktion::gruppe() const
{
    QList<TKomponente *> result = ausgewaehlte();
    // The current block counts only while the document still holds it.
    if (result.isEmpty() && m_aktuelle && m_dok.enthaelt(m_aktuelle))
        result.append(m_aktuelle);
    return result;
}

void DiagrammInteraktion::auswaehlen(const QList<TKomponente *> &komponenten)
{
    abwaehlen();
    // Pointers the document does not hold are skipped, so the set holds only live blocks.
    for (TKomponente *k : komponenten)
        if (m_dok.enthaelt(k))
            m_auswahl.insert(k);
    emit zustandGeaendert();
}

int DiagrammInteraktion::aktiverEingang(const TKomponente *komponente) const
{
    return komponente && m_aktiv == komponente ? m_aktiverEingang : 0;
}

int DiagrammInteraktion::tag() const
{
    // indexOf in the owned list gives the window's Tag for the pending source.
    return m_drahtquelle ? int(m_dok.besitzliste().indexOf(m_drahtquelle.data())) : 0;
}

QString DiagrammInteraktion::aktuelleKomponente() const
{
    return m_aktuelle ? m_aktuelle->name() : m_aktuelleName;
}

void DiagrammInteraktion::setAktuelleKomponente(const QString &name)
{
    m_aktuelleName = name;
    m_aktuelle = m_dok.findKomponente(name);
    emit aktuelleGeaendert();
}

QString DiagrammInteraktion::hinweis(const TKomponente *komponente) const
{
    const int eingang = aktiverEingang(komponente);
    return eingang > 0 ? komponente->eingangBeschreibung(eingang) : komponente->beschreibung();
}

void DiagrammInteraktion::abwaehlen()
{
    // A deselected component loses its active input too.
    if (m_aktiv && ausgewaehlt(m_aktiv))
        m_aktiv = nullptr;
    m_auswahl.clear();
}

void DiagrammInteraktion::gedrueckt(TKomponente *komponente, int x, int y, bool control)
{
    // The grip point is where the block was pressed; ziehenUeber() subtracts it so the block keeps
    // its place under the mouse.
    m_griff = QPoint(x, y);
    m_dok.setGeaendert(true);
    m_aktuelle = komponente;
    m_aktuelleName = komponente->name();

    // With control the press only toggles this block; the other selected blocks stay.
    m_strg = control;
    if (control) {
        if (ausgewaehlt(komponente))
            m_auswahl.remove(komponente);
        else
            m_auswahl.insert(komponente);
    }

    const double v = komponente->viasice();
    // The bottom viasice pixels are the output strip and the top ones the input strip. Example:
    // height 40 and viasice 5 give output for y > 35 and input for y < 5.
    const bool ausgang = y > komponente->height() - v;
    if (ausgang)
        m_drahtquelle = komponente;
    // The source stays pending, but a press elsewhere on it hides the rubber band.
    if (komponente == m_drahtquelle)
        m_ausgangGewaehlt = ausgang;

    // The input pressed stays active through the deselection below, so that
    // "Verbindung trennen" from the context menu acts on it.
    int gedrueckterEingang = -1;
    if (y < v && komponente->eingangszahl() > 0) {
        gedrueckterEingang = PinGeometry::inputAt(komponente->width(), komponente->eingangszahl(), x);
        m_aktiv = komponente;
        m_aktiverEingang = gedrueckterEingang;
        // With a pending source the input takes its name (a block's own output
        // may feed its own input).
        if (TKomponente *quelle = m_drahtquelle.data()) {
            // The source is cleared before verbinden(), so the rubber band ends with the
            // connection.
            m_drahtquelle = nullptr;
            m_dok.verbinden(komponente, gedrueckterEingang, quelle);
            abwaehlen();
        }
    }

    // A plain press leaves this block the only one selected. abwaehlen() may have cleared the
    // active input, so it is set again here.
    if (!m_strg) {
        abwaehlen();
        if (gedrueckterEingang >= 0) {
            m_aktiv = komponente;
            m_aktiverEingang = gedrueckterEingang;
        }
        m_auswahl.insert(komponente);
    }

    // The pressed block is moved to the top of the drawing order.
    m_dok.nachVorne(komponente);
    emit aktuelleGeaendert();
    emit zustandGeaendert();
}

void DiagrammInteraktion::bewegtUeber(TKomponente *komponente, int x, int y)
{
    const QPointer<TKomponente> vorher = m_aktiv;
    const int vorherEingang = m_aktiverEingang;
    m_aktiv = nullptr;
    m_aktiverEingang = 0;
    if (y < komponente->viasice() && komponente->eingangszahl() > 0) {
        m_aktiv = komponente;
        m_aktiverEingang = PinGeometry::inputAt(komponente->width(), komponente->eingangszahl(), x);
    }
    // Signals only on a change, so a move within the same input causes no repaint.
    if (vorher != m_aktiv || vorherEingang != m_aktiverEingang)
        emit zustandGeaendert();
}

void DiagrammInteraktion::losgelassen()
{
    m_dok.setGeaendert(true);
}

void DiagrammInteraktion::hintergrundGeklickt()
{
    m_auswahl.clear();
    emit zustandGeaendert();
}

void DiagrammInteraktion::tasteGedrueckt(Qt::KeyboardModifiers modifiers)
{
    m_strg = m_letzteUmschaltung.testFlag(Qt::ControlModifier);
    m_letzteUmschaltung = modifiers;
}

void DiagrammInteraktion::tasteLosgelassen(Qt::KeyboardModifiers modifiers)
{
    m_strg = true;
    m_letzteUmschaltung = modifiers;
}

void DiagrammInteraktion::ziehenBeginnt(TKomponente *komponente)
{
    m_gezogen = komponente;
    // A fresh number per drag makes all of its moves one undo step, and keeps it from merging with
    // the previous drag.
    m_zug = naechsterZug();
    m_start.clear();
    // Start positions are taken once here; each move is measured against them, not against the
    // last move, so no error adds up.
    m_start.insert(komponente, QPoint(komponente->left(), komponente->top()));
    if (m_strg) {
        // The dragged block moves with the selected ones, so it stays one of
        // them even when its control-press has just deselected it.
        if (!ausgewaehlt(komponente))
            m_auswahl.insert(komponente);
        for (TKomponente *c : ausgewaehlte())
            m_start.insert(c, QPoint(c->left(), c->top()));
    }
    emit zustandGeaendert();
}

void DiagrammInteraktion::ziehenUeber(int x, int y)
{
    TKomponente *d = m_gezogen;
    if (!d)
        return;
    // Example: grip (10, 5) and mouse (110, 55) give the target (100, 50). A start of (80, 40)
    // then gives the offset (20, 10), so a selected block that started at (200, 0) goes to (220,
    // 10).
    const QPoint ziel(x - m_griff.x(), y - m_griff.y());
    const QPoint versatz = ziel - m_start.value(d);
    // Blocks deselected during the drag keep their start entry but are left out by the
    // ausgewaehlt() test.
    QList<DiagrammDokument::Verschiebung> liste{{d, ziel}};
    // Without Strg only the dragged component has a start: the plain press
    // left it the only one selected.
    for (auto it = m_start.cbegin(); it != m_start.cend(); ++it)
        if (it.key() != d && ausgewaehlt(it.key()))
            liste.append({it.key(), it.value() + versatz});
    m_dok.verschieben(liste, m_zug);
}

void DiagrammInteraktion::ziehenEndet()
{
    m_gezogen = nullptr;
    m_start.clear();
    m_zug = 0;
    emit zustandGeaendert();
}

bool DiagrammInteraktion::auswahlVerschieben(QPoint schritt)
{
    const QList<TKomponente *> auswahl = ausgewaehlte();
    if (auswahl.isEmpty() || m_gezogen)
        return false;
    // Smallest left and top over the selection: the clamp below uses the block nearest each edge.
    int links = std::numeric_limits<int>::max();
    int oben = std::numeric_limits<int>::max();
    for (const TKomponente *k : auswahl) {
        links = std::min(links, k->left());
        oben = std::min(oben, k->top());
    }
    // A block already left of or above the edge may still move back.
    if (schritt.x() < 0)
        schritt.setX(std::max(schritt.x(), std::min(0, -links)));
    if (schritt.y() < 0)
        schritt.setY(std::max(schritt.y(), std::min(0, -oben)));
    if (schritt.isNull())
        return false;
    const QUndoStack &stapel = m_dok.undoStack();
    // A new number starts when the selection differs or another step entered the undo stack since
    // the last key move; otherwise the moves merge into one undo step.
    if (m_tastenZug == 0 || auswahl != m_tastenAuswahl || stapel.index() != m_tastenIndex)
        m_tastenZug = naechsterZug();
    QList<DiagrammDokument::Verschiebung> liste;
    for (TKomponente *k : auswahl)
        liste.append({k, QPoint(k->left(), k->top()) + schritt});
    m_dok.verschieben(liste, m_tastenZug);
    m_tastenAuswahl = auswahl;
    // The index is taken after the move, so the next key move compares against the stack as this
    // move left it.
    m_tastenIndex = stapel.index();
    return true;
}

bool DiagrammInteraktion::verbindungTrennen()
{
    TKomponente *k = m_aktuelle;
    if (!k)
        return false;
    // With no active input on the current block, slot 0 is passed.
    m_dok.trennen(k, aktiverEingang(k));
    return true;
}

DiagrammDokument::Loeschergebnis DiagrammInteraktion::komponenteLoeschen()
{
    return m_dok.loeschen(m_aktuelle);
}

void DiagrammInteraktion::rahmenBeginnt(QPoint start, bool control)
{
    m_rahmenAktiv = true;
    m_rahmenStart = start;
    m_rahmenEnde = start;
    // Under control the existing selection is the base that the frame only adds to.
    m_rahmenBasis = control ? m_auswahl : QSet<const TKomponente *>();
    // Selects at once, so a frame of zero size already has its effect.
    rahmenUeber(start);
}

void DiagrammInteraktion::rahmenUeber(QPoint punkt)
{
    if (!m_rahmenAktiv)
        return;
    m_rahmenEnde = punkt;
    const QRect r = rahmen();
    abwaehlen();
    // The selection is rebuilt from the base on every move, so blocks the shrinking frame no
    // longer covers fall out again.
    m_auswahl = m_rahmenBasis;
    // A block is taken only when its whole rectangle lies inside the frame.
    for (TKomponente *k : m_dok.komponenten()) {
        if (r.contains(DiagrammZeichner::blockRechteck(*k)) && !ausgewaehlt(k))
            m_auswahl.insert(k);
    }
    emit zustandGeaendert();
}

void DiagrammInteraktion::rahmenEndet()
{
    if (!m_rahmenAktiv)
        return;
    m_rahmenAktiv = false;
    m_rahmenBasis.clear();
    emit zustandGeaendert();
}

QRect DiagrammInteraktion::rahmen() const
{
    // normalized() makes a frame dragged up or to the left valid; QRect from two points includes
    // both corners.
    return m_rahmenAktiv ? QRect(m_rahmenStart, m_rahmenEnde).normalized() : QRect();
}

void DiagrammInteraktion::setZoom(int prozent)
{
    // Out-of-range values are clamped first, so an equal clamped value sends no signal.
    prozent = Zoomstufen::begrenzt(prozent);
    if (prozent == m_zoom)
        return;
    m_zoom = prozent;
    emit zoomGeaendert();
}

void DiagrammInteraktion::vergroessern()
{
    setZoom(Zoomstufen::groesser(m_zoom));
}

void DiagrammInteraktion::verkleinern()
{
    setZoom(Zoomstufen::kleiner(m_zoom));
}

void DiagrammInteraktion::originalgroesse()
{
    setZoom(Zoomstufen::kOriginal);
}

QTransform DiagrammInteraktion::transformation() const
{
    // Example: 150 % scales both axes by 1.5.
    const double faktor = m_zoom / 100.0;
    return QTransform::fromScale(faktor, faktor);
}

QPoint DiagrammInteraktion::zuDiagramm(QPoint ansicht) const
{
    // The centre of view pixel v lies at v + 1/2, which is (2v + 1) * 100 /
    // (2 zoom) in the diagram; exact integers, so no step of the zoom rounds
    // a pixel to its neighbour.
    const auto achse = [this](int v) { return abgerundet((2 * qint64(v) + 1) * 100, 2 * qint64(m_zoom)); };
    // Example: at 200 % view pixel 3 gives 700 / 400, which is 1; view pixels 2 and 3 both map to
    // diagram pixel 1. View pixel -1 gives -100 / 400, which is -1.
    return QPoint(achse(ansicht.x()), achse(ansicht.y()));
}

TKomponente *DiagrammInteraktion::komponenteBei(QPoint punkt, const TKomponente *ausser) const
{
    // The kept rectangles, top-most first: a miss touches no block.
    const QList<TKomponente *> &alle = m_dok.zeichenreihenfolge();
    const std::vector<QRect> &rechtecke = m_dok.geometrie().bloecke();
    // The kept rectangles are index-aligned with zeichenreihenfolge(), and later entries are drawn
    // on top, so the search runs backwards.
    for (size_t i = rechtecke.size(); i-- > 0;) {
        TKomponente *k = alle.at(qsizetype(i));
        if (rechtecke[i].contains(punkt) && k != ausser)
            return k;
    }
    return nullptr;
}
