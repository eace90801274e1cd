#pragma once

#include "core/translator/meldungsziel.h"

#include <QDockWidget>
#include <QList>

class QAction;
class QTreeWidget;
class QTreeWidgetItem;

// The "Meldungen" panel at the bottom of the main window: the findings of the
// project check and the compiler's command line, output and end. A line with
// a place shows its origin beside it ("Tor / ID4") and leads there on a
// double-click (or Enter). "Leeren" clears it, "Kopieren" puts the selected
// lines (all, when none is selected) on the clipboard.
class Meldungsfenster : public QDockWidget
{
    Q_OBJECT
public:
    enum class Art { Hinweis, Fehler, Warnung, Ausgabe, Fehlerausgabe };

    explicit Meldungsfenster(QWidget *parent = nullptr);

    void leeren();
    void hinzufuegen(const QString &text, Art art = Art::Hinweis, const Meldungsziel &ziel = {});
    // Shows the panel and brings it to the front.
    void zeigen();

    QTreeWidget *liste() const { return m_liste; }
    int anzahl() const;
    QString text(int zeile) const;
    QString herkunftText(int zeile) const;
    const Meldungsziel &ziel(int zeile) const { return m_ziele.at(zeile); }
    // The text "Kopieren" puts on the clipboard.
    QString kopiertext() const;
    void kopieren() const;

signals:
    void zielGewaehlt(const Meldungsziel &ziel);

private:
    void aktiviert(QTreeWidgetItem *eintrag);

    QTreeWidget *m_liste = nullptr;
    QList<Meldungsziel> m_ziele; // one per line
};
