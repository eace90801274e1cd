/*
 * The menu editor window: it builds a controller-like preview display with four key buttons, a
 * field panel for the selected menu entry, a drag-enabled tree over MenueModell and two tool bars,
 * and connects them. Selecting a node fills the fields through felderFuellen with their signals
 * blocked. After that, each field's change rule writes edits back into the selected entry, while
 * undo steps reported by the model refill the fields without running those rules. A 500 ms timer
 * refreshes the two-line preview from the entry, the type field and the preview state m_vorschau.
 * The menu loads on the first show and again on a project change, and saving is offered before a
 * changed menu is closed.
 */
#include "gui/menu/tformmenue.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramminteraktion.h"
#include "core/diagram/tkomponente.h"
#include "core/menu/dezimalzahl.h"
#include "core/menu/lcdanzeige.h"
#include "core/menu/menuecode.h"
#include "core/menu/menuedateien.h"
#include "core/settings/settingsstore.h"
#include "core/text/qzerror.h"
#include "gui/common/askuser.h"
#include "gui/common/fenstertitel.h"
#include "gui/common/speicherfrage.h"
#include "gui/common/spinedit.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"
#include "gui/menu/menuebaumansicht.h"
#include "gui/menu/menuesymbole.h"
#include "gui/menu/tpanel1.h"

#include <QComboBox>
#include <QCompleter>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace {

// Fixed height of the band that holds the display and the field panel.
constexpr int kBandhoehe = 228;
constexpr int kFeldhoehe = 21;

QFont courier(int pixelgroesse = 0)
{
    QFont schrift(QStringLiteral("Courier"));
    schrift.setStyleHint(QFont::TypeWriter);
    schrift.setFixedPitch(true);
    if (pixelgroesse > 0)
        schrift.setPixelSize(pixelgroesse);
    return schrift;
}

QToolButton *knopf(QToolBar *leiste, const QString &name, MenueSymbol symbol, const QString &hinweis)
{
    QAction *aktion = leiste->addAction(menueSymbol(symbol), hinweis);
    aktion->setToolTip(hinweis);
    auto *button = qobject_cast<QToolButton *>(leiste->widgetForAction(aktion));
    button->setObjectName(name);
    return button;
}

SpinEdit *zahlenfeld(QWidget *eltern, const QString &name)
{
    auto *feld = new SpinEdit(eltern);
    feld->setObjectName(name);
    feld->setLimits(0, 0); // equal limits: none
    feld->setDecimalSeparatorAccepted(true);
    feld->setFixedHeight(kFeldhoehe);
    return feld;
}

QLineEdit *textfeld(QWidget *eltern, const QString &name)
{
    auto *feld = new QLineEdit(eltern);
    feld->setObjectName(name);
    feld->setFixedHeight(kFeldhoehe);
    return feld;
}

} // namespace

TFormMenue::TFormMenue(MenueModell &modell, const Parametertypenliste &typen, const SettingsStore &settings,
                       AskUser &ask, DokumentBefehle &dokumente, DokumentQuelle &quelle, QWidget *parent)
    : QWidget(parent, Qt::Window), m_modell(modell), m_typen(typen), m_settings(settings), m_ask(ask),
      m_dokumente(dokumente), m_quelle(quelle)
{
    setObjectName(QStringLiteral("FormMenue"));
    setWindowTitle(QStringLiteral("FormMenue[*]"));
    bauen();
    resize(620, 500);
    // Initial offset from the main window; einblenden applies the same offset on the first
    // explicit show.
    if (parent)
        move(parent->pos() + QPoint(100, 100));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Every 500 ms the preview is refreshed, which also advances its blink phase and its clock.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TFormMenue::anzeigeAktualisieren);
    Timer1->start();
}

TFormMenue::~TFormMenue()
{
    // The view lets go of the model before the model goes.
    TreeView1->setModel(nullptr);
}

