#include "core/menu/parameternummersetzen.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/tkomponente.h"

void parameternummerSetzen(DiagrammDokument &dokument, TKomponente &komponente, int nummer)
{
    (void)dokument; // the document will carry this as an operation of its own
    komponente.setParameternummer(nummer);
}
