/*
 * Parses the sign and the digits by hand and builds the magnitude in 64 bits, so the range can be
 * checked after each digit.
 */
#include "core/menu/dezimalzahl.h"

#include <limits>

std::optional<qint32> dezimalzahl(const QString &text)
{
    qsizetype i = 0;
    bool negativ = false;
    if (!text.isEmpty() && (text.at(0) == QLatin1Char('-') || text.at(0) == QLatin1Char('+'))) {
        negativ = text.at(0) == QLatin1Char('-');
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    qint64 betrag = 0;
    for (; i < text.size(); ++i) {
        const char16_t ch = text.at(i).unicode();
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        betrag = betrag * 10 + (ch - u'0');
        // 2^31 still passes here because it is the magnitude of the smallest value: "-2147483648"
        // is kept, while "2147483648" is refused by the check on the signed value below.
        if (betrag > qint64(1) << 31)
            return std::nullopt;
    }
    const qint64 wert = negativ ? -betrag : betrag;
    if (wert > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(wert);
}