void TFormMenue::bauen()
{
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    ToolBarOben = new QToolBar(this);
    ToolBarOben->setObjectName(QStringLiteral("ToolBar1"));
    ToolBarOben->setIconSize(QSize(16, 16));
    ToolButtonNummerieren = knopf(ToolBarOben, QStringLiteral("ToolButtonNummerieren"), MenueSymbol::Nummerieren,
                                  QStringLiteral("Menü neu nummerieren und Tasten zuordnen"));
    ToolButtonParameternummern =
        knopf(ToolBarOben, QStringLiteral("ToolButtonParameternummern"), MenueSymbol::Parameternummern,
              QString::fromUtf8("Parameternummern in die Programmzellen übernehmen"));
    ToolButtonDatentabellen = knopf(ToolBarOben, QStringLiteral("ToolButtonDatentabellen"),
                                    MenueSymbol::Datentabellen, QStringLiteral("Menüdaten erstellen"));
    spalte->addWidget(ToolBarOben);

    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("Band"));
    band->setFixedHeight(kBandhoehe);
    auto *bandzeile = new QHBoxLayout(band);
    bandzeile->setContentsMargins(4, 2, 4, 2);
    bandzeile->addWidget(bauenAnzeige());
    bandzeile->addWidget(bauenFelder(), 1);
    spalte->addWidget(band);

    // The key targets: shown by selection, never seen by the user.
    PanelTasten = new TPanel1(band);
    PanelTasten->setObjectName(QStringLiteral("PanelTasten"));
    auto *tasten = new QHBoxLayout(PanelTasten);
    SpinEdit7 = zahlenfeld(PanelTasten, QStringLiteral("SpinEdit7"));
    SpinEdit8 = zahlenfeld(PanelTasten, QStringLiteral("SpinEdit8"));
    SpinEdit9 = zahlenfeld(PanelTasten, QStringLiteral("SpinEdit9"));
    SpinEdit10 = zahlenfeld(PanelTasten, QStringLiteral("SpinEdit10"));
    for (SpinEdit *feld : {SpinEdit7, SpinEdit8, SpinEdit9, SpinEdit10})
        tasten->addWidget(feld);
    // Hidden, yet felderFuellen still fills these four fields with the entry's key targets.
    PanelTasten->hide();

    TreeView1 = new MenueBaumansicht(this);
    // Set before the selection model is connected below, since setModel gives the view the
    // selection model that auswahlGeaendert listens to.
    TreeView1->setModel(&m_modell);
    spalte->addWidget(TreeView1, 1);

    ToolBarUnten = new QToolBar(this);
    ToolBarUnten->setObjectName(QStringLiteral("ToolBar2"));
    ToolBarUnten->setIconSize(QSize(16, 16));
    ToolButtonNeu = knopf(ToolBarUnten, QStringLiteral("ToolButtonNeu"), MenueSymbol::NeuerEintrag,
                          QString::fromUtf8("Neue Zelle einfügen"));
    ToolButtonLoeschen = knopf(ToolBarUnten, QStringLiteral("ToolButtonLoeschen"), MenueSymbol::EintragLoeschen,
                               QString::fromUtf8("Menüeintrag löschen"));
    ToolButtonSpeichern = knopf(ToolBarUnten, QStringLiteral("ToolButtonSpeichern"), MenueSymbol::Speichern,
                                QStringLiteral("Menü speichern"));
    ToolButtonOhneAktion = knopf(ToolBarUnten, QStringLiteral("ToolButtonOhneAktion"), MenueSymbol::Leer, QString());
    spalte->addWidget(ToolBarUnten);

    connect(ToolButtonNummerieren, &QToolButton::clicked, this, &TFormMenue::nummerieren);
    connect(ToolButtonParameternummern, &QToolButton::clicked, this, &TFormMenue::parameternummernUebernehmen);
    connect(ToolButtonDatentabellen, &QToolButton::clicked, this, &TFormMenue::datentabellenErstellen);
    connect(ToolButtonNeu, &QToolButton::clicked, this, &TFormMenue::neuerEintrag);
    connect(ToolButtonLoeschen, &QToolButton::clicked, this, &TFormMenue::eintragLoeschen);
    connect(ToolButtonSpeichern, &QToolButton::clicked, this, &TFormMenue::speichern);
    // SpeedButton1 to SpeedButton4 are created in bauenAnzeige, which ran above, so they exist by
    // now.
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { taste(LcdTaste::ESC); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { taste(LcdTaste::OK); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { taste(LcdTaste::Plus); });
    // Button 3 is Minus and button 4 is Plus, matching the icons set in bauenAnzeige.
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { taste(LcdTaste::Minus); });
    connect(SpeedButtonParametertypbearbeiten, &QToolButton::clicked, this, &TFormMenue::parametertypenBearbeiten);
    connect(TreeView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFormMenue::auswahlGeaendert);
    connect(TreeView1, &MenueBaumansicht::abgelegt, this, &TFormMenue::ablegen);
    // A double-click opens the entry's module diagram and selects its component there.
    connect(TreeView1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { zumDiagrammSpringen(m_modell.knoten(index)); });
    verbindenFelder();
    // The panels start disabled; the model signals below enable them once the menu has an entry.
    bearbeitbar(false);
    // The panels are open while the menu has an entry.
    const auto offenHalten = [this] { bearbeitbar(!m_modell.istLeer()); };
    connect(&m_modell, &QAbstractItemModel::modelReset, this, offenHalten);
    connect(&m_modell, &QAbstractItemModel::rowsInserted, this, offenHalten);
    connect(&m_modell, &QAbstractItemModel::rowsRemoved, this, offenHalten);
    // The title's changed mark follows the menu's undo stack.
    setWindowModified(m_modell.geaendert());
    connect(&m_modell, &MenueModell::geaendertChanged, this, &QWidget::setWindowModified);
    // Undo and redo report the node they touched, and schrittZeigen refills the fields from it.
    connect(&m_modell, &MenueModell::schrittGezeigt, this, &TFormMenue::schrittZeigen);
}

