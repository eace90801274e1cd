#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Runs `action` on the modal dialog for which `matches` holds as soon as it is
// the active modal one (the test then calls the code that opens it and blocks
// in its event loop). If none opens within a few seconds, nothing runs; if the
// action leaves the dialog open, it is closed afterwards so that a failing test
// never hangs.
inline void whenModalMatching(std::function<bool(QWidget *)> matches, std::function<void(QWidget *)> action)
{
    auto *timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, matches, action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && !matches(modal))
            modal = nullptr;
        if (!modal && ++*waited < 1000)
            return;
        timer->stop();
        timer->deleteLater();
        if (!modal)
            return;
        action(modal);
        QTimer::singleShot(50, modal, [modal] {
            if (modal->isVisible())
                modal->close();
        });
    });
    timer->start();
}

// The same for whichever modal dialog opens first.
inline void whenModal(std::function<void(QWidget *)> action)
{
    whenModalMatching([](QWidget *) { return true; }, std::move(action));
}

// The same for the modal window of that object name, for windows that open
// modally from another modal one.
inline void whenModalNamed(const QString &objectName, std::function<void(QWidget *)> action)
{
    whenModalMatching([objectName](QWidget *w) { return w->objectName() == objectName; }, std::move(action));
}

// A recorder in place of the program launcher.
struct LaunchRecorder
{
    struct Call
    {
        QString program;
        QStringList arguments;
    };
    QList<Call> calls;

    std::function<bool(const QString &, const QStringList &)> launcher()
    {
        return [this](const QString &program, const QStringList &arguments) {
            calls.append({program, arguments});
            return true;
        };
    }
};

// Saves a picture of the widget as <name>.png into the directory named by the
// environment variable QZ_GRAB_DIR, when it is set, for looking at the windows.
inline void grabIfAsked(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("QZ_GRAB_DIR");
    if (!dir.isEmpty())
        widget->grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

// Types the text key by key; characters beyond ASCII (umlauts) go as key
// events carrying the character, which QTest::keyClicks cannot send.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(widget, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}
