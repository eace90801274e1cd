/*
 * Holds the menu tree as vectors of owned nodes and exposes it as a one-column Qt item model whose
 * internal pointers are the nodes. Public operations build MenueBefehle commands and hand them to
 * ausfuehren, which pushes them or leaves them in the open Schritt. The commands run the private
 * inner operations einfuegenNach, herausnehmen, versetzen and knotenSetzen, which change the tree
 * and emit the item-model signals. Each node caches its row, and zeilenSetzen renumbers it after
 * every insert or erase. Sammelmeldung defers dataChanged into announcements per run of siblings,
 * and each structural change flushes the deferred ones first.
 */
#include "core/menu/menuemodell.h"

#include "core/menu/menuebefehle.h"

#include <QUndoStack>

#include <algorithm>
#include <utility>

MenueModell::MenueModell(QObject *parent) : QAbstractItemModel(parent), m_stapel(std::make_unique<QUndoStack>())
{
    connect(m_stapel.get(), &QUndoStack::cleanChanged, this, [this](bool clean) { emit geaendertChanged(!clean); });
    // An undo or redo is complete when the index moved: the view may show it then.
    connect(m_stapel.get(), &QUndoStack::indexChanged, this, [this] {
        // m_gezeigtMelden is set by schrittAngewendet; an index change without it emits nothing.
        // Both members are reset so that each applied step is shown once.
        if (!std::exchange(m_gezeigtMelden, false))
            return;
        emit schrittGezeigt(std::exchange(m_gezeigt, nullptr));
    });
}

MenueModell::~MenueModell()
{
    // The commands go before the nodes, and nothing is announced any more.
    m_stapel->blockSignals(true);
    m_stapel.reset();
}

MenueKnotenListe &MenueModell::geschwister(const MenueKnoten *eltern)
{
    // A nullptr parent selects the top-level list m_wurzeln.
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
    // Roots and children are pushed in reverse so the first is popped first: for roots A (children
    // B, C) and D, the list is A, B, C, D.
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
    // The cached row must match the node's real slot; every insert, erase and move renumbers with
    // zeilenSetzen to keep this true.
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
    // The walk starts at knoten itself, so a node counts as lying in its own subtree.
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
    // The node pointer is the index's internal pointer; knoten(index) casts it back.
    return createIndex(zeile(knoten), 0, const_cast<MenueKnoten *>(knoten));
}

MenueKnoten *MenueModell::neuerEintrag(const MenueKnoten *ausgewaehlt)
{
    // The new node is appended after the last child of the selection's parent, so it becomes a
    // sibling of the selection.
    MenueKnoten *eltern = ausgewaehlt ? ausgewaehlt->m_eltern : nullptr;
    auto knoten = std::make_unique<MenueKnoten>();
    // The tree text starts as the new entry's Beschreibung.
    knoten->m_text = knoten->m_eintrag.beschreibung();
    MenueKnoten *neu = knoten.get();
    ausfuehren(MenueBefehle::einsetzen(*this, QString::fromUtf8("Eintrag einfügen"), eltern,
                                       int(geschwister(eltern).size()), std::move(knoten), offenerSchritt()));
    return neu;
}

void MenueModell::entfernen(MenueKnoten *knoten)
{
    if (knoten)
        ausfuehren(MenueBefehle::entfernen(*this, knoten, offenerSchritt()));
}

