#pragma once

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

// One channel for a child's standard output and standard error that keeps the
// order in which the child wrote, and still tells the two apart. Two pipes
// cannot: when both hold data, which came first is lost. Here both ends are
// datagram sockets connected to one receiving socket, so every write of the
// child is one datagram in one queue, marked by its sender. A single write of
// more than the system's datagram size (about 200 KiB) fails in the child;
// a compiler's messages come in lines.
//
// Only where the system offers such sockets (Linux); elsewhere ok() is false
// and the caller reads two pipes instead.
class Ausgabekanal : public QObject
{
    Q_OBJECT
public:
    explicit Ausgabekanal(QObject *parent = nullptr);
    ~Ausgabekanal() override;

    bool ok() const { return m_empfang >= 0; }
    // The ends the child gets as descriptors 1 and 2 (in the child, after
    // fork). The parent closes them with kindEndenSchliessen() once the
    // child runs.
    int ausgabeEnde() const { return m_sender[0]; }
    int fehlerEnde() const { return m_sender[1]; }
    void kindEndenSchliessen();
    // Reads everything that is queued now (the child ended: nothing is left
    // behind), then stops reading.
    void leeren();

signals:
    // Bytes in the order written; 'fehlerkanal' for standard error.
    void gelesen(const QByteArray &bytes, bool fehlerkanal);

private:
    void lesen();

    int m_empfang = -1;
    int m_sender[2] = {-1, -1};
    QByteArray m_adresse[2]; // the senders' addresses, as the receiver sees them
    QSocketNotifier *m_melder = nullptr;
    QByteArray m_puffer;
};
