#pragma once

#include "core/menu/parametertypen.h"
#include "core/translator/uebersetzungsmenue.h"

class MenueModell;

// The menu steps of a translation run on a menu model: numbering, key
// targets, parameter numbers into the diagrams under the work directory, and
// the data tables with the given parameter types.
class Projektmenue : public Uebersetzungsmenue
{
public:
    Projektmenue(MenueModell &modell, QString arbeitsverzeichnis, Parametertypenliste typen);

    void vorbereiten(DokumentQuelle &dokumente) override;
    QStringList datenzeilen() override;
    Herkunftskarte datenherkunft() const override;

private:
    MenueModell &m_modell;
    QString m_arbeitsverzeichnis;
    Parametertypenliste m_typen;
};
