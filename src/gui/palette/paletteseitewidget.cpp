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
    // Templates destroyed have taken their widgets with them; those taken off
    // the page (kept by an undo step) lose theirs here. New ones get a widget,
    // stacked in the page's drawing order.
    const auto widgets = findChildren<VorlageWidget *>(Qt::FindDirectChildrenOnly);
    for (VorlageWidget *widget : widgets) {
        if (widget->vorlage() && !m_seite->vorlagen().contains(widget->vorlage())) {
            // Off the page at once, so an undo that brings the template back
            // makes it a new widget; deleted once control returns to the loop.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
    }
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
