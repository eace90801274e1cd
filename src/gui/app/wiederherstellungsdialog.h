#pragma once

#include "core/settings/wiederherstellungsbereich.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

// Offers what an editor that did not end normally left in the recovery area:
// each file with the time of its state, "Wiederherstellen" or "Verwerfen".
class Wiederherstellungsdialog : public QDialog
{
    Q_OBJECT
public:
    explicit Wiederherstellungsdialog(const QList<Sicherungseintrag> &eintraege, QWidget *parent = nullptr);

    QTreeWidget *liste() const { return m_liste; }
    QPushButton *wiederherstellenKnopf() const { return m_wiederherstellen; }
    QPushButton *verwerfenKnopf() const { return m_verwerfen; }

    // "Menü /ws/Beispiel.QZ3" for the menu, "Projekt /ws/Beispiel.QZP" for the
    // project's cells, the file name for a document.
    static QString beschreibung(const Sicherungseintrag &eintrag);
    // The time of a state in German form, local time: "17.12.2026 05:01:02".
    static QString zeitText(const QDateTime &zeit);

private:
    QTreeWidget *m_liste = nullptr;
    QPushButton *m_wiederherstellen = nullptr;
    QPushButton *m_verwerfen = nullptr;
};
