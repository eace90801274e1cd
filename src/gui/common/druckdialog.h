#pragma once

#include <QRectF>
#include <QString>

#include <functional>

class QPainter;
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
    // Asks for the printer and prints the page; false when the user cancelled
    // or the printer could not be started.
    virtual bool drucken(QWidget *parent, const QString &titel, const Seite &seite) = 0;
};

// The system's print dialog and printer.
class QtDruckdialog : public Druckdialog
{
public:
    bool drucken(QWidget *parent, const QString &titel, const Seite &seite) override;
};
