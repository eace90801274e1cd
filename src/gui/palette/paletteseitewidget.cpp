#include "gui/palette/paletteseitewidget.h"

#include "core/diagram/tkomponente.h"
#include "core/palette/paletteseite.h"
#include "gui/palette/vorlagewidget.h"

PaletteSeiteWidget::PaletteSeiteWidget(PaletteSeite &seite, QWidget *parent) : QWidget(parent), m_seite(&seite)
{
    setMinimumHeight(TKomponente::VorlagenGroesse);
    connect(&seite, &PaletteSeite::vorlagenGeaendert, this, &PaletteSeiteWidget::abgleichen);
}

VorlageWidget *PaletteSeiteWidget::widgetVon(const TKomponente *vorlage) const
{
    const auto widgets = findChildren<VorlageWidget *>(Qt::FindDirectChildrenOnly);
    for (VorlageWidget *widget : widgets)
        if (widget->vorlage() == vorlage && vorlage)
            return widget;
    return nullptr;
}

void PaletteSeiteWidget::abgleichen()
{
    if (!m_seite)
        return;
    // Templates that went have taken their widgets with them; new ones get a
    // widget, stacked in the page's drawing order.
    for (TKomponente *vorlage : m_seite->vorlagen()) {
        VorlageWidget *widget = widgetVon(vorlage);
        if (!widget) {
            widget = new VorlageWidget(*vorlage, this);
            emit vorlageAngelegt(widget);
            widget->show();
        }
        widget->raise();
    }
}
