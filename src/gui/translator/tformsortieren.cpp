#include "gui/translator/tformsortieren.h"

#include "core/menu/menuemodell.h"
#include "core/menu/parametertypen.h"
#include "core/project/projekt.h"
#include "core/settings/settingsfile.h"
#include "core/settings/settingsstore.h"
#include "core/text/qzerror.h"
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramminteraktion.h"
#include "core/translator/projektmenue.h"
#include "core/translator/schleifenfehler.h"
#include "core/translator/uebersetzungslauf.h"
#include "gui/common/askuser.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"

#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

TFormsortieren::TFormsortieren(const SettingsStore &settings, AskUser &ask, const Projekt &projekt,
                               MenueModell &menue, const Parametertypenliste &typen, DokumentQuelle &quelle,
                               DokumentBefehle &dokumente, const QString &programDirectory, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_ask(ask), m_projekt(projekt), m_menue(menue), m_typen(typen),
      m_quelle(quelle), m_dokumente(dokumente), m_programDirectory(programDirectory)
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
    connect(AusgabeOeffnenButton, &QPushButton::clicked, this,
            [this] { emit ausgabeOeffnenGewuenscht(m_settings.ausgabedatei()); });
}

bool TFormsortieren::FormShow()
{
    ListBox1->clear();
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
        uebersetzen({zellen, arbeitsverzeichnis, &m_quelle, &menue,
                     [this](int position) { emit zelleWaehlen(position); }, &eingaben},
                    zeilen);
        zeilenZeigen(zeilen);
        const QString ausgabe = m_settings.ausgabedatei();
        ausgabeSchreiben(ausgabe, zeilen, eingaben);
        setWindowTitle(ausgabe);
        return true;
    } catch (const Schleifenfehler &fehler) {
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
    if (QWidget *haupt = parentWidget())
        move(haupt->pos() + QPoint(20, 50));
    open();
    FormShow();
}

void TFormsortieren::ActionKompilierenExecute()
{
    if (!FormShow())
        return;
    const QString kompiler = m_settings.kompiler();
    if (kompiler.isEmpty())
        return;
    QStringList argumente;
    if (!m_settings.kompilerquelle().isEmpty())
        argumente << m_settings.kompilerquelle();
    argumente += QProcess::splitCommand(m_settings.kompilerparameter());
    launcher(kompiler, argumente); // its result is not looked at
}
