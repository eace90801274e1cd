#include "core/stream/extendedfloat.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr int kBias = 16383;
constexpr int kMaxExponent = 0x7FFF;
constexpr std::uint64_t kDoubleFraction = (std::uint64_t(1) << 52) - 1;
constexpr std::uint64_t kDoubleExponent = std::uint64_t(0x7FF) << 52;

void putLittleEndian(char *out, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out[i] = char((value >> (8 * i)) & 0xFF);
}

std::uint64_t getLittleEndian(const char *in, int size)
{
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= std::uint64_t(static_cast<unsigned char>(in[i])) << (8 * i);
    return value;
}

} // namespace

QByteArray extendedFromDouble(double value)
{
    QByteArray bytes(kExtendedSize, '\0');
    const bool negative = std::signbit(value);
    std::uint64_t mantissa = 0;
    int exponent = 0;
    if (std::isnan(value)) {
        // The integer bit, then the double's 52 fraction bits as they are:
        // quiet or signalling, and the payload.
        mantissa = (std::uint64_t(1) << 63) | ((std::bit_cast<std::uint64_t>(value) & kDoubleFraction) << 11);
        exponent = kMaxExponent;
    } else if (std::isinf(value)) {
        mantissa = std::uint64_t(1) << 63;
        exponent = kMaxExponent;
    } else if (value != 0) {
        int binaryExponent = 0;
        const double fraction = std::frexp(std::fabs(value), &binaryExponent); // in [0.5, 1)
        mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));      // exact: 53 bits
        exponent = binaryExponent - 1 + kBias;
    }
    putLittleEndian(bytes.data(), mantissa, 8);
    putLittleEndian(bytes.data() + 8, std::uint64_t(exponent) | (negative ? 0x8000u : 0u), 2);
    return bytes;
}

double extendedToDouble(const QByteArray &bytes)
{
    if (bytes.size() < kExtendedSize)
        return 0;
    const std::uint64_t mantissa = getLittleEndian(bytes.constData(), 8);
    const unsigned top = unsigned(getLittleEndian(bytes.constData() + 8, 2));
    const bool negative = top & 0x8000u;
    const int exponent = int(top & 0x7FFFu);
    double magnitude = 0;
    if (exponent == kMaxExponent) {
        if ((mantissa << 1) == 0)
            return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        // A NaN keeps its sign, its quiet bit and the top of its payload, so
        // that it is written back with the same bits. Built bit by bit: a
        // conversion by the processor would make a signalling NaN quiet.
        std::uint64_t fraction = (mantissa >> 11) & kDoubleFraction;
        if (fraction == 0) // a payload in the low bits alone: a NaN still
            fraction = std::uint64_t(1) << 51;
        return std::bit_cast<double>((negative ? std::uint64_t(1) << 63 : 0) | kDoubleExponent | fraction);
    } else if (mantissa != 0) {
        // value = mantissa * 2^(exponent - bias - 63); an exponent of 0 is
        // the denormal range with the same scale as exponent 1.
        const int scale = (exponent == 0 ? 1 : exponent) - kBias - 63;
        // Round the 64-bit mantissa to 53 bits by hand so that the result
        // is rounded once, half to even, and ldexp stays exact where it can.
        const int width = std::bit_width(mantissa);
        if (width > 53) {
            const int drop = width - 53;
            std::uint64_t kept = mantissa >> drop;
            const std::uint64_t rest = mantissa & ((std::uint64_t(1) << drop) - 1);
            const std::uint64_t half = std::uint64_t(1) << (drop - 1);
            if (rest > half || (rest == half && (kept & 1)))
                ++kept;
            magnitude = std::ldexp(double(kept), scale + drop);
        } else {
            magnitude = std::ldexp(double(mantissa), scale);
        }
    }
    return negative ? -magnitude : magnitude;
}

double singleToDouble(quint32 bits)
{
    const float value = std::bit_cast<float>(bits);
    if (!std::isnan(value))
        return double(value);
    const std::uint64_t sign = std::uint64_t(bits >> 31) << 63;
    const std::uint64_t fraction = std::uint64_t(bits & 0x7FFFFFu) << 29;
    return std::bit_cast<double>(sign | kDoubleExponent | fraction);
}
