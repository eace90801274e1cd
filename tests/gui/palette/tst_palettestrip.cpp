#include "core/diagram/tkomponente.h"
#include "core/palette/palette.h"
#include "core/palette/palettestream.h"
#include "core/palette/paletteseite.h"
#include "core/settings/settingsstore.h"
#include "core/text/textfile.h"
#include "gui/app/befehlstabelle.h"
#include "gui/app/tmainform.h"
#include "gui/common/scriptedaskuser.h"
#include "gui/palette/palettecontroller.h"
#include "core/diagram/diagrammdokument.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"
#include "gui/palette/paletteseitewidget.h"
#include "gui/palette/tformpalettekomponenteneigenschaften.h"
#include "gui/palette/tformpaletteseiteverschieben.h"
#include "gui/palette/tseiteumbenennen.h"
#include "gui/palette/vorlagewidget.h"
#include "modalhelper.h"

#include "editorfixture.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QFile>
#include <QMenu>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QtTest>

#include <map>

#include "dateigrenze.h"

namespace {

// The palette strip as the tests see it: the controller, the page control
// that shows it, its two context menus and its commands.
struct PaletteStreifen
{
    virtual ~PaletteStreifen() = default;
    virtual PaletteController &controller() const = 0;
    virtual QTabWidget *tabs() const = 0;
    virtual QMenu *seitenMenue() const = 0;
    virtual QMenu *vorlagenMenue() const = 0;
    virtual QAction *befehl(Befehl id) const = 0;

    Palette &palette() const { return controller().palette(); }
    QString file() const { return controller().paletteDatei(); }
    PaletteSeite *page(int i) const { return palette().seiten().at(i); }
    VorlageWidget *widget(TKomponente *vorlage) const { return controller().vorlagenWidget(vorlage); }
    QList<int> lefts(int pageIndex) const
    {
        QList<int> result;
        for (const TKomponente *k : page(pageIndex)->vorlagen())
            result << k->left();
        return result;
    }
    int templateWidgets(int pageIndex) const
    {
        return int(controller().seitenWidget(page(pageIndex))->findChildren<VorlageWidget *>().size());
    }
    QList<bool> selection(int pageIndex) const
    {
        QList<bool> result;
        for (const TKomponente *k : page(pageIndex)->vorlagen())
            result << k->ausgewaehlt();
        return result;
    }
};

// The working directory of a fixture: by default a new one in the temporary
// directory, with Bilder/ below it.
QString arbeitsverzeichnis(const QTemporaryDir &dir, const QString &ws)
{
    if (!ws.isEmpty())
        return ws;
    QDir(dir.path()).mkpath("ws/Bilder");
    return dir.filePath("ws");
}

// The palette strip alone: the page control in a window of its own, the two
// context menus with the page and template commands, the palette's dialogs
// and the document windows a double click places a copy into, with a
// scripted user. The settings name the work directory 'ws' (with Bilder/ and
// Funktionen/ below it); show() shows the window and loads the palette, as the
// main window's first showing does.
struct Fixture : PaletteStreifen
{
    QTemporaryDir dir;
    SettingsStore settings;
    ScriptedAskUser ask;
    QMdiArea area;
    QMenu komponentenmenue;
    DokumentBefehle dokumente{settings, ask, &area, &komponentenmenue};
    QWidget fenster; // destroyed first, and with it what it holds
    QTabWidget *seiten = new QTabWidget(&fenster);
    QMenu *seitenMenu = new QMenu(&fenster);
    QMenu *vorlagenMenu = new QMenu(&fenster);
    std::map<Befehl, QAction *> befehle;
    TSeiteumbenennen *umbenennen = new TSeiteumbenennen(ask, &fenster);
    TFormPaletteSeiteverschieben *verschieben = new TFormPaletteSeiteverschieben(&fenster);
    TFormPaletteKomponentenEigenschaften *eigenschaften =
        new TFormPaletteKomponentenEigenschaften(settings, ask, &fenster);
    PaletteController *streifen = nullptr;

