#pragma once

#include <QRectF>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;
class QWidget;

// Printing goes through this interface: the editor asks with the system's
// print dialog (QtDruckdialog); tests print into a file without asking.
class Druckdialog
{
public:
    // Paints one page: the painter is on the printer, 'seite' the printable
    // area in its coordinates.
    using Seite = std::function<void(QPainter &painter, const QRectF &seite)>;

    virtual ~Druckdialog() = default;
    // Asks for the printer and prints the page under the job name 'titel' (a
    // file name without directory); 'quelle' is the file printed from, which a
    // print into a file never replaces. False when the user cancelled or the
    // printer could not be started; QzError with a German message when a print
    // into a file cannot replace its file.
    virtual bool drucken(QWidget *parent, const QString &titel, const QString &quelle, const Seite &seite) = 0;
};

// The system's print dialog and printer.
class QtDruckdialog : public Druckdialog
{
public:
    bool drucken(QWidget *parent, const QString &titel, const QString &quelle, const Seite &seite) override;

    // Prints the page on the chosen printer. A print into a file (the
    // printer's output file name) is made in a temporary file and then
    // replaces the file as every save does: only once complete, only a
    // regular file (a link is followed), never 'quelle'.
    static bool ausfuehren(QPrinter &printer, const QString &quelle, const Seite &seite);
};
