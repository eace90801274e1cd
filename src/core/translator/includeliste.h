#pragma once

#include <QCollator>
#include <QSet>
#include <QStringList>

// The include lines of a translation run: sorted without regard to case by a
// fixed German collation (not the machine's locale, so every machine writes
// the same file), each line once. A line equal to one already present, case
// ignored, is not added; the first spelling stays.
class Includeliste
{
public:
    Includeliste();

    // Adds the line unless an equal one is there; returns whether it did.
    bool hinzufuegen(const QString &zeile);
    const QStringList &zeilen() const { return m_zeilen; }

    // The order of the list: the German collation without case, and for lines
    // it finds equal that still differ beyond case, the case-folded text, so
    // the order is total and the same everywhere. 0 means "the same line".
    int vergleichen(const QString &a, const QString &b) const;

private:
    QCollator m_collator;
    QStringList m_zeilen;
    QSet<QString> m_geschrieben; // the lines of m_zeilen, exactly as spelt
};
