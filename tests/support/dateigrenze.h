#pragma once

#include <csignal>
#include <sys/resource.h>

// Limits the size of files this process may write (RLIMIT_FSIZE) while it
// lives, with SIGXFSZ ignored, so a write beyond the limit fails with an error
// instead of ending the process. Works for root too, unlike directory rights.
class Dateigrenze
{
public:
    explicit Dateigrenze(rlim_t bytes)
    {
        m_altesSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_alt);
        rlimit neu = m_alt;
        neu.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~Dateigrenze()
    {
        setrlimit(RLIMIT_FSIZE, &m_alt);
        std::signal(SIGXFSZ, m_altesSignal);
    }
    Dateigrenze(const Dateigrenze &) = delete;
    Dateigrenze &operator=(const Dateigrenze &) = delete;

private:
    rlimit m_alt{};
    void (*m_altesSignal)(int) = nullptr;
};
