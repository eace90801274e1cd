/*
 * Runs the compiler as a child process and turns its output into lines, with no waiting anywhere.
 * starten() makes a fresh QProcess and routes standard output and error either through one
 * Ausgabekanal, whose ends the child's descriptors are redirected onto, or through QProcess's two
 * pipes. Both routes feed aufnehmen(), which keeps each channel's unfinished line in m_rest.
 * fertig() drains what is left, flushes the last unfinished lines and reports the end with the
 * time measured by m_uhr. abbrechen() kills the compiler's whole process group.
 */
#include "core/translator/kompilerprozess.h"

#include "core/translator/ausgabekanal.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif

Kompilerprozess::Kompilerprozess(QObject *parent) : QObject(parent) {}

Kompilerprozess::~Kompilerprozess()
{
    // The process is disconnected before it is let go, so none of its later signals reaches this
    // object once it is gone.
    if (m_prozess && m_prozess->state() != QProcess::NotRunning) {
        m_prozess->disconnect(this);
        m_prozess->setParent(nullptr); // let go on purpose: ~QProcess would kill the compiler
        m_prozess = nullptr;
    }
}

bool Kompilerprozess::laeuft() const
{
    return m_prozess && m_prozess->state() != QProcess::NotRunning;
}

void Kompilerprozess::starten(const QString &programm, const QStringList &argumente, const QString &verzeichnis)
{
    Q_ASSERT(!laeuft());
    // This deletes the previous run's finished process, and m_kanal with it as its child; on the
    // first call m_prozess is null and the delete does nothing.
    delete m_prozess;
    m_prozess = new QProcess(this);
    // Clearing these keeps an unfinished line of the last run from being glued onto the first line
    // of this one.
    m_rest[0].clear();
    m_rest[1].clear();
    m_programm = programm;
    m_argumente = argumente;
    if (!verzeichnis.isEmpty())
        m_prozess->setWorkingDirectory(verzeichnis);
    QProcess *prozess = m_prozess;
    // Standard output and error through one channel, in the order written;
    // where there is none, through two pipes.
    m_kanal = new Ausgabekanal(prozess);
    // The descriptors are copied into locals because the modifier lambda runs in the child after
    // the fork and cannot use this object; -1 means there is no channel.
    const int ausgabe = m_kanal->ok() ? m_kanal->ausgabeEnde() : -1;
    const int fehler = m_kanal->ok() ? m_kanal->fehlerEnde() : -1;
    if (m_kanal->ok()) {
        // With forwarded channels QProcess opens no pipes, so the child inherits descriptors that
        // the modifier then points at the channel's ends.
        prozess->setProcessChannelMode(QProcess::ForwardedChannels);
        connect(m_kanal, &Ausgabekanal::gelesen, this, &Kompilerprozess::aufnehmen);
    } else {
        connect(prozess, &QProcess::readyReadStandardOutput, this,
                [this] { aufnehmen(m_prozess->readAllStandardOutput(), false); });
        connect(prozess, &QProcess::readyReadStandardError, this,
                [this] { aufnehmen(m_prozess->readAllStandardError(), true); });
    }
#ifdef Q_OS_UNIX
    // A session of its own: stopping the compiler stops whatever it started.
    prozess->setChildProcessModifier([ausgabe, fehler] {
        ::setsid();
        // Both ends come from the same ok() check, so a valid 'ausgabe' implies a valid 'fehler'.
        if (ausgabe >= 0) {
            ::dup2(ausgabe, STDOUT_FILENO);
            ::dup2(fehler, STDERR_FILENO);
        }
    });
#endif
    connect(prozess, &QProcess::finished, this, &Kompilerprozess::fertig);
    connect(prozess, &QProcess::errorOccurred, this, [this, prozess](QProcess::ProcessError art) {
        // Only a failed start is reported here, because finished() is not emitted for it; a crash
        // or a kill still ends in finished() and so in fertig().
        if (art != QProcess::FailedToStart)
            return;
        emit startFehlgeschlagen(QString::fromUtf8("Der Kompiler %1 kann nicht gestartet werden: %2")
                                     .arg(m_programm, prozess->errorString()));
    });
    // The timer starts just before start(), so the duration includes the start itself.
    m_uhr.start();
    // ReadOnly opens no write channel, so the compiler gets no input from here.
    prozess->start(programm, argumente, QIODevice::ReadOnly);
    // The child's ends must stay open until start() has created the child, which inherits them.
    m_kanal->kindEndenSchliessen(); // the child has its own copies
}

void Kompilerprozess::abbrechen()
{
    // Nothing runs, so nothing is killed and no beendet() follows.
    if (!laeuft())
        return;
#ifdef Q_OS_UNIX
    // The compiler leads its own process group; until it is reaped its
    // number names that group and nothing else.
    if (const qint64 pid = m_prozess->processId(); pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
#endif
    // This also kills the compiler itself, and it is the only stop on systems without process
    // groups; finished() and so fertig() follow.
    m_prozess->kill();
}

void Kompilerprozess::aufnehmen(const QByteArray &bytes, bool fehlerkanal)
{
    // Index 0 holds standard output and index 1 standard error, so chunks that arrive interleaved
    // never mix their partial lines.
    QByteArray &rest = m_rest[fehlerkanal ? 1 : 0];
    rest += bytes;
    qsizetype anfang = 0;
    // For example, rest "a\r\nbc" gives one line "a" with the \r dropped and anfang 3; the loop
    // then ends and "bc" waits for more bytes.
    for (qsizetype ende = rest.indexOf('\n'); ende >= 0; ende = rest.indexOf('\n', anfang)) {
        QByteArray stueck = rest.mid(anfang, ende - anfang);
        if (stueck.endsWith('\r'))
            stueck.chop(1);
        emit zeile(QString::fromLocal8Bit(stueck), fehlerkanal);
        anfang = ende + 1;
    }
    // The emitted prefix is removed once, after the loop, rather than once per line.
    rest.remove(0, anfang);
}

void Kompilerprozess::restAusgeben(bool fehlerkanal)
{
    QByteArray &rest = m_rest[fehlerkanal ? 1 : 0];
    // When output ends with a line end, the rest is empty and no extra empty line is emitted.
    if (rest.isEmpty())
        return;
    if (rest.endsWith('\r'))
        rest.chop(1);
    const QString text = QString::fromLocal8Bit(rest);
    rest.clear();
    emit zeile(text, fehlerkanal);
}

void Kompilerprozess::fertig(int status, QProcess::ExitStatus art)
{
    // Whatever is still unread is collected before the rests are flushed, so the last bytes land
    // in their lines.
    if (m_kanal->ok()) {
        m_kanal->leeren();
    } else {
        aufnehmen(m_prozess->readAllStandardOutput(), false);
        aufnehmen(m_prozess->readAllStandardError(), true);
    }
    // The rest of standard output is flushed before that of standard error.
    restAusgeben(false);
    restAusgeben(true);
    // CrashExit also covers a kill through abbrechen(), so 'abgebrochen' is true in both cases.
    emit beendet(status, art == QProcess::CrashExit, m_uhr.elapsed());
}
