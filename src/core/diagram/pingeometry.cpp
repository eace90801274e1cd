#include "core/diagram/pingeometry.h"

#include "core/diagram/rounding.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace PinGeometry {

namespace {

// Sums of rounded parts and of a block's position with a pixel within it:
// values a file may hold near the ends of the int range end at the range's
// limits, as roundHalfEven does.
int gekappt(qint64 wert)
{
    return int(std::clamp<qint64>(wert, INT_MIN, INT_MAX));
}

// The width of one input slice, held as a 64-bit double like the hit test's.
double sliceWidth(int width, int count)
{
    return static_cast<double>(width) / count;
}

} // namespace

int PixelRect::centreX() const
{
    return roundHalfEven((static_cast<long double>(left) + right) / 2);
}

PixelRect body(int width, int height, double viasice)
{
    const long double v = viasice;
    return {0, roundHalfEven(v), width, roundHalfEven(height - v)};
}

PixelRect picture(int width, int height, double viasice)
{
    const long double v = viasice;
    const long double spare = height - 2 * v - 32;
    const int left = roundHalfEven((static_cast<long double>(width) - 32) / 2);
    return {left, gekappt(qint64(roundHalfEven(spare / 2)) + roundHalfEven(v)), left + 32,
            gekappt(qint64(roundHalfEven(spare)) + 32 + roundHalfEven(v) - 1)};
}

QPoint indexText(int height, double viasice, int fontHeight)
{
    return {2, roundHalfEven(static_cast<long double>(fontHeight) + height - viasice - 4)};
}

PixelRect outputPin(int width, int height, double viasice)
{
    const long double half = static_cast<long double>(width) / 2;
    const long double v = viasice;
    return {roundHalfEven(half - v / 2), roundHalfEven(height - v), roundHalfEven(half + v / 2), height};
}

PixelRect inputPin(int width, double viasice, int count, int input)
{
    if (count <= 0 || input < 1 || input > count)
        return {};
    const long double s = sliceWidth(width, count);
    const long double v = viasice;
    const long double middle = input * s - s / 2;
    return {roundHalfEven(middle - v / 2), 0, roundHalfEven(middle + v / 2), roundHalfEven(v)};
}

QPoint outputAnchor(int left, int top, int width, int height, double viasice)
{
    return {gekappt(qint64(outputPin(width, height, viasice).centreX()) + left), gekappt(qint64(height) + top)};
}

QPoint inputAnchor(int left, int top, int width, double viasice, int count, int input)
{
    return {gekappt(qint64(inputPin(width, viasice, count, input).centreX()) + left), top};
}

int inputAt(int width, int count, int x)
{
    if (count <= 0 || width <= 0)
        return 0;
    const long double s = sliceWidth(width, count);
    const int k = roundHalfEven((s / 2 + x) / width * count);
    return std::clamp(k, 0, count);
}

Teile teile(int width, int height, double viasice, int count)
{
    struct Form
    {
        int width = 0;
        int height = 0;
        double viasice = 0;
        int count = -1; // no shape yet
        Teile teile;
    };
    // A few shapes, replaced in turn: blocks with one, two and three inputs
    // alternate in most diagrams.
    thread_local std::array<Form, 8> formen;
    thread_local size_t naechste = 0;
    for (const Form &form : formen)
        // The _Viasice compares as bits, so that NaN finds its own shape again.
        if (form.count == count && form.width == width && form.height == height
            && std::memcmp(&form.viasice, &viasice, sizeof viasice) == 0)
            return form.teile;
    Form &form = formen[naechste];
    naechste = (naechste + 1) % formen.size();
    Teile &t = form.teile;
    t.body = body(width, height, viasice);
    t.picture = picture(width, height, viasice);
    t.outputPin = outputPin(width, height, viasice);
    t.outputMitte = t.outputPin.centreX();
    for (int k = 0; k <= 8; ++k) {
        t.inputPins[k] = inputPin(width, viasice, count, k);
        t.inputMitten[k] = k >= 1 && k <= count ? t.inputPins[k].centreX() : 0;
    }
    form.width = width;
    form.height = height;
    form.viasice = viasice;
    form.count = count;
    return t;
}

QPoint outputAnchor(int left, int top, int height, const Teile &teile)
{
    return {gekappt(qint64(teile.outputMitte) + left), gekappt(qint64(height) + top)};
}

QPoint inputAnchor(int left, int top, const Teile &teile, int input)
{
    return {gekappt(qint64(teile.inputMitten[input]) + left), top};
}

} // namespace PinGeometry