QWidget *TFormMenue::bauenAnzeige()
{
    auto *links = new QWidget(this);
    auto *spalte = new QVBoxLayout(links);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(2);

    Panel1 = new QFrame(links);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto *anzeige = new QGridLayout(Panel1);
    anzeige->setContentsMargins(3, 3, 3, 3);
    anzeige->setSpacing(1);
    // Builds one green display line: a fixed 273×41 frame with a 27-pixel Courier label that shows
    // a 16-character placeholder until the first preview update.
    auto zeile = [this](const QString &name, QLabel *&label) {
        auto *gruen = new QFrame(Panel1);
        gruen->setObjectName(name);
        gruen->setFixedSize(273, 41);
        gruen->setAutoFillBackground(true);
        QPalette farben = gruen->palette();
        farben.setColor(QPalette::Window, QColor(120, 200, 80));
        gruen->setPalette(farben);
        label = new QLabel(QStringLiteral("1234567812345678"), gruen);
        label->setFont(courier(27));
        label->setGeometry(4, 2, 269, 37);
        QPalette schrift = label->palette();
        schrift.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(schrift);
        return gruen;
    };
    // Each line spans two grid rows, so the four key buttons in column 1 sit beside the two lines,
    // two buttons per line.
    anzeige->addWidget(zeile(QStringLiteral("PanelZeile1"), Label11), 0, 0, 2, 1);
    anzeige->addWidget(zeile(QStringLiteral("PanelZeile2"), Label12), 2, 0, 2, 1);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label12->setObjectName(QStringLiteral("Label12"));
    auto tastenknopf = [this](const QString &name, MenueSymbol symbol, const QString &hinweis) {
        auto *button = new QToolButton(Panel1);
        button->setObjectName(name);
        button->setIcon(menueSymbol(symbol));
        button->setToolTip(hinweis);
        button->setFixedSize(22, 20);
        button->setAutoRaise(true);
        return button;
    };
    SpeedButton1 = tastenknopf(QStringLiteral("SpeedButton1"), MenueSymbol::TasteESC, QStringLiteral("ESC"));
    SpeedButton2 = tastenknopf(QStringLiteral("SpeedButton2"), MenueSymbol::TasteOK, QStringLiteral("OK"));
    SpeedButton4 = tastenknopf(QStringLiteral("SpeedButton4"), MenueSymbol::TastePlus, QStringLiteral("Plus"));
    SpeedButton3 = tastenknopf(QStringLiteral("SpeedButton3"), MenueSymbol::TasteMinus, QStringLiteral("Minus"));
    int reihe = 0;
    // Rows 0 to 3 in the order ESC, OK, Plus, Minus.
    for (QToolButton *button : {SpeedButton1, SpeedButton2, SpeedButton4, SpeedButton3})
        anzeige->addWidget(button, reihe++, 1);
    spalte->addWidget(Panel1, 0, Qt::AlignLeft);

    auto *felder = new QGridLayout;
    felder->setVerticalSpacing(2);
    Edit5 = textfeld(links, QStringLiteral("Edit5"));
    Edit1 = textfeld(links, QStringLiteral("Edit1"));
    Edit2 = textfeld(links, QStringLiteral("Edit2"));
    Edit1->setFont(courier());
    Edit2->setFont(courier());
    reihe = 0;
    for (auto [text, feld] : {std::pair{"Beschreibung", Edit5}, {"Zeile 1", Edit1}, {"Zeile 2", Edit2}}) {
        felder->addWidget(new QLabel(QString::fromUtf8(text), links), reihe, 0);
        felder->addWidget(feld, reihe++, 1);
    }
    spalte->addLayout(felder);
    spalte->addStretch(1);
    return links;
}

