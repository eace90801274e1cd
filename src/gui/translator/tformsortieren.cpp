#include "gui/translator/tformsortieren.h"

#include "core/menu/menuemodell.h"
#include "core/menu/parametertypen.h"
#include "core/project/projekt.h"
#include "core/settings/settingsstore.h"
#include "core/text/qzerror.h"
#include "core/diagram/diagramdocument.h"
#include "core/diagram/diagraminteraktion.h"
#include "core/translator/projektmenue.h"
#include "core/translator/schleifenfehler.h"
#include "core/translator/uebersetzungslauf.h"
#include "gui/app/editor.h"
#include "gui/common/askuser.h"
#include "gui/diagram/documentcommands.h"
#include "gui/diagram/tmdichild.h"
#include "gui/project/tframezellenbearbeiten.h"

#include <QListWidget>
#include <QProcess>
#include <QVBoxLayout>

TFormsortieren::TFormsortieren(Editor &editor, QWidget *parent) : QDialog(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("Formsortieren"));
    setWindowTitle(QStringLiteral("Formsortieren"));
    resize(564, 334);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    layout->addWidget(ListBox1);
}

bool TFormsortieren::FormShow()
{
    ListBox1->clear();
    // The output list: after a failure it keeps the lines appended so far.
    QStringList zeilen;
    try {
        if (!m_editor.frameZellen || !m_editor.dokumentQuelle || !m_editor.menue)
            throw QzError(QString::fromUtf8("Das Projekt enthält keine Zellen."));
        TFrameZellenBearbeiten *panel = m_editor.frameZellen;
        const QString arbeitsverzeichnis = m_editor.settings->arbeitsverzeichnis();
        Projektmenue menue(*m_editor.menue, arbeitsverzeichnis,
                           parametertypen ? parametertypen() : Parametertypenliste());
        uebersetzen({panel->projekt().zellen(), arbeitsverzeichnis, m_editor.dokumentQuelle, &menue,
                     [panel](int position) { panel->zelleWaehlen(position); }},
                    zeilen);
        zeilenZeigen(zeilen);
        const QString ausgabe = m_editor.settings->ausgabedatei();
        ausgabeSchreiben(ausgabe, zeilen);
        setWindowTitle(ausgabe);
        return true;
    } catch (const Schleifenfehler &fehler) {
        zeilenZeigen(zeilen);
        schleifeZeigen(fehler);
        m_editor.ask->showMessage(this, fehler.message());
        return false;
    } catch (const QzError &fehler) {
        zeilenZeigen(zeilen);
        m_editor.ask->showMessage(this, fehler.message());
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
    if (!m_editor.documents)
        return;
    for (TMDIChild *fenster : m_editor.documents->documents()) {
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
    const QString kompiler = m_editor.settings->kompiler();
    if (kompiler.isEmpty())
        return;
    QStringList argumente;
    if (!m_editor.settings->kompilerquelle().isEmpty())
        argumente << m_editor.settings->kompilerquelle();
    argumente += QProcess::splitCommand(m_editor.settings->kompilerparameter());
    launcher(kompiler, argumente); // its result is not looked at
}
