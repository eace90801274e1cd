#pragma once

class TMDIChild;

// Saves a document window as "&Speichern" does: under its name, or under one
// asked for when it has none. The document commands offer it to the windows
// they open, whose close query saves through it.
class Fensterspeicher
{
public:
    virtual ~Fensterspeicher() = default;

    // True when the document was written.
    virtual bool fensterSpeichern(TMDIChild &fenster) = 0;
};
