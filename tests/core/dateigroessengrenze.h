#pragma once

#include <csignal>
#include <sys/resource.h>

// While alive, files of this process cannot grow beyond 'bytes': a write past
// the limit fails with EFBIG (SIGXFSZ is ignored). Makes write failures
// testable also when the tests run as root.
class Dateigroessengrenze
{
public:
    explicit Dateigroessengrenze(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_vorher);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit grenze = m_vorher;
        grenze.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &grenze);
    }
    ~Dateigroessengrenze()
    {
        setrlimit(RLIMIT_FSIZE, &m_vorher);
        std::signal(SIGXFSZ, m_signal);
    }
    Dateigroessengrenze(const Dateigroessengrenze &) = delete;
    Dateigroessengrenze &operator=(const Dateigroessengrenze &) = delete;

private:
    rlimit m_vorher{};
    void (*m_signal)(int) = SIG_DFL;
};
