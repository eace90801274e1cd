/*
 * Builds a separate, non-modal window with a toolbar above a QTextBrowser. The toolbar's back and
 * forward buttons follow the browser's history signals. zeigen loads a manual file only when it
 * differs from the one already shown, then scrolls to the given anchor or to the top, and brings
 * the window forward.
 */
#include "gui/app/hilfefenster.h"

#include <QScrollBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

// Qt::Window makes this a top-level window of its own, although the parent still owns it.
HilfeFenster::HilfeFenster(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HilfeFenster"));
    setWindowTitle(QStringLiteral("Hilfe – Benutzerhandbuch"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("Handbuch"));
    // External links are handed to the system instead of being loaded into the browser.
    m_browser->setOpenExternalLinks(true);

    auto *bar = new QToolBar(this);
    QAction *zurueck = bar->addAction(QStringLiteral("Zurück"), m_browser, &QTextBrowser::backward);
    QAction *vor = bar->addAction(QStringLiteral("Vor"), m_browser, &QTextBrowser::forward);
    bar->addAction(QStringLiteral("Inhalt"), m_browser, &QTextBrowser::home);
    // Both buttons start disabled, since the history is empty; the two connections below keep them
    // in step afterwards.
    zurueck->setEnabled(false);
    vor->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, zurueck, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, vor, &QAction::setEnabled);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_browser);
    resize(760, 640);
}

void HilfeFenster::zeigen(const QString &handbuch, const QString &abschnitt)
{
    QUrl url = QUrl::fromLocalFile(handbuch);
    // The URLs are compared without the fragment, so a second call for the same file only scrolls
    // and does not load the page again.
    if (m_browser->source().adjusted(QUrl::RemoveFragment) != url)
        m_browser->setSource(url);
    if (abschnitt.isEmpty())
        m_browser->verticalScrollBar()->setValue(0);
    else
        m_browser->scrollToAnchor(abschnitt);
    // Raising and activating also bring back an existing window that is hidden or behind others.
    show();
    raise();
    activateWindow();
}
