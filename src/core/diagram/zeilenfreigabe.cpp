/*
 * A writer publishes a finished-row count or gives up, and readers block until enough rows are
 * final or the writer gives up.
 */
#include "core/diagram/zeilenfreigabe.h"

void Zeilenfreigabe::freigeben(int zeilen)
{
    {
        const std::lock_guard sperre(m_mutex);
        m_fertig = zeilen;
    }
    m_signal.notify_all();
}

void Zeilenfreigabe::abbrechen()
{
    {
        const std::lock_guard sperre(m_mutex);
        m_abgebrochen = true;
    }
    m_signal.notify_all();
}

int Zeilenfreigabe::warten(int zeilen)
{
    std::unique_lock sperre(m_mutex);
    m_signal.wait(sperre, [&] { return m_fertig >= zeilen || m_abgebrochen; });
    // Giving up wins over any count.
    return m_abgebrochen ? -1 : m_fertig;
}