QWidget *TFormMenue::bauenFelder()
{
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::StyledPanel);
    auto *raster = new QGridLayout(Panel2);
    raster->setContentsMargins(4, 2, 4, 2);
    raster->setVerticalSpacing(2);

    SpinEdit6 = zahlenfeld(Panel2, QStringLiteral("SpinEdit6"));
    SpinEdit5 = zahlenfeld(Panel2, QStringLiteral("SpinEdit5"));
    // Display only: no change rule in verbindenFelder stores these two fields.
    SpinEdit6->setReadOnly(true);
    SpinEdit5->setReadOnly(true);
    Edit3 = textfeld(Panel2, QStringLiteral("Edit3"));
    Edit6 = textfeld(Panel2, QStringLiteral("Edit6"));
    ComboBox1 = new QComboBox(Panel2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // With NoInsert, typed names are not added to the list, which changes only through addItems
    // here and setTypnamen.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // Type names are compared exactly; completion must not change the case.
    ComboBox1->completer()->setCaseSensitivity(Qt::CaseSensitive);
    ComboBox1->setFixedHeight(kFeldhoehe);
    ComboBox1->addItems(eingebauteTypnamen());
    // Adding items makes the first name current; clearing the edit text means no type shows before
    // an entry is selected.
    ComboBox1->setEditText(QString());
    SpeedButtonParametertypbearbeiten = new QToolButton(Panel2);
    SpeedButtonParametertypbearbeiten->setObjectName(QStringLiteral("SpeedButtonParametertypbearbeiten"));
    SpeedButtonParametertypbearbeiten->setIcon(menueSymbol(MenueSymbol::Typenliste));
    SpeedButtonParametertypbearbeiten->setToolTip(QStringLiteral("Parametertypen bearbeiten"));
    SpeedButtonParametertypbearbeiten->setFixedSize(kFeldhoehe, kFeldhoehe);
    auto *typzeile = new QHBoxLayout;
    typzeile->setSpacing(2);
    typzeile->addWidget(ComboBox1, 1);
    typzeile->addWidget(SpeedButtonParametertypbearbeiten);
    SpinEdit1 = zahlenfeld(Panel2, QStringLiteral("SpinEdit1"));
    SpinEdit2 = zahlenfeld(Panel2, QStringLiteral("SpinEdit2"));
    SpinEdit3 = zahlenfeld(Panel2, QStringLiteral("SpinEdit3"));
    SpinEdit4 = zahlenfeld(Panel2, QStringLiteral("SpinEdit4"));

    // Label texts with their fields; the null field marks the row that takes the type combo box
    // and its button.
    const std::pair<const char *, QWidget *> paare[] = {
        {"Nenü Nr.:", SpinEdit6}, {"Parameter Nr.", SpinEdit5}, {"Komponente", Edit3},
        {"Modul", Edit6},          {"Parameter Typ", nullptr},   {"Maximalwert", SpinEdit1},
        {"Minimalwert", SpinEdit2}, {"Schrittweite", SpinEdit3}, {"Vorgabewert", SpinEdit4},
    };
    int reihe = 0;
    for (const auto &[text, feld] : paare) {
        raster->addWidget(new QLabel(QString::fromUtf8(text), Panel2), reihe, 0);
        if (feld)
            raster->addWidget(feld, reihe, 1);
        else
            raster->addLayout(typzeile, reihe, 1);
        ++reihe;
    }
    raster->setColumnStretch(1, 1);
    return Panel2;
}

