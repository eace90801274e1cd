/*
 * A tabbed dialog with eight line edits, seven browse buttons, a hidden flag and a message-pattern
 * field. Each of them writes straight into the SettingsStore as it changes. The constructor builds
 * the pages, binds each edit to its store field, then reads the settings file. Browse buttons ask
 * for a file and put its path or its directory into an edit, and the edit passes the value on to
 * the store. Read and write errors of the file are shown as messages rather than thrown on.
 */
#include "gui/settings/tverzeichniseinstellung.h"

#include "core/settings/settingsfile.h"
#include "core/settings/settingsstore.h"
#include "core/text/qzerror.h"
#include "gui/common/askuser.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Which setting each browse button fills and whether it takes the directory of
// the chosen file (with a separator appended) or its full path.
struct BrowseTarget
{
    // 1-based button number, matching SpeedButtonN and the slot m_browse[button - 1].
    int button;
    // The store field to fill; browse() also uses its numeric value as the index into m_edits.
    SettingsStore::Field field;
    // True takes the chosen file's directory plus a trailing separator; false takes the file's own
    // path.
    bool directory;
};

// bindFields ties m_edits[i] to field i, so a field's enum value must equal its edit number minus
// one for a button to fill the edit shown beside it; e.g. button 6 sits next to Edit7.
constexpr BrowseTarget kBrowseTargets[] = {
    {1, SettingsStore::Arbeitsverzeichnis, true},  {2, SettingsStore::Ausgabedatei, false},
    {3, SettingsStore::Kompiler, false},           {4, SettingsStore::Kompilerquelle, false},
    {5, SettingsStore::Bildverzeichnis, true},     {6, SettingsStore::Funktionsverzeichnis, true},
    {7, SettingsStore::Bildeditor, false},
};

} // namespace

