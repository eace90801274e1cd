#pragma once

#include <QWidget>

class QTextBrowser;

// The user manual: one window with a browser on the German HTML manual kept
// with the editor. It is not modal and stays open beside the work.
class HilfeFenster : public QWidget
{
    Q_OBJECT
public:
    explicit HilfeFenster(QWidget *parent = nullptr);

    // Shows the manual file at the section (an anchor of the page; empty for
    // the top) and brings the window to the front.
    void zeigen(const QString &handbuch, const QString &abschnitt);

    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser = nullptr;
};