// The field change rules: each stores its field into the selected node's entry.
void TFormMenue::verbindenFelder()
{
    const std::pair<QLineEdit *, MenueFeld> texte[] = {
        {Edit5, MenueFeld::Beschreibung}, {Edit1, MenueFeld::Zeile1}, {Edit2, MenueFeld::Zeile2},
        {Edit3, MenueFeld::Komponente},   {Edit6, MenueFeld::Modul},
    };
    // Each edit writes into whichever node is currently selected, so felderFuellen must block
    // signals while it fills the fields.
    for (const auto &[feld, art] : texte) {
        connect(feld, &QLineEdit::textChanged, this,
                [this, art](const QString &text) { m_modell.setText(ausgewaehlt(), art, text); });
    }
    // Module paths can be longer than the field, so the tooltip follows the whole text.
    connect(Edit6, &QLineEdit::textChanged, Edit6, &QWidget::setToolTip);
    connect(ComboBox1, &QComboBox::editTextChanged, this,
            [this](const QString &text) { m_modell.setText(ausgewaehlt(), MenueFeld::Typ, text); });
    const std::pair<SpinEdit *, MenueFeld> zahlen[] = {
        {SpinEdit1, MenueFeld::Maximalwert},
        {SpinEdit2, MenueFeld::Minimalwert},
        {SpinEdit3, MenueFeld::Schrittweite},
        {SpinEdit4, MenueFeld::Vorgabewert},
    };
    for (const auto &[feld, art] : zahlen) {
        // Numbers are passed on as field text; the model parses them, including the decimal
        // separator the fields accept.
        connect(feld, &SpinEdit::textChanged, this,
                [this, art](const QString &text) { m_modell.setZahlAusFeldtext(ausgewaehlt(), art, text); });
    }
}

// Runs every change rule once with the fields' current contents, in a fixed order, as if each
// field had been edited.
void TFormMenue::feldRegelnAnwenden()
{
    MenueKnoten *knoten = ausgewaehlt();
    m_modell.setText(knoten, MenueFeld::Komponente, Edit3->text());
    m_modell.setText(knoten, MenueFeld::Typ, ComboBox1->currentText());
    m_modell.setText(knoten, MenueFeld::Beschreibung, Edit5->text());
    m_modell.setText(knoten, MenueFeld::Modul, Edit6->text());
    m_modell.setZahlAusFeldtext(knoten, MenueFeld::Maximalwert, SpinEdit1->editText());
    m_modell.setZahlAusFeldtext(knoten, MenueFeld::Minimalwert, SpinEdit2->editText());
    m_modell.setZahlAusFeldtext(knoten, MenueFeld::Schrittweite, SpinEdit3->editText());
    m_modell.setZahlAusFeldtext(knoten, MenueFeld::Vorgabewert, SpinEdit4->editText());
    m_modell.setText(knoten, MenueFeld::Zeile1, Edit1->text());
    m_modell.setText(knoten, MenueFeld::Zeile2, Edit2->text());
}

MenueKnoten *TFormMenue::ausgewaehlt() const
{
    const QModelIndexList auswahl = TreeView1->selectionModel()->selectedIndexes();
    // Under single selection the first selected index is the only one.
    return auswahl.isEmpty() ? nullptr : m_modell.knoten(auswahl.first());
}

void TFormMenue::auswaehlen(MenueKnoten *knoten)
{
    const QModelIndex index = m_modell.indexVon(knoten);
    // setCurrentIndex also selects the row under single selection, which triggers
    // auswahlGeaendert.
    TreeView1->setCurrentIndex(index);
    TreeView1->scrollTo(index);
}

void TFormMenue::auswahlGeaendert()
{
    MenueKnoten *knoten = ausgewaehlt();
    // A move keeps the selection on the same node: nothing to refill then.
    if (!knoten || (m_gezeigt.isValid() && m_modell.knoten(m_gezeigt) == knoten))
        return;
    // Typing into another entry is another step.
    m_modell.eingabeAbschliessen();
    eintragZeigen(knoten);
}

void TFormMenue::eintragZeigen(MenueKnoten *knoten)
{
    felderFuellen(knoten);
    // Filled fields store themselves again; the node text becomes the
    // description as stored.
    feldRegelnAnwenden();
    // The preview restarts from the default value shown in SpinEdit4, or from 0 if that text is
    // not a number.
    m_vorschau.zuruecksetzen(feldwerte().vorgabewert);
    anzeigeAktualisieren();
}

void TFormMenue::schrittZeigen(MenueKnoten *knoten)
{
    // A removed node: the neighbour the tree made current.
    if (!knoten)
        knoten = m_modell.knoten(TreeView1->currentIndex());
    if (!knoten)
        return;
    // The fields show the entry as the step left it; the field rules are not
    // run, as they would make a step of their own.
    felderFuellen(knoten);
    // Selecting happens after filling: m_gezeigt already points to this node, so auswahlGeaendert
    // returns early and no field rule runs.
    auswaehlen(knoten);
    m_vorschau.zuruecksetzen(feldwerte().vorgabewert);
    anzeigeAktualisieren();
}

