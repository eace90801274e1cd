// Fuzz target of Parametertypen.txt: any bytes give a list whose texts keep
// their limits; the list written as lines must read back as the same list,
// and looking a type up either gives a number or fails with a QzError.
#include "core/menu/parametertypen.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const Parametertypenliste liste = parametertypenAusBytes(bytes);
    for (const Parametertyp &typ : liste) {
        if (typ.nummer().size() > Parametertyp::kNummerLaenge || typ.typname().size() > Parametertyp::kTypnameLaenge)
            std::abort();
    }
    const QByteArray geschrieben = joinTextLines(parametertypenZeilen(liste));
    if (!(parametertypenAusBytes(geschrieben) == liste))
        std::abort();
    for (const Parametertyp &typ : liste) {
        try {
            (void)ParametertypToInteger(liste, typ.typname());
        } catch (const QzError &) {
        }
    }
    return 0;
}
