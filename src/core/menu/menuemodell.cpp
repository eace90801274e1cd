#include "core/menu/menuemodell.h"

#include <algorithm>

MenueModell::MenueModell(QObject *parent) : QAbstractItemModel(parent) {}

MenueModell::~MenueModell() = default;

MenueKnotenListe &MenueModell::geschwister(const MenueKnoten *eltern)
{
    return eltern ? const_cast<MenueKnoten *>(eltern)->m_kinder : m_wurzeln;
}

const MenueKnotenListe &MenueModell::geschwister(const MenueKnoten *eltern) const
{
    return eltern ? eltern->m_kinder : m_wurzeln;
}

QList<MenueKnoten *> MenueModell::vorordnung() const
{
    QList<MenueKnoten *> liste;
    // Explicit stack: deep trees read from files must not exhaust the call stack.
    std::vector<MenueKnoten *> offen;
    for (auto it = m_wurzeln.rbegin(); it != m_wurzeln.rend(); ++it)
        offen.push_back(it->get());
    while (!offen.empty()) {
        MenueKnoten *knoten = offen.back();
        offen.pop_back();
        liste.append(knoten);
        for (auto it = knoten->m_kinder.rbegin(); it != knoten->m_kinder.rend(); ++it)
            offen.push_back(it->get());
    }
    return liste;
}

int MenueModell::knotenzahl() const
{
    return int(vorordnung().size());
}

int MenueModell::zeile(const MenueKnoten *knoten) const
{
    Q_ASSERT(geschwister(knoten->m_eltern).at(size_t(knoten->m_zeile)).get() == knoten);
    return knoten->m_zeile;
}

void MenueModell::zeilenSetzen(MenueKnotenListe &liste, size_t ab)
{
    for (size_t z = ab; z < liste.size(); ++z)
        liste[z]->m_zeile = int(z);
}

MenueKnoten *MenueModell::vorigesGeschwister(const MenueKnoten *knoten) const
{
    const int z = zeile(knoten);
    return z > 0 ? geschwister(knoten->m_eltern)[size_t(z - 1)].get() : nullptr;
}

MenueKnoten *MenueModell::naechstesGeschwister(const MenueKnoten *knoten) const
{
    const MenueKnotenListe &liste = geschwister(knoten->m_eltern);
    const size_t z = size_t(zeile(knoten)) + 1;
    return z < liste.size() ? liste[z].get() : nullptr;
}

bool MenueModell::liegtIn(const MenueKnoten *knoten, const MenueKnoten *vorfahr)
{
    for (const MenueKnoten *k = knoten; k; k = k->m_eltern) {
        if (k == vorfahr)
            return true;
    }
    return false;
}

MenueKnoten *MenueModell::knoten(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<MenueKnoten *>(index.internalPointer()) : nullptr;
}

QModelIndex MenueModell::indexVon(const MenueKnoten *knoten) const
{
    if (!knoten)
        return {};
    return createIndex(zeile(knoten), 0, const_cast<MenueKnoten *>(knoten));
}

MenueKnoten *MenueModell::neuerEintrag(const MenueKnoten *ausgewaehlt)
{
    MenueKnoten *eltern = ausgewaehlt ? ausgewaehlt->m_eltern : nullptr;
    MenueKnotenListe &liste = geschwister(eltern);
    auto knoten = std::make_unique<MenueKnoten>();
    knoten->m_text = knoten->m_eintrag.beschreibung();
    knoten->m_eltern = eltern;
    const int z = int(liste.size());
    knoten->m_zeile = z;
    beginInsertRows(indexVon(eltern), z, z);
    liste.push_back(std::move(knoten));
    endInsertRows();
    setGeaendert(true);
    return liste.back().get();
}

