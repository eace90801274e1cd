/*
 * Adds and removes the "[*]" modified mark so that a "[*]" in the path itself survives the round
 * trip.
 */
#include "gui/common/fenstertitel.h"

namespace {

const QString kMarke = QStringLiteral("[*]");

} // namespace

QString titelMitMarke(const QString &titel)
{
    // For example, "a[*]b" becomes "a[*][*]b[*]"; titelOhneMarke chops the last mark and halves
    // the pair back to "a[*]b".
    return QString(titel).replace(kMarke, kMarke + kMarke) + kMarke;
}

QString titelOhneMarke(const QString &fenstertitel)
{
    QString titel = fenstertitel;
    if (titel.endsWith(kMarke))
        titel.chop(kMarke.size());
    return titel.replace(kMarke + kMarke, kMarke);
}