void TFormMenue::felderFuellen(MenueKnoten *knoten)
{
    // Remembered so auswahlGeaendert can tell a repeated signal for the same node from a real
    // change of selection.
    m_gezeigt = m_modell.indexVon(knoten);
    const Menueeintrag eintrag = knoten->eintrag();
    auto zeigen = [](SpinEdit *feld, qint32 wert) {
        // Each number field is blocked on its own while it is set, so its textChanged rule does
        // not write back.
        const QSignalBlocker sperre(feld);
        feld->setEditText(QString::number(wert));
    };
    {
        const QSignalBlocker s3(Edit3), sc(ComboBox1), s5(Edit5), s6(Edit6), s1(Edit1), s2(Edit2);
        Edit3->setText(eintrag.komponente());
        ComboBox1->setEditText(eintrag.typ());
        Edit5->setText(eintrag.beschreibung());
        Edit6->setText(eintrag.modul());
        Edit1->setText(eintrag.zeile1());
        Edit2->setText(eintrag.zeile2());
    }
    // Set by hand because the blocked textChanged signal would have updated the tooltip otherwise.
    Edit6->setToolTip(Edit6->text());
    zeigen(SpinEdit1, eintrag.zahl(MenueFeld::Maximalwert));
    zeigen(SpinEdit2, eintrag.zahl(MenueFeld::Minimalwert));
    zeigen(SpinEdit3, eintrag.zahl(MenueFeld::Schrittweite));
    zeigen(SpinEdit4, eintrag.zahl(MenueFeld::Vorgabewert));
    zeigen(SpinEdit5, eintrag.zahl(MenueFeld::ParameterNr));
    zeigen(SpinEdit6, eintrag.zahl(MenueFeld::MenueNr));
    // Note the order of the key targets: SpinEdit9 holds Minus and SpinEdit10 holds Plus.
    zeigen(SpinEdit7, eintrag.zahl(MenueFeld::TasteESC));
    zeigen(SpinEdit8, eintrag.zahl(MenueFeld::TasteOK));
    zeigen(SpinEdit9, eintrag.zahl(MenueFeld::TasteMinus));
    zeigen(SpinEdit10, eintrag.zahl(MenueFeld::TastePlus));
}

Feldwerte TFormMenue::feldwerte() const
{
    // Empty or unparsable text counts as 0; the values come in the order maximum, minimum, step,
    // default.
    auto wert = [](const SpinEdit *feld) { return dezimalzahl(feld->editText()).value_or(0); };
    return {wert(SpinEdit1), wert(SpinEdit2), wert(SpinEdit3), wert(SpinEdit4)};
}

void TFormMenue::anzeigeAktualisieren()
{
    const MenueKnoten *knoten = ausgewaehlt();
    // Without a selected node the display keeps its last text.
    if (!knoten)
        return;
    m_vorschau.blinken();
    const QDateTime jetzt = uhr();
    const QLocale ort;
    const Anzeigedaten daten{ComboBox1->currentText(),
                             knoten->eintrag().zeile1(),
                             knoten->eintrag().zeile2(),
                             m_vorschau.anzeigewert(),
                             m_vorschau.blinkphase(),
                             ort.toString(jetzt.date(), QLocale::ShortFormat),
                             ort.toString(jetzt.time(), zeitformatOhneZone(ort.timeFormat(QLocale::LongFormat)))};
    // When anzeigezeilen returns nothing, the labels keep their previous text.
    if (const auto zeilen = anzeigezeilen(daten)) {
        Label11->setText(zeilen->zeile1);
        Label12->setText(zeilen->zeile2);
    }
}

void TFormMenue::taste(LcdTaste taste)
{
    const Tastenwirkung wirkung = m_vorschau.taste(taste, m_modell, ausgewaehlt(), feldwerte());
    // A key may accept the preview value as the new default; writing SpinEdit4 runs its change
    // rule, which stores the value into the entry.
    if (wirkung.vorgabeUebernehmen)
        SpinEdit4->setEditText(QString::number(m_vorschau.anzeigewert()));
    // A key may move to another entry, which the tree then selects.
    if (wirkung.auswaehlen)
        auswaehlen(wirkung.auswaehlen);
    anzeigeAktualisieren();
}

