#pragma once

// What the main window asks before it closes, in this order; the first "no"
// keeps it open.
class Schliessabfrage
{
public:
    virtual ~Schliessabfrage() = default;

    // The close queries of every window with unsaved changes (the documents',
    // then the menu's).
    virtual bool fensterSchliessen() = 0;
    // What the editor keeps in memory is written (the palette).
    virtual bool speichern() = 0;
};
