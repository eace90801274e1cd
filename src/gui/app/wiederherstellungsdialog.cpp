/*
 * Builds the dialog that lists the recovered states before anything is restored: one row per
 * entry, showing its description and the local time of its state. "Wiederherstellen" accepts the
 * dialog and "Verwerfen" rejects it, so the caller decides from the dialog's result.
 */
#include "gui/app/wiederherstellungsdialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

Wiederherstellungsdialog::Wiederherstellungsdialog(const QList<Sicherungseintrag> &eintraege, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Wiederherstellungsdialog"));
    setWindowTitle(QStringLiteral("Wiederherstellung"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(QString::fromUtf8("Der Editor wurde nicht regulär beendet. Diese ungespeicherten "
                                              "Änderungen lassen sich wiederherstellen:"),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);
    m_liste = new QTreeWidget(this);
    m_liste->setHeaderLabels({QStringLiteral("Datei"), QStringLiteral("Stand vom")});
    m_liste->setRootIsDecorated(false);
    // The rows keep the order of the entries they are given.
    for (const Sicherungseintrag &e : eintraege)
        new QTreeWidgetItem(m_liste, {beschreibung(e), zeitText(e.zeit)});
    m_liste->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_liste->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    layout->addWidget(m_liste);
    auto *knoepfe = new QDialogButtonBox(this);
    // "Wiederherstellen" is the default button, so Enter restores. "Verwerfen" carries the reject
    // role, the same result as closing the dialog.
    m_wiederherstellen = knoepfe->addButton(QStringLiteral("Wiederherstellen"), QDialogButtonBox::AcceptRole);
    m_verwerfen = knoepfe->addButton(QStringLiteral("Verwerfen"), QDialogButtonBox::RejectRole);
    m_wiederherstellen->setDefault(true);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(knoepfe);
    resize(640, 320);
}

QString Wiederherstellungsdialog::beschreibung(const Sicherungseintrag &eintrag)
{
    // These strings match the kinds that Wiederherstellung writes. Any other kind is treated as a
    // document and shown by its title alone.
    if (eintrag.art == QLatin1String("menue"))
        return QString::fromUtf8("Menü %1").arg(eintrag.titel);
    if (eintrag.art == QLatin1String("projekt"))
        return QStringLiteral("Projekt %1").arg(eintrag.titel);
    return eintrag.titel;
}

QString Wiederherstellungsdialog::zeitText(const QDateTime &zeit)
{
    // The stored UTC time is shown in local time.
    return zeit.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}
