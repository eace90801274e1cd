#pragma once

#include "core/project/zelle.h"

#include <QList>
#include <QObject>

#include <memory>
#include <vector>

// The cells of the open project as the panel's tree list holds them. Cells
// normally stand at the top level; a drop can put a cell under another one.
// The project order is depth first: every cell followed by its sub-cells.
// Views rebuild from the model on geaendert(); a Knoten stays valid until it
// is removed.
class Projekt : public QObject
{
    Q_OBJECT
public:
    struct Knoten
    {
        Zelle zelle;
        Knoten *eltern = nullptr;
        std::vector<std::unique_ptr<Knoten>> kinder;
    };

    explicit Projekt(QObject *parent = nullptr);
    ~Projekt() override;

    // Replaces all cells by top-level cells in the given order.
    void setzen(const QList<Zelle> &zellen);
    void leeren() { setzen({}); }
    Knoten *anhaengen(const Zelle &zelle);

    // The top-level cells and the cells in project order.
    QList<Knoten *> oberste() const;
    QList<Knoten *> reihenfolge() const;
    QList<Zelle> zellen() const;
    int anzahl() const;
    bool leer() const { return m_wurzel.kinder.empty(); }

    // The path of the project file, empty for a new project ("Noname").
    QString pfad() const { return m_pfad; }
    void setPfad(const QString &pfad) { m_pfad = pfad; }

    void setName(Knoten *knoten, const QString &name);
    void setBeschreibung(Knoten *knoten, const QString &text);
    void setDatei(Knoten *knoten, const QString &datei);

    // Removes the cell with its sub-cells and returns the cell to select then:
    // the next one at the same level, else the parent, else the previous one at
    // the same level; nullptr when none is left.
    Knoten *entfernen(Knoten *knoten);

    // The drop outcomes of the cell list. A cell never moves into its own
    // sub-cells and never relative to itself; these return false and change
    // nothing then.
    bool unterordnen(Knoten *knoten, Knoten *ziel);      // last sub-cell of ziel
    bool ansEnde(Knoten *knoten);                        // end of the top level
    bool davorEinfuegen(Knoten *knoten, Knoten *ziel);   // before ziel, at its level

    // True when knoten is ziel or lies under it.
    static bool liegtUnter(const Knoten *knoten, const Knoten *ziel);

signals:
    void geaendert();

private:
    std::unique_ptr<Knoten> herausnehmen(Knoten *knoten);
    static qsizetype position(const Knoten *knoten);

    Knoten m_wurzel;
    QString m_pfad;
};
