#pragma once

#include "core/translator/zeilenherkunft.h"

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

    // The origin of each line datenzeilen() gives (its menu entry, or none),
    // in the same order. A menu that does not know them returns no list, and
    // its lines count as generated.
    virtual Herkunftskarte datenherkunft() const { return {}; }
};
