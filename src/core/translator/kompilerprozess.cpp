#include "core/translator/kompilerprozess.h"

Kompilerprozess::Kompilerprozess(QObject *parent) : QObject(parent) {}

Kompilerprozess::~Kompilerprozess()
{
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
    delete m_prozess;
    m_prozess = new QProcess(this);
    m_rest[0].clear();
    m_rest[1].clear();
    m_programm = programm;
    m_argumente = argumente;
    if (!verzeichnis.isEmpty())
        m_prozess->setWorkingDirectory(verzeichnis);
    QProcess *prozess = m_prozess;
    connect(prozess, &QProcess::readyReadStandardOutput, this,
            [this] { lesen(QProcess::StandardOutput, false); });
    connect(prozess, &QProcess::readyReadStandardError, this,
            [this] { lesen(QProcess::StandardError, false); });
    connect(prozess, &QProcess::finished, this, &Kompilerprozess::fertig);
    connect(prozess, &QProcess::errorOccurred, this, [this, prozess](QProcess::ProcessError fehler) {
        if (fehler != QProcess::FailedToStart)
            return;
        emit startFehlgeschlagen(QString::fromUtf8("Der Kompiler %1 kann nicht gestartet werden: %2")
                                     .arg(m_programm, prozess->errorString()));
    });
    m_uhr.start();
    prozess->start(programm, argumente, QIODevice::ReadOnly);
}

void Kompilerprozess::abbrechen()
{
    if (laeuft())
        m_prozess->kill();
}

void Kompilerprozess::lesen(QProcess::ProcessChannel kanal, bool alles)
{
    m_prozess->setReadChannel(kanal);
    QByteArray &rest = m_rest[kanal == QProcess::StandardError ? 1 : 0];
    rest += m_prozess->readAll();
    qsizetype anfang = 0;
    for (qsizetype ende = rest.indexOf('\n'); ende >= 0; ende = rest.indexOf('\n', anfang)) {
        QByteArray stueck = rest.mid(anfang, ende - anfang);
        if (stueck.endsWith('\r'))
            stueck.chop(1);
        emit zeile(QString::fromLocal8Bit(stueck), kanal == QProcess::StandardError);
        anfang = ende + 1;
    }
    rest.remove(0, anfang);
    if (alles && !rest.isEmpty()) {
        if (rest.endsWith('\r'))
            rest.chop(1);
        emit zeile(QString::fromLocal8Bit(rest), kanal == QProcess::StandardError);
        rest.clear();
    }
}

void Kompilerprozess::fertig(int status, QProcess::ExitStatus art)
{
    lesen(QProcess::StandardOutput, true);
    lesen(QProcess::StandardError, true);
    emit beendet(status, art == QProcess::CrashExit, m_uhr.elapsed());
}
