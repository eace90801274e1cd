/*
 * Runs the menu steps of a translation on a MenueModell that it holds by reference and changes.
 * vorbereiten() numbers the entries, assigns the keys and carries the parameter numbers into the
 * diagrams, all as one history step named "Übersetzen". datenzeilen() builds the data tables, and
 * datenherkunft() maps each data line back to its entry.
 */
#include "core/translator/projektmenue.h"

#include "core/menu/menuecode.h"
#include "core/menu/menueknoten.h"
#include "core/menu/menuemodell.h"

Projektmenue::Projektmenue(MenueModell &modell, QString arbeitsverzeichnis, Parametertypenliste typen)
    : m_modell(modell), m_arbeitsverzeichnis(std::move(arbeitsverzeichnis)), m_typen(std::move(typen))
{
}

void Projektmenue::vorbereiten(DokumentQuelle &dokumente)
{
    // One step on the menu's history: the numbers the run gave.
    const MenueModell::Schritt schritt(m_modell, QString::fromUtf8("Übersetzen"));
    // The steps run in the order numbering, keys, then parameter numbers.
    MenueNeuNummerieren(m_modell);
    TastenZuordnen(m_modell);
    Parameternummeruebernehmen(m_modell, m_arbeitsverzeichnis, dokumente);
}

QStringList Projektmenue::datenzeilen()
{
    return MenueDatenErstellen(m_modell, m_typen);
}

Herkunftskarte Projektmenue::datenherkunft() const
{
    const QList<MenueKnoten *> knoten = m_modell.vorordnung();
    Herkunftskarte karte;
    for (const qsizetype k : menueDatenEintraege(m_modell)) {
        // A negative index marks a data line that belongs to no entry; it gets an empty origin, so
        // the map stays aligned line for line.
        if (k < 0)
            karte.append(Zeilenherkunft());
        else
            karte.append(Zeilenherkunft::ausMenueeintrag(int(k + 1), knoten.at(k)->eintrag().beschreibung()));
    }
    return karte;
}
