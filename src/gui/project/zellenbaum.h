#pragma once

#include <QTreeWidget>

// The cell list of the project panel. Cells are dragged only within the list;
// where a drop lands decides the move, which the owner carries out on the
// project (the list itself moves nothing):
// - on a cell's text or icon: the dragged cell becomes its last sub-cell;
// - below the last cell: to the end of the top level;
// - on the indentation left of a cell: before that cell, at its level;
// - anywhere else (its expand button, right of its text): nothing.
class ZellenBaum : public QTreeWidget
{
    Q_OBJECT
public:
    enum class Ablage { AufZelle, Leerraum, Einrueckung, Nirgends };

    explicit ZellenBaum(QWidget *parent = nullptr);

    // What lies under a point of the viewport, and the cell there.
    Ablage ablageBei(const QPoint &punkt, QTreeWidgetItem **ziel) const;

signals:
    void abgelegt(QTreeWidgetItem *gezogen, ZellenBaum::Ablage ablage, QTreeWidgetItem *ziel);
    // A click of the left button on the row of the cell that was already the
    // current one (no change of the current cell is announced
    // then); a drag is no click.
    void aktuelleZelleGeklickt(QTreeWidgetItem *zelle);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The current cell under the press of the left button, until the release.
    QTreeWidgetItem *aufAktuellerZelle(const QMouseEvent *event) const;
    QPersistentModelIndex m_gedrueckt; // invalid once the list is rebuilt
};
