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
    // OhneBilder: _Bitmapdatei is kept as a name and no file is looked at
    // (data from outside, such as the clipboard, must not reach the files).
    enum Bilder { MitBildern, OhneBilder };
    explicit Lesekontext(QString bildverzeichnis, Bilder bilder = MitBildern)
        : m_bildverzeichnis(std::move(bildverzeichnis)), m_bilderLaden(bilder == MitBildern)
    {
    }

    const QString &bildverzeichnis() const { return m_bildverzeichnis; }
    bool bilderLaden() const { return m_bilderLaden; }
    void setBilderLaden(bool on) { m_bilderLaden = on; }
    // Whether a picture that cannot be loaded is only noted (the read goes
    // on, the block keeps no picture) instead of ending the read.
    bool bildfehlerMerken = false;
    QStringList bildfehler; // as "Fehler beim Lesen von ID1._Bitmapdatei: ..."
    // Whether the context-menu references are kept for aufloesen(); a reader
    // that keeps no block only checks them.
    bool verweiseMerken = true;
    void merken(TKomponente *komponente, const QString &reference);
    void aufloesen();
    Bildcache &bilder() { return m_bilder; }

private:
    QString m_bildverzeichnis;
    bool m_bilderLaden;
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

protected:
    // The component being read (for sinks that read more properties).
    TKomponente &komponente() { return *m_komponente; }

private:
    std::unique_ptr<TKomponente> m_komponente;
    Lesekontext &m_kontext;
};

} // namespace KomponenteStream
