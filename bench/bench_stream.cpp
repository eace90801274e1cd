// Times writing and reading a component stream of a large diagram: 5,000
// components with about 20 properties each, wired in a chain.
#include "core/stream/streamreader.h"
#include "core/stream/streamwriter.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// One component record whose values vary with 'number': position, input count, index and wiring.
StreamObject component(int number)
{
    const int inputs = 1 + number % 8; // lists of 2 to 9 strings
    StreamObject object;
    object.className = QStringLiteral("TKomponente");
    object.name = QStringLiteral("ID%1").arg(number);
    // 40 components per row, 50 apart; rows 70 apart. Number 41 gives Left 24 + 1 * 50 = 74 and
    // Top 200 + 1 * 70 = 270.
    object.add(QStringLiteral("Left"), StreamValue::integer(24 + (number % 40) * 50));
    object.add(QStringLiteral("Top"), StreamValue::integer(200 + (number / 40) * 70));
    object.add(QStringLiteral("Width"), StreamValue::integer(34));
    object.add(QStringLiteral("Height"), StreamValue::integer(54));
    object.add(QStringLiteral("Hint"), StreamValue::string(QStringLiteral("Und-Verknüpfung")));
    object.add(QStringLiteral("DragCursor"), StreamValue::identifier(QStringLiteral("crHandPoint")));
    object.add(QStringLiteral("PopupMenu"), StreamValue::identifier(QStringLiteral("MainForm.PopupMenu1")));
    object.add(QStringLiteral("_Text"), StreamValue::string(QStringLiteral("Text %1").arg(number)));
    object.add(QStringLiteral("_Viasice"), StreamValue::extended(10));
    object.add(QStringLiteral("_Eingangszahl"), StreamValue::integer(inputs));
    object.add(QStringLiteral("_Funktionsaufruf"), StreamValue::string(QStringLiteral("F_Und")));
    object.add(QStringLiteral("_Index"), StreamValue::integer(number % 300));
    object.add(QStringLiteral("_Parameternummer"), StreamValue::integer(number));
    object.add(QStringLiteral("_Parameter"), StreamValue::boolean(number % 2));
    object.add(QStringLiteral("Beschreibung"), StreamValue::string(QStringLiteral("Und-Verknüpfung")));
    // sources starts with one empty entry, so entry k holds the source of input k.
    QStringList sources{QString()};
    QStringList descriptions;
    for (int k = 1; k <= inputs; ++k) {
        // Input k is wired to component number - k when that exists. Number 3 with 4 inputs gives
        // ID2, ID1, empty, empty.
        sources.append(number > k ? QStringLiteral("ID%1").arg(number - k) : QString());
        descriptions.append(QStringLiteral("Eingang %1").arg(k));
    }
    object.add(QStringLiteral("EingangQuelle"), StreamValue::stringList(sources));
    object.add(QStringLiteral("EingangBeschreibung"), StreamValue::stringList(descriptions));
    object.add(QStringLiteral("_Bitmapdatei"), StreamValue::string(QStringLiteral("und.bmp")));
    return object;
}

// Discards everything: the cost of parsing alone.
class NullSink : public StreamSink
{
public:
    void setProperty(const QString &, const StreamValue &) override {}
    // Every child gets a fresh NullSink, which endChild drops unread.
    std::unique_ptr<StreamSink> beginChild(const StreamObjectHeader &) override { return std::make_unique<NullSink>(); }
    void endChild(std::unique_ptr<StreamSink>) override {}
};

double threadCpuMs()
{
    timespec now{};
    // CLOCK_THREAD_CPUTIME_ID counts only this thread's processor time.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Timing
{
    // Starts at 1e9 so the first run's time always replaces it through std::min.
    double wallMs = 1e9; // best wall-clock time of the runs
    double cpuMs = 1e9;  // best processor time of the runs (steady on a busy machine)
};

// The best times of some runs; prepare (not timed) runs before each.
template <typename Prepare, typename Work>
Timing bestOf(int runs, Prepare prepare, Work work)
{
    Timing best;
    for (int i = 0; i < runs; ++i) {
        // prepare runs before the timer starts and is never counted.
        prepare();
        QElapsedTimer timer;
        const double cpuStart = threadCpuMs();
        timer.start();
        work();
        // Wall and processor minima are kept separately and can come from different runs.
        best.wallMs = std::min(best.wallMs, double(timer.nsecsElapsed()) / 1e6);
        best.cpuMs = std::min(best.cpuMs, threadCpuMs() - cpuStart);
    }
    return best;
}

} // namespace

int main()
{
    constexpr int kComponents = 5000;
    StreamObject root;
    root.className = QStringLiteral("TMDIChild");
    root.name = QStringLiteral("MDIChild");
    root.add(QStringLiteral("Caption"), StreamValue::string(QStringLiteral("Zelle")));
    // Components are numbered 1 to 5000, so ID1 is the only one with no earlier source.
    for (int i = 1; i <= kComponents; ++i)
        root.children.append(component(i));

    QByteArray bytes;
    // bytes is cleared before each run, so every write starts from an empty array.
    const Timing write = bestOf(5, [&] { bytes.clear(); }, [&] { bytes = componentStreamBytes(root); });
    StreamObject back;
    // back is reset before each read; after the last run it holds the tree compared below.
    const Timing readTree = bestOf(5, [&] { back = StreamObject(); }, [&] { back = readStreamTree(bytes); });
    // The parse run needs no preparation; the sink lives only inside the timed work.
    const Timing parse = bestOf(5, [] {}, [&] {
        NullSink sink;
        readComponentStream(bytes, sink);
    });
    // The round trip is checked after timing. If it differs, no times are printed and the exit
    // code is 1.
    if (!(back == root)) {
        std::fprintf(stderr, "bench_stream: the stream read back differs\n");
        return 1;
    }
    std::printf("%d components, %lld bytes\n", kComponents, static_cast<long long>(bytes.size()));
    std::printf("                       wall ms    cpu ms\n");
    std::printf("write to bytes:        %8.2f  %8.2f\n", write.wallMs, write.cpuMs);
    std::printf("read to record tree:   %8.2f  %8.2f\n", readTree.wallMs, readTree.cpuMs);
    std::printf("read, values only:     %8.2f  %8.2f\n", parse.wallMs, parse.cpuMs);
    return 0;
}
