#pragma once

#include "core/settings/settingsstore.h"
#include "gui/common/filelistbox.h"
#include "gui/palette/filepickerdialog.h"
#include "gui/palette/komponenteneigenschaftenbasis.h"
#include "modalhelper.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Helpers shared by the tests of the two block properties windows.

// A picture directory (UND.bmp red, ODER.bmp blue, 32 x 32) and a functions
// directory (F_UND.bas, F_ODER.bas), entered into the settings.
struct PickerDirectories
{
    QTemporaryDir dir;
    QString bilder;
    QString funktionen;

    explicit PickerDirectories(SettingsStore &settings)
        : bilder(dir.filePath("Bilder") + u'/'), funktionen(dir.filePath("Funktionen") + u'/')
    {
        QDir().mkpath(bilder);
        QDir().mkpath(funktionen);
        for (const auto &[name, colour] : {std::pair{"UND.bmp", Qt::red}, std::pair{"ODER.bmp", Qt::blue}}) {
            QImage picture(32, 32, QImage::Format_RGB32);
            picture.fill(colour);
            picture.save(bilder + name, "BMP");
        }
        for (const char *name : {"F_UND.bas", "F_ODER.bas"}) {
            QFile file(funktionen + name);
            if (file.open(QIODevice::WriteOnly))
                file.write("SUB\r\n");
        }
        settings.setValue(SettingsStore::Bildverzeichnis, bilder);
        settings.setValue(SettingsStore::Funktionsverzeichnis, funktionen);
    }
};

// Clicks into a field, selects its text and types over it.
inline void typeOver(QWidget *field, const QString &text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        typeText(field, text);
}

// Clicks into a field and types at its end.
inline void typeAtEnd(QWidget *field, const QString &text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_End);
    typeText(field, text);
}

// The input rows not hidden, label and editor alike; {-1} when a row's two
// fields disagree.
inline QList<int> shownInputRows(const KomponentenEigenschaftenBasis &window)
{
    QList<int> rows;
    for (int k = 1; k <= 8; ++k) {
        if (window.eingangEditor(k)->isHidden() != window.eingangBeschriftung(k)->isHidden())
            return {-1};
        if (!window.eingangEditor(k)->isHidden())
            rows << k;
    }
    return rows;
}

// Clicks a file of a picker's list.
inline void clickFile(FilePickerDialog *picker, const QString &file)
{
    const auto items = picker->FileListBox1->findItems(file, Qt::MatchExactly);
    QVERIFY2(items.size() == 1, qPrintable(file));
    QTest::mouseClick(picker->FileListBox1->viewport(), Qt::LeftButton, {},
                      picker->FileListBox1->visualItemRect(items.first()).center());
}

// Answers the picker that opens next: notes what it shows selected, clicks the
// file (if any) and leaves by "accept" ("übernehmen"), "cancel" or "close".
inline void answerPicker(FilePickerDialog *picker, const QString &file, const QString &leave, QString *preselected)
{
    whenModal([picker, file, leave, preselected](QWidget *modal) {
        QCOMPARE(modal, picker);
        *preselected = picker->FileListBox1->selectedName();
        if (!file.isEmpty())
            clickFile(picker, file);
        if (leave == "accept")
            QTest::mouseClick(picker->Button2, Qt::LeftButton);
        else if (leave == "cancel")
            QTest::mouseClick(picker->Button1, Qt::LeftButton);
        else
            picker->close();
    });
}
