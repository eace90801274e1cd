/*
 * Prints one page through QPrinter. drucken shows the print dialog and hands over to ausfuehren.
 * ausfuehren either paints straight onto the printer or, for a print into a file, paints into a
 * temporary PDF and only then replaces the target with its bytes. seiteDrucken is the one place
 * where a painter is opened, given the page rectangle and closed.
 */
#include "gui/common/druckdialog.h"

#include "core/text/dateiidentitaet.h"
#include "core/text/ersetzungsziel.h"
#include "core/text/textfile.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

bool seiteDrucken(QPrinter &printer, const Druckdialog::Seite &seite)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The page rectangle starts at the origin and has the printable area's size in device pixels
    // at the printer's resolution.
    seite(painter, QRectF(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size()));
    return painter.end();
}

} // namespace

bool QtDruckdialog::drucken(QWidget *parent, const QString &titel, const QString &quelle, const Seite &seite)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(titel);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return ausfuehren(printer, quelle, seite);
}

bool QtDruckdialog::ausfuehren(QPrinter &printer, const QString &quelle, const Seite &seite)
{
    const QString datei = printer.outputFileName();
    // An empty output file name means a real printer, so there is no file to protect or replace.
    if (datei.isEmpty())
        return seiteDrucken(printer, seite);
    // Refused before the printing, which may take a while.
    eingabenSchuetzen(datei, {quelle});
    ersetzungsziel(datei);
    QTemporaryDir zwischen;
    if (!zwischen.isValid())
        return false;
    const QString entwurf = zwischen.filePath(QStringLiteral("druck.pdf"));
    printer.setOutputFileName(entwurf);
    const bool gedruckt = seiteDrucken(printer, seite);
    // The output name is restored whether or not painting worked, so the printer object is left as
    // the dialog configured it.
    printer.setOutputFileName(datei);
    if (!gedruckt)
        return false;
    // The target is touched only after the draft has been painted completely.
    replaceFileAtomically(datei, readFileBytes(entwurf));
    return true;
}
