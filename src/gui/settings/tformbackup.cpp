/*
 * Dialog for the backup settings: automatic backup on or off, the backup count and the backup
 * directory, with buttons to back up now and to ask for a restore. Its three fields are bound both
 * ways to the settings store, so every edit is stored at once and every store change is shown.
 * Choosing a directory and restoring are only announced by signals, and the chosen directory comes
 * back through setVerzeichnis. Button2Click also serves the automatic backup at close, without the
 * dialog being shown.
 */
#include "gui/settings/tformbackup.h"

#include "core/settings/datensicherung.h"
#include "core/settings/settingsstore.h"
#include "core/text/qzerror.h"
#include "gui/common/askuser.h"
#include "gui/common/spinedit.h"
#include "gui/common/waitcursor.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

TFormBackup::TFormBackup(SettingsStore &settings, AskUser &ask, FileOperations &dateien, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_ask(ask), m_dateien(dateien)
{
    setObjectName(QStringLiteral("FormBackup"));
    setWindowTitle(QStringLiteral("Backupeinstellungen"));
    setModal(true);
    // The fixed size matches the absolute geometries set in buildControls.
    setFixedSize(439, 214);
    buildControls();
    bindSettings();
}

void TFormBackup::buildControls()
{
    m_automatisch = new QCheckBox(QStringLiteral("automatische Datensicherung"), this);
    m_automatisch->setObjectName(QStringLiteral("CheckBox1"));
    m_automatisch->setGeometry(16, 16, 260, 22);

    auto *zahlLabel = new QLabel(QStringLiteral("Backup-Zahl"), this);
    zahlLabel->setGeometry(16, 50, 200, 18);
    m_backupzahl = new SpinEdit(this);
    m_backupzahl->setObjectName(QStringLiteral("SpinEdit1"));
    m_backupzahl->setLimits(0, 0); // any whole number
    m_backupzahl->setGeometry(16, 68, 90, 24);
    zahlLabel->setBuddy(m_backupzahl);

    auto *verzeichnisLabel = new QLabel(QStringLiteral("Backuperzeichnis"), this);
    verzeichnisLabel->setGeometry(16, 102, 200, 18);
    m_verzeichnis = new QLineEdit(this);
    m_verzeichnis->setObjectName(QStringLiteral("Edit1"));
    m_verzeichnis->setGeometry(16, 120, 372, 24);
    verzeichnisLabel->setBuddy(m_verzeichnis);
    m_browse = new QToolButton(this);
    m_browse->setObjectName(QStringLiteral("SpeedButton1"));
    m_browse->setText(QStringLiteral("..."));
    m_browse->setToolTip(QStringLiteral("Durchsuchen"));
    m_browse->setGeometry(392, 120, 28, 24);

    m_sichern = new QPushButton(QStringLiteral("Jetzt sichern"), this);
    m_sichern->setObjectName(QStringLiteral("Button2"));
    m_sichern->setGeometry(16, 166, 130, 30);
    // Not auto-default, so pressing Enter in a field starts neither a backup nor a restore.
    m_sichern->setAutoDefault(false);
    m_wiederherstellen = new QPushButton(QStringLiteral("Wiederherstellen"), this);
    m_wiederherstellen->setObjectName(QStringLiteral("Button1"));
    m_wiederherstellen->setGeometry(158, 166, 130, 30);
    m_wiederherstellen->setAutoDefault(false);

    connect(m_sichern, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(m_wiederherstellen, &QPushButton::clicked, this, &TFormBackup::wiederherstellenGewuenscht);
    connect(m_browse, &QToolButton::clicked, this, &TFormBackup::durchsuchen);
    // Every way of closing ends in finished(): the close box, Esc, done().
    connect(this, &QDialog::finished, this, &TFormBackup::geschlossen);
}

void TFormBackup::bindSettings()
{
    SettingsStore *store = &m_settings;
    // A field is written only when it differs from the store. Writing it fires the field's own
    // signal back into the store, and this comparison stops that round trip from repeating.
    auto zeigen = [this, store] {
        if (m_automatisch->isChecked() != store->automatischeDatensicherung())
            m_automatisch->setChecked(store->automatischeDatensicherung());
        if (m_backupzahl->editText() != store->backupzahlText())
            m_backupzahl->setEditText(store->backupzahlText());
        if (m_verzeichnis->text() != store->backupverzeichnis())
            m_verzeichnis->setText(store->backupverzeichnis());
    };
    // Shows the store at construction; the changed connection below picks up the values once the
    // settings file is read.
    zeigen();
    // The settings file is read after this window exists.
    connect(store, &SettingsStore::changed, this, zeigen);
    connect(m_automatisch, &QCheckBox::toggled, store, &SettingsStore::setAutomatischeDatensicherung);
    connect(m_backupzahl, &SpinEdit::textChanged, store, &SettingsStore::setBackupzahlText);
    connect(m_verzeichnis, &QLineEdit::textChanged, store, &SettingsStore::setBackupverzeichnis);
}

bool TFormBackup::Button2Click()
{
    const SettingsStore &store = m_settings;
    Datensicherung sicherung(m_dateien);
    try {
        // Created inside the try, so the wait cursor is restored before the error message appears.
        WaitCursor warten;
        sicherung.sichern(store.arbeitsverzeichnis(), store.bildverzeichnis(), store.backupverzeichnis(),
                          store.backupzahl());
        return true;
    } catch (const QzError &e) {
        // When the backup runs at close with the dialog hidden, the message goes to the parent
        // widget instead.
        m_ask.showMessage(isVisible() ? this : parentWidget(), e.message());
        return false;
    }
}

void TFormBackup::durchsuchen()
{
    // Just below the field, its left edge at the field's.
    const QPoint fenster = pos(); // the frame's top-left corner
    emit verzeichnisWaehlen(m_verzeichnis->text(),
                            QPoint(fenster.x() + m_verzeichnis->x(), fenster.y() + m_verzeichnis->y() + 42));
}

void TFormBackup::setVerzeichnis(const QString &verzeichnis)
{
    // setText fires textChanged, so the chosen directory also reaches the store.
    m_verzeichnis->setText(verzeichnis);
}
