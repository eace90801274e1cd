#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QStringList>

class Ausgabekanal;

// The compiler as a child process: started with a program and a list of
// arguments, no shell, in a session of its own; its standard output and error
// come line by line in the order it wrote them, its end with status and
// duration. Nothing here waits for it.
class Kompilerprozess : public QObject
{
    Q_OBJECT
public:
    explicit Kompilerprozess(QObject *parent = nullptr);
    // A compiler still running is left running: its process object is let go
    // instead of being destroyed, which would kill it.
    ~Kompilerprozess() override;

    bool laeuft() const;
    // Starts 'programm' with 'argumente' in 'verzeichnis' (empty: the
    // editor's). A failed start is told by startFehlgeschlagen(). Call only
    // when nothing runs.
    void starten(const QString &programm, const QStringList &argumente, const QString &verzeichnis = QString());
    // Stops the running compiler and every process it started (its process
    // group); beendet() follows.
    void abbrechen();

    const QString &programm() const { return m_programm; }
    const QStringList &argumente() const { return m_argumente; }

signals:
    // One line of output without its line end; 'fehlerkanal' for standard
    // error. The last line comes even without a line end.
    void zeile(const QString &text, bool fehlerkanal);
    // The compiler ended: its exit status, whether it crashed or was stopped,
    // and how long it ran.
    void beendet(int status, bool abgebrochen, qint64 millisekunden);
    // It could not be started; 'meldung' says why, in German.
    void startFehlgeschlagen(const QString &meldung);

private:
    void aufnehmen(const QByteArray &bytes, bool fehlerkanal);
    // The last line of a channel, which has no line end.
    void restAusgeben(bool fehlerkanal);
    void fertig(int status, QProcess::ExitStatus art);

    QProcess *m_prozess = nullptr;
    Ausgabekanal *m_kanal = nullptr; // a child of m_prozess
    QByteArray m_rest[2]; // a started line, per channel
    QElapsedTimer m_uhr;
    QString m_programm;
    QStringList m_argumente;
};
