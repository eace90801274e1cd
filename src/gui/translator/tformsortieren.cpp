/*
 * The translator window checks the project, translates its cells into the output file, lists the
 * output lines and runs the compiler, sending every finding and compiler line to the Meldungen
 * panel. FormShow is the step shared by Übersetzen and Kompilieren: it clears the list and the
 * panel, runs the check, stops on errors and otherwise translates. It then writes the output and
 * keeps the origin map and the output path. ActionKompilierenExecute builds the message pattern
 * and Meldungsherkunft from that map, so that lines arriving through kompilerzeile get targets.
 * m_quelle is told to forget after each check and each translation.
 */
#include "gui/translator/tformsortieren.h"

#include "core/menu/menuemodell.h"
#include "core/menu/parametertypen.h"
#include "core/project/projekt.h"
#include "core/settings/settingsfile.h"
#include "core/settings/settingsstore.h"
#include "core/text/dateiidentitaet.h"
#include "core/text/qzerror.h"
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/dokumentquelle.h"
#include "core/diagram/diagramminteraktion.h"
#include "core/translator/befundtext.h"
#include "core/translator/kompilerprozess.h"
#include "core/translator/meldungsherkunft.h"
#include "core/translator/meldungsmuster.h"
#include "core/translator/projektmenue.h"
#include "core/translator/projektpruefung.h"
#include "core/translator/schleifenfehler.h"
#include "core/translator/uebersetzungslauf.h"
#include "gui/common/askuser.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"
#include "gui/translator/meldungsfenster.h"

#include <QDir>
#include <QScopeGuard>
#include <QLocale>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

