#pragma once

#include <QList>
#include <QSize>

// The zoom factors a diagram view offers, in percent, from 25 to 400 in the
// steps users know from other editors. Zooming goes from step to step; a
// factor between two steps goes to the neighbouring step.
namespace Zoomstufen {

constexpr int kOriginal = 100;

const QList<int> &alle();
int kleinste();
int groesste();
// The next step above, or the largest; the next step below, or the smallest.
int groesser(int prozent);
int kleiner(int prozent);
// prozent kept within the smallest and the largest step.
int begrenzt(int prozent);
// The largest zoom, in whole percent between the smallest and the largest
// step, at which 'bereich' (diagram pixels) fits whole into 'sicht' (view
// pixels); 100 for an empty area or view. Fitting is free of the steps: the
// next zoom in or out goes on to a step.
int einpassen(const QSize &sicht, const QSize &bereich);

} // namespace Zoomstufen
