#pragma once

#include "core/project/zelle.h"

#include <QList>
#include <QObject>

#include <memory>
#include <vector>

class QUndoCommand;
class QUndoStack;

// The cells of the open project as the panel's tree list holds them. Cells
// normally stand at the top level; a drop can put a cell under another one.
// The project order is depth first: every cell followed by its sub-cells.
// Views rebuild from the model on zellenGeaendert(); a Knoten stays valid while it
// is in the project or a step of the undo stack holds it.
//
// Every edit of the cell list is a step on the project's undo stack
// (ProjektBefehle); "changed" is the stack's clean state, so undoing back to
// the saved state makes the project unchanged again. setzen starts a new
// history.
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

    // Replaces all cells by top-level cells in the given order; the undo
    // history starts anew and the project counts as unchanged.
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

    // Typing into one field of one cell is one step: consecutive changes of
    // the same field merge, until an undo or redo or the next save.
    void setName(Knoten *knoten, const QString &name);
    void setBeschreibung(Knoten *knoten, const QString &text);
    void setDatei(Knoten *knoten, const QString &datei);

    QUndoStack &undoStack() const { return *m_stapel; }
    // False at the read, new or saved state.
    bool geaendert() const;
    // The project was written to its file: this state is the unchanged one.
    void gespeichert();
    // The file changed or went on disk: the cells in memory count as unsaved
    // until the next save, and no undo reaches an unchanged state.
    void alsGeaendertMarkieren();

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

    // Where a cell stands: its parent (the invisible root for a top-level
    // cell) and its row there. No parent: out of the project, owned by a step.
    enum class Feld { Name, Beschreibung, Datei };
    struct Ort
    {
        Knoten *eltern = nullptr;
        qsizetype zeile = 0;
    };

signals:
    // The cells changed (views rebuild).
    void zellenGeaendert();
    void geaendertChanged(bool geaendert);
    // An undo or redo changed the cells (views show the fields anew).
    void schrittAngewendet();

private:
    friend class ProjektBefehle;

    std::unique_ptr<Knoten> herausnehmen(Knoten *knoten);
    static qsizetype position(const Knoten *knoten);
    // Moves a cell from one place to another; 'draussen' holds it while it is
    // out of the project.
    void versetzen(Knoten *knoten, Ort nach, std::unique_ptr<Knoten> &draussen);
    Ort ort(Knoten *knoten) const { return {knoten->eltern, position(knoten)}; }
    bool verschieben(Knoten *knoten, Ort nach);
    void feldAendern(Knoten *knoten, Feld feld, const QString &text);
    void feldSetzen(Knoten *knoten, Feld feld, const QString &text);
    static QString &feldtext(Knoten *knoten, Feld feld);
    void ausfuehren(QUndoCommand *befehl);

    Knoten m_wurzel;
    QString m_pfad;
    std::unique_ptr<QUndoStack> m_stapel;
    bool m_imPush = false;
    int m_eingabe = 0; // counts the undos and redos: typing after one is a new step
};
