#pragma once

#include <QWidget>

class CodeEditor;

// The margin left of a code editor that shows the line numbers of the
// visible lines; the current line's number stands out.
class Zeilennummernleiste : public QWidget
{
    Q_OBJECT
public:
    explicit Zeilennummernleiste(CodeEditor &editor);

    // Wide enough for the largest line number, at least three digits.
    int breite() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CodeEditor &m_editor;
};
