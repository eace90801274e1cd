#include "core/project/projekt.h"

#include <algorithm>

Projekt::Projekt(QObject *parent) : QObject(parent) {}

Projekt::~Projekt() = default;

void Projekt::setzen(const QList<Zelle> &zellen)
{
    m_wurzel.kinder.clear();
    for (const Zelle &zelle : zellen) {
        auto knoten = std::make_unique<Knoten>();
        knoten->zelle = zelle;
        knoten->eltern = &m_wurzel;
        m_wurzel.kinder.push_back(std::move(knoten));
    }
    emit geaendert();
}

Projekt::Knoten *Projekt::anhaengen(const Zelle &zelle)
{
    auto knoten = std::make_unique<Knoten>();
    knoten->zelle = zelle;
    knoten->eltern = &m_wurzel;
    Knoten *neu = knoten.get();
    m_wurzel.kinder.push_back(std::move(knoten));
    emit geaendert();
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
    if (!knoten || knoten->zelle.name == name)
        return;
    knoten->zelle.name = name;
    emit geaendert();
}

void Projekt::setBeschreibung(Knoten *knoten, const QString &text)
{
    if (!knoten || knoten->zelle.beschreibung == text)
        return;
    knoten->zelle.beschreibung = text;
    emit geaendert();
}

void Projekt::setDatei(Knoten *knoten, const QString &datei)
{
    if (!knoten || knoten->zelle.datei == datei)
        return;
    knoten->zelle.datei = datei;
    emit geaendert();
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
    eigen->eltern = nullptr;
    return eigen;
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
    herausnehmen(knoten);
    emit geaendert();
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
    if (!knoten || !ziel || liegtUnter(ziel, knoten))
        return false;
    auto eigen = herausnehmen(knoten);
    eigen->eltern = ziel;
    ziel->kinder.push_back(std::move(eigen));
    emit geaendert();
    return true;
}

bool Projekt::ansEnde(Knoten *knoten)
{
    if (!knoten || !knoten->eltern)
        return false;
    auto eigen = herausnehmen(knoten);
    eigen->eltern = &m_wurzel;
    m_wurzel.kinder.push_back(std::move(eigen));
    emit geaendert();
    return true;
}

bool Projekt::davorEinfuegen(Knoten *knoten, Knoten *ziel)
{
    if (!knoten || !ziel || liegtUnter(ziel, knoten))
        return false;
    auto eigen = herausnehmen(knoten);
    Knoten *eltern = ziel->eltern;
    eigen->eltern = eltern;
    eltern->kinder.insert(eltern->kinder.begin() + position(ziel), std::move(eigen));
    emit geaendert();
    return true;
}
