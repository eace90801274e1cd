#pragma once
// Shared pieces of the benchmarks: the generated diagrams, medians, and the
// time and peak memory of a whole child process. Header only: each benchmark
// is one executable.

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/tkomponente.h"

#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

// A chain of diamonds of exactly 'bloecke' blocks: each top block feeds two
// sides, both feed the next top.
inline void rautenkette(DiagrammDokument &doc, int bloecke)
{
    doc.memoEntfernen();
    auto neu = [&doc](int nummer) {
        TKomponente *k = doc.neueKomponente(QStringLiteral("ID%1").arg(nummer));
        k->setFunktionsaufruf(QStringLiteral("F_UND%1.bas").arg(nummer % 5));
        k->setIndex(nummer % 7);
        k->setParameternummer(nummer % 11);
        k->setPosition(40 * (nummer % 100), 60 * (nummer / 100));
        return k;
    };
    neu(1);
    int oben = 1;
    for (; oben + 3 <= bloecke; oben += 3) {
        for (int seite = 1; seite <= 2; ++seite) {
            TKomponente *k = neu(oben + seite);
            k->setEingangszahl(1);
            k->setEingangQuelle(1, QStringLiteral("ID%1").arg(oben));
        }
        TKomponente *unten = neu(oben + 3);
        unten->setEingangszahl(2);
        unten->setEingangQuelle(1, QStringLiteral("ID%1").arg(oben + 1));
        unten->setEingangQuelle(2, QStringLiteral("ID%1").arg(oben + 2));
    }
    // Exactly 'bloecke' blocks: the rest hang on the last top.
    for (int nummer = oben + 1; nummer <= bloecke; ++nummer) {
        TKomponente *k = neu(nummer);
        k->setEingangszahl(1);
        k->setEingangQuelle(1, QStringLiteral("ID%1").arg(oben));
    }
}

inline double median(std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte.empty() ? 0.0 : werte[werte.size() / 2];
}

template <typename F>
double millisekunden(F &&arbeit)
{
    QElapsedTimer timer;
    timer.start();
    arbeit();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Processor time of the calling thread in ms: steadier than the wall time on
// a machine shared with other work.
inline double threadCpuMs()
{
    timespec jetzt{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &jetzt);
    return double(jetzt.tv_sec) * 1e3 + double(jetzt.tv_nsec) / 1e6;
}

template <typename F>
double cpuMillisekunden(F &&arbeit)
{
    const double start = threadCpuMs();
    arbeit();
    return threadCpuMs() - start;
}

// Peak resident memory of this process so far, in MiB.
inline double spitzenspeicherMiB()
{
    rusage nutzung{};
    getrusage(RUSAGE_SELF, &nutzung);
    return double(nutzung.ru_maxrss) / 1024.0;
}

// Gives freed memory back to the system, so that this process is small again.
inline void kleinHalten()
{
    malloc_trim(0);
}

struct Lauf
{
    bool ok = false;
    double ms = 0;        // wall time
    double cpuMs = 0;     // processor time of the child (user and system)
    double spitzeMiB = 0; // peak resident memory of the child
};

// Runs a program to its end with its standard output going to the file
// 'ausgabe' (a temporary file: what a user would redirect to); the time and
// peak memory come from the child's own accounting (wait4). The child's peak
// counts this process's resident memory at the fork as well: call it while
// this process is small (see kleinHalten()).
inline Lauf prozessLaufen(const QString &programm, const QStringList &argumente, const QString &ausgabe)
{
    const QByteArray ausgabepfad = ausgabe.toLocal8Bit();
    std::vector<QByteArray> worte{programm.toLocal8Bit()};
    for (const QString &a : argumente)
        worte.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &w : worte)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    std::fflush(stdout); // else the child would print this process's buffered output again
    QElapsedTimer timer;
    timer.start();
    const pid_t kind = fork();
    if (kind == 0) {
        if (!std::freopen(ausgabepfad.constData(), "w", stdout))
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Lauf lauf;
    int status = 0;
    rusage nutzung{};
    if (kind < 0 || wait4(kind, &status, 0, &nutzung) != kind)
        return lauf;
    lauf.ms = double(timer.nsecsElapsed()) / 1e6;
    lauf.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    lauf.spitzeMiB = double(nutzung.ru_maxrss) / 1024.0;
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    lauf.cpuMs = ms(nutzung.ru_utime) + ms(nutzung.ru_stime);
    return lauf;
}

} // namespace bench
