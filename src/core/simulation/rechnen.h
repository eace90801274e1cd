#pragma once

#include "core/simulation/kompilat.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

// The arithmetic of the controller's integer and float types, shared by the
// compiler (constant folding) and the machine. Integers are computed in 64
// bits with wrap-around (never undefined behaviour) and take their type's
// width when stored.
namespace rechnen {

inline std::int64_t plus(std::int64_t a, std::int64_t b)
{
    return std::int64_t(std::uint64_t(a) + std::uint64_t(b));
}
inline std::int64_t minus(std::int64_t a, std::int64_t b)
{
    return std::int64_t(std::uint64_t(a) - std::uint64_t(b));
}
inline std::int64_t mal(std::int64_t a, std::int64_t b)
{
    return std::int64_t(std::uint64_t(a) * std::uint64_t(b));
}
// b != 0 is the caller's check.
inline std::int64_t durch(std::int64_t a, std::int64_t b)
{
    if (b == -1)
        return minus(0, a);
    return a / b;
}
inline std::int64_t rest(std::int64_t a, std::int64_t b)
{
    if (b == -1)
        return 0;
    return a % b;
}

// The value as a variable of the type holds it.
inline std::int64_t aufBreite(Typ typ, std::int64_t v)
{
    switch (typ) {
    case Typ::Bit:
        return v & 1;
    case Typ::Byte:
        return std::uint8_t(v);
    case Typ::Integer:
        return std::int16_t(std::uint16_t(v));
    case Typ::Word:
        return std::uint16_t(v);
    case Typ::Long:
        return std::int32_t(std::uint32_t(v));
    case Typ::Single:
    case Typ::String:
        break;
    }
    return v;
}

inline int bitbreite(Typ typ)
{
    switch (typ) {
    case Typ::Bit:
        return 1;
    case Typ::Byte:
        return 8;
    case Typ::Integer:
    case Typ::Word:
        return 16;
    default:
        return 32;
    }
}

inline bool passt(Typ typ, std::int64_t v)
{
    switch (typ) {
    case Typ::Bit:
        return v == 0 || v == 1;
    case Typ::Byte:
        return v >= 0 && v <= 255;
    case Typ::Integer:
        return v >= -32768 && v <= 32767;
    case Typ::Word:
        return v >= 0 && v <= 65535;
    case Typ::Long:
        return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
    default:
        return true;
    }
}

// A float taken to an integer: cut towards zero, out of range values held at
// the 64-bit limits (so the conversion itself is always defined).
inline std::int64_t ganzAus(double f)
{
    if (std::isnan(f))
        return 0;
    if (f >= 9.2e18)
        return std::numeric_limits<std::int64_t>::max();
    if (f <= -9.2e18)
        return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(f);
}

// The controller's Single: every float result is rounded to 32 bits.
inline double single(double f)
{
    return double(float(f));
}

// A comparison's value (-1 true, 0 false) from the three-way order of its
// operands (negative, 0, positive).
inline std::int64_t vergleich(KOp op, int ordnung)
{
    bool wahr;
    switch (op) {
    case KOp::Gleich: wahr = ordnung == 0; break;
    case KOp::Ungleich: wahr = ordnung != 0; break;
    case KOp::Kleiner: wahr = ordnung < 0; break;
    case KOp::Groesser: wahr = ordnung > 0; break;
    case KOp::KleinerGleich: wahr = ordnung <= 0; break;
    default: wahr = ordnung >= 0; break;
    }
    return wahr ? -1 : 0;
}

template <typename T>
int ordnung(const T &a, const T &b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

inline std::int64_t alsZelle(float f)
{
    return std::int64_t(std::bit_cast<std::uint32_t>(f));
}
inline float ausZelle(std::int64_t zelle)
{
    return std::bit_cast<float>(std::uint32_t(zelle));
}

inline std::int64_t schieben(std::int64_t v, int n, bool links)
{
    if (n <= 0)
        return v;
    if (n > 63)
        return links ? 0 : (v < 0 ? -1 : 0);
    return links ? std::int64_t(std::uint64_t(v) << n) : v >> n;
}

inline std::int64_t rotieren(Typ typ, std::int64_t v, int n, bool links)
{
    const int breite = bitbreite(typ);
    const std::uint64_t maske = breite >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << breite) - 1;
    std::uint64_t u = std::uint64_t(v) & maske;
    n %= breite;
    if (n < 0)
        n += breite;
    if (n == 0)
        return aufBreite(typ, std::int64_t(u));
    if (!links)
        n = breite - n;
    u = ((u << n) | (u >> (breite - n))) & maske;
    return aufBreite(typ, std::int64_t(u));
}

} // namespace rechnen