bool MenueModell::verschieben(MenueKnoten *knoten, Ablage ablage, MenueKnoten *ziel)
{
    if (!knoten)
        return false;
    switch (ablage) {
    case Ablage::AufKnoten:
        // Dropping a node on itself or a descendant would cut its subtree off from the tree, so
        // the drop is refused.
        if (!ziel || liegtIn(ziel, knoten))
            return false;
        return verschiebenNach(knoten, ziel, ziel->kinderzahl());
    case Ablage::Leerraum:
        return verschiebenNach(knoten, nullptr, wurzelzahl());
    case Ablage::Einrueckung:
        if (!ziel || liegtIn(ziel, knoten))
            return false;
        // Inserting at the target's row places the node just before the target, on the same level.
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
    const int alteZeile = zeile(knoten);
    if (knoten->m_eltern == neueEltern) {
        // With the same parent, rows alteZeile and alteZeile+1 both name the node's current place
        // when counted before the move.
        if (zielzeile == alteZeile || zielzeile == alteZeile + 1)
            return false;
        // This converts the row to the after-move count passed to the command: in A, B, C, moving
        // A to row 3 (the end) gives row 2, so the result is B, C, A.
        if (zielzeile > alteZeile)
            --zielzeile;
    }
    ausfuehren(MenueBefehle::verschieben(*this, knoten, neueEltern, zielzeile, offenerSchritt()));
    return true;
}

void MenueModell::einfuegenNach(MenueKnoten *eltern, int zeile, std::unique_ptr<MenueKnoten> knoten)
{
    gesammelteMelden(); // announced rows are counted before the tree changes
    MenueKnotenListe &liste = geschwister(eltern);
    knoten->m_eltern = eltern;
    beginInsertRows(indexVon(eltern), zeile, zeile);
    liste.insert(liste.begin() + zeile, std::move(knoten));
    // Rows from the insertion point on shift by one, so they are renumbered before endInsertRows.
    zeilenSetzen(liste, size_t(zeile));
    endInsertRows();
}

std::unique_ptr<MenueKnoten> MenueModell::herausnehmen(MenueKnoten *knoten)
{
    gesammelteMelden(); // no announcement may name a node that goes
    MenueKnotenListe &liste = geschwister(knoten->m_eltern);
    const int z = zeile(knoten);
    beginRemoveRows(indexVon(knoten->m_eltern), z, z);
    // Moving the node out of its slot before the erase passes ownership to the caller, with its
    // subtree still attached.
    std::unique_ptr<MenueKnoten> weg = std::move(liste[size_t(z)]);
    liste.erase(liste.begin() + z);
    zeilenSetzen(liste, size_t(z));
    endRemoveRows();
    return weg;
}

void MenueModell::versetzen(MenueKnoten *knoten, MenueKnoten *eltern, int zeileNachher)
{
    MenueKnoten *alteEltern = knoten->m_eltern;
    const int alteZeile = zeile(knoten);
    if (alteEltern == eltern && alteZeile == zeileNachher)
        return;
    gesammelteMelden();
    // beginMoveRows counts the destination before the move.
    const int ziel = alteEltern == eltern && zeileNachher > alteZeile ? zeileNachher + 1 : zeileNachher;
    const bool ok = beginMoveRows(indexVon(alteEltern), alteZeile, alteZeile, indexVon(eltern), ziel);
    Q_ASSERT(ok);
    Q_UNUSED(ok);
    MenueKnotenListe &alt = geschwister(alteEltern);
    std::unique_ptr<MenueKnoten> eigen = std::move(alt[size_t(alteZeile)]);
    alt.erase(alt.begin() + alteZeile);
    // The old list is renumbered first, so with one parent the second renumbering starts from
    // consistent rows.
    zeilenSetzen(alt, size_t(alteZeile));
    MenueKnotenListe &neu = geschwister(eltern);
    eigen->m_eltern = eltern;
    neu.insert(neu.begin() + zeileNachher, std::move(eigen));
    zeilenSetzen(neu, size_t(zeileNachher));
    endMoveRows();
}

void MenueModell::knotenSetzen(MenueKnoten *knoten, const QString &text, const Menueeintrag &eintrag)
{
    // Only roles that really changed are reported; identical text and entry emit nothing.
    QList<int> rollen;
    if (knoten->m_text != text)
        rollen << Qt::DisplayRole;
    if (knoten->m_eintrag != eintrag)
        rollen << EintragRolle;
    knoten->m_text = text;
    knoten->m_eintrag = eintrag;
    if (rollen.isEmpty())
        return;
    // Inside a Sammelmeldung the node is queued once, guarded by its m_gesammelt flag. Whether any
    // text changed is remembered for the roles of the later announcement.
    if (m_sammeltiefe > 0) {
        m_gesammeltText = m_gesammeltText || rollen.contains(Qt::DisplayRole);
        if (!knoten->m_gesammelt) {
            knoten->m_gesammelt = true;
            m_gesammelt.push_back(knoten);
        }
        return;
    }
    const QModelIndex index = indexVon(knoten);
    emit dataChanged(index, index, rollen);
}

MenueModell::Sammelmeldung::Sammelmeldung(MenueModell &modell) : m_modell(modell)
{
    ++m_modell.m_sammeltiefe;
}

MenueModell::Sammelmeldung::~Sammelmeldung()
{
    // Only the outermost Sammelmeldung flushes, so nested ones merge into one announcement.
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
    const QList<int> rollen = m_gesammeltText ? QList<int>{Qt::DisplayRole, EintragRolle} : QList<int>{EintragRolle};
    const auto melden = [this, &rollen](const MenueKnotenListe &geschwister, const QModelIndex &eltern) {
        for (size_t z = 0; z < geschwister.size();) {
            if (!geschwister[z]->m_gesammelt) {
                ++z;
                continue;
            }
            // For example, flags on rows 1, 2 and 4 of five siblings give dataChanged for rows 1–2
            // and for row 4.
            size_t ende = z + 1;
            while (ende < geschwister.size() && geschwister[ende]->m_gesammelt)
                ++ende;
            emit dataChanged(index(int(z), 0, eltern), index(int(ende - 1), 0, eltern), rollen);
            z = ende;
        }
    };
    melden(m_wurzeln, QModelIndex());
    // Every list with children is scanned in pre-order. The flags are cleared only afterwards,
    // because melden reads them.
    for (MenueKnoten *k : vorordnung())
        if (!k->m_kinder.empty())
            melden(k->m_kinder, createIndex(k->m_zeile, 0, k));
    for (MenueKnoten *k : m_gesammelt)
        k->m_gesammelt = false;
    m_gesammelt.clear();
    m_gesammeltText = false;
}

void MenueModell::schrittAngewendet(MenueKnoten *knoten)
{
    // The node is kept until the stack's indexChanged handler emits schrittGezeigt for it.
    m_gezeigt = knoten;
    m_gezeigtMelden = true;
    // Typing after an undo or redo starts a step of its own.
    ++m_eingabe;
}

void MenueModell::ausfuehren(QUndoCommand *befehl)
{
    // A command made inside an open step is its child already.
    if (!m_schritt)
        m_stapel->push(befehl);
}

void MenueModell::feldAendern(MenueKnoten *knoten, MenueFeld feld, const QString &text, const Menueeintrag &eintrag,
                              bool eingabe)
{
    if (knoten->m_text == text && knoten->m_eintrag == eintrag)
        return;
    // The code generation stores several numbers into each node in turn:
    // one command per node inside a step.
    if (m_schritt && !eingabe && m_schritt->childCount() > 0
        && MenueBefehle::anhaengen(const_cast<QUndoCommand *>(m_schritt->child(m_schritt->childCount() - 1)), knoten,
                                   text, eintrag))
        return;
    // Typing passes m_eingabe, the current input number (see eingabeAbschliessen); other changes
    // pass -1.
    ausfuehren(MenueBefehle::feld(*this, knoten, feld, text, eintrag, eingabe ? m_eingabe : -1, offenerSchritt()));
}

void MenueModell::setText(MenueKnoten *knoten, MenueFeld feld, const QString &text)
{
    if (!knoten)
        return;
    QString knotentext = knoten->m_text;
    if (feld == MenueFeld::Beschreibung)
        knotentext = ansiGekuerzt(text, MenueKnoten::kMaximaleTextlaenge);
    Menueeintrag eintrag = knoten->m_eintrag;
    eintrag.setText(feld, text);
    feldAendern(knoten, feld, knotentext, eintrag, true);
}

void MenueModell::setZahlAusFeldtext(MenueKnoten *knoten, MenueFeld feld, const QString &text)
{
    if (!knoten)
        return;
    // Text that yields no value leaves the entry unchanged and records no step.
    if (const std::optional<qint32> wert = zahlAusFeldtext(text)) {
        Menueeintrag eintrag = knoten->m_eintrag;
        eintrag.setZahl(feld, *wert);
        feldAendern(knoten, feld, knoten->m_text, eintrag, true);
    }
}

void MenueModell::setZahl(MenueKnoten *knoten, MenueFeld feld, qint32 wert)
{
    // The code generation stores numbers into every node: no copy of the
    // entry when nothing changes.
    if (!knoten || knoten->m_eintrag.zahl(feld) == wert)
        return;
    Menueeintrag eintrag = knoten->m_eintrag;
    eintrag.setZahl(feld, wert);
    feldAendern(knoten, feld, knoten->m_text, eintrag, false);
}

void MenueModell::setEintrag(MenueKnoten *knoten, const Menueeintrag &eintrag)
{
    // Beschreibung is only the field passed on with the change; the whole entry is replaced and
    // the node text is kept.
    if (knoten)
        feldAendern(knoten, MenueFeld::Beschreibung, knoten->m_text, eintrag, false);
}

void MenueModell::baumErsetzen(MenueKnotenListe wurzeln)
{
    // The commands point at the old nodes: they go first.
    gesammelteMelden();
    m_stapel->clear();
    beginResetModel();
    for (auto &wurzel : wurzeln)
        wurzel->m_eltern = nullptr;
    zeilenSetzen(wurzeln, 0);
    std::swap(m_wurzeln, wurzeln);
    endResetModel();
    wurzeln.clear(); // the old nodes go after the views have let go of them
    // A new tree counts as modified even with an empty history; setGeaendert(false) marks it as
    // saved.
    setGeaendert(true);
}

void MenueModell::verlaufLeeren()
{
    const bool war = geaendert();
    m_stapel->clear();
    // clear() makes the stack clean; a menu that differed from its files
    // still does.
    if (war)
        m_stapel->resetClean();
}

bool MenueModell::geaendert() const
{
    return !m_stapel->isClean();
}

void MenueModell::setGeaendert(bool geaendert)
{
    // resetClean leaves no index clean, so undoing never makes the menu unchanged again; setClean
    // makes the current index the saved one.
    if (geaendert)
        m_stapel->resetClean();
    else
        m_stapel->setClean();
}

MenueModell::Schritt::Schritt(MenueModell &modell, const QString &text)
    : m_modell(modell), m_aussen(!modell.m_schritt)
{
    if (m_aussen)
        m_modell.m_schritt = MenueBefehle::sammelschritt(text);
}

MenueModell::Schritt::~Schritt()
{
    if (!m_aussen)
        return;
    QUndoCommand *schritt = std::exchange(m_modell.m_schritt, nullptr);
    // A step with no children is deleted rather than pushed, so an operation that changed nothing
    // leaves no empty undo entry.
    if (schritt->childCount() > 0)
        m_modell.m_stapel->push(schritt);
    else
        delete schritt;
}

QModelIndex MenueModell::index(int row, int column, const QModelIndex &parent) const
{
    // Only column 0 exists; negative or out-of-range rows give an invalid index.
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
    // Columns other than 0 have no children; an invalid parent counts the top-level nodes.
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
    // EintragRolle only tags dataChanged; data returns nothing for it.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return k->m_text;
    return {};
}

Qt::ItemFlags MenueModell::flags(const QModelIndex &index) const
{
    // The invalid root index accepts drops, so a node can be dropped on empty space.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}