    explicit Fixture(QString ws = QString())
    {
        ws = arbeitsverzeichnis(dir, ws);
        settings.setValue(SettingsStore::Arbeitsverzeichnis, ws + "/");
        settings.setValue(SettingsStore::Bildverzeichnis, ws + "/Bilder/");
        settings.setValue(SettingsStore::Funktionsverzeichnis, ws + "/Funktionen/");
        // The commands in the menus of the main window's command table.
        for (const Befehlsinfo &info : befehlstabelle()) {
            QMenu *menu = info.place == Befehlsort::PageMenu       ? seitenMenu
                          : info.place == Befehlsort::TemplateMenu ? vorlagenMenu
                                                                   : nullptr;
            if (!menu && info.id != Befehl::PaletteSpeichern && info.id != Befehl::PaletteVerwerfen)
                continue;
            auto *action = new QAction(QString::fromUtf8(info.caption), &fenster);
            befehle[info.id] = action;
            if (menu)
                menu->addAction(action);
        }
        auto *layout = new QVBoxLayout(&fenster);
        layout->addWidget(seiten);
        seiten->setContextMenuPolicy(Qt::CustomContextMenu);
        seiten->setDocumentMode(true);
        QObject::connect(seiten, &QWidget::customContextMenuRequested, seitenMenu,
                         [this](const QPoint &pos) { seitenMenu->popup(seiten->mapToGlobal(pos)); });
        PaletteBefehle palettebefehle;
        palettebefehle.seiteNeu = befehl(Befehl::SeiteNeu);
        palettebefehle.seiteLoeschen = befehl(Befehl::SeiteLoeschen);
        palettebefehle.seiteUmbenennen = befehl(Befehl::SeiteUmbenennen);
        palettebefehle.seiteVerschieben = befehl(Befehl::SeiteVerschieben);
        palettebefehle.seiteKomponenteNeu = befehl(Befehl::SeiteKomponenteNeu);
        palettebefehle.vorlageKomponenteNeu = befehl(Befehl::VorlageKomponenteNeu);
        palettebefehle.vorlageKomponenteLoeschen = befehl(Befehl::VorlageKomponenteLoeschen);
        palettebefehle.vorlageKomponenteEigenschaften = befehl(Befehl::VorlageKomponenteEigenschaften);
        palettebefehle.paletteSpeichern = befehl(Befehl::PaletteSpeichern);
        palettebefehle.paletteVerwerfen = befehl(Befehl::PaletteVerwerfen);
        palettebefehle.seitenMenue = seitenMenu;
        palettebefehle.vorlagenMenue = vorlagenMenu;
        streifen = new PaletteController(settings, ask, *seiten, palettebefehle,
                                         {*umbenennen, *verschieben, *eigenschaften}, &fenster);
        QObject::connect(streifen, &PaletteController::vorlagePlatzieren, &dokumente,
                         [this](const TKomponente &vorlage) { dokumente.vorlagePlatzieren(vorlage); });
    }

    PaletteController &controller() const override { return *streifen; }
    QTabWidget *tabs() const override { return seiten; }
    QMenu *seitenMenue() const override { return seitenMenu; }
    QMenu *vorlagenMenue() const override { return vorlagenMenu; }
    QAction *befehl(Befehl id) const override { return befehle.at(id); }

    void show()
    {
        streifen->laden(true);
        fenster.resize(1300, 600);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    }
};

// The palette strip in the editor, for the main window's "Einstellungen"
// menu and its closing; the backup at closing is counted instead of made.
struct EditorStreifen : EditorFixture, PaletteStreifen
{
    int backups = 0;

    EditorStreifen()
    {
        const QString ws = arbeitsverzeichnis(dir, QString());
        writeTextLines(dir.filePath("verzeichnisse.txt"),
                       {ws + "/", ws + "/aus.bas", "/bin/true", ws + "/quelle.bas", ws + "/Bilder/", "",
                        ws + "/Funktionen/", "/bin/true", "FALSE", "FALSE", "3", ws + "/Sicherung/"});
        writeTextLines(dir.filePath("Parametertypen.txt"), {"Nr", "Typname"});
        fensterErzeugen();
        // The project dialog of the first activation is not part of these tests.
        QObject::disconnect(main(), &TMainForm::projektAbfragen, nullptr, nullptr);
        QObject::disconnect(main(), &TMainForm::schliesst, nullptr, nullptr);
        QObject::connect(main(), &TMainForm::schliesst, [this] { ++backups; });
    }

    PaletteController &controller() const override { return *editor->palette(); }
    QTabWidget *tabs() const override { return main()->pageControl(); }
    QMenu *seitenMenue() const override { return main()->pageMenu(); }
    QMenu *vorlagenMenue() const override { return main()->templateMenu(); }
    QAction *befehl(Befehl id) const override { return main()->action(id); }

    void show()
    {
        main()->resize(1300, 600);
        main()->show();
        QVERIFY(QTest::qWaitForWindowExposed(main()));
    }
};

// A click through the window system, as the platform delivers it: a right
// click also raises the context menu event of the widget under the mouse.
void windowClick(QWidget *widget, Qt::MouseButton button, const QPoint &pos)
{
    QWidget *top = widget->window();
    QTest::mouseClick(top->windowHandle(), button, {}, widget->mapTo(top, pos));
}

void windowDoubleClick(QWidget *widget, const QPoint &pos)
{
    QWidget *top = widget->window();
    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, pos));
}

// Clicks a command's entry in an open context menu.
void clickEntry(QMenu *menu, QAction *action)
{
    QTRY_VERIFY(menu->isVisible());
    QVERIFY2(menu->actions().contains(action), qPrintable(action->text()));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QTRY_VERIFY(!menu->isVisible());
}

// A right click on the free area of the page strip, then the page menu entry.
void pageMenu(PaletteStreifen &f, Befehl command)
{
    QWidget *area = f.tabs()->currentWidget() ? f.tabs()->currentWidget() : f.tabs();
    windowClick(area, Qt::RightButton, QPoint(area->width() - 5, 5));
    clickEntry(f.seitenMenue(), f.befehl(command));
}

// A right click on a template, then the template menu entry.
void templateMenu(PaletteStreifen &f, TKomponente *vorlage, Befehl command)
{
    VorlageWidget *w = f.widget(vorlage);
    QVERIFY(w);
    windowClick(w, Qt::RightButton, QPoint(17, 17));
    clickEntry(f.vorlagenMenue(), f.befehl(command));
}

