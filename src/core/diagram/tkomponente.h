#pragma once

#include "core/diagram/komponentenname.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <array>

class Bildcache;
class DiagrammDokument;

// The function block of a cell diagram, without pixels. The same class is a
// palette template (34 x 34, _Viasice 0) and a placed component (34 x 54,
// _Viasice 10, named "ID" plus a number). It holds what a block is: what its
// file stores, its selection and active input, which the other parts read,
// and its pin positions. Painting lives in the block painter; mouse handling
// and its transient state (the pending wire source, the drag, the grip) in
// the view's interaction object.
//
// Field names follow the block's published names without the leading
// underscore: _Viasice -> viasice(), _Eingangszahl -> eingangszahl(),
// _Funktionsaufruf -> funktionsaufruf(), _Index -> index(), _Parameternummer ->
// parameternummer(), _Parameter -> parameter(), _Text -> text(), _Bitmapdatei ->
// bitmapdatei().
//
// Signals: repaintRequested() after the setters of _Text, _Viasice,
// _Funktionsaufruf, _Parameternummer and _Parameter (always) and after a change
// of the drawn state (Ausgewaehlt, AktiverEingang, Bild). _Eingangszahl and
// _Index are stored without a repaint; the caller repaints. geometryChanged()
// after Left, Top, Width or Height changed.
class TKomponente : public QObject
{
    Q_OBJECT
public:
    // Inputs are numbered 1 to _Eingangszahl; slot 0 of the two string arrays
    // belongs to no input.
    static constexpr int MaxEingaenge = 8;
    static constexpr int VorlagenGroesse = 34;      // width and height of a template
    static constexpr double PlatzierteViasice = 10; // _Viasice of a placed component

    // Toolkit cursor numbers that the block uses.
    static constexpr int crDefault = 0;
    static constexpr int crHandPoint = -21;

    enum class DragMode { Manual, Automatic };

    // References to the main window's context menus, as they are written.
    static const QString KomponentenMenue; // "MainForm.PopupMenu1"
    static const QString VorlagenMenue;    // "MainForm.PopupMenu3"

    explicit TKomponente(QObject *parent = nullptr);

