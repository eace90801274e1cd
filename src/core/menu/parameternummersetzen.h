#pragma once

class DiagrammDokument;
class TKomponente;

// The one place where the menu writes a parameter number into a diagram
// component (through the component's setter, which repaints it). The
// document is not marked as changed.
void parameternummerSetzen(DiagrammDokument &dokument, TKomponente &komponente, int nummer);
