#pragma once

#include "core/menu/menuemodell.h"
#include "core/menu/parametertypen.h"
#include "core/settings/settingsstore.h"
#include "core/text/textfile.h"
#include "gui/common/scriptedaskuser.h"
#include "gui/common/spinedit.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/fensterdokumentquelle.h"
#include "gui/menu/menuebaumansicht.h"
#include "gui/menu/tformmenue.h"
#include "gui/menu/tformparametertypen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// The parameter types the fixtures' program directory holds.
inline QStringList typenZeilen()
{
    return {"Nr", "Typname", "1", "Integer", "2", "Text", "3", "Temperatur", "4", "EinAusAuto"};
}

// What the menu tests do with the menu editor, wherever it comes from.
struct MenueBedienung
{
    virtual ~MenueBedienung() = default;
    virtual TFormMenue *menue() const = 0;
    MenueModell &modell() const { return menue()->modell(); }

    // Shows the menu editor as "Menü-Editor" does.
    void zeigen()
    {
        menue()->zeigen();
        QVERIFY(QTest::qWaitForWindowExposed(menue()));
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

// The menu editor and the parameter types window on a temporary program
// directory (Parametertypen.txt beside the program) with a scripted user.
// Both belong to a window whose title names the project Haus.QZP in the work
// directory 'ws'; the diagrams' windows lie in an MDI area of their own. The
// type names go from the types window to the menu editor, and the editor's
// type button opens the types window, as the editor connects them.
struct MenueFixture : MenueBedienung
{
    QTemporaryDir dir;
    QString ws = dir.filePath("ws") + "/";
    SettingsStore settings;
    ScriptedAskUser ask;
    MenueModell menueModell;
    Parametertypenliste parametertypen;
    QMdiArea area;
    QMenu komponentenmenue;
    DokumentBefehle dokumente{settings, ask, &area, &komponentenmenue};
    FensterDokumentQuelle quelle{dokumente, FensterDokumentQuelle::Ungeoeffnet::Oeffnen};
    QWidget hauptfenster; // destroyed first, and with it the two windows
    TFormMenue *menueFenster = nullptr;
    TFormParametertypen *typenFenster = nullptr;

    explicit MenueFixture(const QStringList &typen = typenZeilen())
    {
        QDir().mkpath(ws);
        settings.setValue(SettingsStore::Arbeitsverzeichnis, ws);
        settings.setValue(SettingsStore::Bildverzeichnis, ws + "Bilder/");
        settings.setValue(SettingsStore::Funktionsverzeichnis, ws + "Funktionen/");
        if (!typen.isEmpty())
            writeTextLines(dir.path() + "/Parametertypen.txt", typen);
        menueFenster =
            new TFormMenue(menueModell, parametertypen, settings, ask, dokumente, quelle, &hauptfenster);
        typenFenster = new TFormParametertypen(parametertypen, ask, dir.path(), &hauptfenster);
        QObject::connect(menueFenster, &TFormMenue::parametertypenBearbeitenGewuenscht, typenFenster,
                         &TFormParametertypen::ausMenueeditorOeffnen);
        QObject::connect(typenFenster, &TFormParametertypen::typnamenGeaendert, menueFenster,
                         &TFormMenue::setTypnamen);
        QObject::connect(typenFenster, &TFormParametertypen::typGewaehlt, menueFenster, &TFormMenue::typSetzen);
        typenFenster->gelesenenNamenMelden();
        hauptfenster.setWindowTitle(projekt());
    }

    TFormMenue *menue() const override { return menueFenster; }
    TFormParametertypen *typen() const { return typenFenster; }
    QString projekt() const { return ws + "Haus.QZP"; }
    QString baumdatei() const { return ws + "Haus.QZ3"; }
    QString eintragsdatei() const { return ws + "Haus.QZ4"; }
};
