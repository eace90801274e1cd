#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class DokumentBefehle;
class QAction;
class TMDIChild;

// "Vergrößern", "Verkleinern", "Originalgröße" and "Einpassen" of the
// "&Ansicht" menu on the active document window. They are enabled while that
// window shows a diagram; its zoom is announced for the status bar.
class ZoomBefehle : public QObject
{
    Q_OBJECT
public:
    ZoomBefehle(DokumentBefehle &documents, QAction *vergroessern, QAction *verkleinern, QAction *original,
                QAction *einpassen, QObject *parent = nullptr);

    // "Zoom: 75 %" for the active diagram window; empty without one.
    QString anzeige() const;

signals:
    // On every zoom and on activating another window.
    void anzeigeGeaendert(const QString &text);

private:
    TMDIChild *diagramm() const;
    void aktualisieren();
    void binden();

    DokumentBefehle &m_dokumente;
    QAction *m_vergroessern;
    QAction *m_verkleinern;
    QAction *m_original;
    QAction *m_einpassen;
    QString m_anzeige;
    QPointer<TMDIChild> m_fenster;
    QList<QMetaObject::Connection> m_verbindungen;
};