void MenueModell::entfernen(MenueKnoten *knoten)
{
    if (!knoten)
        return;
    gesammelteMelden(); // no announcement may name a node that goes
    MenueKnotenListe &liste = geschwister(knoten->m_eltern);
    const int z = zeile(knoten);
    beginRemoveRows(indexVon(knoten->m_eltern), z, z);
    std::unique_ptr<MenueKnoten> weg = std::move(liste[size_t(z)]);
    liste.erase(liste.begin() + z);
    zeilenSetzen(liste, size_t(z));
    endRemoveRows();
    weg.reset();
    setGeaendert(true);
}

bool MenueModell::verschieben(MenueKnoten *knoten, Ablage ablage, MenueKnoten *ziel)
{
    if (!knoten)
        return false;
    switch (ablage) {
    case Ablage::AufKnoten:
        if (!ziel || liegtIn(ziel, knoten))
            return false;
        return verschiebenNach(knoten, ziel, ziel->kinderzahl());
    case Ablage::Leerraum:
        return verschiebenNach(knoten, nullptr, wurzelzahl());
    case Ablage::Einrueckung:
        if (!ziel || liegtIn(ziel, knoten))
            return false;
        return verschiebenNach(knoten, ziel->m_eltern, zeile(ziel));
    case Ablage::Nirgends:
        break;
    }
    return false;
}

// Moves the node to row 'zielzeile' of the new parent's children, counted
// before the move (as beginMoveRows counts). A move onto the node's own place
// changes nothing.
bool MenueModell::verschiebenNach(MenueKnoten *knoten, MenueKnoten *neueEltern, int zielzeile)
{
    MenueKnoten *alteEltern = knoten->m_eltern;
    const int alteZeile = zeile(knoten);
    if (alteEltern == neueEltern && (zielzeile == alteZeile || zielzeile == alteZeile + 1))
        return false;
    const bool ok = beginMoveRows(indexVon(alteEltern), alteZeile, alteZeile, indexVon(neueEltern), zielzeile);
    Q_ASSERT(ok);
    Q_UNUSED(ok);
    MenueKnotenListe &alt = geschwister(alteEltern);
    std::unique_ptr<MenueKnoten> eigen = std::move(alt[size_t(alteZeile)]);
    alt.erase(alt.begin() + alteZeile);
    zeilenSetzen(alt, size_t(alteZeile));
    if (alteEltern == neueEltern && zielzeile > alteZeile)
        --zielzeile;
    MenueKnotenListe &neu = geschwister(neueEltern);
    eigen->m_eltern = neueEltern;
    neu.insert(neu.begin() + zielzeile, std::move(eigen));
    zeilenSetzen(neu, size_t(zielzeile));
    endMoveRows();
    setGeaendert(true);
    return true;
}

void MenueModell::setText(MenueKnoten *knoten, MenueFeld feld, const QString &text)
{
    if (!knoten)
        return;
    if (feld == MenueFeld::Beschreibung) {
        const QString knotentext = ansiGekuerzt(text, MenueKnoten::kMaximaleTextlaenge);
        if (knoten->m_text != knotentext) {
            knoten->m_text = knotentext;
            const QModelIndex index = indexVon(knoten);
            emit dataChanged(index, index, {Qt::DisplayRole});
            setGeaendert(true);
        }
    }
    const Menueeintrag vorher = knoten->m_eintrag;
    knoten->m_eintrag.setText(feld, text);
    eintragGeaendert(knoten, vorher);
}

void MenueModell::setZahlAusFeldtext(MenueKnoten *knoten, MenueFeld feld, const QString &text)
{
    if (const std::optional<qint32> wert = zahlAusFeldtext(text))
        setZahl(knoten, feld, *wert);
}

void MenueModell::setZahl(MenueKnoten *knoten, MenueFeld feld, qint32 wert)
{
    // The code generation stores numbers into every node: no copy of the
    // entry to see whether it changed.
    if (!knoten || knoten->m_eintrag.zahl(feld) == wert)
        return;
    knoten->m_eintrag.setZahl(feld, wert);
    eintragMelden(knoten);
}

