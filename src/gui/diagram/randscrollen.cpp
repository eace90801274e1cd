#include "gui/diagram/randscrollen.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace {

// One axis: the step for a coordinate of an extent of this length.
int achse(int wert, int laenge)
{
    const int rand = std::min(Randscrollen::Rand, laenge / 4);
    int weg = 0;
    if (wert < rand)
        weg = wert - rand;
    else if (wert >= laenge - rand)
        weg = wert - (laenge - rand) + 1;
    if (weg == 0)
        return 0;
    // A third of the distance, at least one pixel: slow at the margin's line,
    // fast far past the edge.
    const int betrag = std::min(Randscrollen::Hoechstschritt, 1 + (std::abs(weg) - 1) / 3);
    return weg < 0 ? -betrag : betrag;
}

} // namespace

Randscrollen::Randscrollen(QAbstractScrollArea &ansicht, std::function<void()> folgen,
                           std::function<void(QPoint)> mehrPlatz, QObject *parent)
    : QObject(parent), m_ansicht(ansicht), m_folgen(std::move(folgen)), m_mehrPlatz(std::move(mehrPlatz))
{
    m_takt.setInterval(TaktMs);
    connect(&m_takt, &QTimer::timeout, this, &Randscrollen::takt);
}

QPoint Randscrollen::schritt(QPoint punkt, QSize sichtbar)
{
    return QPoint(achse(punkt.x(), sichtbar.width()), achse(punkt.y(), sichtbar.height()));
}

void Randscrollen::mausBei(QPoint punkt)
{
    m_maus = punkt;
    if (schritt(punkt, m_ansicht.viewport()->size()).isNull())
        m_takt.stop();
    else if (!m_takt.isActive())
        m_takt.start();
}

void Randscrollen::beenden()
{
    m_takt.stop();
}

void Randscrollen::takt()
{
    const QPoint s = schritt(m_maus, m_ansicht.viewport()->size());
    if (s.isNull()) {
        m_takt.stop();
        return;
    }
    QScrollBar *h = m_ansicht.horizontalScrollBar();
    QScrollBar *v = m_ansicht.verticalScrollBar();
    // Room beyond the end is asked for before the step, so the step can use it.
    const bool amEnde = (s.x() > 0 && h->value() >= h->maximum()) || (s.y() > 0 && v->value() >= v->maximum());
    if (amEnde && m_mehrPlatz)
        m_mehrPlatz(s);
    const QPoint vorher(h->value(), v->value());
    h->setValue(h->value() + s.x());
    v->setValue(v->value() + s.y());
    if (QPoint(h->value(), v->value()) != vorher || (amEnde && m_mehrPlatz))
        m_folgen();
}
