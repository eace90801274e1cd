/*
 * Leads a message target to its place. A menu entry goes out as a signal; cell, component and
 * text-line origins go through zelleZeigen; a target without an origin goes to the output view or
 * to a file opened for editing. Both paths first look for an open window and otherwise open one
 * through DokumentBefehle; zeileZeigen then places a text window's cursor. Each dead end ends in a
 * message over m_fenster.
 */
#include "gui/translator/herkunftsanzeige.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramminteraktion.h"
#include "core/settings/settingsstore.h"
#include "gui/common/askuser.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"
#include "gui/text/textansicht.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextBlock>

namespace {

// Two paths name the same file when their absolute, cleaned forms are equal, so "w/./a.bas" and
// "w/a.bas" match; the comparison is by string, and links are not resolved.
bool gleicheDatei(const QString &a, const QString &b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

} // namespace

Herkunftsanzeige::Herkunftsanzeige(const SettingsStore &settings, AskUser &ask, DokumentBefehle &dokumente,
                                   Textansicht &ausgabeansicht, QWidget *fenster)
    : QObject(fenster), m_settings(settings), m_ask(ask), m_dokumente(dokumente), m_ausgabeansicht(ausgabeansicht),
      m_fenster(fenster)
{
}

void Herkunftsanzeige::zeigen(const Meldungsziel &ziel)
{
    switch (ziel.herkunft.art) {
    case Zeilenherkunft::Art::Menueeintrag:
        emit menueeintragZeigen(ziel.herkunft.menueeintrag);
        return;
    case Zeilenherkunft::Art::Komponente:
    case Zeilenherkunft::Art::Textzeile:
    case Zeilenherkunft::Art::Zelle:
        zelleZeigen(ziel.herkunft);
        return;
    // With no origin, a hint is shown if there is one; otherwise the target needs a file and a
    // line counted from 1.
    case Zeilenherkunft::Art::Keine:
        break;
    }
    if (!ziel.hinweis.isEmpty()) {
        m_ask.showMessage(m_fenster, ziel.hinweis);
        return;
    }
    if (ziel.zeile <= 0 || ziel.datei.isEmpty())
        return;
    if (ziel.ausgabe) {
        m_ausgabeansicht.zeigen(ziel.datei, ziel.zeile);
        return;
    }
    // An included file (or the compiler's own source): opened for editing,
    // at the line.
    TMDIChild *fenster = m_dokumente.offenesDokument(ziel.datei);
    if (!fenster) {
        if (!QFileInfo(ziel.datei).isFile()) {
            m_ask.showMessage(m_fenster, QString::fromUtf8("Die Datei %1 gibt es nicht.").arg(ziel.datei));
            return;
        }
        fenster = m_dokumente.DokumentOeffnen(ziel.datei); // says itself what went wrong
        if (!fenster)
            return;
    }
    fenster->nachVorne();
    zeileZeigen(*fenster, ziel.zeile, QFileInfo(ziel.datei).fileName());
}

void Herkunftsanzeige::zeileZeigen(TMDIChild &fenster, int zeile, const QString &name)
{
    QPlainTextEdit *memo = fenster.memo();
    if (!memo)
        return;
    const QTextBlock block = memo->document()->findBlockByNumber(zeile - 1);
    if (!block.isValid()) {
        m_ask.showMessage(m_fenster, QString::fromUtf8("Die Zeile %1 gibt es in %2 nicht: der Text hat %3 Zeilen.")
                                         .arg(zeile)
                                         .arg(name)
                                         .arg(memo->document()->blockCount()));
        return;
    }
    memo->setTextCursor(QTextCursor(block));
    memo->centerCursor();
    memo->setFocus();
}

void Herkunftsanzeige::zelleZeigen(const Zeilenherkunft &herkunft)
{
    // The cell's file name is appended as it stands to the work directory. Windows of documents
    // without a path are skipped.
    const QString pfad = m_settings.arbeitsverzeichnis() + herkunft.datei;
    TMDIChild *fenster = nullptr;
    for (TMDIChild *offen : m_dokumente.dokumente()) {
        if (!offen->dokument().pfad().isEmpty() && gleicheDatei(offen->dokument().pfad(), pfad)) {
            fenster = offen;
            break;
        }
    }
    if (!fenster) {
        if (!QFileInfo(pfad).isFile()) {
            m_ask.showMessage(m_fenster, QString::fromUtf8("Die Datei %1 der Zelle '%2' gibt es nicht.")
                                             .arg(pfad, herkunft.zelle));
            return;
        }
        fenster = m_dokumente.DokumentOeffnen(pfad); // says itself what went wrong
        if (!fenster)
            return;
    }
    fenster->nachVorne();

    // Only components and text lines go further; a plain cell origin just brings its window to the
    // front.
    if (herkunft.art == Zeilenherkunft::Art::Komponente) {
        TKomponente *k = fenster->dokument().findKomponente(herkunft.komponente);
        if (!k) {
            m_ask.showMessage(m_fenster, QString::fromUtf8("Die Komponente %1 gibt es in %2 nicht mehr.")
                                             .arg(herkunft.komponente, herkunft.datei));
            return;
        }
        fenster->interaktion().auswaehlen({k});
        // zoom is a percentage. Example: a block at 200,100 sized 80×40 at zoom 150 covers 300,150
        // sized 120×60. Its centre, 360,180, is scrolled into view with margins of 100 and 70,
        // which is half the size plus 40 pixels.
        const int zoom = fenster->interaktion().zoom();
        const QRect flaeche(k->left() * zoom / 100, k->top() * zoom / 100, k->width() * zoom / 100,
                            k->height() * zoom / 100);
        fenster->scrollArea()->ensureVisible(flaeche.center().x(), flaeche.center().y(), flaeche.width() / 2 + 40,
                                             flaeche.height() / 2 + 40);
    } else if (herkunft.art == Zeilenherkunft::Art::Textzeile) {
        zeileZeigen(*fenster, herkunft.zeile, herkunft.datei);
    }
}
