#pragma once

#include <climits>
#include <cmath>

// Pixel positions computed from fractions are taken to the nearest integer,
// a value exactly halfway going to the even neighbour (2.5 -> 2, 3.5 -> 4).
// The argument is extended precision so that callers keep the precision of
// their intermediate results. Values beyond the int range (a file may hold any
// _Viasice) end at the range's limits, and NaN gives 0.
inline int roundHalfEven(long double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<long double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<long double>(INT_MIN))
        return INT_MIN;
    const long double lower = std::floor(value);
    const long double fraction = value - lower;
    long double result = lower;
    if (fraction > 0.5L)
        result = lower + 1;
    else if (fraction == 0.5L) // lower lies within the int range here
        result = static_cast<long long>(lower) % 2 == 0 ? lower : lower + 1;
    return static_cast<int>(result);
}
