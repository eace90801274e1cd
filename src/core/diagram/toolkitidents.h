#pragma once

#include "core/stream/streamvalue.h"

#include <QString>
#include <QStringList>

// Identifiers of the window toolkit as component streams write them: named
// cursors and colours (written as their identifier when they have one, else as
// an integer) and enumerations (written as the identifier of their value).
namespace ToolkitIdents {

// A cursor or colour value as written: its identifier, else an integer.
StreamValue cursorValue(int cursor);
StreamValue colorValue(int color);
// Reads a cursor or colour given as identifier or integer. Throws QzError
// "Ungültiger Wert der Eigenschaft" for an unknown identifier or another kind.
int cursorFrom(const StreamValue &value);
int colorFrom(const StreamValue &value);

// An enumeration value: the identifier, compared without regard to case and
// returned as spelled in 'values'. Throws QzError "Ungültiger Wert der
// Eigenschaft" when it is none of them.
QString enumFrom(const StreamValue &value, const QStringList &values);

// The identifiers of the enumerations the editor's objects store.
const QStringList &alignValues();       // alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom
const QStringList &scrollStyleValues(); // ssNone, ssHorizontal, ssVertical, ssBoth
const QStringList &formStyleValues();   // fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop
const QStringList &positionValues();    // poDesigned, poDefault, ...
const QStringList &windowStateValues(); // wsNormal, wsMinimized, wsMaximized
const QStringList &dragModeValues();    // dmManual, dmAutomatic

} // namespace ToolkitIdents
