#pragma once

#include <QString>
#include <QTextCursor>

class QTextDocument;

// Find and replace in a text document, as the find bar of a text window does
// it: forwards or backwards from the cursor, past the end continuing at the
// other end once; "replace all" as one undo step.
struct Suchoptionen
{
    bool grossKlein = false; // match case
    bool ganzesWort = false; // whole words only
};

struct Suchtreffer
{
    QTextCursor cursor;       // the match selected; null when there is none
    bool umgebrochen = false; // found only after continuing at the other end
};

// The next match after the cursor's selection (backwards: before it).
Suchtreffer suchen(const QTextDocument &dokument, const QString &text, const QTextCursor &ab,
                   const Suchoptionen &optionen, bool rueckwaerts = false);

// Whether the cursor's selection is a match of text (what "replace" replaces).
bool istTreffer(const QTextCursor &cursor, const QString &text, const Suchoptionen &optionen);

// Replaces every match by ersatz in one undo step; the number replaced.
// Undoing the step puts a view's cursor back at 'cursor' (where the view's
// cursor stood), so that the view stays where it was.
int alleErsetzen(QTextDocument &dokument, const QString &text, const QString &ersatz, const Suchoptionen &optionen,
                 int cursor = 0);

// A cursor at the start of line zeile (1 for the first), clamped to the
// document's lines.
QTextCursor zeilenanfang(const QTextDocument &dokument, int zeile);
