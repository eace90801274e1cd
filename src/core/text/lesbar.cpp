/*
 * Turns text into a one-line display form. lesbar caps how many UTF-16 units are shown, never
 * splits a surrogate pair, and appends the full length when it cuts. Each unit it shows passes
 * through anhaengen, which escapes control characters.
 */
#include "core/text/lesbar.h"

namespace {

void anhaengen(QString &ziel, QChar zeichen)
{
    const char16_t c = zeichen.unicode();
    switch (c) {
    case u'\n':
        ziel += QLatin1String("\\n");
        return;
    case u'\r':
        ziel += QLatin1String("\\r");
        return;
    case u'\t':
        ziel += QLatin1String("\\t");
        return;
    case u'\0':
        ziel += QLatin1String("\\0");
        return;
    default:
        break;
    }
    if (c < 0x20 || c == 0x7f)
        ziel += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
    else if (zeichen.category() == QChar::Other_Control || zeichen.category() == QChar::Other_Format
             || c == 0x2028 || c == 0x2029)
        ziel += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    else
        ziel += zeichen;
}

} // namespace

QString lesbar(QStringView text, qsizetype hoechstens)
{
    QString ergebnis;
    qsizetype gezeigt = text.size() > hoechstens ? hoechstens : text.size();
    // For example, with hoechstens 80 and a high surrogate at index 79, only 79 units are shown.
    if (gezeigt < text.size() && gezeigt > 0 && text[gezeigt - 1].isHighSurrogate())
        --gezeigt; // a character is never cut in two
    ergebnis.reserve(gezeigt + 24);
    for (qsizetype i = 0; i < gezeigt; ++i)
        anhaengen(ergebnis, text[i]);
    if (gezeigt < text.size())
        ergebnis += QStringLiteral("… (%1 Zeichen)").arg(text.size());
    return ergebnis;
}
