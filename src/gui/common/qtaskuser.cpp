/*
 * Implements AskUser with Qt's message boxes and a non-native QFileDialog, and turns the editor's
 * "Name|patterns" filter strings into Qt's "Name (patterns)" form. prepareFileDialog configures
 * the dialog completely, including the DateiDialogModell proxy and the column widths.
 * runFileDialog runs the dialog and returns the first selected path, or an empty string. The
 * question boxes have German button labels and map the clicked button back to an Answer: anything
 * but Ja or Nein is Cancel, and in askYesNo anything but Ja is No.
 */
#include "gui/common/qtaskuser.h"

#include "gui/common/dateidialogmodell.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString titleOr(const QString &title)
{
    // An empty title falls back to the application's display name.
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}

} // namespace

QStringList qtNameFilters(const QStringList &filters)
{
    QStringList result;
    for (const QString &filter : filters) {
        // The text before the first '|' is the name; everything after it, even further '|', is
        // taken as the pattern list.
        const QString name = filter.section(QLatin1Char('|'), 0, 0);
        QStringList patterns;
        // For example, "Basic|*.QZ1;*.*" becomes "Basic (*.QZ1 *.qz1 *)".
        for (const QString &pattern : filter.section(QLatin1Char('|'), 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // "*.*" means every file, also those without a point in the name.
            if (pattern == QLatin1String("*.*")) {
                patterns << QStringLiteral("*");
                continue;
            }
            // Names are told by their extension in any case: Test.QZ1 and test.qz1 alike.
            patterns << pattern;
            // The lower-case twin is added only when it differs, so "*.txt" is not listed twice.
            if (pattern.toLower() != pattern)
                patterns << pattern.toLower();
        }
        result << QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
    }
    return result;
}

void prepareFileDialog(QFileDialog &dialog, const AskUser::FileRequest &request, QFileDialog::AcceptMode mode)
{
    // Qt's own dialog, whatever the desktop offers: it shows sizes, dates and
    // the editor's file types in German through the model below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog is the proxy's parent, so the proxy is deleted with the dialog.
    dialog.setProxyModel(new DateiDialogModell(editorDateitypen(), &dialog));
    // Room for the columns of the detail view: size, type and date.
    dialog.resize(dialog.size().expandedTo(QSize(860, 520)));
    // The detail view is found by its object name in Qt's own dialog; if it is not there, the
    // columns keep their default widths.
    if (auto *liste = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        const QFontMetrics masse = liste->fontMetrics();
        // Widths are measured in the view's font (thirty 'x' for names, sample strings for the
        // other columns), so they follow the font size.
        liste->header()->resizeSection(DateiDialogModell::Name, masse.horizontalAdvance(QLatin1Char('x')) * 30);
        liste->header()->resizeSection(DateiDialogModell::Groesse, masse.horizontalAdvance(QStringLiteral("1.000,00 KiB")));
        liste->header()->resizeSection(DateiDialogModell::Typ,
                                       masse.horizontalAdvance(QStringLiteral("Fensterlage einer Basic-Datei")));
        liste->header()->resizeSection(DateiDialogModell::Geaendert,
                                       masse.horizontalAdvance(QStringLiteral("Änderungsdatum    ")));
    }
    dialog.setWindowTitle(request.caption);
    dialog.setDirectory(request.directory);
    dialog.setAcceptMode(mode);
    // Opening requires an existing file; saving accepts any name, new or existing.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The patterns stay behind the names, which are shown as written.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(qtNameFilters(request.filters));
    dialog.setDefaultSuffix(request.defaultSuffix);
    // Qt's overwrite question is switched off only when the request does not ask for one.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
}

namespace {

QString runFileDialog(QWidget *parent, const AskUser::FileRequest &request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    prepareFileDialog(dialog, request, mode);
    // An accepted dialog without a selection returns an empty string, the same as cancelling.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

void QtAskUser::showMessage(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox::information(parent, titleOr(title), text);
}

void QtAskUser::showWarning(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox::warning(parent, titleOr(title), text);
}

AskUser::Answer QtAskUser::askYesNoCancel(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    // Ja answers Enter, and Abbrechen answers Escape.
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    // The clicked button decides, not exec's return value; anything not recognised falls through
    // to Cancel.
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (box.clickedButton() == no)
        return Answer::No;
    return Answer::Cancel;
}

AskUser::Answer QtAskUser::askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    // Anything but Ja, including Escape, counts as No.
    return box.clickedButton() == yes ? Answer::Yes : Answer::No;
}

QString QtAskUser::openFileName(QWidget *parent, const FileRequest &request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptOpen);
}

QString QtAskUser::saveFileName(QWidget *parent, const FileRequest &request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptSave);
}
