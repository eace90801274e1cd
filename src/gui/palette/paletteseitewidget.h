#pragma once

#include "core/palette/paletteseite.h"

#include <QPointer>
#include <QWidget>

class TKomponente;
class VorlageWidget;

// One page of the palette strip: its templates in one row, each shown by a
// VorlageWidget at the template's position. It follows the page's list of
// templates; a right click on a free area goes on to the page control, whose
// context menu is the page menu.
class PaletteSeiteWidget : public QWidget
{
    Q_OBJECT
public:
    PaletteSeiteWidget(PaletteSeite &seite, QWidget *parent);

    PaletteSeite *seite() const { return m_seite; }
    // The widget that shows a template of this page, or nullptr.
    VorlageWidget *widgetVon(const TKomponente *vorlage) const;
    // Gives every template of the page a widget (called once the controller
    // listens, and again whenever the page's templates change).
    void abgleichen();

signals:
    // A template widget was created; the controller connects to it.
    void vorlageAngelegt(VorlageWidget *widget);

private:
    QPointer<PaletteSeite> m_seite;
};
