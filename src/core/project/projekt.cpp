/*
 * Holds the project's cells as a tree under an invisible root and routes every edit through the
 * undo stack. The public edit methods check their input and push a ProjektBefehle command. The
 * command's redo and undo then call back into the private versetzen and feldSetzen, which change
 * the tree and emit zellenGeaendert. A Knoten out of the tree has no parent and is owned by the
 * command that removed it or hasn't inserted it yet. m_imPush tells pushes apart from undo and
 * redo on the stack's index signal, and m_eingabe numbers the typing sessions within which field
 * commands may merge.
 */
#include "core/project/projekt.h"

#include "core/project/projektbefehle.h"

#include <QUndoStack>

#include <algorithm>
#include <utility>

Projekt::Projekt(QObject *parent) : QObject(parent), m_stapel(std::make_unique<QUndoStack>())
{
    connect(m_stapel.get(), &QUndoStack::cleanChanged, this, [this](bool clean) { emit geaendertChanged(!clean); });
    connect(m_stapel.get(), &QUndoStack::indexChanged, this, [this] {
        // A push also moves the index; only undo and redo get past here, so typing doesn't start a
        // new step at each key.
        if (m_imPush)
            return;
        // An undo or redo: typing afterwards starts a step of its own.
        ++m_eingabe;
        emit schrittAngewendet();
    });
}

Projekt::~Projekt()
{
    // The commands go before the cells, and nothing is announced any more.
    m_stapel->blockSignals(true);
    m_stapel.reset();
}

void Projekt::ausfuehren(QUndoCommand *befehl)
{
    // The flag brackets only the push, during which QUndoStack calls the command's redo and emits
    // indexChanged.
    m_imPush = true;
    m_stapel->push(befehl);
    m_imPush = false;
}

bool Projekt::geaendert() const
{
    return !m_stapel->isClean();
}

void Projekt::gespeichert()
{
    m_stapel->setClean();
    // Typing on after saving is a step of its own.
    ++m_eingabe;
}

void Projekt::alsGeaendertMarkieren()
{
    m_stapel->resetClean();
}

void Projekt::setzen(const QList<Zelle> &zellen)
{
    // The commands point at the old cells: they go first.
    m_stapel->clear();
    // Each new cell is top level with the root as its parent; an empty list leaves an empty
    // project.
    m_wurzel.kinder.clear();
    for (const Zelle &zelle : zellen) {
        auto knoten = std::make_unique<Knoten>();
        knoten->zelle = zelle;
        knoten->eltern = &m_wurzel;
        m_wurzel.kinder.push_back(std::move(knoten));
    }
    emit zellenGeaendert();
}

Projekt::Knoten *Projekt::anhaengen(const Zelle &zelle)
{
    auto knoten = std::make_unique<Knoten>();
    knoten->zelle = zelle;
    Knoten *neu = knoten.get();
    // The new cell starts outside the tree, owned by the command; its redo inserts it as the last
    // top-level cell, and undo takes it back into the command.
    ausfuehren(ProjektBefehle::versetzen(*this, QString::fromUtf8("Zelle einfügen"), neu,
                                         {&m_wurzel, qsizetype(m_wurzel.kinder.size())}, std::move(knoten)));
    return neu;
}

QList<Projekt::Knoten *> Projekt::oberste() const
{
    QList<Knoten *> liste;
    for (const auto &kind : m_wurzel.kinder)
        liste.append(kind.get());
    return liste;
}

QList<Projekt::Knoten *> Projekt::reihenfolge() const
{
    // Depth first without recursion: a stack of the cells still to visit,
    // children pushed last-first so that the first child comes out next.
    QList<Knoten *> liste;
    std::vector<Knoten *> offen;
    for (auto it = m_wurzel.kinder.rbegin(); it != m_wurzel.kinder.rend(); ++it)
        offen.push_back(it->get());
    while (!offen.empty()) {
        Knoten *knoten = offen.back();
        offen.pop_back();
        // For example, top-level A with child B, followed by C, gives A, B, C.
        liste.append(knoten);
        for (auto it = knoten->kinder.rbegin(); it != knoten->kinder.rend(); ++it)
            offen.push_back(it->get());
    }
    return liste;
}

QList<Zelle> Projekt::zellen() const
{
    QList<Zelle> liste;
    for (const Knoten *knoten : reihenfolge())
        liste.append(knoten->zelle);
    return liste;
}

int Projekt::anzahl() const
{
    return int(reihenfolge().size());
}

void Projekt::setName(Knoten *knoten, const QString &name)
{
    feldAendern(knoten, Feld::Name, name);
}

void Projekt::setBeschreibung(Knoten *knoten, const QString &text)
{
    feldAendern(knoten, Feld::Beschreibung, text);
}

void Projekt::setDatei(Knoten *knoten, const QString &datei)
{
    feldAendern(knoten, Feld::Datei, datei);
}

QString &Projekt::feldtext(Knoten *knoten, Feld feld)
{
    switch (feld) {
    case Feld::Name:
        return knoten->zelle.name;
    case Feld::Beschreibung:
        return knoten->zelle.beschreibung;
    case Feld::Datei:
        break;
    }
    return knoten->zelle.datei;
}

