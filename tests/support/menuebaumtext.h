/*
 * Converts menu trees to and from a short text form for tests. knotenAusText parses by recursive
 * descent: it reads a name up to "(", ")" or ",", attaches the node, then descends on "(".
 * knotenText prints the same form back, so a test can build a model with baumAusText and compare
 * baumText with an expected string.
 */
#pragma once

#include "core/menu/menuemodell.h"

#include <QString>

// Menu trees written as text for the tests: "A(A1,A2),B" is the top-level
// node A with the children A1 and A2, then B. Node texts and descriptions are
// the names.
inline void knotenAusText(const QString &text, qsizetype &pos, MenueKnotenListe &ziel, MenueKnoten *eltern)
{
    // The loop stops at ")" without consuming it, so the caller skips it after the recursive call
    // returns.
    while (pos < text.size() && text.at(pos) != QLatin1Char(')')) {
        QString name;
        while (pos < text.size() && !QStringLiteral("(),").contains(text.at(pos)))
            name += text.at(pos++);
        auto knoten = std::make_unique<MenueKnoten>();
        knoten->setText(name);
        Menueeintrag eintrag;
        eintrag.setText(MenueFeld::Beschreibung, name);
        knoten->setEintrag(eintrag);
        // A child goes to its parent; a top-level node goes to ziel, and the stored node's pointer
        // is kept for the recursion.
        MenueKnoten *neu = eltern ? eltern->kindAnhaengen(std::move(knoten)) : (ziel.push_back(std::move(knoten)), ziel.back().get());
        if (pos < text.size() && text.at(pos) == QLatin1Char('(')) {
            ++pos;
            knotenAusText(text, pos, ziel, neu);
            ++pos; // ')'
        }
        if (pos < text.size() && text.at(pos) == QLatin1Char(','))
            ++pos;
    }
}

inline void baumAusText(MenueModell &modell, const QString &text)
{
    MenueKnotenListe wurzeln;
    qsizetype pos = 0;
    knotenAusText(text, pos, wurzeln, nullptr);
    modell.baumErsetzen(std::move(wurzeln));
    modell.setGeaendert(false);
}

inline QString knotenText(const MenueKnoten *knoten)
{
    QString text = knoten->text();
    // A leaf prints only its text, so "A(A1,A2),B" comes back unchanged.
    if (knoten->kinderzahl() > 0) {
        QStringList kinder;
        for (int i = 0; i < knoten->kinderzahl(); ++i)
            kinder << knotenText(knoten->kind(i));
        text += QLatin1Char('(') + kinder.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return text;
}

inline QString baumText(const MenueModell &modell)
{
    QStringList wurzeln;
    for (int i = 0; i < modell.wurzelzahl(); ++i)
        wurzeln << knotenText(modell.wurzel(i));
    return wurzeln.join(QLatin1Char(','));
}

// The node with this text (first in pre-order).
inline MenueKnoten *knotenNamens(const MenueModell &modell, const QString &text)
{
    for (MenueKnoten *k : modell.vorordnung()) {
        if (k->text() == text)
            return k;
    }
    // Null when no node has this text.
    return nullptr;
}
