/*
 * Builders used by readers: the node text is cut to the tree file's limit, and an appended child
 * records its parent and row.
 */
#include "core/menu/menueknoten.h"

void MenueKnoten::setText(const QString &text)
{
    m_text = ansiGekuerzt(text, kMaximaleTextlaenge);
}

MenueKnoten *MenueKnoten::kindAnhaengen(std::unique_ptr<MenueKnoten> kind)
{
    kind->m_eltern = this;
    kind->m_zeile = int(m_kinder.size());
    m_kinder.push_back(std::move(kind));
    return m_kinder.back().get();
}
