#pragma once

#include <QStringList>

class DokumentQuelle;

// The menu's part in a translation run, over the project's current menu.
class Uebersetzungsmenue
{
public:
    virtual ~Uebersetzungsmenue() = default;

    // MenueNeuNummerieren, TastenZuordnen, then Parameternummeruebernehmen:
    // numbers the entries, assigns the key targets and gives every component
    // that an entry names the entry's number, reaching the diagrams through
    // 'dokumente'. Throws QzError.
    virtual void vorbereiten(DokumentQuelle &dokumente) = 0;

    // MenueDatenErstellen: the lines of the menu's data tables. Throws QzError.
    virtual QStringList datenzeilen() = 0;
};
