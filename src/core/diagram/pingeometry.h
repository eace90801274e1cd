#pragma once

#include <QPoint>
#include <QRect>

// Where a block's parts lie, as pure functions of its width W, height H,
// _Viasice V and input count n. All results are in the block's own
// coordinates unless stated. Fractions are computed in floating point and
// rounded half to even (roundHalfEven). A result beyond the int range (a
// file may hold any size, position and _Viasice) ends at the range's limits.
namespace PinGeometry {

// A rectangle as the Windows graphics interface draws it: outlined with the
// pen, filled with the brush, right and bottom excluded.
struct PixelRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Centre of the top or bottom edge: rnd((left + right) / 2).
    int centreX() const;
    // The same pixels as a QRect (whose right and bottom are included).
    QRect toQRect() const { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }
    friend bool operator==(const PixelRect &, const PixelRect &) = default;
};

// Body between the strips: (0, rnd(V)) to (W, rnd(H - V)).
PixelRect body(int width, int height, double viasice);

// The square the picture is stretched into: left rnd((W - 32) / 2), top
// rnd((H - 2V - 32) / 2) + rnd(V), right left + 32, bottom
// rnd(H - 2V - 32) + 32 + rnd(V) - 1.
PixelRect picture(int width, int height, double viasice);

// Where the index text starts: x 2, y rnd(F + H - V - 4), with F the font
// height as a negative pixel value (-11 for the standard font).
QPoint indexText(int height, double viasice, int fontHeight = -11);

// Output pin: (rnd(W/2 - V/2), rnd(H - V)) to (rnd(W/2 + V/2), H).
PixelRect outputPin(int width, int height, double viasice);

// Input pin k (1 to n) of n: with s = W / n, from (rnd(k s - V/2 - s/2), 0) to
// (rnd(k s + V/2 - s/2), rnd(V)). An empty rectangle for k outside 1..n.
PixelRect inputPin(int width, double viasice, int count, int input);

// Output pin centre in the parent's coordinates: (centre of the output pin +
// left, H + top).
QPoint outputAnchor(int left, int top, int width, int height, double viasice);

// Input pin k's top centre in the parent's coordinates: (centre of the pin +
// left, top).
QPoint inputAnchor(int left, int top, int width, double viasice, int count, int input);

// The input under column x of the input strip: rnd((W / n / 2 + x) / W * n),
// with W / n held as a 64-bit double and the rest in extended precision. A
// value exactly halfway goes to the even neighbour, so for W 34 and n 2 the
// column 0 gives 0 (no input) and column 17 gives 2. Returns 0 when n is 0 or
// W is not positive; the result is kept within 0..n for columns beyond the
// block.
int inputAt(int width, int count, int x);

// All parts of a block of width W, height H, _Viasice V and n inputs, with
// the pin centres the anchors are made of. Blocks of a diagram mostly share
// one shape, and rounding in extended precision is slow: the parts of the
// shape asked for last are kept (per thread) and copied out again.
struct Teile
{
    PixelRect body;
    PixelRect picture;
    PixelRect outputPin;
    PixelRect inputPins[9]; // 1..n; slot 0 and those beyond n are empty
    int outputMitte = 0;    // centreX of the output pin
    int inputMitten[9] = {};
};
Teile teile(int width, int height, double viasice, int count);
// outputAnchor and inputAnchor of a block with these parts.
QPoint outputAnchor(int left, int top, int height, const Teile &teile);
QPoint inputAnchor(int left, int top, const Teile &teile, int input);

} // namespace PinGeometry
