#include "gui/common/druckdialog.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

bool QtDruckdialog::drucken(QWidget *parent, const QString &titel, const Seite &seite)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(titel);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    seite(painter, QRectF(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size()));
    return painter.end();
}
