#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class DokumentBefehle;
class QAction;
class TMDIChild;

// "&Löschen" (Entf) and "Alles auswählen" (Ctrl+A) of "B&earbeiten": they act
// on the blocks of the active diagram window and are enabled while one is
// active ("&Löschen" while a block is selected). A text field with the focus
// keeps both keys (it takes them before the main window's short-cuts), and
// the menu commands act on it then.
class AuswahlBefehle : public QObject
{
    Q_OBJECT
public:
    AuswahlBefehle(DokumentBefehle &dokumente, QAction &loeschen, QAction &allesAuswaehlen,
                   QObject *parent = nullptr);

private:
    TMDIChild *diagrammfenster() const;
    void binden();
    void aktualisieren();

    DokumentBefehle &m_dokumente;
    QAction &m_loeschen;
    QAction &m_allesAuswaehlen;
    QList<QMetaObject::Connection> m_verbindungen;
};