// An entry of the main menu "Einstellungen", opened with the mouse.
void settingsMenu(EditorStreifen &f, Befehl command)
{
    QMenu *menu = f.main()->menu(Befehlsort::MenuEinstellungen);
    QMenuBar *bar = f.main()->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    clickEntry(menu, f.befehl(command));
}

void clickTemplate(PaletteStreifen &f, TKomponente *vorlage, Qt::MouseButton button = Qt::LeftButton)
{
    VorlageWidget *w = f.widget(vorlage);
    QVERIFY(w);
    windowClick(w, button, QPoint(17, 17));
}

void clickTab(PaletteStreifen &f, int index)
{
    QTabBar *bar = f.tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCOMPARE(f.tabs()->currentIndex(), index);
}

// A palette of two pages built through the model: "Logik" with UND and ODER,
// "Zeit" with one timer, then written with the palette writer. The page
// control is stored 800 wide.
void writeSamplePalette(const QString &path)
{
    Palette palette;
    palette.setWidth(800);
    PaletteSeite *logik = palette.neueSeite();
    palette.seiteUmbenennen(logik, "Logik");
    for (const char *name : {"UND", "ODER"}) {
        TKomponente *k = palette.neueVorlage();
        palette.vorlageUmbenennen(k, QString::fromLatin1(name));
        k->setBeschreibung(QStringLiteral("%1-Glied").arg(QString::fromLatin1(name)));
        k->setHint(k->beschreibung());
        k->setEingangszahl(2);
        k->setEingangBeschreibung(1, "A");
        k->setEingangBeschreibung(2, "B");
        k->setFunktionsaufruf(QStringLiteral("F_%1").arg(QString::fromLatin1(name)));
        k->setBitmapdatei(QStringLiteral("%1.bmp").arg(QString::fromLatin1(name)));
    }
    PaletteSeite *zeit = palette.neueSeite();
    palette.seiteUmbenennen(zeit, "Zeit");
    palette.setAktiveSeite(zeit);
    TKomponente *timer = palette.neueVorlage();
    timer->setBeschreibung("Einschaltverzögerung");
    timer->setHint(timer->beschreibung());
    timer->setIndex(100);
    timer->setEingangszahl(1);
    palette.setAktiveSeite(logik);
    writePaletteFile(path, palette);
}

// A red 32 x 32 picture as a bitmap file.
void writeRedPicture(const QString &path)
{
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(path, "BMP"));
}