void MenueModell::setEintrag(MenueKnoten *knoten, const Menueeintrag &eintrag)
{
    if (!knoten)
        return;
    const Menueeintrag vorher = knoten->m_eintrag;
    knoten->m_eintrag = eintrag;
    eintragGeaendert(knoten, vorher);
}

void MenueModell::eintragGeaendert(MenueKnoten *knoten, const Menueeintrag &vorher)
{
    if (knoten->m_eintrag != vorher)
        eintragMelden(knoten);
}

void MenueModell::eintragMelden(MenueKnoten *knoten)
{
    if (m_sammeltiefe > 0) {
        if (!knoten->m_gesammelt) {
            knoten->m_gesammelt = true;
            m_gesammelt.push_back(knoten);
        }
        return;
    }
    static const QList<int> rollen{EintragRolle};
    const QModelIndex index = indexVon(knoten);
    emit dataChanged(index, index, rollen);
    setGeaendert(true);
}

MenueModell::Sammelmeldung::Sammelmeldung(MenueModell &modell) : m_modell(modell)
{
    ++m_modell.m_sammeltiefe;
}

MenueModell::Sammelmeldung::~Sammelmeldung()
{
    if (--m_modell.m_sammeltiefe == 0)
        m_modell.gesammelteMelden();
}

void MenueModell::gesammelteMelden()
{
    if (m_gesammelt.empty())
        return;
    // In the tree's order (as a view lists its rows, so that it finds each
    // announced row near the one before): each run of neighbouring changed
    // siblings is one announcement.
    static const QList<int> rollen{EintragRolle};
    const auto melden = [this](const MenueKnotenListe &geschwister, const QModelIndex &eltern) {
        for (size_t z = 0; z < geschwister.size();) {
            if (!geschwister[z]->m_gesammelt) {
                ++z;
                continue;
            }
            size_t ende = z + 1;
            while (ende < geschwister.size() && geschwister[ende]->m_gesammelt)
                ++ende;
            emit dataChanged(index(int(z), 0, eltern), index(int(ende - 1), 0, eltern), rollen);
            z = ende;
        }
    };
    melden(m_wurzeln, QModelIndex());
    for (MenueKnoten *k : vorordnung())
        if (!k->m_kinder.empty())
            melden(k->m_kinder, createIndex(k->m_zeile, 0, k));
    for (MenueKnoten *k : m_gesammelt)
        k->m_gesammelt = false;
    m_gesammelt.clear();
    setGeaendert(true);
}

void MenueModell::baumErsetzen(MenueKnotenListe wurzeln)
{
    gesammelteMelden(); // no announcement may name a node that goes
    beginResetModel();
    for (auto &wurzel : wurzeln)
        wurzel->m_eltern = nullptr;
    zeilenSetzen(wurzeln, 0);
    std::swap(m_wurzeln, wurzeln);
    endResetModel();
    wurzeln.clear(); // the old nodes go after the views have let go of them
    setGeaendert(true);
}

void MenueModell::setGeaendert(bool geaendert)
{
    if (m_geaendert == geaendert)
        return;
    m_geaendert = geaendert;
    emit geaendertChanged(geaendert);
}

QModelIndex MenueModell::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    const MenueKnotenListe &liste = geschwister(knoten(parent));
    if (size_t(row) >= liste.size())
        return {};
    return createIndex(row, 0, liste[size_t(row)].get());
}

QModelIndex MenueModell::parent(const QModelIndex &child) const
{
    const MenueKnoten *k = knoten(child);
    return k ? indexVon(k->m_eltern) : QModelIndex();
}

int MenueModell::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(geschwister(knoten(parent)).size());
}

int MenueModell::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant MenueModell::data(const QModelIndex &index, int role) const
{
    const MenueKnoten *k = knoten(index);
    if (!k)
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return k->m_text;
    return {};
}

Qt::ItemFlags MenueModell::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}
