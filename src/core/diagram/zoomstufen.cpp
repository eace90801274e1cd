/*
 * Holds the zoom steps as one static ascending list and answers each query from it: its ends, the
 * neighbouring step of a percentage, clamping to the ends, and a fit that is computed freely and
 * then clamped.
 */
#include "core/diagram/zoomstufen.h"

#include <algorithm>

namespace Zoomstufen {

const QList<int> &alle()
{
    static const QList<int> stufen{25, 33, 50, 67, 75, 100, 125, 150, 200, 300, 400};
    return stufen;
}

int kleinste()
{
    return alle().constFirst();
}

int groesste()
{
    return alle().constLast();
}

int groesser(int prozent)
{
    // Takes the first step above prozent in ascending order, so 110 and 100 both give 125, and 400
    // or more stays at 400.
    for (int stufe : alle())
        if (stufe > prozent)
            return stufe;
    return groesste();
}

int kleiner(int prozent)
{
    const QList<int> &stufen = alle();
    for (auto it = stufen.crbegin(); it != stufen.crend(); ++it)
        if (*it < prozent)
            return *it;
    return kleinste();
}

int begrenzt(int prozent)
{
    return std::clamp(prozent, kleinste(), groesste());
}

int einpassen(const QSize &sicht, const QSize &bereich)
{
    if (sicht.isEmpty() || bereich.isEmpty())
        return kOriginal;
    // Whole percent, rounded down: the area never sticks out by a pixel.
    const qint64 breite = qint64(sicht.width()) * 100 / bereich.width();
    const qint64 hoehe = qint64(sicht.height()) * 100 / bereich.height();
    // The smaller ratio decides: an 800 x 600 view and a 1000 x 1000 area give 80 and 60, so the
    // result is 60.
    return int(std::clamp<qint64>(std::min(breite, hoehe), kleinste(), groesste()));
}

} // namespace Zoomstufen
