// Fuzz target of verzeichnisse.txt: any bytes must either read or fail with a
// QzError; settings that were read must write and read back to the same file.
#include "core/settings/settingsfile.h"
#include "core/settings/settingsstore.h"
#include "core/text/qzerror.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    SettingsStore read;
    try {
        EinstellungenAusBytes(read, bytes);
    } catch (const QzError &) {
        return 0;
    }
    const QByteArray written = einstellungenBytes(read);
    SettingsStore back;
    try {
        EinstellungenAusBytes(back, written);
    } catch (const QzError &) {
        std::abort(); // what was read must read again after writing
    }
    if (einstellungenBytes(back) != written)
        std::abort();
    return 0;
}
