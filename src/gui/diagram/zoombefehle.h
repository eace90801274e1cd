#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class DokumentBefehle;
class QAction;
class TMDIChild;

// "Vergrößern", "Verkleinern" and "Originalgröße" of the "&Ansicht" menu on
// the active document window. They are enabled while that window shows a
// diagram.
class ZoomBefehle : public QObject
{
    Q_OBJECT
public:
    ZoomBefehle(DokumentBefehle &documents, QAction *vergroessern, QAction *verkleinern, QAction *original,
                QObject *parent = nullptr);

private:
    TMDIChild *diagramm() const;
    void aktualisieren();
    void binden();

    DokumentBefehle &m_dokumente;
    QAction *m_vergroessern;
    QAction *m_verkleinern;
    QAction *m_original;
    QPointer<TMDIChild> m_fenster;
    QList<QMetaObject::Connection> m_verbindungen;
};
