#pragma once

#include "core/diagram/tkomponente.h"

#include <QPointer>
#include <QWidget>

#include <optional>

// One palette template on its page: a 34 x 34 block at the template's own
// position, drawn as the block painter draws every component (fuchsia outline
// while selected). It shows the model and reports the user's presses; the
// palette controller turns them into calls on the palette. The template's
// Hint is its tool tip, shown at once while the mouse moves over it. Dragged
// with the left button, it carries itself (Vorlagendaten) to a diagram.
class VorlageWidget : public QWidget
{
    Q_OBJECT
public:
    VorlageWidget(TKomponente &vorlage, QWidget *parent);

    // Null once the template was destroyed (the widget goes with it).
    TKomponente *vorlage() const { return m_vorlage; }

signals:
    // Any mouse button went down on the template.
    void gedrueckt(TKomponente *vorlage);
    void doppelklick(TKomponente *vorlage);
    // The context menu was asked for at a global position.
    void kontextmenue(TKomponente *vorlage, const QPoint &globalPos);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void geometrieUebernehmen();
    void hinweisZeigen(const QPoint &globalPos);

    QPointer<TKomponente> m_vorlage;
    // Where the left button went down, while it may still start a drag onto
    // a diagram.
    std::optional<QPoint> m_ziehstart;
};
