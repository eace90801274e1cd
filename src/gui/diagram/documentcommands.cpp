/*
 * Menu commands for the diagram documents of an MDI area, where each document is a TMDIChild shown
 * in a QMdiSubWindow and found again by walking the area's subwindows. neuesFenster makes every
 * window. Opening reads a .qz1 diagram, or a .bas text together with its .qz2 companion diagram,
 * and saving writes the same pair back. A QzError is shown through the editor's AskUser; where the
 * window may hold partial content, the document is marked unnamed so the next save asks for a
 * name.
 */
#include "gui/diagram/documentcommands.h"

#include "core/diagram/diagramdocument.h"
#include "core/diagram/diagramstream.h"
#include "core/diagram/textmemo.h"
#include "core/text/qzerror.h"
#include "core/settings/settingsstore.h"
#include "core/text/textfile.h"
#include "gui/app/editor.h"
#include "gui/common/askuser.h"
#include "gui/diagram/tmdichild.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

// Extensions are compared in lower case because dokumentErweiterung lowers what it returns.
// kCompanion is appended to the whole BASIC file name, so prog.bas pairs with prog.bas.qz2.
const QString kQz1 = QStringLiteral(".qz1");
const QString kBas = QStringLiteral(".bas");
const QString kCompanion = QStringLiteral(".qz2");
const QString kScrollBarsBoth = QStringLiteral("ssBoth");

} // namespace

// Returns the lowered extension of the last path component, or an empty string when that component
// has no dot; both separator styles are checked. For C:\dir.x\file, nameStart is 9 and the dot at
// 5 lies before it, so the result is empty. For a/b.QZ1, nameStart is 2 and the dot is at 3,
// giving .qz1.
QString dokumentErweiterung(const QString &fileName)
{
    const qsizetype nameStart =
        std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\'))) + 1;
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot >= nameStart ? fileName.mid(dot).toLower() : QString();
}

DocumentCommands::DocumentCommands(Editor &editor, QMdiArea *area, QMenu *componentMenu, QObject *parent)
    : QObject(parent), m_editor(editor), m_area(area), m_componentMenu(componentMenu)
{
}

QList<TMDIChild *> DocumentCommands::documents() const
{
    QList<TMDIChild *> result;
    if (!m_area)
        return result;
    for (QMdiSubWindow *sub : m_area->subWindowList()) {
        if (auto *child = qobject_cast<TMDIChild *>(sub->widget()))
            result << child;
    }
    return result;
}

TMDIChild *DocumentCommands::activeDocument() const
{
    if (!m_area || !m_area->currentSubWindow())
        return nullptr;
    return qobject_cast<TMDIChild *>(m_area->currentSubWindow()->widget());
}

// m_area is used here without a test, so callers check it first.
TMDIChild *DocumentCommands::neuesFenster()
{
    auto *child = new TMDIChild(*this);
    // A window made from the design takes the design name made unique among
    // the open windows, as a file's name is when it is read.
    child->dokument().setName(uniqueRootName(DiagramDocument::Designname, fremdeFensternamen(child)));
    child->setObjectName(child->dokument().name());
    QMdiSubWindow *sub = m_area->addSubWindow(child);
    // With WA_DeleteOnClose the subwindow, and the child widget it owns, is destroyed when closed,
    // so a kept pointer to the child dangles afterwards.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    const FensterEigenschaften &f = child->dokument().fenster();
    sub->resize(f.width, f.height);
    sub->show();
    m_area->setActiveSubWindow(sub);
    return child;
}

TMDIChild *DocumentCommands::Neu()
{
    if (!m_area)
        return nullptr;
    TMDIChild *child = neuesFenster();
    // documents() already counts the new window, so the first untitled window is NONAME1.
    child->setTitel(QStringLiteral("NONAME%1").arg(documents().size()));
    child->dokument().setUnbenannt(true);
    return child;
}