void TFormMenue::bearbeitbar(bool an)
{
    Panel1->setEnabled(an);
    Panel2->setEnabled(an);
    // Edit5 lies outside both panels and is switched on its own.
    Edit5->setEnabled(an);
}

void TFormMenue::neuerEintrag()
{
    // The model places the new entry relative to the selected node, or without one when nothing is
    // selected.
    MenueKnoten *neu = m_modell.neuerEintrag(ausgewaehlt());
    auswaehlen(neu);
    // The focus goes to the description so it can be typed right away.
    Edit5->setFocus();
}

void TFormMenue::eintragLoeschen()
{
    MenueKnoten *knoten = ausgewaehlt();
    if (!knoten)
        return;
    m_modell.entfernen(knoten);
    // The tree then shows the neighbour it made current as the selected node.
    if (MenueKnoten *naechster = m_modell.knoten(TreeView1->currentIndex()))
        auswaehlen(naechster);
}

void TFormMenue::ablegen(Ablage ablage, const QModelIndex &ziel)
{
    MenueKnoten *knoten = ausgewaehlt();
    // A refused move leaves the tree and its expansion unchanged.
    if (!knoten || !m_modell.verschieben(knoten, ablage, m_modell.knoten(ziel)))
        return;
    // Expands the new parent so the moved node stays visible; top-level nodes have no parent.
    if (MenueKnoten *eltern = knoten->elternknoten())
        TreeView1->expand(m_modell.indexVon(eltern));
}

QString TFormMenue::projektpfad() const
{
    QWidget *haupt = parentWidget();
    // The main window's title, without its changed mark, serves as the project path.
    return haupt ? titelOhneMarke(haupt->windowTitle()) : QString();
}

void TFormMenue::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Loads only on the first show; projektGewechselt reloads explicitly.
    if (!m_geladen)
        laden();
}

void TFormMenue::laden()
{
    // Set before loading, so a failed load is not retried on the next show.
    m_geladen = true;
    try {
        menueLaden(m_modell, projektpfad());
    } catch (const QzError &fehler) {
        fehlerZeigen(fehler.message());
    }
    // Runs after a failed load too, and shows whatever the model holds.
    ersterKnotenZeigen();
}

void TFormMenue::ersterKnotenZeigen()
{
    if (m_modell.istLeer())
        return;
    if (!ausgewaehlt())
        auswaehlen(m_modell.wurzel(0));
    Edit5->setFocus();
}

void TFormMenue::projektGewechselt()
{
    // The tree is emptied and marked unchanged first, so the new project's menu loads into a clean
    // model.
    m_modell.baumErsetzen({});
    m_modell.setGeaendert(false);
    laden();
}

void TFormMenue::zumDiagrammSpringen(const MenueKnoten *knoten)
{
    if (!knoten || knoten->eintrag().modul().isEmpty())
        return;
    // The work directory ends with its separator; nothing is put between.
    const QString pfad = m_settings.arbeitsverzeichnis() + knoten->eintrag().modul();
    // Only existing files are opened; a missing module leaves everything as it is.
    if (!QFileInfo(pfad).isFile())
        return;
    bool offen = false;
    for (TMDIChild *fenster : m_dokumente.dokumente()) {
        if (fenster->titel() == pfad) { // exactly, letter case included
            // The loop does not stop at the first match, so every window with this title is
            // brought forward.
            fenster->nachVorne();
            offen = true;
        }
    }
    if (!offen)
        m_dokumente.DokumentOeffnen(pfad);
    // The component is looked up in whichever window is active afterwards.
    TMDIChild *fenster = m_dokumente.aktivesDokument();
    if (!fenster)
        return;
    QList<TKomponente *> auswahl;
    // Every component with the entry's component name is selected; if none matches, the selection
    // becomes empty.
    for (TKomponente *k : fenster->dokument().komponenten()) {
        if (k->name() == knoten->eintrag().komponente())
            auswahl << k;
    }
    fenster->interaktion().auswaehlen(auswahl);
    fenster->neuZeichnen();
}

void TFormMenue::komponenteUebernehmen(const QString &name, const QString &beschreibung, const QString &modul)
{
    einblenden();
    // The new entry and its three texts form one undo step, which closes when schritt goes out of
    // scope at the end of the method.
    const MenueModell::Schritt schritt(m_modell, QString::fromUtf8("Komponente ins Menü kopieren"));
    neuerEintrag();
    // The fields' change rules store the texts into the new entry.
    Edit3->setText(name);
    Edit5->setText(beschreibung);
    Edit6->setText(modul);
}

