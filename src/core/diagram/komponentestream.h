#pragma once

#include "core/diagram/bildcache.h"
#include "core/diagram/tkomponente.h"
#include "core/stream/streamobject.h"
#include "core/stream/streamsink.h"

#include <QList>
#include <QStringList>
#include <QPointer>
#include <QString>

#include <memory>

// TKomponente in component streams: its published properties in their order,
// then its four stream properties ("Beschreibung", "EingangQuelle",
// "EingangBeschreibung", "_Bitmapdatei").
namespace KomponenteStream {

inline const QString Klassenname = QStringLiteral("TKomponente");

// The object record of a component (class, name, properties; no children).
StreamObject schreiben(const TKomponente &komponente);

// A reference to one of the main window's context menus, resolved by name
// ("MainForm.PopupMenu1", "...2", "...3", without regard to case); any other
// reference cannot be resolved and gives an empty one.
QString menueAufloesen(const QString &reference);

// What the component records of one read share: the context-menu references
// met, resolved only when the whole stream was read (finishRead), so a failed
// read leaves them empty; and the pictures loaded so far.
class Lesekontext
{
public:
    explicit Lesekontext(QString bildverzeichnis) : m_bildverzeichnis(std::move(bildverzeichnis)) {}

    const QString &bildverzeichnis() const { return m_bildverzeichnis; }
    // Whether _Bitmapdatei loads the picture at all (a headless read needs
    // none), and whether a picture that cannot be loaded is only noted (the
    // read goes on, the block keeps no picture) instead of ending the read.
    bool bilderLaden = true;
    bool bildfehlerMerken = false;
    QStringList bildfehler; // as "Fehler beim Lesen von ID1._Bitmapdatei: ..."
    void merken(TKomponente *komponente, const QString &reference);
    void aufloesen();
    Bildcache &bilder() { return m_bilder; }

private:
    QString m_bildverzeichnis;
    QList<QPair<QPointer<TKomponente>, QString>> m_offen;
    Bildcache m_bilder;
};

// Reads one component record into a new TKomponente. _Bitmapdatei loads the
// picture from the context's picture directory + the file name.
class Sink : public StreamSink
{
public:
    Sink(const QString &name, Lesekontext &kontext);

    void setProperty(const QString &name, const StreamValue &value) override;
    // A component holds no objects: every child class is unknown.
    std::unique_ptr<StreamSink> beginChild(const StreamObjectHeader &header) override;
    void endChild(std::unique_ptr<StreamSink> child) override;

    // The component read; the sink is empty afterwards.
    std::unique_ptr<TKomponente> entnehmen() { return std::move(m_komponente); }

private:
    std::unique_ptr<TKomponente> m_komponente;
    Lesekontext &m_kontext;
};

} // namespace KomponenteStream