    // Name (an identifier; uniqueness is checked by the document or palette
    // that holds the block).
    // Kept beside the object, not as the QObject's name: reading it is a
    // plain copy, and a block needs no extra object data for it.
    const QString &name() const { return m_name; }
    // The document that owns the block follows the new name in its index.
    void setName(const QString &name);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);
    void setPosition(int left, int top);

    int cursor() const { return m_cursor; }
    void setCursor(int cursor) { m_cursor = cursor; }
    QString hint() const { return m_hint; }
    void setHint(const QString &hint) { m_hint = hint; }
    bool showHint() const { return m_showHint; }
    void setShowHint(bool on) { m_showHint = on; }
    int dragCursor() const { return m_dragCursor; }
    void setDragCursor(int cursor) { m_dragCursor = cursor; }
    DragMode dragMode() const { return m_dragMode; }
    void setDragMode(DragMode mode) { m_dragMode = mode; }
    // The context menu as a reference name ("MainForm.PopupMenu1"); empty: none.
    QString popupMenu() const { return m_popupMenu; }
    void setPopupMenu(const QString &reference) { m_popupMenu = reference; }

    QString text() const { return m_text; }
    void setText(const QString &text);
    // _Viasice: height of the pin strips and side of the pin squares. Setting
    // it leaves the height alone.
    double viasice() const { return m_viasice; }
    void setViasice(double viasice);
    int eingangszahl() const { return m_eingangszahl; }
    // Throws QzError("Ungültiger Wert der Eigenschaft") for a count outside
    // 0 to 8 and keeps the old count.
    void setEingangszahl(int count);
    QString funktionsaufruf() const { return m_funktionsaufruf; }
    void setFunktionsaufruf(const QString &name);
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    int parameternummer() const { return m_parameternummer; }
    void setParameternummer(int number);
    bool parameter() const { return m_parameter; }
    void setParameter(bool on);

    QString beschreibung() const { return m_beschreibung; }
    void setBeschreibung(const QString &text) { m_beschreibung = text; }
    // Slots 0 to 8. A slot outside that range reads as empty and is never
    // written.
    QString eingangQuelle(int slot) const;
    void setEingangQuelle(int slot, const QString &sourceName);
    QString eingangBeschreibung(int slot) const;
    void setEingangBeschreibung(int slot, const QString &text);

    QString indexbezeichnung() const { return m_indexbezeichnung; }
    void setIndexbezeichnung(const QString &label) { m_indexbezeichnung = label; }
    int indexMax() const { return m_indexMax; }
    void setIndexMax(int value) { m_indexMax = value; }
    int indexMin() const { return m_indexMin; }
    void setIndexMin(int value) { m_indexMin = value; }
    int eingangszahlMax() const { return m_eingangszahlMax; }
    void setEingangszahlMax(int value) { m_eingangszahlMax = value; }
    int eingangszahlMin() const { return m_eingangszahlMin; }
    void setEingangszahlMin(int value) { m_eingangszahlMin = value; }

    QString bitmapdatei() const { return m_bitmapdatei; }
    void setBitmapdatei(const QString &fileName) { m_bitmapdatei = fileName; }
    const QImage &bild() const { return m_bild; }
    void setBild(const QImage &picture);
    // The picture load rule: the file bildverzeichnis + _Bitmapdatei (joined as
    // they stand). A missing file keeps Bild. ".bmp" and ".ico" are decoded
    // (compared without regard to case); a file that does not decode throws
    // "<path>: Bitmap ist ungültig" (".ico": "Symbol ist ungültig"), any other
    // extension "<path>: Unbekannte Bilddateierweiterung (.%s)", a name
    // without one "<path>: Bilddatei ohne Erweiterung (erwartet .bmp oder
    // .ico)". Bild is unchanged after an error. With a cache (one file read),
    // a path already looked at is not tested or decoded again.
    void bildLaden(const QString &bildverzeichnis, Bildcache *cache = nullptr);

    // Pin positions in the parent's coordinates (slots 1 to 8), stored by
    // AnschluesseBerechnen.
    int eingangX(int input) const;
    int eingangY(int input) const;
    int ausgangX() const { return m_ausgangX; }
    int ausgangY() const { return m_ausgangY; }
    // Stores the pin positions from the current position, size, _Viasice and
    // input count (the same values the paint computes). Every frame asks for
    // every block's pins: they are computed again only after one of those
    // values changed.
    void AnschluesseBerechnen();

    bool ausgewaehlt() const { return m_ausgewaehlt; }
    void setAusgewaehlt(bool on);
    // 0 (none) or an input number; values outside 0 to 8 are ignored.
    int aktiverEingang() const { return m_aktiverEingang; }
    void setAktiverEingang(int input);

    // Placing a template: copies Beschreibung, _Funktionsaufruf (through its
    // setter), _Bitmapdatei, a copy of Bild, _Index, Indexbezeichnung, the four
    // bounds, _Eingangszahl and EingangBeschreibung[1..8]; then _Viasice := 10
    // (setter), Height := 54, ShowHint on, the component context menu. Not
    // copied: Name, position, _Text, _Parameternummer, _Parameter,
    // EingangQuelle.
    void vorlageUebernehmen(const TKomponente &vorlage);

signals:
    void repaintRequested();
    void geometryChanged();

private:
    friend class DiagrammDokument;

    // The pins follow position, size, _Viasice and input count; the document
    // hears of it once until they are computed again.
    void anschluesseVeralten();
    // A name or an input's source changed: the document's wires may differ.
    void draehteVeralten();

    // The document whose index of names holds the block; told of a rename
    // directly (a signal connection per block cost more than the block's
    // own fields when reading a large diagram).
    DiagrammDokument *m_namensindex = nullptr;
    Komponentenname::Eintrag m_eintrag; // how that index filed it
    QString m_name;
    int m_tag = 0;
    int m_left = 0;
    int m_top = 0;
    int m_width = VorlagenGroesse;
    int m_height = VorlagenGroesse;
    int m_cursor = crDefault;
    QString m_hint;
    bool m_showHint = true;
    int m_dragCursor = crHandPoint;
    DragMode m_dragMode = DragMode::Manual;
    QString m_popupMenu;

    QString m_text;
    double m_viasice = 0;
    int m_eingangszahl = 0;
    QString m_funktionsaufruf;
    int m_index = 0;
    int m_parameternummer = 0;
    bool m_parameter = false;

    QString m_beschreibung;
    // Slots 0 to 8 as far as one was set to a text: a block keeps no room
    // for the inputs it does not have.
    QList<QString> m_eingangQuelle;
    QList<QString> m_eingangBeschreibung;
    QString m_indexbezeichnung = QStringLiteral("Index");
    int m_indexMax = 32000;
    int m_indexMin = -32000;
    int m_eingangszahlMax = MaxEingaenge;
    int m_eingangszahlMin = 0;
    QString m_bitmapdatei;
    QImage m_bild;

    std::array<int, MaxEingaenge + 1> m_eingangX{};
    std::array<int, MaxEingaenge + 1> m_eingangY{};
    int m_ausgangX = 0;
    int m_ausgangY = 0;
    bool m_anschluesseVeraltet = true;

    bool m_ausgewaehlt = false;
    int m_aktiverEingang = 0;
};
