// A BASIC file of 100,000 lines in a document window: the time to open it
// (read, show, colour), to scroll a page, and the latency of one key press
// (the key, the colouring of its line and the repaint of the view).
//
// Run: QT_QPA_PLATFORM=offscreen build/release/bench/bench_basictext [lines]

#include "core/settings/settingsstore.h"
#include "core/text/textfile.h"
#include "gui/common/scriptedaskuser.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>

#include <algorithm>
#include <cstdio>

namespace {

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double maximum(const QList<double> &values)
{
    return *std::max_element(values.begin(), values.end());
}

// Lines as the translator writes them, with every kind of colour.
QStringList programm(int zeilen)
{
    QStringList ergebnis;
    ergebnis.reserve(zeilen);
    for (int i = 0; ergebnis.size() < zeilen; ++i) {
        switch (i % 10) {
        case 0: ergebnis << QStringLiteral("' Zelle %1: Steuerung").arg(i); break;
        case 1: ergebnis << QStringLiteral("$include\"F_UND%1.bas\"").arg(i % 50); break;
        case 2: ergebnis << QStringLiteral("Call F_UND(%1,0,3,1,3)'ID%1").arg(i); break;
        case 3: ergebnis << QStringLiteral("Marke%1:").arg(i); break;
        case 4: ergebnis << QStringLiteral("Data \"Text %1        \" '%1").arg(i); break;
        case 5: ergebnis << QStringLiteral("If F(%1) <> 0 Then Set Portc.%2 Else Reset Portc.%2").arg(i % 8).arg(i % 8); break;
        case 6: ergebnis << QStringLiteral("For I = 1 To %1 : Next I").arg(i % 100); break;
        case 7: ergebnis << QStringLiteral("Dim Wert%1 As Integer").arg(i); break;
        case 8: ergebnis << QStringLiteral("Takt = Takt + &H%1").arg(i % 256, 0, 16); break;
        default: ergebnis << QString(); break;
        }
    }
    return ergebnis;
}

void taste(QWidget *widget, Qt::Key key, const QString &text)
{
    QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &druck);
    QKeyEvent los(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &los);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int zeilen = argc > 1 ? std::max(10, atoi(argv[1])) : 100000;

    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("gross.bas"));
    writeTextLines(pfad, programm(zeilen));

    SettingsStore settings;
    ScriptedAskUser ask;
    QMdiArea area;
    QMenu menu;
    DokumentBefehle dokumente(settings, ask, &area, &menu);
    area.resize(1000, 800);
    area.show();

    // Opening: reading, the window, the first colouring and the first paint.
    QElapsedTimer uhr;
    uhr.start();
    TMDIChild *fenster = dokumente.DokumentOeffnen(pfad);
    if (!fenster || !fenster->memo()) {
        std::fprintf(stderr, "the file did not open\n");
        return 1;
    }
    fenster->subWindow()->resize(900, 700);
    QPlainTextEdit *memo = fenster->memo();
    QApplication::processEvents();
    memo->viewport()->repaint();
    const double oeffnen = double(uhr.nsecsElapsed()) / 1e6;

    // Scrolling: one page at a time through the middle of the file, each step
    // with its repaint (margin and text).
    QList<double> seiten;
    QScrollBar *leiste = memo->verticalScrollBar();
    leiste->setValue(leiste->maximum() / 2);
    QApplication::processEvents();
    for (int i = 0; i < 200; ++i) {
        uhr.restart();
        leiste->setValue(leiste->value() + leiste->pageStep());
        memo->viewport()->repaint();
        memo->repaint();
        seiten << double(uhr.nsecsElapsed()) / 1e6;
    }

    // Typing in the middle of the file: a character, then the repaint.
    memo->setFocus();
    memo->setTextCursor(QTextCursor(memo->document()->findBlockByNumber(zeilen / 2)));
    memo->ensureCursorVisible();
    QApplication::processEvents();
    QList<double> tasten;
    const QString text = QStringLiteral("Call X ' neu");
    for (int runde = 0; runde < 20; ++runde) {
        for (const QChar c : text) {
            uhr.restart();
            taste(memo, Qt::Key_unknown, QString(c));
            QApplication::processEvents();
            memo->viewport()->repaint();
            tasten << double(uhr.nsecsElapsed()) / 1e6;
        }
        uhr.restart();
        taste(memo, Qt::Key_Return, QStringLiteral("\r"));
        QApplication::processEvents();
        memo->viewport()->repaint();
        tasten << double(uhr.nsecsElapsed()) / 1e6;
    }

    std::printf("BASIC text of %d lines in a document window\n", zeilen);
    std::printf("  open (read, colour, first paint): %8.1f ms\n", oeffnen);
    std::printf("  scroll one page:  median %6.2f ms, max %6.2f ms (%lld steps)\n", median(seiten), maximum(seiten),
                static_cast<long long>(seiten.size()));
    std::printf("  key press:        median %6.2f ms, max %6.2f ms (%lld keys)\n", median(tasten), maximum(tasten),
                static_cast<long long>(tasten.size()));
    std::printf("  document changed: %s\n", fenster->geaendert() ? "yes" : "no");
    return 0;
}
