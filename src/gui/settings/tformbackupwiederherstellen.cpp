#include "gui/settings/tformbackupwiederherstellen.h"

#include "core/settings/datensicherung.h"
#include "core/settings/settingsstore.h"
#include "core/settings/wiederherstellungsplan.h"
#include "core/text/qzerror.h"
#include "gui/common/askuser.h"
#include "gui/common/waitcursor.h"
#include "gui/settings/okabbruchbuttons.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFormBackupWiederherstellen::TFormBackupWiederherstellen(const SettingsStore &settings, AskUser &ask,
                                                         FileOperations &dateien, const QWidget &backupfenster,
                                                         QWidget *parent)
    : QDialog(parent), m_settings(settings), m_ask(ask), m_dateien(dateien), m_backupfenster(backupfenster)
{
    setObjectName(QStringLiteral("FormBackupWiederherstellen"));
    setWindowTitle(QStringLiteral("FormBackupWiederherstellen"));
    setModal(true);
    resize(256, 324);

    m_label = new QLabel(QStringLiteral("Backup1 ist das jüngste Backup"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_list);
    const OkAbbruchButtons buttons = addOkAbbruchButtons(this, layout);
    m_ok = buttons.ok;
    m_cancel = buttons.abbruch;

    connect(m_ok, &QPushButton::clicked, this, &TFormBackupWiederherstellen::OKClick);
}

void TFormBackupWiederherstellen::showEvent(QShowEvent *event)
{
    // At the backup window's top-left corner, the list read afresh.
    move(m_backupfenster.pos());
    backupsAuflisten();
    QDialog::showEvent(event);
}

void TFormBackupWiederherstellen::backupsAuflisten()
{
    m_list->clear();
    m_list->addItems(Datensicherung::backupsAuflisten(m_settings.backupverzeichnis()));
}

void TFormBackupWiederherstellen::OKClick()
{
    const QListWidgetItem *item = m_list->currentItem();
    if (!item || !item->isSelected()) {
        accept();
        return;
    }
    const SettingsStore &store = m_settings;
    const QString backup = Datensicherung::backupPfad(store.backupverzeichnis(), item->text());
    const QString arbeit = backup + QDir::separator() + QStringLiteral("Arbeit");
    Datensicherung sicherung(m_dateien);
    bool zuEnde = true;
    try {
        // Asking to replace everything by something that is no backup would be
        // pointless: the plan refuses it with its own message.
        const Wiederherstellungsplan plan =
            Wiederherstellungsplan::erstellen(backup, store.arbeitsverzeichnis(), store.bildverzeichnis());
        const QString frage = QStringLiteral("Alle Dateien in Arbeitsverzeichnis und Bildverzeichnis werden durch "
                                             "das Backup %1 ersetzt. Fortfahren?")
                                  .arg(backup);
        if (m_ask.askYesNo(this, QStringLiteral("Wiederherstellen"), frage) != AskUser::Answer::Yes)
            return;
        setWindowTitle(backup);
        QString hinweis;
        {
            WaitCursor warten;
            hinweis = sicherung.wiederherstellen(plan);
        }
        // The files the backup lacks kept their current version.
        if (!hinweis.isEmpty())
            m_ask.showMessage(this, hinweis);
    } catch (const QzError &e) {
        setWindowTitle(backup);
        m_ask.showMessage(this, e.message());
        // A restore that stopped before it replaced anything lets the user
        // choose again.
        zuEnde = sicherung.etwasGeaendert();
    }
    if (!zuEnde)
        return;
    // The palette held in memory is written back when the editor closes; it
    // would overwrite the palette just restored.
    if (QFileInfo(arbeit + QDir::separator() + QStringLiteral("Palette.dfm")).isFile())
        emit paletteWiederhergestellt();
    accept();
}