void DocumentCommands::Oeffnen()
{
    AskUser::FileRequest request;
    request.filters = QStringList{QStringLiteral("Programmzellen (*.QZ1,*.BAS)|*.QZ1;*.BAS"),
                                  QStringLiteral("Grafik Zellen (*.QZ1)|*.QZ1"),
                                  QStringLiteral("Basic Dateien (*.BAS)|*.BAS"), QStringLiteral("Alle Dateien|*.*")};
    request.defaultSuffix = QStringLiteral("QZ1");
    request.confirmOverwrite = false;
    const QString fileName = m_editor.ask->openFileName(m_area, request);
    if (!fileName.isEmpty())
        DokumentOeffnen(fileName);
}

QStringList DocumentCommands::fremdeFensternamen(const TMDIChild *window) const
{
    // The names of the other top-level windows: the editor's windows and the
    // other documents.
    QStringList names;
    for (const QWidget *widget : QApplication::topLevelWidgets()) {

        if (widget != window && !widget->objectName().isEmpty())
            names << widget->objectName();
    }
    for (const TMDIChild *other : documents()) {
        if (other != window)
            names << other->dokument().name();
    }
    return names;
}

// Reads fileName into the window's document and reports success. Both outcomes empty the Verlauf
// and let the window take over whatever the document now holds, so after a failure the partially
// read content is shown, not discarded.
bool DocumentCommands::lesen(TMDIChild *window, const QString &fileName)
{
    try {
        readDiagramFile(fileName, window->dokument(), m_editor.settings ? m_editor.settings->bildverzeichnis() : QString(),
                        fremdeFensternamen(window));
    } catch (const QzError &error) {
        window->dokument().verlaufLeeren();
        window->ausDokumentUebernehmen();
        // The window holds only what was read before the error, and its title
        // may already be the file's path (the caption stored in the file):
        // "&Speichern" asks for a name instead of writing the partial diagram
        // over the damaged file.
        window->dokument().setUnbenannt(true);
        m_editor.ask->showMessage(window, error.message());
        return false;
    }
    window->dokument().verlaufLeeren();
    window->ausDokumentUebernehmen();
    return true;
}

TMDIChild *DocumentCommands::DokumentOeffnen(const QString &fileName)
{
    const QString extension = dokumentErweiterung(fileName);
    if (!m_area || (extension != kQz1 && extension != kBas))
        return nullptr;
    TMDIChild *window = neuesFenster();
    DiagramDocument &dok = window->dokument();
    dok.memoEntfernen();
    if (extension == kQz1) {
        // A .qz1 path that does not exist is not read: the empty window just takes the path as its
        // title and, not being unnamed, saves there directly.
        if (QFileInfo::exists(fileName) && !lesen(window, fileName))
            return window;
        window->setTitel(fileName);
    } else {
        const QString companion = fileName + kCompanion;
        try {
            if (QFileInfo::exists(companion)) {
                if (!lesen(window, companion))
                    return window;
                // A diagram saved under a BASIC name has no memo: it shows as a diagram.
                if (TextMemo *memo = dok.memo()) {
                    // The memo's OnChange is cleared while the BASIC text is loaded, then
                    // restored, falling back to TextMemo::ChangeHandlerName when the companion
                    // stored none.
                    const QString handler = memo->onChange();
                    memo->setOnChange(QString());
                    window->memoTextLaden(readTextLines(fileName));
                    memo->setOnChange(handler.isEmpty() ? TextMemo::ChangeHandlerName : handler);
                    memo->setScrollBars(kScrollBarsBoth);
                }
                window->setTitel(fileName);
            } else {
                window->setTitel(fileName);
                TextMemo *memo = dok.memoErzeugen();
                memo->setOnChange(QString());
                memo->zeigeImClientbereich();
                // The memo is loaded empty first. If readTextLines then throws, the window keeps
                // that empty memo.
                window->memoTextLaden(QStringList());
                window->memoTextLaden(readTextLines(fileName));
                memo->setScrollBars(kScrollBarsBoth);
                memo->setOnChange(TextMemo::ChangeHandlerName);
            }
        } catch (const QzError &error) {
            // The BASIC text could not be read: saving must not put the empty
            // memo in place of the file without asking for a name.
            dok.setUnbenannt(true);
            m_editor.ask->showMessage(window, error.message());
            return window;
        }
    }
    // Only a completed open reaches this point: every error path above returns before the help
    // file and context are set and before the repaint.
    FensterEigenschaften f = dok.fenster();
    f.helpFile = QString::fromLatin1(kHelpFile);
    f.helpContext = TMDIChild::kHelpContext;
    dok.setFenster(f);
    window->neuZeichnen();
    return window;
}

