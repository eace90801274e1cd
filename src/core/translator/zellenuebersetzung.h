#pragma once

#include "core/project/zelle.h"
#include "core/translator/includeliste.h"
#include "core/translator/zeilenherkunft.h"

#include <QStringList>

class DiagrammDokument;
class TKomponente;
class Zellenbausteine;

// What a translation run collects over all its cells: the include lines and
// the two sizes of the declarations, both starting at 1 and only raised.
struct Uebersetzungsstand
{
    Includeliste includeliste;
    int feldgroesse = 1;
    int parameterzahl = 1;
};

// The call of one component: "Call " + the function name (_Funktionsaufruf
// less its last four characters, ".bas") + "(" + the number text after "ID" +
// "," + _Index + "," + _Parameternummer + ("," + each input's source name
// after its first two characters) + ")'" + the component's name.
// Block i of 'bausteine'.
QString aufrufzeile(const Zellenbausteine &bausteine, int i);
// "$include" + '"' + _Funktionsaufruf + '"'.
QString includezeile(const QString &funktionsaufruf);
// The number of a component: its name after the first two characters as a
// decimal whole number; throws QzError "'%s' ist kein gültiger Integerwert"
// naming the cell ('zelle', as zellenText() gives it) and the component
// otherwise.
int komponentennummer(QStringView name, const QString &zelle);
int komponentennummer(const TKomponente &komponente, const QString &zelle);

// DiagrammUebersetzen: appends the cell's empty opening line, the three
// comment lines (name, description, file of the cell) and the calls in the
// order of zellenreihenfolge() to 'ausgabe'. Every component raises
// Parameterzahl; the count of calls and every called component's number raise
// Feldgroesse; the include lines of the called functions go to the list.
// Throws QzError (see zellenreihenfolge() and komponentennummer()); a line
// break (CR or LF) in the cell's name, description or file name, or in the
// name or _Funktionsaufruf of a called component, refuses the cell before any
// of its lines is appended, naming the cell and the component.
// When 'herkunft' is given it receives one origin for each appended line: none
// for the opening and comment lines, the cell and the component for a call.
void DiagrammUebersetzen(const Zellenbausteine &bausteine, const Zelle &zelle, Uebersetzungsstand &stand,
                         QStringList &ausgabe, Herkunftskarte *herkunft = nullptr);
// The same on a document's blocks as they stand.
void DiagrammUebersetzen(const DiagrammDokument &dokument, const Zelle &zelle, Uebersetzungsstand &stand,
                         QStringList &ausgabe, Herkunftskarte *herkunft = nullptr);
