#pragma once

#include <QIcon>

// The pictures of the menu editor's and the parameter types window's buttons,
// drawn in code so that they need no image files.
enum class MenueSymbol {
    Nummerieren,      // renumber and assign keys
    Parameternummern, // copy parameter numbers into the diagrams
    Datentabellen,    // build the data tables
    NeuerEintrag,
    EintragLoeschen,
    Speichern,
    Leer,             // the fourth button of the lower bar
    Typenliste,       // "Parametertypen bearbeiten"
    TasteESC,
    TasteOK,
    TastePlus,
    TasteMinus,
    Hilfe,
    ZeileEinfuegen,
    ZeileLoeschen,
    Bearbeiten,
    Uebernehmen,
    Verwerfen,
};

QIcon menueSymbol(MenueSymbol symbol);
