/*
 * Ignores SIGXFSZ where the platform defines it; otherwise does nothing.
 */
#include "core/text/dateigrenzensignal.h"

#include <csignal>

void dateigrenzeAlsSchreibfehler()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}
