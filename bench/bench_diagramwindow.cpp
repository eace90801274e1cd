// Diagrams of 2,000 and 10,000 blocks in a document window: the time of one
// drag step (a mouse move that moves a block, then the repaint of the window),
// the repaint at 25 % zoom against the one at 100 %, and the time of opening
// the 2,000-block diagram's file.
//
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_diagramwindow

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramminteraktion.h"
#include "core/diagram/tkomponente.h"
#include "core/settings/settingsstore.h"
#include "gui/common/scriptedaskuser.h"
#include "gui/diagram/diagrammflaeche.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kColumns = 50;

void mouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The main thread's processor time in milliseconds: painting here is work of
// that thread alone, and other work on a shared machine disturbs it far less
// than the wall time.
double prozessorMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Blocks in a grid; block i takes input 1 from block i - 1 and, for each of
// the first blocks from the second row on, input 2 from the block above it:
// 1.5 wires per block (2,000 blocks: 1,999 + 1,001 = 3,000 wires).
void buildDiagram(DokumentBefehle &commands, int kBlocks)
{
    TKomponente vorlage;
    vorlage.setEingangszahl(2);
    vorlage.setBeschreibung(QStringLiteral("Und"));
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    vorlage.setBild(picture);
    QList<TKomponente *> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        TKomponente *k = commands.vorlagePlatzieren(vorlage);
        k->setPosition(20 + (i % kColumns) * 70, 20 + (i / kColumns) * 90);
        blocks << k;
    }
    int wires = 0;
    for (int i = 1; i < kBlocks; ++i) {
        blocks[i]->setEingangQuelle(1, blocks[i - 1]->name());
        ++wires;
    }
    for (int i = kColumns; i < kBlocks && wires < kBlocks * 3 / 2; ++i) {
        blocks[i]->setEingangQuelle(2, blocks[i - kColumns]->name());
        ++wires;
    }
    std::printf("diagram: %lld blocks, %d wires\n", static_cast<long long>(blocks.size()), wires);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    SettingsStore settings;
    ScriptedAskUser ask;
    QMdiArea area;
    QMenu menu;
    DokumentBefehle commands(settings, ask, &area, &menu);
    area.resize(1280, 900);
    area.show();

    TMDIChild *window = nullptr;
    QElapsedTimer timer;
    // The window of 2,000 blocks, made last, is saved and opened below.
    for (const int kBlocks : {10000, 2000}) {
        window = commands.Neu();
        window->subWindow()->resize(1200, 850);
        buildDiagram(commands, kBlocks);
        QApplication::processEvents();

        // One drag step: the mouse moves with the button held, the block
        // follows, the window repaints (wires included).
        DiagrammFlaeche *canvas = window->canvas();
        TKomponente *dragged = window->dokument().komponenten().at(kColumns + 3);
        const QPoint grip(dragged->left() + 17, dragged->top() + 27);
        mouse(canvas, QEvent::MouseButtonPress, grip, Qt::LeftButton);
        mouse(canvas, QEvent::MouseMove, grip + QPoint(12, 0), Qt::LeftButton);
        canvas->repaint();
        QList<double> steps;
        QList<double> stepsWall;
        for (int step = 0; step < 60; ++step) {
            const QPoint to = grip + QPoint(12 + step % 30, step % 20);
            timer.start();
            const double cpu = prozessorMs();
            mouse(canvas, QEvent::MouseMove, to, Qt::LeftButton);
            canvas->repaint();
            steps << prozessorMs() - cpu;
            stepsWall << timer.nsecsElapsed() / 1e6;
        }
        mouse(canvas, QEvent::MouseButtonRelease, grip, Qt::NoButton);
        QApplication::processEvents();
        std::printf("  %5d blocks: drag step (move + repaint of the visible window): median %.2f ms processor "
                    "(wall %.2f ms), max %.2f ms%s\n",
                    kBlocks, median(steps), median(stepsWall), *std::max_element(steps.begin(), steps.end()),
                    kBlocks == 10000 ? " (target < 8 ms)" : "");

        // The whole window repainted at 100 % and at 25 % (sixteen times the
        // diagram's area shows), in turns, processor time.
        QList<double> at100;
        QList<double> at25;
        const auto repaints = [&](int zoom, QList<double> &times) {
            window->interaktion().setZoom(zoom);
            QApplication::processEvents();
            canvas->repaint(); // the first paint at a zoom stretches the pictures
            for (int i = 0; i < 5; ++i) {
                const double cpu = prozessorMs();
                canvas->repaint();
                times << prozessorMs() - cpu;
            }
        };
        for (int round = 0; round < 5; ++round) {
            repaints(100, at100);
            repaints(25, at25);
        }
        repaints(100, at100);
        std::printf("  %5d blocks: repaint at 100 %% %.2f ms, at 25 %% %.2f ms (processor): x%.2f (target <= 2)\n",
                    kBlocks, median(at100), median(at25), median(at25) / median(at100));
    }

    // Opening the diagram's file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gross.QZ1"));
    if (!commands.DokumentSpeichern(path)) {
        std::printf("saving failed: %s\n", qPrintable(ask.messages().value(0)));
        return 1;
    }
    QList<double> opens;
    for (int i = 0; i < 5; ++i) {
        timer.start();
        TMDIChild *opened = commands.DokumentOeffnen(path);
        QApplication::processEvents();
        opened->canvas()->repaint();
        opens << timer.nsecsElapsed() / 1e6;
        if (opened->dokument().komponenten().size() != 2000) {
            std::printf("opening read %lld blocks\n", static_cast<long long>(opened->dokument().komponenten().size()));
            return 1;
        }
        opened->subWindow()->close();
        QApplication::processEvents();
    }
    std::printf("open the file (read, show, first paint): median %.2f ms (target < 200 ms)\n", median(opens));
    return 0;
}
