// Fuzz target of the menu entry file (.QZ4): any bytes give their complete
// records; the records must write back to the same entries and must dump.
#include "core/menu/menueeintragsdatei.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    qsizetype rest = -1;
    const QList<Menueeintrag> eintraege = eintraegeLesen(bytes, &rest);
    if (rest < 0 || rest >= kEintragsgroesse || eintraege.size() * kEintragsgroesse + rest != bytes.size())
        std::abort();
    for (const Menueeintrag &eintrag : eintraege) {
        if (!(eintragLesen(eintragBytes(eintrag).constData()) == eintrag))
            std::abort();
    }
    (void)dumpEintraege(eintraege);
    return 0;
}
