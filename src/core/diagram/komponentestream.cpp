/*
 * Turns a TKomponente into a stream object record and reads one back. schreiben adds the
 * properties in a fixed order and leaves out those at their stream default: Tag 0, Width or Height
 * 65, empty texts, a zero _Viasice, and so on. Position, input count, index, parameter fields and
 * both slot lists are always written. Sink::setProperty fills a fresh component one property at a
 * time. It only notes PopupMenu references in the shared Lesekontext, and aufloesen resolves them
 * later. _Bitmapdatei may load a picture through the context's cache.
 */
#include "core/diagram/komponentestream.h"

#include "core/diagram/ignorierteeigenschaften.h"
#include "core/diagram/toolkitidents.h"
#include "core/stream/streamerrors.h"
#include "core/text/qzerror.h"

namespace KomponenteStream {

namespace {

constexpr int SizeDefault = 65;      // the stream default of Width and Height
constexpr int DragCursorDefault = -12; // crDrag

// Takes slots first..last inclusive, for example 0..n for sources and 1..n for descriptions. With
// three inputs that gives four sources and three descriptions.
QStringList slotTexts(const TKomponente &komponente, int first, int last, bool quelle)
{
    QStringList result;
    for (int k = first; k <= last; ++k)
        result << (quelle ? komponente.eingangQuelle(k) : komponente.eingangBeschreibung(k));
    return result;
}

// A list of exactly 'count' strings, else "Ungültiger Wert der Eigenschaft".
QStringList stringsOfCount(const StreamValue &value, int count)
{
    const QStringList strings = value.toStringList();
    // The length is checked before any slot is set, so a list of the wrong length leaves every
    // slot of the component as it was.
    if (strings.size() != count)
        throw QzError(invalidPropertyValueMessage());
    return strings;
}

} // namespace

StreamObject schreiben(const TKomponente &k)
{
    StreamObject object;
    object.className = Klassenname;
    object.name = k.name();
    // The 22 reserved entries cover the at most 21 properties added below.
    object.properties.reserve(22);
    if (k.tag() != 0)
        object.add(QStringLiteral("Tag"), StreamValue::integer(k.tag()));
    object.add(QStringLiteral("Left"), StreamValue::integer(k.left()));
    object.add(QStringLiteral("Top"), StreamValue::integer(k.top()));
    if (k.width() != SizeDefault)
        object.add(QStringLiteral("Width"), StreamValue::integer(k.width()));
    if (k.height() != SizeDefault)
        object.add(QStringLiteral("Height"), StreamValue::integer(k.height()));
    if (k.cursor() != TKomponente::crDefault)
        object.add(QStringLiteral("Cursor"), ToolkitIdents::cursorValue(k.cursor()));
    if (!k.hint().isEmpty())
        object.add(QStringLiteral("Hint"), StreamValue::string(k.hint()));
    if (k.dragCursor() != DragCursorDefault)
        object.add(QStringLiteral("DragCursor"), ToolkitIdents::cursorValue(k.dragCursor()));
    // Any mode other than Manual is written as dmAutomatic.
    if (k.dragMode() != TKomponente::DragMode::Manual)
        object.add(QStringLiteral("DragMode"), StreamValue::identifier("dmAutomatic"));
    if (!k.popupMenu().isEmpty())
        object.add(QStringLiteral("PopupMenu"), StreamValue::identifier(k.popupMenu()));
    if (!k.text().isEmpty())
        object.add(QStringLiteral("_Text"), StreamValue::string(k.text()));
    if (k.viasice() != 0)
        object.add(QStringLiteral("_Viasice"), StreamValue::extended(k.viasice()));
    // _Eingangszahl precedes the two slot lists, because the reader checks their lengths against
    // the count already set.
    object.add(QStringLiteral("_Eingangszahl"), StreamValue::integer(k.eingangszahl()));
    if (!k.funktionsaufruf().isEmpty())
        object.add(QStringLiteral("_Funktionsaufruf"), StreamValue::string(k.funktionsaufruf()));
    object.add(QStringLiteral("_Index"), StreamValue::integer(k.index()));
    object.add(QStringLiteral("_Parameternummer"), StreamValue::integer(k.parameternummer()));
    object.add(QStringLiteral("_Parameter"), StreamValue::boolean(k.parameter()));
    object.add(QStringLiteral("Beschreibung"), StreamValue::string(k.beschreibung()));
    object.add(QStringLiteral("EingangQuelle"), StreamValue::stringList(slotTexts(k, 0, k.eingangszahl(), true)));
    object.add(QStringLiteral("EingangBeschreibung"), StreamValue::stringList(slotTexts(k, 1, k.eingangszahl(), false)));
    object.add(QStringLiteral("_Bitmapdatei"), StreamValue::string(k.bitmapdatei()));
    return object;
}

QString menueAufloesen(const QString &reference)
{
    // The match ignores case, but the result has the canonical spelling: "mainform.popupmenu2"
    // gives "MainForm.PopupMenu2".
    for (const char *menu : {"MainForm.PopupMenu1", "MainForm.PopupMenu2", "MainForm.PopupMenu3"})
        if (reference.compare(QLatin1String(menu), Qt::CaseInsensitive) == 0)
            return QLatin1String(menu);
    return QString();
}

void Lesekontext::merken(TKomponente *komponente, const QString &reference)
{
    // Duplicates are not merged. If a component is noted twice, aufloesen handles the entries in
    // order, so the later reference wins.
    m_offen.append({komponente, reference});
}

void Lesekontext::aufloesen()
{
    // The QPointer turns null once its component is destroyed, so such entries are skipped. The
    // list is then cleared, and a second call changes nothing.
    for (const auto &[komponente, reference] : std::as_const(m_offen))
        if (komponente)
            komponente->setPopupMenu(menueAufloesen(reference));
    m_offen.clear();
}

Sink::Sink(const QString &name, Lesekontext &kontext)
    : m_komponente(std::make_unique<TKomponente>()), m_kontext(kontext)
{
    // The sink owns the new component until entnehmen moves it out.
    m_komponente->setName(name);
}

void Sink::setProperty(const QString &name, const StreamValue &value)
{
    TKomponente &k = *m_komponente;
    // Names are compared with case, and an unknown one falls through to the final throw.
    if (name == QLatin1String("Tag"))
        k.setTag(value.toInt32());
    else if (name == QLatin1String("Left"))
        k.setLeft(value.toInt32());
    else if (name == QLatin1String("Top"))
        k.setTop(value.toInt32());
    else if (name == QLatin1String("Width"))
        k.setWidth(value.toInt32());
    else if (name == QLatin1String("Height"))
        k.setHeight(value.toInt32());
    else if (name == QLatin1String("Cursor"))
        k.setCursor(ToolkitIdents::cursorFrom(value));
    else if (name == QLatin1String("Hint"))
        k.setHint(value.toString());
    else if (name == QLatin1String("DragCursor"))
        k.setDragCursor(ToolkitIdents::cursorFrom(value));
    else if (name == QLatin1String("DragMode"))
        k.setDragMode(ToolkitIdents::enumFrom(value, ToolkitIdents::dragModeValues()) == QLatin1String("dmAutomatic")
                          ? TKomponente::DragMode::Automatic
                          : TKomponente::DragMode::Manual);
    else if (name == QLatin1String("PopupMenu")) {
        // The component's menu is not touched here. It is only set when aufloesen resolves the
        // noted reference after the whole read.
        const QString reference = value.toIdentifier();
        if (m_kontext.verweiseMerken)
            m_kontext.merken(&k, reference);
    }
    else if (name == QLatin1String("_Text"))
        k.setText(value.toString());
    else if (name == QLatin1String("_Viasice"))
        k.setViasice(value.toDouble());
    else if (name == QLatin1String("_Eingangszahl"))
        k.setEingangszahl(value.toInt32());
    else if (name == QLatin1String("_Funktionsaufruf"))
        k.setFunktionsaufruf(value.toString());
    else if (name == QLatin1String("_Index"))
        k.setIndex(value.toInt32());
    else if (name == QLatin1String("_Parameternummer"))
        k.setParameternummer(value.toInt32());
    else if (name == QLatin1String("_Parameter"))
        k.setParameter(value.toBool());
    else if (name == QLatin1String("Beschreibung"))
        k.setBeschreibung(value.toString());
    else if (name == QLatin1String("EingangQuelle")) {
        // Expects _Eingangszahl + 1 strings, slot 0 included. For example, a count of 2 needs 3
        // strings, and a list read before _Eingangszahl is checked against the count the component
        // has at that point.
        const QStringList strings = stringsOfCount(value, k.eingangszahl() + 1);
        for (int slot = 0; slot < strings.size(); ++slot)
            k.setEingangQuelle(slot, strings.at(slot));
    } else if (name == QLatin1String("EingangBeschreibung")) {
        // String i - 1 goes into slot i, for i from 1 to n.
        const QStringList strings = stringsOfCount(value, k.eingangszahl());
        for (int slot = 1; slot <= strings.size(); ++slot)
            k.setEingangBeschreibung(slot, strings.at(slot - 1));
    } else if (name == QLatin1String("_Bitmapdatei")) {
        // The file name is stored before loading, so it stays on the block even when loading fails
        // and the error is only noted.
        k.setBitmapdatei(value.toString());
        if (m_kontext.bilderLaden()) {
            try {
                k.bildLaden(m_kontext.bildverzeichnis(), &m_kontext.bilder());
            } catch (const QzError &error) {
                if (!m_kontext.bildfehlerMerken)
                    throw;
                // An unnamed component is reported under its class name.
                const QString objekt = k.name().isEmpty() ? QStringLiteral("TKomponente") : k.name();
                // The read goes on after the error is noted; only without bildfehlerMerken does
                // the error end it.
                m_kontext.bildfehler << propertyReadErrorMessage(objekt, name, error.message());
            }
        }
    } else if (IgnorierteEigenschaften::komponente(name)) {
        // The value is only read as an identifier, and nothing is stored.
        value.toIdentifier(); // a handler name; the editor assigns none
    } else {
        throw QzError(propertyDoesNotExistMessage());
    }
}

std::unique_ptr<StreamSink> Sink::beginChild(const StreamObjectHeader &)
{
    // A null sink stands for every child, since a component holds no objects.
    return nullptr;
}

void Sink::endChild(std::unique_ptr<StreamSink>)
{
}

} // namespace KomponenteStream