TVerzeichniseinstellung::TVerzeichniseinstellung(SettingsStore &settings, AskUser &ask,
                                                 const QString &programDirectory, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_ask(ask), m_programDirectory(programDirectory)
{
    setObjectName(QStringLiteral("Verzeichniseinstellung"));
    setWindowTitle(QStringLiteral("Verzeichnisse"));
    setModal(true);
    buildPages();
    bindFields();
    setFixedSize(458, 304);
    // Must come after bindFields: the edits got their text before the file was read, so only the
    // store's changed connection made there can carry loaded values into them.
    EinstellungenLaden();
}

void TVerzeichniseinstellung::buildPages()
{
    auto *layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(m_pages);

    auto makePage = [this](const QString &title) {
        auto *page = new QWidget(m_pages);
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->setSpacing(2);
        m_pages->addTab(page, title);
        return page;
    };
    // editNumber fixes the slot m_edits[editNumber - 1] and thereby, through bindFields, the store
    // field the edit changes. buttonNumber 0 means no browse button, as for the compiler
    // parameters.
    auto addRow = [this](QWidget *page, int editNumber, const QString &label, int buttonNumber) {
        // The static_cast holds only because every page comes from makePage, which gives it a
        // QVBoxLayout.
        auto *pageLayout = static_cast<QVBoxLayout *>(page->layout());
        auto *caption = new QLabel(label, page);
        pageLayout->addWidget(caption);
        auto *row = new QHBoxLayout;
        auto *edit = new QLineEdit(page);
        edit->setObjectName(QStringLiteral("Edit%1").arg(editNumber));
        caption->setBuddy(edit);
        m_edits[editNumber - 1] = edit;
        row->addWidget(edit);
        if (buttonNumber > 0) {
            auto *button = new QToolButton(page);
            button->setObjectName(QStringLiteral("SpeedButton%1").arg(buttonNumber));
            button->setText(QStringLiteral("..."));
            button->setToolTip(QStringLiteral("Durchsuchen"));
            m_browse[buttonNumber - 1] = button;
            row->addWidget(button);
        }
        pageLayout->addLayout(row);
    };

    QWidget *umgebung = makePage(QStringLiteral("Umgebung"));
    addRow(umgebung, 1, QStringLiteral("Arbeitsverzeichnis"), 1);
    addRow(umgebung, 2, QStringLiteral("Ausgabe-Datei für Übersetzer"), 2);
    addRow(umgebung, 5, QStringLiteral("Verzeichnis für Bilder"), 5);
    addRow(umgebung, 7, QStringLiteral("Verzeichnis für Funktionen"), 6);
    // Created and bound like the edits, so the store's flag can still change and be shown, though
    // the box stays hidden.
    m_reserveflag = new QCheckBox(QStringLiteral("CheckBox1"), umgebung);
    m_reserveflag->setObjectName(QStringLiteral("CheckBox1"));
    m_reserveflag->setVisible(false); // kept in the file only
    static_cast<QVBoxLayout *>(umgebung->layout())->addStretch();

    QWidget *compiler = makePage(QStringLiteral("Compiler"));
    addRow(compiler, 3, QStringLiteral("Kompiler"), 3);
    addRow(compiler, 4, QStringLiteral("Quelltext-Datei für Kompiler"), 4);
    addRow(compiler, 6, QStringLiteral("Kompiler-Parameter"), 0);
    auto *musterText = new QLabel(
        QString::fromUtf8("Meldungsmuster (regulärer Ausdruck mit (?<zeile>...), wahlweise (?<datei>...))"), compiler);
    compiler->layout()->addWidget(musterText);
    m_meldungsmuster = new QLineEdit(compiler);
    m_meldungsmuster->setObjectName(QStringLiteral("EditMeldungsmuster"));
    m_meldungsmuster->setToolTip(
        QString::fromUtf8("Zusätzlich zu den üblichen Formen: woran eine Kompilermeldung ihre Zeile erkennt, "
                          "(?<zeile>\\d+), und wahlweise ihre Datei, (?<datei>...); z. B. "
                          "^(?<datei>\\S+) E\\d+ in (?<zeile>\\d+). Ohne Datei gilt die Ausgabedatei; eine "
                          "Funktionsdatei öffnet sich an der Zeile, eine unbekannte Datei führt nirgendwohin."));
    musterText->setBuddy(m_meldungsmuster);
    compiler->layout()->addWidget(m_meldungsmuster);
    static_cast<QVBoxLayout *>(compiler->layout())->addStretch();

    QWidget *bildeditor = makePage(QStringLiteral("Bildeditor"));
    addRow(bildeditor, 8, QStringLiteral("Bildeditor"), 7);
    static_cast<QVBoxLayout *>(bildeditor->layout())->addStretch();

    // The "Compiler" tab is in front the first time; afterwards the last one shown.
    m_pages->setCurrentIndex(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKBtn"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_cancel->setObjectName(QStringLiteral("CancelBtn"));
    m_help = new QPushButton(QStringLiteral("&Hilfe"), this);
    m_help->setObjectName(QStringLiteral("HelpBtn"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_help);
    static_cast<QVBoxLayout *>(layout)->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &TVerzeichniseinstellung::OKBtnClick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog's own help context is 0.
    connect(m_help, &QPushButton::clicked, this, [this] { emit hilfeGewuenscht(QStringLiteral("einstellungen")); });
    // Each lambda copies its target, so the button number outlives the loop. All seven m_browse
    // slots are filled above, since buttons 1 to 7 each appear in one addRow.
    for (const BrowseTarget &target : kBrowseTargets)
        connect(m_browse[target.button - 1], &QToolButton::clicked, this, [this, target] { browse(target.button); });
}

void TVerzeichniseinstellung::bindFields()
{
    SettingsStore *store = &m_settings;
    // Every index below FieldCount needs an edit; buildPages fills m_edits[0] to m_edits[7].
    for (int i = 0; i < SettingsStore::FieldCount; ++i) {
        const auto field = static_cast<SettingsStore::Field>(i);
        QLineEdit *e = m_edits[i];
        e->setText(store->value(field));
        // textChanged fires for setText as well as for typing, so values put in by browse() and by
        // the changed handler also reach the store.
        connect(e, &QLineEdit::textChanged, store, [store, field](const QString &text) { store->setValue(field, text); });
    }
    connect(m_reserveflag, &QCheckBox::toggled, store, &SettingsStore::setReserveflag);
    m_meldungsmuster->setText(store->meldungsmuster());
    connect(m_meldungsmuster, &QLineEdit::textChanged, store, &SettingsStore::setMeldungsmuster);
    // The store may change from elsewhere (reading the file, the backup window).
    connect(store, &SettingsStore::changed, this, [this, store] {
        for (int i = 0; i < SettingsStore::FieldCount; ++i) {
            const QString value = store->value(static_cast<SettingsStore::Field>(i));
            // Unequal texts only: setText would otherwise move the cursor of the edit being typed
            // in to the end and clear its undo history, even when nothing differs.
            if (m_edits[i]->text() != value)
                m_edits[i]->setText(value);
        }
        if (m_reserveflag->isChecked() != store->reserveflag())
            m_reserveflag->setChecked(store->reserveflag());
    });
}

QString TVerzeichniseinstellung::settingsPath() const
{
    return settingsFilePath(m_programDirectory);
}

void TVerzeichniseinstellung::EinstellungenLaden()
{
    // The global function of the same name does the reading; a QzError from it becomes a message
    // instead of escaping the constructor.
    try {
        ::EinstellungenLaden(m_settings, settingsPath());
    } catch (const QzError &e) {
        m_ask.showMessage(this, e.message());
    }
}

bool TVerzeichniseinstellung::EinstellungenSpeichern()
{
    // True only when the global writer returns without a QzError.
    try {
        ::EinstellungenSpeichern(m_settings, settingsPath());
        return true;
    } catch (const QzError &e) {
        m_ask.showMessage(this, e.message());
        return false;
    }
}

void TVerzeichniseinstellung::OKBtnClick()
{
    // The dialog closes with OK even when the file could not be written.
    setResult(QDialog::Accepted);
    EinstellungenSpeichern();
    accept();
}

void TVerzeichniseinstellung::browse(int button)
{
    // Looks up the table entry for the button, so a number not in the table does nothing.
    for (const BrowseTarget &target : kBrowseTargets) {
        if (target.button != button)
            continue;
        AskUser::FileRequest request;
        // The file dialog starts at the field's current value.
        request.directory = m_settings.value(target.field);
        request.confirmOverwrite = false;
        const QString chosen = m_ask.openFileName(this, request);
        // A cancelled dialog returns an empty name and leaves the field unchanged.
        if (chosen.isEmpty())
            return;
        const QString native = QDir::toNativeSeparators(chosen);
        QString value = native;
        // For example, choosing /home/u/arbeit/main.bas gives "/home/u/arbeit/" for a directory
        // target, but the full file path for Ausgabedatei (native separators on each platform).
        if (target.directory)
            value = QDir::toNativeSeparators(QFileInfo(chosen).absolutePath()) + QDir::separator();
        // m_edits is indexed by the field, and that edit's textChanged passes the value on to the
        // store.
        m_edits[target.field]->setText(value);
        return;
    }
}
