#pragma once

#include <QByteArray>

// The 10-byte extended floating-point format of tag 5: a 64-bit mantissa with
// an explicit integer bit, then a 15-bit exponent biased by 16383 with the
// sign in the top bit, all little-endian.
constexpr int kExtendedSize = 10;

// The 10 bytes of a double; exact for every double, including zeros,
// subnormals, infinities and NaNs.
QByteArray extendedFromDouble(double value);

// The double nearest to 10 extended bytes (round half to even on the
// mantissa); exact for every value a double holds. Values beyond the double
// range give an infinity, values below it zero. bytes must hold 10 bytes.
double extendedToDouble(const QByteArray &bytes);
