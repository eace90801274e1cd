#pragma once

#include <QFrame>

// A panel with an additional whole-number property Count (0), which nothing
// reads; the menu editor keeps its hidden key-target fields on one.
class TPanel1 : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int Count READ count WRITE setCount)
public:
    using QFrame::QFrame;

    int count() const { return m_count; }
    void setCount(int count) { m_count = count; }

private:
    int m_count = 0;
};
