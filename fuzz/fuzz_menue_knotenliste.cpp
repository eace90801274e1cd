// Fuzz target of the menu tree file's node list (Items.Data): any bytes must
// either read or fail with a QzError; a tree that reads must write back to a
// node list that reads as the same tree.
#include "core/menu/menuebaumdatei.h"
#include "core/menu/menuemodell.h"
#include "core/text/qzerror.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool gleich(const MenueKnoten &a, const MenueKnoten &b)
{
    if (a.text() != b.text() || !(a.bilder() == b.bilder()) || a.kinderzahl() != b.kinderzahl())
        return false;
    for (int i = 0; i < a.kinderzahl(); ++i) {
        if (!gleich(*a.kind(i), *b.kind(i)))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    MenueModell modell;
    try {
        modell.baumErsetzen(knotenlisteLesen(bytes));
    } catch (const QzError &) {
        return 0;
    }
    MenueModell wieder;
    try {
        wieder.baumErsetzen(knotenlisteLesen(knotenlisteBytes(modell)));
    } catch (const QzError &) {
        std::abort(); // what was read must read again after writing
    }
    if (wieder.wurzelzahl() != modell.wurzelzahl())
        std::abort();
    for (int i = 0; i < modell.wurzelzahl(); ++i) {
        if (!gleich(*modell.wurzel(i), *wieder.wurzel(i)))
            std::abort();
    }
    (void)baumdateiLesen(baumdateiBytes(modell));
    return 0;
}
