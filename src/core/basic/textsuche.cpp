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
    if (rueckwaerts)
        f |= QTextDocument::FindBackward;
    return f;
}

// A BASIC name goes on over letters, digits and '_': "UND" is no whole word
// in "F_UND" (the document's own whole-word search would take it for one).
bool istNamenszeichen(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool ganzesWort(const QTextDocument &dokument, const QTextCursor &treffer)
{
    const int start = treffer.selectionStart();
    const int ende = treffer.selectionEnd();
    const bool davorFrei = start == 0 || !istNamenszeichen(dokument.characterAt(start - 1));
    const bool dahinterFrei = ende >= dokument.characterCount() - 1 || !istNamenszeichen(dokument.characterAt(ende));
    return davorFrei && dahinterFrei;
}

// The first match from position on (backwards: ending before it).
QTextCursor finden(const QTextDocument &dokument, const QString &text, int position, const Suchoptionen &optionen,
                   bool rueckwaerts)
{
    const QTextDocument::FindFlags f = flags(optionen, rueckwaerts);
    QTextCursor treffer = dokument.find(text, position, f);
    while (!treffer.isNull() && optionen.ganzesWort && !ganzesWort(dokument, treffer)) {
        // On past this match: forwards from the character after its start,
        // backwards from its start.
        const int weiter = rueckwaerts ? treffer.selectionStart() : treffer.selectionStart() + 1;
        if (rueckwaerts && weiter == 0)
            return {};
        treffer = dokument.find(text, weiter, f);
    }
    return treffer;
}

} // namespace

Suchtreffer suchen(const QTextDocument &dokument, const QString &text, const QTextCursor &ab,
                   const Suchoptionen &optionen, bool rueckwaerts)
{
    if (text.isEmpty())
        return {};
    // Forwards from the selection's end, backwards from its start: a selected
    // match is not found again.
    QTextCursor treffer =
        finden(dokument, text, rueckwaerts ? ab.selectionStart() : ab.selectionEnd(), optionen, rueckwaerts);
    if (!treffer.isNull())
        return {treffer, false};
    const int anderesEnde = rueckwaerts ? dokument.characterCount() - 1 : 0;
    treffer = finden(dokument, text, anderesEnde, optionen, rueckwaerts);
    if (treffer.isNull())
        return {};
    return {treffer, true};
}

bool istTreffer(const QTextCursor &cursor, const QString &text, const Suchoptionen &optionen)
{
    if (!cursor.hasSelection() || text.isEmpty())
        return false;
    // The search itself decides, so that "whole word" and letter case mean
    // the same here as when finding.
    const QTextCursor treffer = finden(*cursor.document(), text, cursor.selectionStart(), optionen, false);
    return !treffer.isNull() && treffer.selectionStart() == cursor.selectionStart()
           && treffer.selectionEnd() == cursor.selectionEnd();
}

int alleErsetzen(QTextDocument &dokument, const QString &text, const QString &ersatz, const Suchoptionen &optionen,
                 int cursor)
{
    if (text.isEmpty())
        return 0;
    QTextCursor bearbeitung(&dokument);
    int anzahl = 0;
    QTextCursor treffer = finden(dokument, text, 0, optionen, false);
    while (!treffer.isNull()) {
        if (anzahl == 0) {
            // The document's undo of the step puts the cursor where the
            // editing cursor stood when the step began.
            bearbeitung.setPosition(std::clamp(cursor, 0, dokument.characterCount() - 1));
            bearbeitung.beginEditBlock();
        }
        // Replace through the one editing cursor so that all of it is one step.
        bearbeitung.setPosition(treffer.selectionStart());
        bearbeitung.setPosition(treffer.selectionEnd(), QTextCursor::KeepAnchor);
        bearbeitung.insertText(ersatz);
        ++anzahl;
        // On after the replacement: a replacement that contains the text is
        // not replaced again.
        treffer = finden(dokument, text, bearbeitung.position(), optionen, false);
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
