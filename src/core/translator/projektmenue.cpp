#include "core/translator/projektmenue.h"

#include "core/menu/menuecode.h"
#include "core/menu/menuemodell.h"

Projektmenue::Projektmenue(MenueModell &modell, QString arbeitsverzeichnis, Parametertypenliste typen)
    : m_modell(modell), m_arbeitsverzeichnis(std::move(arbeitsverzeichnis)), m_typen(std::move(typen))
{
}

void Projektmenue::vorbereiten(DokumentQuelle &dokumente)
{
    MenueNeuNummerieren(m_modell);
    TastenZuordnen(m_modell);
    Parameternummeruebernehmen(m_modell, m_arbeitsverzeichnis, dokumente);
}

QStringList Projektmenue::datenzeilen()
{
    return MenueDatenErstellen(m_modell, m_typen);
}