void TFormMenue::komponenteInsMenue()
{
    TMDIChild *fenster = m_dokumente.aktivesDokument();
    if (!fenster)
        return;
    DiagrammDokument &dok = fenster->dokument();
    TKomponente *gefunden = nullptr;
    // With no break, the last component with the current name wins.
    for (TKomponente *k : dok.komponenten()) {
        if (k->name() == fenster->aktuelleKomponente())
            gefunden = k;
    }
    if (!gefunden)
        return;
    komponenteUebernehmen(gefunden->name(), gefunden->beschreibung(), QFileInfo(fenster->titel()).fileName());
    // Marks the component as a menu parameter with its own parameter number.
    dok.parameterSetzen(gefunden, gefunden->parameternummer(), true);
}

bool TFormMenue::speichern()
{
    // The tree's geometry is stored in the model as its view data before writing.
    const QRect lage = TreeView1->geometry();
    m_modell.setAnsicht({lage.left(), lage.top(), lage.width(), lage.height()});
    const QString projekt = projektpfad();
    // When schreibfreigabe is set, it may refuse writing the two menu files; a refusal ends saving
    // without an error message.
    if (schreibfreigabe && !schreibfreigabe({menueDateiname(projekt, QStringLiteral(".QZ3")),
                                             menueDateiname(projekt, QStringLiteral(".QZ4"))}))
        return false;
    try {
        menueSpeichern(m_modell, projekt);
    } catch (const QzError &fehler) {
        fehlerZeigen(fehler.message());
        return false;
    }
    // Emitted only after a successful write.
    emit gespeichert();
    return true;
}

bool TFormMenue::menueSchliessenAbfrage()
{
    // An unchanged menu closes without a question.
    if (!m_modell.geaendert())
        return true;
    // When the editor window is hidden, the question appears over its parent.
    QWidget *eltern = isVisible() ? this : parentWidget();
    return speicherfrage(m_ask, eltern, QString::fromUtf8("Menü speichern?"), [this] { return speichern(); });
}

void TFormMenue::zeigen()
{
    einblenden();
    // The size is reset every time the window is shown by command, unlike the position, which is
    // set only once.
    resize(620, 500);
}

void TFormMenue::einblenden()
{
    if (!m_platziert && parentWidget())
        move(parentWidget()->pos() + QPoint(100, 100));
    // Placed only once; later shows keep wherever the user moved the window.
    m_platziert = true;
    show();
    raise();
    activateWindow();
}

void TFormMenue::nummerieren()
{
    // Renumbering and key assignment form one undo step, and the keys are assigned after the
    // renumbering.
    const MenueModell::Schritt schritt(m_modell, QStringLiteral("Menü neu nummerieren"));
    MenueNeuNummerieren(m_modell);
    TastenZuordnen(m_modell);
}

void TFormMenue::parameternummernUebernehmen()
{
    try {
        // The entries' diagrams as their windows hold them, opened where needed.
        Parameternummeruebernehmen(m_modell, m_settings.arbeitsverzeichnis(), m_quelle);
    } catch (const QzError &fehler) {
        fehlerZeigen(fehler.message());
    }
}

void TFormMenue::datentabellenErstellen()
{
    try {
        MenueDatenErstellen(m_modell, m_typen);
    } catch (const QzError &fehler) {
        fehlerZeigen(fehler.message());
    }
}

void TFormMenue::parametertypenBearbeiten()
{
    emit parametertypenBearbeitenGewuenscht();
}

void TFormMenue::setTypnamen(const QStringList &namen)
{
    // Blocked so that clearing and refilling does not reach the Typ change rule; the typed text is
    // restored afterwards.
    const QSignalBlocker sperre(ComboBox1);
    const QString text = ComboBox1->currentText();
    ComboBox1->clear();
    ComboBox1->addItems(namen);
    ComboBox1->setEditText(text);
}

void TFormMenue::typSetzen(const QString &name)
{
    // Not blocked, so the Typ change rule stores the name into the selected entry.
    ComboBox1->setEditText(name);
}

void TFormMenue::fehlerZeigen(const QString &text)
{
    // Messages appear over the editor when it is visible, and over its parent otherwise.
    m_ask.showMessage(isVisible() ? this : parentWidget(), text);
}
