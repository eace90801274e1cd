#pragma once

#include "core/basic/basicfarben.h"

#include <QSyntaxHighlighter>

// Colours a text document as the controller's BASIC. Qt calls it per block
// (line) and only for the blocks a change touched; as no construct spans
// lines, a key press re-colours one line. The colours live only in the
// document's layout, never in its text.
class BasicHervorhebung : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    BasicHervorhebung(const QPalette &palette, QTextDocument *dokument);

    // A new palette (the desktop's theme changed): new colours, all lines again.
    void setPalette(const QPalette &palette);

protected:
    void highlightBlock(const QString &text) override;

private:
    Basicfarben m_farben;
};
