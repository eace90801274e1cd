/*
 * Holds one diagram block: its position, size, _Viasice, inputs with their sources and
 * descriptions, and its picture. Setters that move or reshape the block mark its anchors stale,
 * telling the name index once until AnschluesseBerechnen recomputes them through PinGeometry.
 * Changes to the input count or sources tell the index that wires are stale, and purely visual
 * changes only request a repaint. Anchors read through eingangX and eingangY are therefore current
 * only after AnschluesseBerechnen has run. bildLaden reads a .bmp or .ico picture through an
 * optional cache, and vorlageUebernehmen turns a template into a placed block.
 */
#include "core/diagram/tkomponente.h"

#include "core/diagram/bildcache.h"
#include "core/diagram/bilddekodierer.h"
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/pingeometry.h"
#include "core/diagram/rounding.h"
#include "core/stream/streamerrors.h"
#include "core/text/qzerror.h"

#include <QFileInfo>

const QString TKomponente::KomponentenMenue = QStringLiteral("MainForm.PopupMenu1");
const QString TKomponente::VorlagenMenue = QStringLiteral("MainForm.PopupMenu3");

namespace {

bool validSlot(int slot)
{
    // Slot 0 is accepted along with 1 to MaxEingaenge.
    return slot >= 0 && slot <= TKomponente::MaxEingaenge;
}

QString slotLesen(const QList<QString> &felder, int slot)
{
    // Slots past the list's end read as a null QString.
    return slot >= 0 && slot < felder.size() ? felder.at(slot) : QString();
}

// Grows the list only for a text: an empty slot past its end reads as empty.
void slotSetzen(QList<QString> &felder, int slot, const QString &text)
{
    if (!validSlot(slot))
        return;
    // Example: with two entries, text for slot 5 grows the list to six and leaves slots 2 to 4
    // empty; an empty text for slot 5 leaves it at two.
    if (slot >= felder.size()) {
        if (text.isEmpty())
            return;
        felder.resize(slot + 1);
    }
    felder[slot] = text;
}

// The extension of a path: what follows the last point of the file name, or
// nothing when the name has no point.
QString extensionOf(const QString &path)
{
    // lastIndexOf gives -1 when there is no separator, so nameStart is then 0. Example: for
    // "dir.v2/pic" the only dot lies before the name, giving no extension, while "a/pic.BMP" gives
    // "BMP".
    const qsizetype nameStart = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot >= nameStart ? path.mid(dot + 1) : QString();
}

} // namespace

TKomponente::TKomponente(QObject *parent) : QObject(parent)
{
}

void TKomponente::setLeft(int left)
{
    setPosition(left, m_top);
}

void TKomponente::setTop(int top)
{
    setPosition(m_left, top);
}

void TKomponente::setPosition(int left, int top)
{
    // An unchanged position neither marks anchors stale nor signals.
    if (left == m_left && top == m_top)
        return;
    m_left = left;
    m_top = top;
    anschluesseVeralten();
    emit geometryChanged();
}

void TKomponente::setWidth(int width)
{
    if (width == m_width)
        return;
    m_width = width;
    anschluesseVeralten();
    emit geometryChanged();
}

void TKomponente::setHeight(int height)
{
    if (height == m_height)
        return;
    m_height = height;
    anschluesseVeralten();
    emit geometryChanged();
}

void TKomponente::setText(const QString &text)
{
    m_text = text;
    emit repaintRequested();
}

void TKomponente::setViasice(double viasice)
{
    // No equality test here: every call marks the anchors stale and requests a repaint.
    m_viasice = viasice;
    anschluesseVeralten();
    emit repaintRequested();
}

void TKomponente::setEingangszahl(int count)
{
    // The range is checked before anything changes, so a rejected count leaves the block as it
    // was.
    if (count < 0 || count > MaxEingaenge)
        throw QzError(invalidPropertyValueMessage());
    m_eingangszahl = count;
    anschluesseVeralten();
    draehteVeralten();
}

void TKomponente::setFunktionsaufruf(const QString &name)
{
    m_funktionsaufruf = name;
    emit repaintRequested();
}

void TKomponente::setParameternummer(int number)
{
    m_parameternummer = number;
    emit repaintRequested();
}

void TKomponente::setParameter(bool on)
{
    m_parameter = on;
    emit repaintRequested();
}

void TKomponente::setName(const QString &name)
{
    // QString's == treats null and empty as equal, so nullness is compared too: going from null to
    // empty still reindexes.
    if (name == m_name && name.isNull() == m_name.isNull())
        return;
    m_name = name;
    if (m_namensindex)
        m_namensindex->indexieren(this);
}

QString TKomponente::eingangQuelle(int slot) const
{
    return slotLesen(m_eingangQuelle, slot);
}

void TKomponente::setEingangQuelle(int slot, const QString &sourceName)
{
    slotSetzen(m_eingangQuelle, slot, sourceName);
    draehteVeralten();
}

void TKomponente::anschluesseVeralten()
{
    // Only the first change after a recomputation notifies the index; AnschluesseBerechnen clears
    // the flag.
    if (m_anschluesseVeraltet)
        return;
    m_anschluesseVeraltet = true;
    if (m_namensindex)
        m_namensindex->anschluesseVeraltet(this);
}

void TKomponente::draehteVeralten()
{
    if (m_namensindex)
        m_namensindex->draehteVeralten();
}

