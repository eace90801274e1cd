#pragma once

#include <QByteArray>
#include <QtGlobal>

// The 10-byte extended floating-point format of tag 5: a 64-bit mantissa with
// an explicit integer bit, then a 15-bit exponent biased by 16383 with the
// sign in the top bit, all little-endian.
constexpr int kExtendedSize = 10;

// The 10 bytes of a double; exact for every double, including zeros,
// subnormals, infinities and NaNs: a NaN keeps its sign, its quiet bit and
// its payload (in the top of the extended fraction).
QByteArray extendedFromDouble(double value);

// The double nearest to 10 extended bytes (round half to even on the
// mantissa); exact for every value a double holds. Values beyond the double
// range give an infinity, values below it zero. A NaN keeps its sign, its
// quiet bit and the top 51 bits of its payload, so that extendedFromDouble
// gives back the same 10 bytes wherever the payload fits a double (its low 11
// bits zero and the integer bit set, as in every NaN this writer wrote); a payload in those bits alone
// becomes a quiet NaN. bytes must hold 10 bytes.
double extendedToDouble(const QByteArray &bytes);

// The double of a 4-byte float's bits: a NaN keeps its sign, its quiet bit
// and its payload (a conversion by the processor would make a signalling
// NaN quiet).
double singleToDouble(quint32 bits);
