#include "core/menu/parameternummersetzen.h"

#include "core/diagram/diagramdocument.h"
#include "core/diagram/tkomponente.h"

void parameternummerSetzen(DiagramDocument &dokument, TKomponente &komponente, int nummer)
{
    (void)dokument; // the document will carry this as an operation of its own
    komponente.setParameternummer(nummer);
}