void DocumentCommands::Speichern()
{
    if (TMDIChild *window = activeDocument())
        speichern(window);
}

void DocumentCommands::SpeichernUnter()
{
    if (TMDIChild *window = activeDocument())
        speichernUnter(window);
}

bool DocumentCommands::speichern(TMDIChild *window)
{
    // An unnamed window's title is not a path, so it goes through the name dialog; otherwise the
    // title is the target.
    if (window->unbenannt())
        return speichernUnter(window);
    return dokumentSpeichern(window, window->titel());
}

bool DocumentCommands::speichernUnter(TMDIChild *window)
{
    AskUser::FileRequest request;
    request.filters = QStringList{QStringLiteral("Programmzellen|*.QZ1"), QStringLiteral("Alle Dateien|*.*")};
    request.defaultSuffix = QStringLiteral("QZ1");
    request.confirmOverwrite = true;
    const QString fileName = m_editor.ask->saveFileName(window, request);
    if (fileName.isEmpty()) {
        window->dokument().setSpeichernAbgebrochen(true);
        return false;
    }
    return dokumentSpeichern(window, fileName);
}

bool DocumentCommands::DokumentSpeichern(const QString &fileName)
{
    TMDIChild *window = activeDocument();
    return window && dokumentSpeichern(window, fileName);
}

// The window's state is copied into the document before anything is written, so the file holds
// what is on screen.
bool DocumentCommands::dokumentSpeichern(TMDIChild *window, const QString &fileName)
{
    const QString extension = dokumentErweiterung(fileName);
    DiagramDocument &dok = window->dokument();
    window->inDokumentUebernehmen();
    try {
        if (extension == kQz1) {
            writeDiagramFile(fileName, dok);
        } else if (extension == kBas) {
            // Without a memo the .bas file is written empty. The companion is written after the
            // text, so a failing text write leaves the old companion untouched.
            writeTextLines(fileName, dok.memo() ? window->memoZeilen() : QStringList());
            if (TextMemo *memo = dok.memo())
                memo->zeigeImClientbereich();
            // The companion still holds the title before this save.
            writeDiagramFile(fileName + kCompanion, dok);
        }
    } catch (const QzError &error) {
        m_editor.ask->showMessage(window, error.message());
        return false;
    }
    // Only after a successful write is the document marked saved and the title set to the path
    // that speichern uses next time.
    dok.alsGespeichertMarkieren();
    window->setTitel(fileName);
    return true;
}

// Asks each window in turn and stops at the first refusal; the windows after it are not asked.
bool DocumentCommands::closeQueries()
{
    for (TMDIChild *window : documents()) {
        if (!window->FormCloseQuery())
            return false;
    }
    return true;
}

void DocumentCommands::VerbindungTrennen()
{
    if (TMDIChild *window = activeDocument())
        window->VerbindungTrennen();
}

void DocumentCommands::KomponenteLoeschen()
{
    if (TMDIChild *window = activeDocument())
        window->KomponenteLoeschen();
}

void DocumentCommands::KomponentenEigenschaften()
{
    if (eigenschaftenZeigenHook)
        eigenschaftenZeigenHook();
}

void DocumentCommands::komponentenEigenschaftenAktualisieren()
{
    if (eigenschaftenAktualisierenHook)
        eigenschaftenAktualisierenHook();
}

// Returns null when no document is active; otherwise the placed copy, already repainted.
TKomponente *DocumentCommands::vorlagePlatzieren(const TKomponente &vorlage)
{
    TMDIChild *window = activeDocument();
    if (!window)
        return nullptr;
    TKomponente *copy = window->dokument().platziereKopie(vorlage);
    window->neuZeichnen();
    return copy;
}
