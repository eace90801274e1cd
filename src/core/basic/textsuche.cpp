#include "core/basic/textsuche.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

QTextDocument::FindFlags flags(const Suchoptionen &optionen, bool rueckwaerts)
{
    QTextDocument::FindFlags f;
    if (optionen.grossKlein)
        f |= QTextDocument::FindCaseSensitively;
    if (optionen.ganzesWort)
        f |= QTextDocument::FindWholeWords;
    if (rueckwaerts)
        f |= QTextDocument::FindBackward;
    return f;
}

} // namespace

Suchtreffer suchen(const QTextDocument &dokument, const QString &text, const QTextCursor &ab,
                   const Suchoptionen &optionen, bool rueckwaerts)
{
    if (text.isEmpty())
        return {};
    const QTextDocument::FindFlags f = flags(optionen, rueckwaerts);
    // Forwards from the selection's end, backwards from its start: a selected
    // match is not found again.
    QTextCursor start(const_cast<QTextDocument *>(&dokument));
    start.setPosition(rueckwaerts ? ab.selectionStart() : ab.selectionEnd());
    QTextCursor treffer = dokument.find(text, start, f);
    if (!treffer.isNull())
        return {treffer, false};
    QTextCursor anderesEnde(const_cast<QTextDocument *>(&dokument));
    anderesEnde.movePosition(rueckwaerts ? QTextCursor::End : QTextCursor::Start);
    treffer = dokument.find(text, anderesEnde, f);
    if (treffer.isNull())
        return {};
    return {treffer, true};
}

bool istTreffer(const QTextCursor &cursor, const QString &text, const Suchoptionen &optionen)
{
    if (!cursor.hasSelection() || text.isEmpty())
        return false;
    // The document's own search decides, so that "whole word" means the same
    // here as when finding.
    QTextCursor start(cursor.document());
    start.setPosition(cursor.selectionStart());
    const QTextCursor treffer = cursor.document()->find(text, start, flags(optionen, false));
    return !treffer.isNull() && treffer.selectionStart() == cursor.selectionStart()
           && treffer.selectionEnd() == cursor.selectionEnd();
}

int alleErsetzen(QTextDocument &dokument, const QString &text, const QString &ersatz, const Suchoptionen &optionen)
{
    if (text.isEmpty())
        return 0;
    const QTextDocument::FindFlags f = flags(optionen, false);
    QTextCursor bearbeitung(&dokument);
    int anzahl = 0;
    QTextCursor treffer = dokument.find(text, 0, f);
    while (!treffer.isNull()) {
        if (anzahl == 0)
            bearbeitung.beginEditBlock();
        // Replace through the one editing cursor so that all of it is one step.
        bearbeitung.setPosition(treffer.selectionStart());
        bearbeitung.setPosition(treffer.selectionEnd(), QTextCursor::KeepAnchor);
        bearbeitung.insertText(ersatz);
        ++anzahl;
        // On after the replacement: a replacement that contains the text is
        // not replaced again.
        treffer = dokument.find(text, bearbeitung.position(), f);
    }
    if (anzahl > 0)
        bearbeitung.endEditBlock();
    return anzahl;
}

QTextCursor zeilenanfang(const QTextDocument &dokument, int zeile)
{
    const int nummer = std::clamp(zeile, 1, dokument.blockCount()) - 1;
    return QTextCursor(dokument.findBlockByNumber(nummer));
}
