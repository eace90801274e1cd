/*
 * Adds a right-aligned row with OK and Abbruch to a dialog's vertical layout and returns both
 * buttons. Only Abbruch is connected, to reject; OK is the default button and gets no connection
 * here.
 */
#include "gui/settings/okabbruchbuttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

OkAbbruchButtons addOkAbbruchButtons(QDialog *dialog, QVBoxLayout *layout)
{
    OkAbbruchButtons buttons;
    buttons.ok = new QPushButton(QStringLiteral("OK"), dialog);
    buttons.ok->setObjectName(QStringLiteral("Button1"));
    buttons.ok->setDefault(true);
    buttons.abbruch = new QPushButton(QStringLiteral("Abbruch"), dialog);
    buttons.abbruch->setObjectName(QStringLiteral("Button2"));
    QObject::connect(buttons.abbruch, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(buttons.ok);
    row->addWidget(buttons.abbruch);
    layout->addLayout(row);
    return buttons;
}
