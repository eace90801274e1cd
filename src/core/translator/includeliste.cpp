/*
 * Keeps the include lines sorted as they arrive, inserting each one at the place a binary search
 * with vergleichen finds, and drops any line equal to one already in the list. m_geschrieben lets
 * an exact repeat return early; the collator decides all other cases.
 */
#include "core/translator/includeliste.h"

#include <algorithm>

Includeliste::Includeliste() : m_collator(QLocale(QLocale::German, QLocale::Germany))
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setNumericMode(false);
    m_collator.setIgnorePunctuation(false);
}

int Includeliste::vergleichen(const QString &a, const QString &b) const
{
    const int ordnung = m_collator.compare(a, b);
    if (ordnung != 0)
        return ordnung;
    // A tie from the collator is broken by Qt's case-insensitive compare, so "a.h" and "A.h" still
    // give 0 and the second of them is refused.
    return a.compare(b, Qt::CaseInsensitive);
}

bool Includeliste::hinzufuegen(const QString &zeile)
{
    // Most blocks call a function some block before already called, spelt
    // the same: found without a collation.
    if (m_geschrieben.contains(zeile))
        return false;
    const auto stelle = std::lower_bound(m_zeilen.begin(), m_zeilen.end(), zeile,
                                         [this](const QString &a, const QString &b) { return vergleichen(a, b) < 0; });
    if (stelle != m_zeilen.end() && vergleichen(*stelle, zeile) == 0)
        return false;
    m_zeilen.insert(stelle, zeile);
    m_geschrieben.insert(zeile);
    return true;
}
