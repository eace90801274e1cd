#pragma once

#include <QString>

// Properties of the toolkit's own controls that the editor never writes but
// files written by other means may hold. The readers accept them and ignore
// their values; a property on none of these lists and not mapped is
// "Eigenschaft existiert nicht".
namespace IgnorierteEigenschaften {

bool fenster(const QString &name);       // the document window (TMDIChild)
bool memo(const QString &name);          // the text memo (TMemo)
bool seitensteuerung(const QString &name); // the palette page control (TPageControl)
bool seite(const QString &name);         // a palette page (TTabSheet)
bool komponente(const QString &name);    // TKomponente: its never assigned events

} // namespace IgnorierteEigenschaften
