#pragma once

#include "editorfixture.h"
#include "core/menu/menuemodell.h"
#include "core/settings/settingsstore.h"
#include "core/text/textfile.h"
#include "gui/app/tmainform.h"
#include "gui/common/scriptedaskuser.h"
#include "gui/common/spinedit.h"
#include "gui/menu/menuebaumansicht.h"
#include "gui/menu/tformmenue.h"
#include "gui/menu/tformparametertypen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The parameter types the fixtures' program directory holds.
inline QStringList typenZeilen()
{
    return {"Nr", "Typname", "1", "Integer", "2", "Text", "3", "Temperatur", "4", "EinAusAuto"};
}

// A started editor on a temporary program directory (settings and parameter
// types beside the program), with a scripted user and the project Haus.QZP
// in the work directory as the main window's title.
struct MenueFixture : EditorFixture
{
    QString ws = dir.filePath("ws") + "/";

    explicit MenueFixture(const QStringList &typen = typenZeilen(), const QString &tmp = QString())
    {
        const QString programm = tmp.isEmpty() ? dir.path() : tmp;
        QDir().mkpath(ws);
        writeTextLines(programm + "/verzeichnisse.txt",
                       {ws, ws + "aus.bas", "/bin/true", ws + "quelle.bas", ws + "Bilder/", "", ws + "Funktionen/",
                        "/bin/true", "FALSE", "FALSE", "2", ws + "Sicher/"});
        if (!typen.isEmpty())
            writeTextLines(programm + "/Parametertypen.txt", typen);
        fensterErzeugen(programm);
        main()->setWindowTitle(projekt());
    }

    TFormMenue *menue() const { return editor->formMenue(); }
    TFormParametertypen *typen() const { return editor->formParametertypen(); }
    MenueModell &modell() const { return editor->formMenue()->modell(); }
    QString projekt() const { return ws + "Haus.QZP"; }
    QString baumdatei() const { return ws + "Haus.QZ3"; }
    QString eintragsdatei() const { return ws + "Haus.QZ4"; }

    // Shows the menu editor as "Menü-Editor" does.
    void zeigen()
    {
        menue()->zeigen();
        QVERIFY(QTest::qWaitForWindowExposed(menue()));
    }

    // Shows the main window; its palette message (no palette in the work
    // directory) is no part of the tests.
    void hauptfensterZeigen()
    {
        main()->show();
        QVERIFY(QTest::qWaitForWindowExposed(main()));
        ask.asked.clear();
    }

    // Clicks the node's text in the tree.
    void klicken(const MenueKnoten *knoten)
    {
        MenueBaumansicht *baum = menue()->TreeView1;
        const QModelIndex index = modell().indexVon(knoten);
        baum->scrollTo(index);
        QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, baum->textRechteck(index).center());
    }

    void klicken(QToolButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Two new entries by the button, then the first one clicked; returns it.
    MenueKnoten *zweiEintraegeErsterGewaehlt()
    {
        klicken(menue()->ToolButtonNeu);
        klicken(menue()->ToolButtonNeu);
        MenueKnoten *erster = modell().wurzel(0);
        klicken(erster);
        return erster;
    }

    // Replaces the field's text by typing.
    static void tippen(QLineEdit *feld, const QString &text)
    {
        feld->setFocus();
        feld->selectAll();
        QTest::keyClick(feld, Qt::Key_Backspace);
        QTest::keyClicks(feld, text);
    }
    static void tippen(SpinEdit *feld, const QString &text)
    {
        feld->setFocus();
        feld->selectAll();
        QTest::keyClick(feld, Qt::Key_Backspace);
        QTest::keyClicks(feld, text);
    }
};