TFormsortieren::TFormsortieren(const SettingsStore &settings, AskUser &ask, const Projekt &projekt,
                               MenueModell &menue, const Parametertypenliste &typen, DokumentQuelle &quelle,
                               DokumentBefehle &dokumente, Meldungsfenster &meldungen,
                               const QString &programDirectory, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_ask(ask), m_projekt(projekt), m_menue(menue), m_typen(typen),
      m_quelle(quelle), m_dokumente(dokumente), m_meldungen(meldungen), m_programDirectory(programDirectory),
      m_kompiler(new Kompilerprozess(this))
{
    setObjectName(QStringLiteral("Formsortieren"));
    setWindowTitle(QStringLiteral("Formsortieren"));
    resize(564, 334);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    layout->addWidget(ListBox1);
    AusgabeOeffnenButton = new QPushButton(QStringLiteral("Ausgabe öffnen"), this);
    AusgabeOeffnenButton->setToolTip(QStringLiteral("Die Ausgabedatei schreibgeschützt mit Zeilennummern anzeigen"));
    AusgabeOeffnenButton->setAutoDefault(false);
    layout->addWidget(AusgabeOeffnenButton, 0, Qt::AlignRight);
    // The path is read from the settings at the moment of the click, not taken from the last run.
    connect(AusgabeOeffnenButton, &QPushButton::clicked, this,
            [this] { emit ausgabeOeffnenGewuenscht(m_settings.ausgabedatei()); });

    using Art = Meldungsfenster::Art;
    // Each compiler line becomes a panel row; the compiler process is a child of this window.
    connect(m_kompiler, &Kompilerprozess::zeile, this, &TFormsortieren::kompilerzeile);
    connect(m_kompiler, &Kompilerprozess::startFehlgeschlagen, this,
            [this](const QString &meldung) { m_meldungen.hinzufuegen(meldung, Art::Fehler); });
    // Example: 1500 ms is shown as "1,5 s" in German notation; an abort or a status other than 0
    // marks the row as an error.
    connect(m_kompiler, &Kompilerprozess::beendet, this, [this](int status, bool abgebrochen, qint64 ms) {
        const QString dauer = QLocale(QLocale::German).toString(double(ms) / 1000.0, 'f', 1);
        m_meldungen.hinzufuegen(abgebrochen ? QString::fromUtf8("Kompiler abgebrochen nach %1 s.").arg(dauer)
                                            : QString::fromUtf8("Kompiler beendet mit Status %1 nach %2 s.")
                                                  .arg(status)
                                                  .arg(dauer),
                                abgebrochen || status != 0 ? Art::Fehler : Art::Hinweis);
    });
}

TFormsortieren::~TFormsortieren() = default;

Befunde TFormsortieren::pruefen()
{
    // The guard calls vergessen when the function is left, whether projektPruefen returns or
    // throws.
    const auto danach = qScopeGuard([this] { m_quelle.vergessen(); });
    return projektPruefen({m_projekt.zellen(), m_settings.arbeitsverzeichnis(), &m_quelle, &m_menue, m_typen,
                           m_settings.funktionsverzeichnis(), m_projekt.pfad()});
}

void TFormsortieren::befundeZeigen(const Befunde &befunde)
{
    // Findings of severity Fehler become error rows and every other severity a warning row, each
    // with its place as the target.
    for (const Befund &befund : befunde)
        m_meldungen.hinzufuegen(befundZeile(befund),
                                befund.schwere == Befund::Schwere::Fehler ? Meldungsfenster::Art::Fehler
                                                                          : Meldungsfenster::Art::Warnung,
                                Meldungsziel::zu(befund.ort));
}

void TFormsortieren::ActionProjektPruefenExecute()
{
    m_meldungen.leeren();
    const Befunde befunde = pruefen();
    befundeZeigen(befunde);
    // Example: 2 errors among 3 findings give "Projekt geprüft: 2 Fehler, 1 Warnung."; only
    // exactly one warning takes the singular.
    const auto fehler = std::count_if(befunde.begin(), befunde.end(),
                                      [](const Befund &b) { return b.schwere == Befund::Schwere::Fehler; });
    const auto warnungen = befunde.size() - fehler;
    m_meldungen.hinzufuegen(befunde.isEmpty() ? QString::fromUtf8("Projekt geprüft: keine Probleme.")
                                              : QString::fromUtf8("Projekt geprüft: %1 Fehler, %2 %3.")
                                                    .arg(fehler)
                                                    .arg(warnungen)
                                                    .arg(warnungen == 1 ? QStringLiteral("Warnung")
                                                                        : QStringLiteral("Warnungen")));
    m_meldungen.zeigen();
}

void TFormsortieren::kompilerzeile(const QString &text, bool fehlerkanal)
{
    // Before the first compile m_muster is empty and the line gets no target; the pattern and
    // Meldungsherkunft are always set together.
    m_meldungen.hinzufuegen(text, fehlerkanal ? Meldungsfenster::Art::Fehlerausgabe : Meldungsfenster::Art::Ausgabe,
                            m_muster ? m_meldungsherkunft->ziel(text, *m_muster) : Meldungsziel{});
}

bool TFormsortieren::FormShow()
{
    // The list and the panel are cleared first, so each run shows only its own check and output.
    ListBox1->clear();
    m_meldungen.leeren();
    const Befunde befunde = pruefen();
    befundeZeigen(befunde);
    // When mitFehlern finds errors among the findings, the run stops before translating and shows
    // the panel with the reason.
    if (mitFehlern(befunde)) {
        m_meldungen.hinzufuegen(QString::fromUtf8("Nicht übersetzt: das Projekt hat Fehler."),
                                Meldungsfenster::Art::Fehler);
        m_meldungen.zeigen();
        return false;
    }
    // The output list: after a failure it keeps the lines appended so far.
    QStringList zeilen;
    try {
        const QString arbeitsverzeichnis = m_settings.arbeitsverzeichnis();
        Projektmenue menue(m_menue, arbeitsverzeichnis, m_typen);
        const QList<Zelle> zellen = m_projekt.zellen();
        // The types file and the settings are kept off too, read by this run or not.
        QStringList eingaben = laufeingaben(m_projekt.pfad(), zellen, arbeitsverzeichnis)
                               << QDir(m_programDirectory).filePath(QStringLiteral("Parametertypen.txt"))
                               << settingsFilePath(m_programDirectory);
        Herkunftskarte herkunft;
        // The cells are read as they stand, open windows' text included;
        // no window is opened for them.
        const auto danach = qScopeGuard([this] { m_quelle.vergessen(); });
        uebersetzen({zellen, arbeitsverzeichnis, &m_quelle, &menue, {}, &eingaben, &herkunft}, zeilen);
        zeilenZeigen(zeilen);
        const QString ausgabe = m_settings.ausgabedatei();
        ausgabeSchreiben(ausgabe, zeilen, eingaben);
        setWindowTitle(ausgabe);
        // The origin map and the output path are replaced only on success; after a failure, the
        // previous ones stay.
        m_herkunft = std::move(herkunft);
        m_ausgabe = ausgabe;
        return true;
    } catch (const Schleifenfehler &fehler) {
        // A loop error also lists the lines produced so far and selects the loop's members in
        // their diagram before the message appears.
        zeilenZeigen(zeilen);
        schleifeZeigen(fehler);
        m_ask.showMessage(this, fehler.message());
        return false;
    } catch (const QzError &fehler) {
        zeilenZeigen(zeilen);
        m_ask.showMessage(this, fehler.message());
        return false;
    }
}

void TFormsortieren::zeilenZeigen(const QStringList &zeilen)
{
    ListBox1->clear();
    ListBox1->addItems(zeilen);
}

void TFormsortieren::schleifeZeigen(const Schleifenfehler &fehler)
{
    for (TMDIChild *fenster : m_dokumente.dokumente()) {
        // Paths are compared as plain strings. Only the first window showing the file is used,
        // nothing happens when none is open, and members that can no longer be found are left out
        // of the selection.
        if (fenster->dokument().pfad() != fehler.pfad())
            continue;
        QList<TKomponente *> glieder;
        for (const QString &name : fehler.glieder()) {
            if (TKomponente *k = fenster->dokument().findKomponente(name))
                glieder << k;
        }
        fenster->interaktion().auswaehlen(glieder);
        fenster->nachVorne();
        return;
    }
}

void TFormsortieren::ActionUebersetzenExecute()
{
    // A run that stops before its first line shows no empty window: the
    // panel and the message say why.
    if (!FormShow() && ListBox1->count() == 0) {
        hide();
        return;
    }
    // The window is placed 20 pixels right of and 50 below the main window's position, then opened
    // window-modal.
    if (QWidget *haupt = parentWidget())
        move(haupt->pos() + QPoint(20, 50));
    open();
}

void TFormsortieren::ActionKompilierenExecute()
{
    // No second run starts while one is still going; the user may only abort it, and either way
    // the action ends here.
    if (m_kompiler->laeuft()) {
        if (m_ask.askYesNo(this, QStringLiteral("Kompilieren"),
                           QString::fromUtf8("Der Kompiler läuft noch. Soll er abgebrochen werden?"))
            == AskUser::Answer::Yes)
            m_kompiler->abbrechen();
        return;
    }
    if (!FormShow())
        return;
    // With no compiler set, the translation has still been written, and the panel names the output
    // path.
    const QString kompiler = m_settings.kompiler();
    if (kompiler.isEmpty()) {
        m_meldungen.hinzufuegen(QString::fromUtf8("Übersetzt nach %1; kein Kompiler eingestellt "
                                                  "(Einstellungen, Verzeichnisse).")
                                    .arg(m_ausgabe));
        return;
    }
    // Kompilerquelle comes first, followed by the parameters split like a shell command line.
    QStringList argumente;
    if (!m_settings.kompilerquelle().isEmpty())
        argumente << m_settings.kompilerquelle();
    argumente += QProcess::splitCommand(m_settings.kompilerparameter());
    // The pattern and Meldungsherkunft are built anew for every run, from the current settings and
    // the last translation's map, before the process starts, so the first line already gets a
    // target.
    m_muster = std::make_unique<Meldungsmuster>(m_settings.meldungsmuster());
    // The compiler is handed Kompilerquelle, which may include the output.
    const QString quelle = m_settings.kompilerquelle();
    m_meldungsherkunft = std::make_unique<Meldungsherkunft>(
        m_ausgabe, m_herkunft.size(), m_herkunft, m_settings.funktionsverzeichnis(),
        quelle.isEmpty() || gleicheDatei(quelle, m_ausgabe) ? QStringList() : QStringList{quelle});
    if (!m_muster->musterFehler().isEmpty())
        m_meldungen.hinzufuegen(m_muster->musterFehler(), Meldungsfenster::Art::Warnung);
    QStringList befehlszeile{kompiler};
    // Quoting applies only to the line shown in the panel: "src/mein teil.bas" and an empty
    // argument get quotes, while starten receives the arguments unquoted.
    for (const QString &argument : argumente)
        befehlszeile << (argument.contains(QLatin1Char(' ')) || argument.isEmpty()
                             ? QLatin1Char('"') + argument + QLatin1Char('"')
                             : argument);
    m_meldungen.hinzufuegen(QStringLiteral("> ") + befehlszeile.join(QLatin1Char(' ')));
    m_meldungen.zeigen();
    m_kompiler->starten(kompiler, argumente);
}
