/*
 * Holds a page's caption and its templates, emitting a signal on each change; an appended template
 * becomes a QObject child of the page.
 */
#include "core/palette/paletteseite.h"

#include "core/diagram/tkomponente.h"

const QString PaletteSeite::NeuerTitel = QStringLiteral("Neue Seite");

PaletteSeite::PaletteSeite(QObject *parent) : QObject(parent)
{
}

void PaletteSeite::setCaption(const QString &caption)
{
    m_caption = caption;
    emit captionChanged();
}

TKomponente *PaletteSeite::ausgewaehlteVorlage() const
{
    for (TKomponente *vorlage : m_vorlagen)
        if (vorlage->ausgewaehlt())
            return vorlage;
    return nullptr;
}

void PaletteSeite::vorlageAnfuegen(std::unique_ptr<TKomponente> vorlage)
{
    // The page becomes the template's parent before the unique_ptr lets go, so the page owns it
    // from then on.
    vorlage->setParent(this);
    m_vorlagen.append(vorlage.release());
    emit vorlagenGeaendert();
}