QString TKomponente::eingangBeschreibung(int slot) const
{
    return slotLesen(m_eingangBeschreibung, slot);
}

void TKomponente::setEingangBeschreibung(int slot, const QString &text)
{
    slotSetzen(m_eingangBeschreibung, slot, text);
}

void TKomponente::setBild(const QImage &picture)
{
    m_bild = picture;
    emit repaintRequested();
}

void TKomponente::bildLaden(const QString &bildverzeichnis, Bildcache *cache)
{
    const QString path = bildverzeichnis + m_bitmapdatei;
    if (cache) {
        if (const std::optional<QImage> known = cache->find(path)) {
            // A null entry, as stored below for a path that is no file, sets nothing and raises
            // nothing.
            if (!known->isNull())
                setBild(*known);
            return;
        }
    }
    if (!QFileInfo(path).isFile()) {
        if (cache)
            cache->insert(path, QImage());
        return;
    }
    // Every message names the picture's file: the name may come from any file.
    const QString extension = extensionOf(path);
    const QString lower = extension.toLower();
    const char *format = nullptr;
    QString invalidMessage;
    // The extension is matched case-insensitively, but messages quote it as written.
    if (lower == QLatin1String("bmp")) {
        format = "BMP";
        invalidMessage = QStringLiteral("Bitmap ist ungültig");
    } else if (lower == QLatin1String("ico")) {
        format = "ICO";
        invalidMessage = QStringLiteral("Symbol ist ungültig");
    } else if (extension.isEmpty()) {
        throw QzError(QStringLiteral("%1: Bilddatei ohne Erweiterung (erwartet .bmp oder .ico)").arg(path));
    } else {
        throw QzError(QStringLiteral("%1: Unbekannte Bilddateierweiterung (.%2)").arg(path, extension));
    }
    const QImage picture = bildDekodieren(path, format);
    // A failed decode throws before anything is cached, so the next load tries the file again.
    if (picture.isNull())
        throw QzError(QStringLiteral("%1: %2").arg(path, invalidMessage));
    if (cache)
        cache->insert(path, picture);
    setBild(picture);
}

int TKomponente::eingangX(int input) const
{
    // Returns stored anchors, current only after AnschluesseBerechnen; that method writes slots 1
    // to the input count, so other slots keep earlier values.
    return validSlot(input) ? m_eingangX[input] : 0;
}

int TKomponente::eingangY(int input) const
{
    return validSlot(input) ? m_eingangY[input] : 0;
}

void TKomponente::AnschluesseBerechnen()
{
    if (!m_anschluesseVeraltet)
        return;
    m_anschluesseVeraltet = false;
    // teile() returns the kept parts when the same shape was asked for recently, so blocks of one
    // shape share a single computation.
    const PinGeometry::Teile teile = PinGeometry::teile(m_width, m_height, m_viasice, m_eingangszahl);
    const QPoint output = PinGeometry::outputAnchor(m_left, m_top, m_height, teile);
    m_ausgangX = output.x();
    m_ausgangY = output.y();
    for (int k = 1; k <= m_eingangszahl; ++k) {
        const QPoint input = PinGeometry::inputAnchor(m_left, m_top, teile, k);
        m_eingangX[k] = input.x();
        m_eingangY[k] = input.y();
    }
}

void TKomponente::setAusgewaehlt(bool on)
{
    if (on == m_ausgewaehlt)
        return;
    m_ausgewaehlt = on;
    emit repaintRequested();
}

void TKomponente::setAktiverEingang(int input)
{
    // Slots outside 0 to MaxEingaenge are ignored without a signal.
    if (!validSlot(input) || input == m_aktiverEingang)
        return;
    m_aktiverEingang = input;
    emit repaintRequested();
}

void TKomponente::vorlageUebernehmen(const TKomponente &vorlage)
{
    m_beschreibung = vorlage.m_beschreibung;
    setFunktionsaufruf(vorlage.m_funktionsaufruf);
    m_bitmapdatei = vorlage.m_bitmapdatei;
    // The block's own picture: a QImage is a value, and an edit of either
    // picture gives it pixels of its own. Sharing the pixels until then keeps
    // a large diagram small and lets the view stretch one picture for all.
    setBild(vorlage.m_bild);
    m_index = vorlage.m_index;
    m_indexbezeichnung = vorlage.m_indexbezeichnung;
    m_indexMax = vorlage.m_indexMax;
    m_indexMin = vorlage.m_indexMin;
    // Copied directly from the template rather than through setEingangszahl, after which anchors
    // and wires are marked stale as that setter would mark them.
    m_eingangszahl = vorlage.m_eingangszahl;
    anschluesseVeralten();
    draehteVeralten();
    m_eingangszahlMax = vorlage.m_eingangszahlMax;
    m_eingangszahlMin = vorlage.m_eingangszahlMin;
    // setViasice must come first because the height below is derived from m_viasice: twice it plus
    // VorlagenGroesse, rounded half to even.
    setViasice(PlatzierteViasice);
    setHeight(roundHalfEven(2 * static_cast<long double>(m_viasice) + VorlagenGroesse));
    // Slot 0's description is not copied; an empty template text clears a slot the block already
    // has but never grows the list.
    for (int k = 1; k <= MaxEingaenge; ++k)
        slotSetzen(m_eingangBeschreibung, k, vorlage.eingangBeschreibung(k));
    m_showHint = true;
    // A placed block uses the component menu rather than the template menu.
    m_popupMenu = KomponentenMenue;
}