void Projekt::feldAendern(Knoten *knoten, Feld feld, const QString &text)
{
    // A null cell or an unchanged text pushes nothing, so no empty step appears.
    if (!knoten || feldtext(knoten, feld) == text)
        return;
    // A file is chosen in a dialog: each choice is a step.
    const int eingabe = feld == Feld::Datei ? -1 : m_eingabe;
    // With -1 the command has no merge id, so each file choice stays a step of its own; otherwise
    // the current m_eingabe lets consecutive typing merge until it changes.
    ausfuehren(ProjektBefehle::feld(*this, knoten, feld, text, eingabe));
}

void Projekt::feldSetzen(Knoten *knoten, Feld feld, const QString &text)
{
    feldtext(knoten, feld) = text;
    emit zellenGeaendert();
}

qsizetype Projekt::position(const Knoten *knoten)
{
    const auto &geschwister = knoten->eltern->kinder;
    const auto it = std::find_if(geschwister.begin(), geschwister.end(),
                                 [knoten](const auto &k) { return k.get() == knoten; });
    return it - geschwister.begin();
}

std::unique_ptr<Projekt::Knoten> Projekt::herausnehmen(Knoten *knoten)
{
    auto &geschwister = knoten->eltern->kinder;
    const auto it = geschwister.begin() + position(knoten);
    std::unique_ptr<Knoten> eigen = std::move(*it);
    geschwister.erase(it);
    // A cleared parent marks the cell as out of the project, which versetzen and
    // ProjektBefehle::versetzen test.
    eigen->eltern = nullptr;
    return eigen;
}

void Projekt::versetzen(Knoten *knoten, Ort nach, std::unique_ptr<Knoten> &draussen)
{
    // A cell in the tree is taken out of it; a cell outside comes from draussen, the command's
    // holder.
    std::unique_ptr<Knoten> eigen = knoten->eltern ? herausnehmen(knoten) : std::move(draussen);
    if (nach.eltern) {
        eigen->eltern = nach.eltern;
        auto &kinder = nach.eltern->kinder;
        kinder.insert(kinder.begin() + nach.zeile, std::move(eigen));
    } else {
        // A target without parent means out of the project: draussen keeps the cell until the next
        // redo or undo.
        draussen = std::move(eigen);
    }
    emit zellenGeaendert();
}

bool Projekt::verschieben(Knoten *knoten, Ort nach)
{
    // The row counts among the siblings without the moved cell.
    const Ort von = ort(knoten);
    // For example, moving row 1 to before row 4 of the same parent: after removal the old row 4 is
    // row 3, so the target becomes 3.
    if (von.eltern == nach.eltern && von.zeile < nach.zeile)
        --nach.zeile;
    if (von.eltern != nach.eltern || von.zeile != nach.zeile)
        ausfuehren(ProjektBefehle::versetzen(*this, QStringLiteral("Zelle verschieben"), knoten, nach));
    return true;
}

Projekt::Knoten *Projekt::entfernen(Knoten *knoten)
{
    if (!knoten || !knoten->eltern)
        return nullptr;
    Knoten *eltern = knoten->eltern;
    const qsizetype pos = position(knoten);
    const auto &geschwister = eltern->kinder;
    Knoten *nachbar = nullptr;
    if (pos + 1 < qsizetype(geschwister.size()))
        nachbar = geschwister[size_t(pos + 1)].get();
    else if (eltern != &m_wurzel)
        nachbar = eltern;
    else if (pos > 0)
        nachbar = geschwister[size_t(pos - 1)].get();
    // An empty Ort has no parent, so the command takes the cell with its sub-cells out and holds
    // it.
    ausfuehren(ProjektBefehle::versetzen(*this, QString::fromUtf8("Zelle löschen"), knoten, {}));
    return nachbar;
}

bool Projekt::liegtUnter(const Knoten *knoten, const Knoten *ziel)
{
    for (const Knoten *k = knoten; k; k = k->eltern) {
        if (k == ziel)
            return true;
    }
    return false;
}

bool Projekt::unterordnen(Knoten *knoten, Knoten *ziel)
{
    // liegtUnter(ziel, knoten) refuses a ziel that is knoten or one of its sub-cells, since that
    // would move the subtree into itself.
    if (!knoten || !ziel || !knoten->eltern || liegtUnter(ziel, knoten))
        return false;
    return verschieben(knoten, {ziel, qsizetype(ziel->kinder.size())});
}

bool Projekt::ansEnde(Knoten *knoten)
{
    if (!knoten || !knoten->eltern)
        return false;
    return verschieben(knoten, {&m_wurzel, qsizetype(m_wurzel.kinder.size())});
}

bool Projekt::davorEinfuegen(Knoten *knoten, Knoten *ziel)
{
    if (!knoten || !ziel || !knoten->eltern || !ziel->eltern || liegtUnter(ziel, knoten))
        return false;
    return verschieben(knoten, ort(ziel));
}
