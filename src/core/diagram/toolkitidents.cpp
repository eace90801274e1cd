/*
 * Translates cursor and colour numbers to and from the identifiers a component stream writes,
 * through two value-to-name tables, and matches enumeration identifiers against fixed lists.
 * Writing looks a number up by value and falls back to a plain integer. Reading accepts an integer
 * as it stands, or an identifier matched without regard to case. An unknown identifier ends in the
 * invalid-property QzError.
 */
#include "core/diagram/toolkitidents.h"

#include "core/stream/streamerrors.h"
#include "core/text/qzerror.h"

#include <span>

namespace ToolkitIdents {

namespace {

// One row of a lookup table: a number and its identifier, kept as a C string so that the tables
// can be constexpr.
struct Ident
{
    int value;
    const char *name;
};

// -22 stands at two names, so writing -22 gives crSizeAll, the first, while both crSizeAll and
// crSize read back as -22.
constexpr Ident Cursors[] = {
    {0, "crDefault"},     {-1, "crNone"},      {-2, "crArrow"},      {-3, "crCross"},      {-4, "crIBeam"},
    {-22, "crSizeAll"},   {-6, "crSizeNESW"},  {-7, "crSizeNS"},     {-8, "crSizeNWSE"},   {-9, "crSizeWE"},
    {-10, "crUpArrow"},   {-11, "crHourGlass"}, {-12, "crDrag"},     {-13, "crNoDrop"},    {-14, "crHSplit"},
    {-15, "crVSplit"},    {-16, "crMultiDrag"}, {-17, "crSQLWait"},  {-18, "crNo"},        {-19, "crAppStart"},
    {-20, "crHelp"},      {-21, "crHandPoint"}, {-22, "crSize"},
};

// Marks a system colour, with its index in the low bits: SystemColor | 5 is clWindow.
constexpr int SystemColor = int(0xFF000000u);

constexpr Ident Colors[] = {
    {0x000000, "clBlack"},
    {0x000080, "clMaroon"},
    {0x008000, "clGreen"},
    {0x008080, "clOlive"},
    {0x800000, "clNavy"},
    {0x800080, "clPurple"},
    {0x808000, "clTeal"},
    {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},
    {0x00FF00, "clLime"},
    {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},
    {0xFF00FF, "clFuchsia"},
    {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"},
    {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},
    {0xA4A0A0, "clMedGray"},
    {SystemColor | 0, "clScrollBar"},
    {SystemColor | 1, "clBackground"},
    {SystemColor | 2, "clActiveCaption"},
    {SystemColor | 3, "clInactiveCaption"},
    {SystemColor | 4, "clMenu"},
    {SystemColor | 5, "clWindow"},
    {SystemColor | 6, "clWindowFrame"},
    {SystemColor | 7, "clMenuText"},
    {SystemColor | 8, "clWindowText"},
    {SystemColor | 9, "clCaptionText"},
    {SystemColor | 10, "clActiveBorder"},
    {SystemColor | 11, "clInactiveBorder"},
    {SystemColor | 12, "clAppWorkSpace"},
    {SystemColor | 13, "clHighlight"},
    {SystemColor | 14, "clHighlightText"},
    {SystemColor | 15, "clBtnFace"},
    {SystemColor | 16, "clBtnShadow"},
    {SystemColor | 17, "clGrayText"},
    {SystemColor | 18, "clBtnText"},
    {SystemColor | 19, "clInactiveCaptionText"},
    {SystemColor | 20, "clBtnHighlight"},
    {SystemColor | 21, "cl3DDkShadow"},
    {SystemColor | 22, "cl3DLight"},
    {SystemColor | 23, "clInfoText"},
    {SystemColor | 24, "clInfoBk"},
    {SystemColor | 26, "clHotLight"},
    {SystemColor | 27, "clGradientActiveCaption"},
    {SystemColor | 28, "clGradientInactiveCaption"},
    {SystemColor | 29, "clMenuHighlight"},
    {SystemColor | 30, "clMenuBar"},
    {0x1FFFFFFF, "clNone"},
    {0x20000000, "clDefault"},
};

// Declared noreturn so that valueFrom and enumFrom may end in it without a return statement.
[[noreturn]] void invalidValue()
{
    throw QzError(invalidPropertyValueMessage());
}

// The first identifier of a value gives the written name.
StreamValue valueOf(int value, std::span<const Ident> table)
{
    for (const Ident &ident : table)
        if (ident.value == value)
            return StreamValue::identifier(QLatin1String(ident.name));
    // A value found in no row is written as a plain integer: cursor -40 is written as the integer
    // -40.
    return StreamValue::integer(value);
}

int valueFrom(const StreamValue &value, std::span<const Ident> table)
{
    // An integer is taken as it stands and is not checked against the table, so any number reads
    // back, whether it has a name or not.
    if (value.isInteger())
        return value.toInt32();
    const QString name = value.toIdentifier();
    // The match ignores case: "CLRED" and "clred" both give the value of clRed.
    for (const Ident &ident : table)
        if (name.compare(QLatin1String(ident.name), Qt::CaseInsensitive) == 0)
            return ident.value;
    // No row matched, so this throws and never returns a made-up value.
    invalidValue();
}

} // namespace

StreamValue cursorValue(int cursor)
{
    return valueOf(cursor, Cursors);
}

StreamValue colorValue(int color)
{
    return valueOf(color, Colors);
}

int cursorFrom(const StreamValue &value)
{
    return valueFrom(value, Cursors);
}

int colorFrom(const StreamValue &value)
{
    return valueFrom(value, Colors);
}

QString enumFrom(const StreamValue &value, const QStringList &values)
{
    const QString name = value.toIdentifier();
    // Returns the spelling from 'values', not the one read: "ALTOP" gives "alTop", so callers can
    // compare the result exactly.
    for (const QString &candidate : values)
        if (name.compare(candidate, Qt::CaseInsensitive) == 0)
            return candidate;
    invalidValue();
}

const QStringList &alignValues()
{
    // Built once on the first call as a function-local static and returned by reference, so each
    // call hands back the same list.
    static const QStringList values{"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"};
    return values;
}

const QStringList &scrollStyleValues()
{
    static const QStringList values{"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};
    return values;
}

const QStringList &formStyleValues()
{
    static const QStringList values{"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"};
    return values;
}

const QStringList &positionValues()
{
    static const QStringList values{"poDesigned",       "poDefault",         "poDefaultPosOnly", "poDefaultSizeOnly",
                                    "poScreenCenter",   "poDesktopCenter",   "poMainFormCenter", "poOwnerFormCenter"};
    return values;
}

const QStringList &windowStateValues()
{
    static const QStringList values{"wsNormal", "wsMinimized", "wsMaximized"};
    return values;
}

const QStringList &dragModeValues()
{
    static const QStringList values{"dmManual", "dmAutomatic"};
    return values;
}

} // namespace ToolkitIdents
