#pragma once

#include "core/diagram/tkomponente.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>


// One page of the palette (a tab sheet): its name, its title, its Tag (the
// number of templates, kept by the template commands and stored in the
// palette file) and its templates in drawing order.
class PaletteSeite : public QObject
{
    Q_OBJECT
public:
    static const QString NeuerTitel; // "Neue Seite"

    explicit PaletteSeite(QObject *parent = nullptr);

    QString name() const { return objectName(); }
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    const QList<TKomponente *> &vorlagen() const { return m_vorlagen; }
    // Appends a template while the page is built outside a palette (stream
    // reading); Palette::seiteAufnehmen then checks the names.
    void vorlageAnfuegen(std::unique_ptr<TKomponente> vorlage);

    // The selected template (the first in drawing order when several are).
    TKomponente *ausgewaehlteVorlage() const;

signals:
    void captionChanged();
    // Templates added, removed or laid out again.
    void vorlagenGeaendert();

private:
    friend class Palette; // names and templates change through the palette
    QString m_caption;
    int m_tag = 0;
    QList<TKomponente *> m_vorlagen;
};
