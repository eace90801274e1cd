#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class DokumentBefehle;
class QAction;
class TMDIChild;

// "Suchen...", "Ersetzen...", "Weitersuchen", "Rückwärts suchen" and "Gehe zu
// Zeile..." of the "B&earbeiten" menu: they act on the find bar of the active
// document window while that window shows a BASIC text, and only then are
// "Ersetzen..." and "Gehe zu Zeile..." enabled ("Suchen...", "Weitersuchen"
// and "Rückwärts suchen" find blocks elsewhere).
class TextBefehle : public QObject
{
    Q_OBJECT
public:
    struct Aktionen
    {
        QAction *suchen;
        QAction *ersetzen;
        QAction *weiterSuchen;
        QAction *rueckwaertsSuchen;
        QAction *geheZuZeile;
    };

    TextBefehle(DokumentBefehle &dokumente, const Aktionen &aktionen, QObject *parent = nullptr);

private:
    TMDIChild *textfenster() const;
    void binden();
    void aktualisieren();

    DokumentBefehle &m_dokumente;
    Aktionen m_aktionen;
    QPointer<TMDIChild> m_fenster;
    QList<QMetaObject::Connection> m_verbindungen;
};
