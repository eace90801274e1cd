#include "core/translator/ausgabekanal.h"

#include <QSocketNotifier>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_LINUX
// A descriptor above 2: the child's 1 and 2 are made from these, and one of
// them taking a free low number (an editor started with stdout closed) would
// be closed at exec.
int ueberStandard(int fd)
{
    if (fd < 0 || fd > 2)
        return fd;
    const int hoeher = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    ::close(fd);
    return hoeher;
}

int datagrammSocket(int art)
{
    return ueberStandard(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | art, 0));
}

// Binds 'fd' to a name the system picks and returns that name as the
// receiver's recvfrom() reports it; empty on failure.
QByteArray namenGeben(int fd)
{
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&adresse), sizeof(sa_family_t)) != 0)
        return {};
    socklen_t laenge = sizeof(adresse);
    if (::getsockname(fd, reinterpret_cast<sockaddr *>(&adresse), &laenge) != 0 || laenge > sizeof(adresse))
        return {};
    return QByteArray(reinterpret_cast<const char *>(&adresse), qsizetype(laenge));
}

void schliessen(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}
#endif

} // namespace

Ausgabekanal::Ausgabekanal(QObject *parent) : QObject(parent)
{
#ifdef Q_OS_LINUX
    int empfang = datagrammSocket(SOCK_NONBLOCK);
    const QByteArray ziel = empfang < 0 ? QByteArray() : namenGeben(empfang);
    bool gut = !ziel.isEmpty();
    int groesste = 0;
    for (int i = 0; gut && i < 2; ++i) {
        m_sender[i] = datagrammSocket(0);
        m_adresse[i] = m_sender[i] < 0 ? QByteArray() : namenGeben(m_sender[i]);
        gut = !m_adresse[i].isEmpty()
              && ::connect(m_sender[i], reinterpret_cast<const sockaddr *>(ziel.constData()), socklen_t(ziel.size()))
                     == 0;
        // One write is one datagram: as large as the system lets it be.
        int groesse = 8 << 20;
        socklen_t laenge = sizeof(groesse);
        ::setsockopt(m_sender[i], SOL_SOCKET, SO_SNDBUF, &groesse, laenge);
        if (::getsockopt(m_sender[i], SOL_SOCKET, SO_SNDBUF, &groesse, &laenge) == 0)
            groesste = std::max(groesste, groesse);
    }
    if (!gut) {
        schliessen(empfang);
        schliessen(m_sender[0]);
        schliessen(m_sender[1]);
        return;
    }
    m_empfang = empfang;
    m_puffer.resize(std::max(groesste, 1 << 16));
    m_melder = new QSocketNotifier(m_empfang, QSocketNotifier::Read, this);
    connect(m_melder, &QSocketNotifier::activated, this, &Ausgabekanal::lesen);
#endif
}

Ausgabekanal::~Ausgabekanal()
{
#ifdef Q_OS_LINUX
    delete m_melder;
    schliessen(m_empfang);
    kindEndenSchliessen();
#endif
}

void Ausgabekanal::kindEndenSchliessen()
{
#ifdef Q_OS_LINUX
    schliessen(m_sender[0]);
    schliessen(m_sender[1]);
#endif
}

void Ausgabekanal::lesen()
{
#ifdef Q_OS_LINUX
    while (m_empfang >= 0) {
        sockaddr_un von{};
        socklen_t laenge = sizeof(von);
        const ssize_t n = ::recvfrom(m_empfang, m_puffer.data(), size_t(m_puffer.size()), MSG_DONTWAIT,
                                     reinterpret_cast<sockaddr *>(&von), &laenge);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return; // all read (EAGAIN), or nothing more to read
        }
        if (n == 0)
            continue;
        const socklen_t adresslaenge = std::min<socklen_t>(laenge, sizeof(von));
        const QByteArray absender(reinterpret_cast<const char *>(&von), qsizetype(adresslaenge));
        emit gelesen(QByteArray(m_puffer.constData(), qsizetype(n)), absender == m_adresse[1]);
    }
#endif
}

void Ausgabekanal::leeren()
{
#ifdef Q_OS_LINUX
    lesen();
    delete m_melder;
    m_melder = nullptr;
    schliessen(m_empfang);
#endif
}