// What a palette holds, page by page and template by template.
QStringList describe(const Palette &palette)
{
    QStringList lines;
    for (const PaletteSeite *seite : palette.seiten()) {
        lines << QStringLiteral("page %1|%2|%3").arg(seite->name(), seite->caption()).arg(seite->tag());
        for (const TKomponente *k : seite->vorlagen())
            lines << QStringLiteral("  %1|%2,%3|%4|%5|%6|%7")
                         .arg(k->name())
                         .arg(k->left())
                         .arg(k->top())
                         .arg(k->beschreibung(), k->funktionsaufruf())
                         .arg(k->eingangszahl())
                         .arg(k->ausgewaehlt());
    }
    return lines;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TstPaletteStrip : public QObject
{
    Q_OBJECT
private slots:
    void missingFileStartsEmptyAndPageCommandsWait()
    {
        Fixture f;
        f.show();
        QCOMPARE(f.ask.messages(),
                 QStringList{QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(f.file())});
        QCOMPARE(f.tabs()->count(), 0);
        QCOMPARE(f.palette().width(), 1000); // the designed width
        // Only "Seite neu" has something to do on an empty palette.
        QVERIFY(f.befehl(Befehl::SeiteNeu)->isEnabled());
        QVERIFY(!f.befehl(Befehl::SeiteLoeschen)->isEnabled());
        QVERIFY(!f.befehl(Befehl::SeiteKomponenteNeu)->isEnabled());
        pageMenu(f, Befehl::SeiteNeu);
        QCOMPARE(f.tabs()->count(), 1);
        QCOMPARE(f.tabs()->tabText(0), QStringLiteral("Neue Seite"));
        QCOMPARE(f.page(0)->name(), QString());
        QCOMPARE(f.page(0)->tag(), 0);
        QCOMPARE(f.tabs()->currentIndex(), 0);
        QVERIFY(f.befehl(Befehl::SeiteKomponenteNeu)->isEnabled());
    }

    void newPageStandsLastAndActivePageStays()
    {
        Fixture f;
        f.show();
        pageMenu(f, Befehl::SeiteNeu);
        pageMenu(f, Befehl::SeiteNeu);
        pageMenu(f, Befehl::SeiteNeu);
        QCOMPARE(f.tabs()->count(), 3);
        QCOMPARE(f.tabs()->currentIndex(), 0);
        QCOMPARE(f.palette().aktiveSeite(), f.page(0));
        clickTab(f, 2);
        QCOMPARE(f.palette().aktiveSeite(), f.page(2));
        pageMenu(f, Befehl::SeiteNeu);
        QCOMPARE(f.tabs()->count(), 4);
        QCOMPARE(f.tabs()->currentIndex(), 2);
        QCOMPARE(f.tabs()->tabText(3), QStringLiteral("Neue Seite"));
        // The menu opens on the tabs too, without switching the page.
        QTabBar *bar = f.tabs()->tabBar();
        windowClick(bar, Qt::RightButton, bar->tabRect(0).center());
        clickEntry(f.seitenMenue(), f.befehl(Befehl::SeiteNeu));
        QCOMPARE(f.tabs()->count(), 5);
        QCOMPARE(f.tabs()->currentIndex(), 2);
    }

    void templatesAreAddedAndDeletedInARow()
    {
        Fixture f;
        f.show();
        pageMenu(f, Befehl::SeiteNeu);
        pageMenu(f, Befehl::SeiteKomponenteNeu);
        pageMenu(f, Befehl::SeiteKomponenteNeu);
        TKomponente *first = f.page(0)->vorlagen().at(0);
        templateMenu(f, first, Befehl::VorlageKomponenteNeu);
        QCOMPARE(f.lefts(0), (QList<int>{0, 34, 68}));
        QCOMPARE(f.page(0)->tag(), 3);
        // The newest template alone is selected; the widgets stand where the
        // model puts them.
        QCOMPARE(f.selection(0), (QList<bool>{false, false, true}));
        for (TKomponente *k : f.page(0)->vorlagen()) {
            QCOMPARE(f.widget(k)->geometry(), QRect(k->left(), 0, 34, 34));
            QVERIFY(f.widget(k)->isVisible());
        }

        // Deleting the middle one closes the gap; the next goes to 68.
        TKomponente *third = f.page(0)->vorlagen().at(2);
        templateMenu(f, f.page(0)->vorlagen().at(1), Befehl::VorlageKomponenteLoeschen);
        QCOMPARE(f.page(0)->vorlagen().size(), 2);
        QCOMPARE(f.page(0)->tag(), 2);
        QCOMPARE(third->left(), 34);
        QTRY_COMPARE(f.widget(third)->x(), 34);
        QTRY_COMPARE(f.templateWidgets(0), 2);
        pageMenu(f, Befehl::SeiteKomponenteNeu);
        QCOMPARE(f.lefts(0), (QList<int>{0, 34, 68}));
    }

    void pageWithTemplatesIsNotDeleted()
    {
        Fixture f;
        f.show();
        pageMenu(f, Befehl::SeiteNeu);
        pageMenu(f, Befehl::SeiteKomponenteNeu);
        pageMenu(f, Befehl::SeiteLoeschen);
        QCOMPARE(f.ask.messages(), QStringList{} << QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(f.file())
                                                 << QStringLiteral("Die Seite enthält noch Komponenten"));
        QCOMPARE(f.tabs()->count(), 1);
        // Its last template gone, the page counts 0 and may go.
        templateMenu(f, f.page(0)->vorlagen().at(0), Befehl::VorlageKomponenteLoeschen);
        QCOMPARE(f.page(0)->tag(), 0);
        pageMenu(f, Befehl::SeiteLoeschen);
        QCOMPARE(f.tabs()->count(), 0);
        QVERIFY(f.palette().seiten().isEmpty());
        QCOMPARE(f.ask.messages().size(), 2);
        QVERIFY(!f.befehl(Befehl::SeiteLoeschen)->isEnabled());
    }

    void pagesAreRenamedAndMovedThroughTheDialogs()
    {
        Fixture f;
        f.show();
        pageMenu(f, Befehl::SeiteNeu);
        pageMenu(f, Befehl::SeiteNeu);
        pageMenu(f, Befehl::SeiteNeu);
        const QStringList names = {"Eingaenge", "Logik", "Zeit"};
        for (int i = 0; i < 3; ++i) {
            clickTab(f, i);
            whenModal([&](QWidget *) {
                TSeiteumbenennen *d = f.umbenennen;
                typeText(d->Seite, names[i]);
                QTest::mouseClick(d->OKBtn, Qt::LeftButton);
            });
            pageMenu(f, Befehl::SeiteUmbenennen);
            QTRY_COMPARE(f.tabs()->tabText(i), names[i]);
        }
        QCOMPARE(f.page(2)->name(), QStringLiteral("Zeit"));

        // "Zeit" two lines up: the tabs follow the new order, and the page
        // shown stays the one that was active.
        pageMenu(f, Befehl::SeiteVerschieben);
        TFormPaletteSeiteverschieben *move = f.verschieben;
        QTRY_VERIFY(move->isVisible());
        QListWidget *list = move->ListBox1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        QTest::mouseClick(move->SpeedButton1, Qt::LeftButton);
        QTest::mouseClick(move->SpeedButton1, Qt::LeftButton);
        QTest::mouseClick(move->Button1, Qt::LeftButton);
        QTRY_VERIFY(!move->isVisible());
        QStringList tabs;
        for (int i = 0; i < f.tabs()->count(); ++i)
            tabs << f.tabs()->tabText(i);
        QCOMPARE(tabs, (QStringList{"Zeit", "Eingaenge", "Logik"}));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f.controller().seitenWidget(f.page(i)), f.tabs()->widget(i));
        QCOMPARE(f.tabs()->currentWidget(), f.controller().seitenWidget(f.palette().aktiveSeite()));
        QCOMPARE(f.palette().aktiveSeite()->name(), QStringLiteral("Zeit"));
    }

    void oneSelectedTemplatePerPage()
    {
        Fixture f;
        f.show();
        pageMenu(f, Befehl::SeiteNeu);
        pageMenu(f, Befehl::SeiteNeu);
        for (int page : {0, 1}) {
            clickTab(f, page);
            pageMenu(f, Befehl::SeiteKomponenteNeu);
            pageMenu(f, Befehl::SeiteKomponenteNeu);
            pageMenu(f, Befehl::SeiteKomponenteNeu);
        }
        clickTab(f, 0);
        clickTemplate(f, f.page(0)->vorlagen().at(0));
        QCOMPARE(f.selection(0), (QList<bool>{true, false, false}));
        // Pressing the selected one again keeps it selected.
        clickTemplate(f, f.page(0)->vorlagen().at(0));
        QCOMPARE(f.selection(0), (QList<bool>{true, false, false}));
        clickTab(f, 1);
        clickTemplate(f, f.page(1)->vorlagen().at(1), Qt::RightButton);
        QTRY_VERIFY(f.vorlagenMenue()->isVisible());
        f.vorlagenMenue()->hide();
        QCOMPARE(f.selection(1), (QList<bool>{false, true, false}));
        QCOMPARE(f.selection(0), (QList<bool>{true, false, false}));
    }

    void selectedTemplateIsDrawnSelected()
    {
        Fixture f;
        f.show();
        pageMenu(f, Befehl::SeiteNeu);
        pageMenu(f, Befehl::SeiteKomponenteNeu);
        pageMenu(f, Befehl::SeiteKomponenteNeu);
        TKomponente *a = f.page(0)->vorlagen().at(0);
        TKomponente *b = f.page(0)->vorlagen().at(1);
        const QColor fuchsia(255, 0, 255);
        auto outline = [&](TKomponente *k) { return f.widget(k)->grab().toImage().pixelColor(0, 17); };
        QCOMPARE(outline(b), fuchsia);
        QCOMPARE(outline(a), QColor(Qt::black));
        clickTemplate(f, a);
        QCOMPARE(outline(a), fuchsia);
        QCOMPARE(outline(b), QColor(Qt::black));
    }

    void tooltipShowsTheHint()
    {
        Fixture f;
        f.show();
        pageMenu(f, Befehl::SeiteNeu);
        pageMenu(f, Befehl::SeiteKomponenteNeu);
        pageMenu(f, Befehl::SeiteKomponenteNeu);
        TKomponente *a = f.page(0)->vorlagen().at(0);
        TKomponente *b = f.page(0)->vorlagen().at(1);
        a->setBeschreibung("UND-Glied");
        a->setHint("UND-Glied");
        QTest::mouseMove(f.widget(a), QPoint(10, 10));
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("UND-Glied"));
        // A changed description becomes the tool tip once the selection on
        // its page moves on.
        b->setBeschreibung("ODER-Glied");
        QTest::mouseMove(f.widget(b), QPoint(10, 10));
        QTRY_VERIFY(QToolTip::text().isEmpty());
        clickTemplate(f, a);
        QTest::mouseMove(f.widget(b), QPoint(12, 12));
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("ODER-Glied"));
    }

    void pressedTemplateIsShownInThePropertiesDialog()
    {
        Fixture f;
        f.show();
        TFormPaletteKomponentenEigenschaften *dialog = f.eigenschaften;
        pageMenu(f, Befehl::SeiteNeu);
        pageMenu(f, Befehl::SeiteKomponenteNeu);
        TKomponente *first = f.page(0)->vorlagen().at(0);
        // A new template is shown at once; the hidden dialog stays hidden.
        QCOMPARE(dialog->PaletteKomponente(), first);
        QVERIFY(!dialog->isVisible());
        pageMenu(f, Befehl::SeiteKomponenteNeu);
        TKomponente *second = f.page(0)->vorlagen().at(1);
        QCOMPARE(dialog->PaletteKomponente(), second);
        clickTemplate(f, first);
        QCOMPARE(dialog->PaletteKomponente(), first);
        QVERIFY(!dialog->isVisible());
        templateMenu(f, second, Befehl::VorlageKomponenteEigenschaften);
        QTRY_VERIFY(dialog->isVisible());
        QCOMPARE(dialog->PaletteKomponente(), second);
        clickTemplate(f, first);
        QCOMPARE(dialog->PaletteKomponente(), first);
        QVERIFY(dialog->isVisible());
    }

    void doubleClickPlacesACopy()
    {
        Fixture f;
        f.show();
        pageMenu(f, Befehl::SeiteNeu);
        pageMenu(f, Befehl::SeiteKomponenteNeu);
        TKomponente *vorlage = f.page(0)->vorlagen().at(0);
        vorlage->setBeschreibung("UND-Glied");
        vorlage->setFunktionsaufruf("F_UND.bas");
        vorlage->setEingangszahl(2);
        vorlage->setEingangBeschreibung(2, "B");
        QImage red(32, 32, QImage::Format_RGB32);
        red.fill(Qt::red);
        vorlage->setBild(red);

        // No document window: nothing is placed, nothing is asked.
        windowDoubleClick(f.widget(vorlage), QPoint(17, 17));
        QCOMPARE(f.dokumente.dokumente().size(), 0);

        TMDIChild *window = f.dokumente.Neu();
        QVERIFY(window);
        for (int i = 0; i < 3; ++i)
            windowDoubleClick(f.widget(vorlage), QPoint(17, 17));
        QStringList names;
        for (const TKomponente *k : window->dokument().komponenten())
            names << k->name();
        QCOMPARE(names, (QStringList{"ID1", "ID2", "ID3"}));
        const TKomponente *copy = window->dokument().komponenten().at(0);
        QCOMPARE(copy->beschreibung(), QStringLiteral("UND-Glied"));
        QCOMPARE(copy->funktionsaufruf(), QStringLiteral("F_UND.bas"));
        QCOMPARE(copy->eingangszahl(), 2);
        QCOMPARE(copy->eingangBeschreibung(2), QStringLiteral("B"));
        QCOMPARE(copy->bild(), red);
        QCOMPARE(QSize(copy->width(), copy->height()), QSize(34, 54));
        QCOMPARE(QPoint(copy->left(), copy->top()), QPoint(0, 0));
        QVERIFY(window->geaendert()); // three steps to undo
        QCOMPARE(window->dokument().undoStack().count(), 3);
        QCOMPARE(f.ask.messages().size(), 1); // the missing palette file only
        QVERIFY(f.ask.unexpected.isEmpty());
    }

    void startUpLoadsThePalette()
    {
        Fixture f;
        writeSamplePalette(f.file());
        writeRedPicture(f.dir.filePath("ws/Bilder/UND.bmp"));
        f.show();
        QCOMPARE(f.ask.messages(), QStringList());
        QCOMPARE(f.tabs()->count(), 2);
        QCOMPARE(f.tabs()->tabText(0), QStringLiteral("Logik"));
        QCOMPARE(f.tabs()->tabText(1), QStringLiteral("Zeit"));
        QCOMPARE(f.tabs()->currentIndex(), 0);
        QCOMPARE(f.palette().width(), 1000);
        QCOMPARE(describe(f.palette()),
                 (QStringList{"page Logik|Logik|2", "  UND|0,0|UND-Glied|F_UND|2|0", "  ODER|34,0|ODER-Glied|F_ODER|2|0",
                              "page Zeit|Zeit|1", "  |0,0|Einschaltverzögerung||1|0"}));
        // The picture stands in the block; a missing picture leaves it white.
        TKomponente *und = f.page(0)->vorlagen().at(0);
        TKomponente *oder = f.page(0)->vorlagen().at(1);
        QCOMPARE(f.widget(und)->grab().toImage().pixelColor(17, 17), QColor(Qt::red));
        QCOMPARE(f.widget(oder)->grab().toImage().pixelColor(17, 17), QColor(Qt::white));
        QTest::mouseMove(f.widget(oder), QPoint(5, 5));
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("ODER-Glied"));
    }

    void exampleWorkspacePaletteIsComplete()
    {
        const QString ws = QDir::cleanPath(QStringLiteral(QZ_TEST_DATA "/../../examples/workspace"));
        Fixture f(ws);
        f.show();
        QCOMPARE(f.ask.messages(), QStringList());
        QStringList tabs;
        for (int i = 0; i < f.tabs()->count(); ++i)
            tabs << f.tabs()->tabText(i);
        QCOMPARE(tabs, (QStringList{"Eingaenge", "Ausgaenge", "Logik", "Zeit"}));
        // Every template names a function file and a picture of the workspace
        // and describes itself and each of its inputs.
        for (const PaletteSeite *seite : f.palette().seiten()) {
            QVERIFY(!seite->vorlagen().isEmpty());
            for (const TKomponente *k : seite->vorlagen()) {
                QVERIFY2(QFileInfo(ws + "/Funktionen/" + k->funktionsaufruf()).isFile(), qPrintable(k->name()));
                QVERIFY2(!k->bild().isNull(), qPrintable(k->bitmapdatei()));
                QCOMPARE(k->bild().size(), QSize(32, 32));
                QVERIFY(!k->beschreibung().isEmpty());
                QCOMPARE(k->hint(), k->beschreibung());
                for (int input = 1; input <= k->eingangszahl(); ++input)
                    QVERIFY(!k->eingangBeschreibung(input).isEmpty());
            }
        }
        grabIfAsked(&f.fenster, "palettestrip-example");
    }

    // The palette goes back to the file it came from: a work directory
    // changed meanwhile keeps its own palette.
    void savingWritesToTheFileThePaletteCameFrom()
    {
        Fixture f;
        writeSamplePalette(f.file());
        const QString geladen = f.file();
        f.show();
        const QString anderes = f.dir.filePath("anders/");
        QVERIFY(QDir().mkpath(anderes));
        writeSamplePalette(anderes + "Palette.dfm");
        const QByteArray fremd = fileBytes(anderes + "Palette.dfm");
        f.settings.setValue(SettingsStore::Arbeitsverzeichnis, anderes);
        pageMenu(f, Befehl::SeiteNeu);
        QVERIFY(f.controller().speichern());
        QCOMPARE(fileBytes(anderes + "Palette.dfm"), fremd);
        Palette reread;
        readPaletteFile(geladen, reread, f.settings.bildverzeichnis());
        QCOMPARE(reread.seiten().size(), 3);
        QCOMPARE(f.ask.messages(), QStringList());
    }
    void damagedFileKeepsPagesReadBefore()
    {
        Fixture f;
        writeSamplePalette(f.file());
        const QByteArray whole = fileBytes(f.file());
        // Cut inside the record of the second page.
        const qsizetype zeit = whole.indexOf("Zeit");
        QVERIFY(zeit > 0);
        QFile cut(f.file());
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write(whole.left(zeit + 10));
        cut.close();
        f.show();
        QCOMPARE(f.ask.messages(), QStringList{QStringLiteral("Stream-Read-Fehler")});
        QCOMPARE(f.tabs()->count(), 1);
        QCOMPARE(f.tabs()->tabText(0), QStringLiteral("Logik"));
        QCOMPARE(f.page(0)->vorlagen().size(), 2);
        QCOMPARE(f.palette().width(), 800); // the width step is skipped

        // Saving writes the pages that were read, but the damaged file is
        // kept beside it first, so nothing after the damage is lost.
        QVERIFY(f.controller().speichern());
        QCOMPARE(fileBytes(f.file() + ".bak"), whole.left(zeit + 10));
        Palette reread;
        readPaletteFile(f.file(), reread, f.settings.bildverzeichnis());
        QCOMPARE(reread.seiten().size(), 1);
    }


    // --- In the editor: the main window's "Einstellungen" menu and its closing,
    // which saves the palette before the backup.

    void saveAndReloadRestoreTheFile()
    {
        EditorStreifen f;
        writeSamplePalette(f.file());
        f.show();
        const QStringList loaded = describe(f.palette());
        settingsMenu(f, Befehl::PaletteSpeichern);
        const QByteArray saved = fileBytes(f.file());
        QVERIFY(!saved.isEmpty());

        // Changes reach the file only when saved: discarding them brings the
        // saved palette back, and saving it again gives the same bytes.
        pageMenu(f, Befehl::SeiteNeu);
        pageMenu(f, Befehl::SeiteKomponenteNeu);
        clickTab(f, 1);
        templateMenu(f, f.page(1)->vorlagen().at(0), Befehl::VorlageKomponenteLoeschen);
        pageMenu(f, Befehl::SeiteLoeschen);
        QCOMPARE(f.tabs()->count(), 2);
        QVERIFY(describe(f.palette()) != loaded);
        QCOMPARE(fileBytes(f.file()), saved);
        settingsMenu(f, Befehl::PaletteVerwerfen);
        QCOMPARE(describe(f.palette()), loaded);
        QCOMPARE(f.tabs()->count(), 2);
        QCOMPARE(f.tabs()->tabText(1), QStringLiteral("Zeit"));
        for (TKomponente *k : f.page(0)->vorlagen())
            QCOMPARE(f.widget(k)->geometry(), QRect(k->left(), k->top(), 34, 34));
        settingsMenu(f, Befehl::PaletteSpeichern);
        QCOMPARE(fileBytes(f.file()), saved);
        QCOMPARE(f.ask.messages(), QStringList());
    }

    // The palette's edits undone with Ctrl+Z one by one: the templates and
    // pages come back with their widgets, and saved again the file is the
    // one before, byte for byte.
    void undoneEditsGiveTheSavedFile()
    {
        EditorStreifen f;
        writeSamplePalette(f.file());
        f.show();
        settingsMenu(f, Befehl::PaletteSpeichern); // with the width the start-up gives
        const QByteArray saved = fileBytes(f.file());
        const QStringList loaded = describe(f.palette());
        QAction *undo = f.befehl(Befehl::Rueckgaengig);
        QVERIFY(!f.palette().geaendert());

        templateMenu(f, f.page(0)->vorlagen().at(0), Befehl::VorlageKomponenteLoeschen);
        QCOMPARE(undo->statusTip(), QString::fromUtf8("Rückgängig: Komponente löschen"));
        pageMenu(f, Befehl::SeiteNeu);
        clickTab(f, 2);
        pageMenu(f, Befehl::SeiteLoeschen);
        clickTab(f, 1);
        templateMenu(f, f.page(1)->vorlagen().at(0), Befehl::VorlageKomponenteLoeschen);
        pageMenu(f, Befehl::SeiteLoeschen); // "Zeit", empty now
        QCOMPARE(f.tabs()->count(), 1);
        QVERIFY(f.palette().geaendert());
        QCOMPARE(f.palette().undoStack().count(), 5);

        for (int n = 0; n < 5; ++n)
            QTest::keyClick(f.main(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!f.palette().geaendert());
        QVERIFY(!undo->isEnabled());
        QCOMPARE(f.tabs()->count(), 2);
        QCOMPARE(f.tabs()->tabText(1), QStringLiteral("Zeit"));
        QTRY_COMPARE(f.templateWidgets(0), 2);
        QTRY_COMPARE(f.templateWidgets(1), 1);
        for (TKomponente *k : f.page(0)->vorlagen())
            QCOMPARE(f.widget(k)->geometry(), QRect(k->left(), k->top(), 34, 34));
        clickTab(f, 0); // the page that was active when saved
        settingsMenu(f, Befehl::PaletteSpeichern);
        QCOMPARE(fileBytes(f.file()), saved);

        // Redone: the edits again, and saving makes that state the unchanged one.
        for (int n = 0; n < 5; ++n)
            QTest::keyClick(f.main(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.tabs()->count(), 1);
        QVERIFY(f.palette().geaendert());
        settingsMenu(f, Befehl::PaletteSpeichern);
        QVERIFY(!f.palette().geaendert());
        QVERIFY(describe(f.palette()) != loaded);
        QCOMPARE(f.ask.messages(), QStringList());
    }

    void closingSavesThenBacksUp()
    {
        EditorStreifen f;
        writeSamplePalette(f.file());
        f.show();
        pageMenu(f, Befehl::SeiteNeu);
        QVERIFY(f.main()->close());
        QCOMPARE(f.backups, 1);
        Palette reread;
        readPaletteFile(f.file(), reread, f.settings.bildverzeichnis());
        QCOMPARE(reread.seiten().size(), 3);
        QCOMPARE(reread.seiten().at(2)->caption(), QStringLiteral("Neue Seite"));
        QCOMPARE(f.ask.messages(), QStringList());
    }

    // Without a work directory nothing is read or written and closing works.
    void noWorkDirectoryReadsAndWritesNothing()
    {
        EditorStreifen f;
        f.settings.setValue(SettingsStore::Arbeitsverzeichnis, QString());
        const bool vorher = QFileInfo::exists(f.file());
        f.show();
        QCOMPARE(f.tabs()->count(), 0);
        QCOMPARE(f.controller().geladeneDatei(), QString());
        pageMenu(f, Befehl::SeiteNeu);
        settingsMenu(f, Befehl::PaletteSpeichern);
        QVERIFY(f.main()->close());
        QCOMPARE(f.ask.messages(), QStringList());
        QCOMPARE(QFileInfo::exists(f.file()), vorher); // no "/Palette.dfm"
        QCOMPARE(f.backups, 1);
    }

    void failedSaveKeepsTheWindowOpen()
    {
        EditorStreifen f;
        writeSamplePalette(f.file());
        f.show();
        // A directory where the file should be cannot be replaced, whoever
        // runs the test.
        QVERIFY(QFile::remove(f.file()));
        QVERIFY(QDir().mkdir(f.file()));
        QVERIFY(!f.main()->close());
        QVERIFY(f.main()->isVisible());
        QCOMPARE(f.backups, 0);
        QCOMPARE(f.ask.messages(), QStringList{QString::fromUtf8("%1 ist keine reguläre Datei").arg(f.file())});
        settingsMenu(f, Befehl::PaletteSpeichern);
        QCOMPARE(f.ask.messages().size(), 2);
        // Mended, the next close saves and ends.
        QVERIFY(QDir().rmdir(f.file()));
        QVERIFY(f.main()->close());
        QCOMPARE(f.backups, 1);
        QVERIFY(QFileInfo(f.file()).isFile());
    }

    void unreadableFileThatCannotBeKeptIsNotOverwritten()
    {
        EditorStreifen f;
        QFile bad(f.file());
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a palette");
        bad.close();
        QVERIFY(QDir().mkdir(f.file() + ".bak"));
        f.show();
        QCOMPARE(f.ask.messages(), QStringList{QStringLiteral("Ungültiges Stream-Format")});
        QVERIFY(!f.main()->close());
        QCOMPARE(f.ask.messages().last(), QString::fromUtf8("%1 ist keine reguläre Datei").arg(f.file() + ".bak"));
        QCOMPARE(fileBytes(f.file()), QByteArray("not a palette"));
        QCOMPARE(f.backups, 0);
    }

    // The backup of an unreadable file is written beside the old one and
    // renamed over it only when complete: a disk that fills up keeps the old
    // backup and the file.
    void failedBackupCopyKeepsThePreviousBackup()
    {
        EditorStreifen f;
        const QByteArray unreadable = "not a palette" + QByteArray(100000, 'x');
        QFile bad(f.file());
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(unreadable);
        bad.close();
        QFile old(f.file() + ".bak");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("alte Sicherung");
        old.close();
        f.show();
        {
            const Dateigrenze limit(50000);
            QVERIFY(!f.main()->close());
        }
        QVERIFY(f.ask.messages().last().contains(f.file() + ".bak"));
        QCOMPARE(fileBytes(f.file() + ".bak"), QByteArray("alte Sicherung"));
        QCOMPARE(fileBytes(f.file()), unreadable);
        QCOMPARE(f.backups, 0);
        // With room again the backup is replaced and the palette written.
        QVERIFY(f.main()->close());
        QCOMPARE(fileBytes(f.file() + ".bak"), unreadable);
    }
};

QTEST_MAIN(TstPaletteStrip)
#include "tst_palettestrip.moc"
