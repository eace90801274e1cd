/*
 * Tests the editor's desktop behaviour through its real main window and widgets: where document
 * windows are placed, how the file dialogs are set up and worded in German, how the picker dialogs
 * are laid out, how files named at start are sorted and opened, and how the manual is found and
 * which section each window leads to. The pure placement helpers are checked on fixed numbers
 * through data tables; everything else builds its own Fixture, so no window or recorded question
 * carries over from one test to the next. The Fixture's scripted user records each file request
 * and message, so tests read those records instead of showing a dialog.
 */
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramstream.h"
#include "core/settings/settingsstore.h"
#include "core/text/textfile.h"
#include "gui/app/befehlstabelle.h"
#include "gui/app/hilfeabschnitt.h"
#include "gui/app/hilfefenster.h"
#include "gui/app/qtuebersetzung.h"
#include "gui/app/startdateien.h"
#include "gui/app/tmainform.h"
#include "gui/common/fensteranordnung.h"
#include "gui/common/filelistbox.h"
#include "gui/common/qtaskuser.h"
#include "gui/common/scriptedaskuser.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"
#include "gui/menu/tformmenue.h"
#include "gui/palette/tformbildauswahl.h"
#include "gui/palette/tformdateiauswahl.h"
#include "gui/palette/tformfunktionsauswahl.h"
#include "gui/settings/tverzeichniseinstellung.h"
#include "gui/text/textansicht.h"

#include "editorfixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

namespace {

// A started editor on a temporary work directory with a scripted user.
struct Fixture : EditorFixture
{

    // Builds a work directory "ws" under the fixture's temporary directory, writes the settings
    // lines that point into it, and only then creates the windows, so the editor starts up reading
    // these files.
    Fixture()
    {
        // The trailing "/" is added wherever a directory goes into the settings lines;
        // openDialogStartsInTheWorkDirectory compares against ws + "/" exactly.
        const QString ws = dir.filePath("ws");
        QDir().mkpath(ws + "/Funktionen");
        // The example workspace's palette file is copied in, so the editor finds a palette in the
        // work directory when it starts.
        QFile::copy(QStringLiteral(QZ_TEST_DATA "/../../examples/workspace/Palette.dfm"), ws + "/Palette.dfm");
        // The first line, ws + "/", is the directory that openDialogStartsInTheWorkDirectory
        // expects the open dialog to start in.
        writeTextLines(dir.filePath("verzeichnisse.txt"),
                       {ws + "/", ws + "/aus.bas", "", "", ws + "/Bilder/", "", ws + "/Funktionen/", "", "FALSE",
                        "FALSE", "3", ws + "/Sicher"});
        fensterErzeugen();
        // The default manual place is a path that is never created, so Info finds no manual unless
        // a test sets handbuchOrte itself.
        main()->handbuchOrte = {dir.filePath("fehlt/index.html")};
        // Anything recorded while the windows were made is dropped, so each test's counts of
        // requests start at zero.
        ask.asked.clear();
    }
    QMdiArea *area() const { return main()->mdiArea(); }
    // The area's viewport in its own coordinates, starting at 0,0; sub-windows are laid out in the
    // viewport, so their geometry can be tested against this rectangle directly.
    QRect sichtbar() const { return QRect(QPoint(0, 0), area()->viewport()->size()); }

    // Resizes before showing and waits until the window is exposed, so the viewport has its final
    // size before any test measures against sichtbar().
    void zeigen(const QSize &size = QSize(1000, 700))
    {
        main()->resize(size);
        main()->show();
        QVERIFY(QTest::qWaitForWindowExposed(main()));
    }
};

// Menu texts without the shortcut part after a tab and without '&' mnemonics, skipping separators;
// for example "&Rückgängig\tCtrl+Z" gives "Rückgängig".
QStringList texteOhneKuerzel(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *a : actions) {
        if (!a->isSeparator())
            texts << a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    }
    return texts;
}

// The visible texts of a dialog's labels, buttons and tool tips.
QStringList sichtbareTexte(const QWidget *dialog)
{
    QStringList texts;
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        texts << label->text();
    for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        texts << button->text() << button->toolTip();
    // Icon-only buttons and tips that are not set add empty strings; removing them keeps the
    // failure message of fileDialogsSpeakGerman short.
    texts.removeAll(QString());
    return texts;
}

// English texts that Qt shows when no German translation is loaded; both "Save as" and "Save As"
// are listed so either spelling is caught.
const QStringList kEnglisch = {"Open", "Cancel", "Look in:", "File name:", "Files of type:", "Save", "Back",
                               "Forward", "Parent Directory", "Create New Folder", "List View", "Detail View",
                               "Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All", "Yes", "No",
                               "Close", "Apply", "Help", "Save as", "Save As"};

} // namespace

class TstDesktop : public QObject
{
    Q_OBJECT
private slots:
    // If this fails, QtTest runs none of the test functions, so every German-text check below
    // starts with the translations loaded.
    void initTestCase()
    {
        // The Debian package with Qt's translations is part of the set-up.
        QVERIFY(installGermanQtTranslations(*QCoreApplication::instance()));
    }

    // --- window places -------------------------------------------------------

    void cascadePlacesStayInsideTheArea_data()
    {
        // Each row gives the area's size, the window's size, the window's index in the cascade and
        // the rectangle it must get; the step passed below is 25.
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("index");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("first") << QSize(800, 600) << QSize(400, 300) << 0 << QRect(0, 0, 400, 300);
        QTest::newRow("third") << QSize(800, 600) << QSize(400, 300) << 2 << QRect(50, 50, 400, 300);
        // (600 - 300) / 25 + 1 = 13 places fit: the 14th starts again at the top.
        QTest::newRow("wraps") << QSize(800, 600) << QSize(400, 300) << 13 << QRect(0, 0, 400, 300);
        // Index 12 lands at 12 * 25 = 300, and 300 + 300 reaches the area's height of 600 exactly;
        // horizontally 300 + 400 = 700 still fits in 800.
        QTest::newRow("last that fits") << QSize(800, 600) << QSize(400, 300) << 12 << QRect(300, 300, 400, 300);
        // The window is cut down to the 300 x 200 area; then (200 - 200) / 25 + 1 = 1 place fits,
        // so index 3 lands in the corner.
        QTest::newRow("larger than the area") << QSize(300, 200) << QSize(400, 300) << 3 << QRect(0, 0, 300, 200);
    }
    void cascadePlacesStayInsideTheArea()
    {
        QFETCH(QSize, area);
        QFETCH(QSize, window);
        QFETCH(int, index);
        QFETCH(QRect, expected);
        QCOMPARE(kaskadenPlatz(area, window, index, 25), expected);
    }

    void storedPlacesAreMovedIntoView_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("inside stays") << QRect(100, 50, 300, 200) << QRect(100, 50, 300, 200);
        // Only x is moved: 800 - 300 = 500 is the furthest right the 300-wide window can start and
        // still be whole.
        QTest::newRow("right of the area") << QRect(2000, 50, 300, 200) << QRect(500, 50, 300, 200);
        QTest::newRow("above and left") << QRect(-40, -500, 300, 200) << QRect(0, 0, 300, 200);
        // A window larger than the 800 x 600 area is cut to the area's size and placed at its
        // corner.
        QTest::newRow("too large") << QRect(10, 10, 1200, 900) << QRect(0, 0, 800, 600);
    }
    void storedPlacesAreMovedIntoView()
    {
        QFETCH(QRect, stored);
        QFETCH(QRect, expected);
        QCOMPARE(sichtbarerPlatz(QSize(800, 600), stored), expected);
    }

    // A stored place another window already has goes down the cascade, to
    // the first place whose corner is free.
    void takenPlacesGoDownTheCascade_data()
    {
        QTest::addColumn<QList<QPoint>>("belegt");
        QTest::addColumn<int>("index");
        QTest::addColumn<QRect>("expected");
        const QRect gespeichert(100, 50, 300, 200);
        // Neither (0,0) nor (101,50) equals the stored corner (100,50), so the stored place is
        // kept and the index of 2 plays no part.
        QTest::newRow("free") << QList<QPoint>{{0, 0}, {101, 50}} << 2 << gespeichert;
        // The stored corner is taken, so index 1 gives the cascade place 1 * 25 = (25,25).
        QTest::newRow("taken") << QList<QPoint>{{100, 50}} << 1 << QRect(25, 25, 300, 200);
        // (25,25) is taken as well, so the search goes one more step down to (50,50).
        QTest::newRow("taken, cascade place too") << QList<QPoint>{{100, 50}, {25, 25}} << 1 << QRect(50, 50, 300, 200);
        // (600 - 200) / 25 + 1 = 17 places fit, numbered 0 to 16, so index 17 starts again at
        // (0,0).
        QTest::newRow("wraps at the area's end") << QList<QPoint>{{100, 50}} << 17 << QRect(0, 0, 300, 200);
    }
    void takenPlacesGoDownTheCascade()
    {
        QFETCH(QList<QPoint>, belegt);
        QFETCH(int, index);
        QFETCH(QRect, expected);
        // 800 x 600 with windows of 300 x 200: 17 places down the cascade.
        QCOMPARE(freierPlatz(QSize(800, 600), QRect(100, 50, 300, 200), belegt, index, 25), expected);
    }

    void mainWindowTakesFourFifthsOfTheScreen()
    {
        // The rectangle starts 30 pixels down, so the test also checks that the window is centred
        // in this rectangle and not on a screen starting at 0,0.
        const QRect place = hauptfensterPlatz(QRect(0, 30, 1920, 1050));
        // Four fifths of each side: 1920 * 4 / 5 = 1536 and 1050 * 4 / 5 = 840.
        QCOMPARE(place.size(), QSize(1536, 840));
        QCOMPARE(place.center(), QRect(0, 30, 1920, 1050).center());
    }

    void ueberlappendKeepsWindowsUsable()
    {
        Fixture f;
        f.zeigen();
        // Four new documents before the cascade command, so the command has windows with different
        // corners to lay out.
        for (int i = 0; i < 4; ++i)
            f.main()->action(Befehl::Neu)->trigger();
        f.main()->action(Befehl::Ueberlappend)->trigger();
        QList<QPoint> corners;
        for (QMdiSubWindow *w : f.main()->dokumentfenster()) {
            QVERIFY2(f.sichtbar().contains(w->geometry()), qPrintable(QString("%1,%2 %3x%4").arg(w->x()).arg(w->y())
                                                                          .arg(w->width()).arg(w->height())));
            // Along with the width check below, this keeps a window from being shrunk to fit the
            // cascade: each must keep at least half the viewport in each direction.
            QVERIFY(w->height() >= f.sichtbar().height() / 2);
            QVERIFY(w->width() >= f.sichtbar().width() / 2);
            QVERIFY(w->widget()->isVisible());
            // No two windows may share a corner, or one would cover the other exactly.
            QVERIFY(!corners.contains(w->pos()));
            corners << w->pos();
        }
        // The active window stays the active one, at the front.
        QCOMPARE(f.area()->activeSubWindow(), f.main()->dokumentfenster().last());
    }

    void newWindowsOpenInsideTheVisibleArea()
    {
        Fixture f;
        // A smaller main window than the default, so six windows must fit into a tight viewport.
        f.zeigen(QSize(700, 500));
        QList<QPoint> corners;
        for (int i = 0; i < 6; ++i) {
            f.main()->action(Befehl::Neu)->trigger();
            const QMdiSubWindow *w = f.area()->activeSubWindow();
            QVERIFY2(f.sichtbar().contains(w->geometry()), qPrintable(QString::number(i)));
            corners << w->pos();
        }
        // Only the first two corners are compared; beyond that the test just requires every window
        // inside the viewport.
        QVERIFY(corners[1] != corners[0]);
    }

    void aFileStoredFarAwayOpensInView()
    {
        Fixture f;
        f.zeigen();
        const QString path = f.dir.filePath("weit.QZ1");
        DiagrammDokument doc;
        FensterEigenschaften fenster = doc.fenster();
        // 3000,2500 lies far outside the 1000 x 700 window that zeigen sets up.
        fenster.left = 3000;
        fenster.top = 2500;
        doc.setFenster(fenster);
        writeDiagramFile(path, doc);
        f.main()->DokumentOeffnen(path);
        const QMdiSubWindow *w = f.area()->activeSubWindow();
        QVERIFY(w);
        QVERIFY(f.sichtbar().contains(w->geometry()));
        // Only the place is moved; the stored size must come back unchanged.
        QCOMPARE(w->size(), QSize(fenster.width, fenster.height));
    }

    // Two files that stored the same place: the second window opens where
    // "Überlappend" would put it, not on top of the first.
    void filesWithTheSamePlaceOpenCascaded()
    {
        Fixture f;
        f.zeigen();
        DiagrammDokument doc;
        FensterEigenschaften fenster = doc.fenster();
        fenster.left = 120;
        fenster.top = 80;
        doc.setFenster(fenster);
        for (const char *name : {"a.QZ1", "b.QZ1", "c.QZ1"})
            writeDiagramFile(f.dir.filePath(name), doc);
        // All three files store the same corner (120,80); the first window gets that stored place.
        f.main()->DokumentOeffnen(f.dir.filePath("a.QZ1"));
        f.main()->DokumentOeffnen(f.dir.filePath("b.QZ1"));
        f.main()->DokumentOeffnen(f.dir.filePath("c.QZ1"));
        const QList<QMdiSubWindow *> fenster3 = f.main()->dokumentfenster();
        QCOMPARE(fenster3.size(), 3);
        QCOMPARE(fenster3[0]->pos(), QPoint(120, 80));
        // The step is read from the area rather than written in, so the expected corners follow
        // whatever step the area uses.
        const int schritt = kaskadenSchritt(f.area());
        QCOMPARE(fenster3[1]->pos(), QPoint(schritt, schritt));
        QCOMPARE(fenster3[2]->pos(), QPoint(2 * schritt, 2 * schritt));
        for (const QMdiSubWindow *w : fenster3) {
            QVERIFY(f.sichtbar().contains(w->geometry()));
            QCOMPARE(w->size(), QSize(fenster.width, fenster.height));
        }
    }

    // --- the open dialog ------------------------------------------------------

    void openDialogStartsInTheWorkDirectory()
    {
        Fixture f;
        // The window is never shown; the scripted user records the file request instead of a
        // dialog appearing.
        f.main()->action(Befehl::Oeffnen)->trigger();
        QCOMPARE(f.ask.asked.size(), 1);
        QCOMPARE(f.ask.asked.first().request.directory, f.dir.filePath("ws") + "/");
    }

    void filterNamesAreShownOnce()
    {
        AskUser::FileRequest request;
        // Each filter is "name|patterns"; the dialog must show only the part before '|'.
        request.filters = QStringList{"Programmzellen (*.QZ1,*.BAS)|*.QZ1;*.BAS", "Grafik Zellen (*.QZ1)|*.QZ1",
                                      "Alle Dateien|*.*"};
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        prepareFileDialog(dialog, request, QFileDialog::AcceptOpen);
        // "fileTypeCombo" is the object name of the type box in Qt's own widget-based dialog,
        // which is why DontUseNativeDialog is set before the dialog is prepared.
        auto *combo = dialog.findChild<QComboBox *>("fileTypeCombo");
        QVERIFY(combo);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        QCOMPARE(shown, (QStringList{"Programmzellen (*.QZ1,*.BAS)", "Grafik Zellen (*.QZ1)", "Alle Dateien"}));
    }

    void filterPatternsMatchEitherCase()
    {
        // Each pattern is listed in its written case and in lower case, and "*.*" becomes "*"; the
        // name before '|' is kept, with the patterns added in parentheses.
        QCOMPARE(qtNameFilters({"Programmzellen (*.QZ1,*.BAS)|*.QZ1;*.BAS", "Alle Dateien|*.*"}),
                 (QStringList{"Programmzellen (*.QZ1,*.BAS) (*.QZ1 *.qz1 *.BAS *.bas)", "Alle Dateien (*)"}));
    }

    // --- German throughout ----------------------------------------------------

    void qtsOwnTextsAreGerman()
    {
        QLineEdit line;
        line.setText("Text");
        // The caller owns the menu that createStandardContextMenu returns, so the unique_ptr
        // deletes it at the end of the test.
        std::unique_ptr<QMenu> menu(line.createStandardContextMenu());
        const QStringList entries = texteOhneKuerzel(menu->actions());
        QVERIFY(entries.contains(QString::fromUtf8("Rückgängig")));
        QVERIFY(entries.contains(QString::fromUtf8("Einfügen")));
        for (const QString &english : kEnglisch)
            QVERIFY2(!entries.contains(english), qPrintable(english));

        // Standard buttons get their texts from Qt's translations; '&' is removed because the
        // translated texts may carry a mnemonic.
        QMessageBox box(QMessageBox::Question, "Titel", "Text", QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes);
        QCOMPARE(box.button(QMessageBox::Cancel)->text().remove('&'), QStringLiteral("Abbrechen"));
        QCOMPARE(box.button(QMessageBox::Yes)->text().remove('&'), QStringLiteral("Ja"));
    }

    void fileDialogsSpeakGerman_data()
    {
        QTest::addColumn<int>("mode");
        // The mode goes through the table as an int and is cast back to QFileDialog::AcceptMode
        // when the test runs.
        QTest::newRow("open") << int(QFileDialog::AcceptOpen);
        QTest::newRow("save") << int(QFileDialog::AcceptSave);
    }
    void fileDialogsSpeakGerman()
    {
        QFETCH(int, mode);
        AskUser::FileRequest request;
        request.filters = QStringList{"Programmzellen|*.QZ1", "Alle Dateien|*.*"};
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // Open and save both go through the same preparation, so one list of English texts covers
        // both dialogs.
        prepareFileDialog(dialog, request, QFileDialog::AcceptMode(mode));
        // The dialog is shown and exposed before its children's texts are read.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QStringList texts = sichtbareTexte(&dialog);
        QVERIFY(texts.contains("Abbrechen"));
        for (const QString &english : kEnglisch)
            QVERIFY2(!texts.contains(english), qPrintable(english + " in " + texts.join('|')));
        dialog.reject();
    }

    // The dialog's list under a C locale: the size and the date in German, the
    // editor's types by their German names, also for a file whose first bytes
    // look like a picture to the desktop's type database.
    void fileDialogListsGermanSizesDatesAndTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typ");
        // Every type's name is checked in the core test of Dateitypen.
        QTest::newRow("diagram") << "Licht.QZ1" << "Programmzelle";
        QTest::newRow("project") << "Beispiel.QZP" << "Projekt mit Programmzellen";
        QTest::newRow("palette") << "Palette.dfm" << "Palette der Programmzellen";
    }
    void fileDialogListsGermanSizesDatesAndTypes()
    {
        QFETCH(QString, name);
        QFETCH(QString, typ);
        QTemporaryDir dir;
        // Every row writes the same bytes; only the suffix of the name differs, so the type column
        // depends on the name alone.
        QFile datei(dir.filePath(name));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        // A JPEG XL code stream starts with FF 0A.
        datei.write(QByteArray("\xFF\x0A", 2) + QByteArray(1498, 'x'));
        // 2 + 1498 = 1500 bytes, the size that both sides of the size comparison below use.
        datei.close();
        const QFileInfo info(datei.fileName());

        AskUser::FileRequest request;
        request.directory = dir.path();
        request.filters = QStringList{"Alle Dateien|*.*"};
        QFileDialog dialog;
        prepareFileDialog(dialog, request, QFileDialog::AcceptOpen);
        // This dialog never sets DontUseNativeDialog itself, so the check proves that
        // prepareFileDialog does.
        QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
        auto *dateisystem = dialog.findChild<QFileSystemModel *>();
        QVERIFY(dateisystem && dialog.proxyModel());
        // QFileSystemModel reads directories in the background, so the row for the file may appear
        // only after some waiting.
        QTRY_VERIFY(dateisystem->index(info.filePath()).isValid());
        // The dialog's view shows the proxy model's rows, so the row is mapped from the source
        // model before its columns are read.
        const QModelIndex zeile = dialog.proxyModel()->mapFromSource(dateisystem->index(info.filePath()));
        const auto spalte = [&](int column) { return zeile.siblingAtColumn(column).data().toString(); };

        const QLocale deutsch(QLocale::German, QLocale::Germany);
        // Guards the comparison below: if German and C formatting gave the same text, a dialog
        // still using the C locale would pass.
        QVERIFY(deutsch.formattedDataSize(1500) != QLocale::c().formattedDataSize(1500));
        QCOMPARE(spalte(1), deutsch.formattedDataSize(1500));
        QCOMPARE(spalte(2), typ);
        // Columns 1, 2 and 3 of QFileSystemModel are size, type and date modified; the date is
        // compared in German short form.
        QCOMPARE(spalte(3), deutsch.toString(info.lastModified(), QLocale::ShortFormat));
    }

    void projectDialogIsTitledProjektOeffnen()
    {
        Fixture f;
        f.main()->action(Befehl::ProjektOeffnen)->trigger();
        QCOMPARE(f.ask.asked.size(), 1);
        QCOMPARE(f.ask.asked.first().request.caption, QString::fromUtf8("Projekt öffnen"));
    }

    // --- the function picker --------------------------------------------------

    void pickerControlsStayWholeAtEverySize_data()
    {
        QTest::addColumn<int>("picker");
        QTest::addColumn<QSize>("size");
        // Three pickers times three sizes gives nine rows, named like "picker 0 tiny".
        for (int picker = 0; picker < 3; ++picker) {
            const QByteArray name = QByteArray("picker ") + QByteArray::number(picker);
            QTest::newRow(name + " tiny") << picker << QSize(50, 50);
            QTest::newRow(name + " design") << picker << QSize(569, 329);
            QTest::newRow(name + " large") << picker << QSize(1100, 800);
        }
    }
    void pickerControlsStayWholeAtEverySize()
    {
        QFETCH(int, picker);
        QFETCH(QSize, size);
        Fixture f;
        // The index in the table picks from this array, in this order: 0 is the function picker,
        // which also gets the preview checks below.
        FilePickerDialog *dialogs[] = {f.editor->formFunktionsauswahl(), f.editor->formBildauswahl(),
                                       f.editor->formDateiauswahl()};
        FilePickerDialog *dialog = dialogs[picker];
        dialog->setModal(false);
        dialog->show();
        dialog->resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Lets the resize and the layout run before any geometry is read.
        QApplication::processEvents();
        // Every control must lie wholly inside the dialog's own rectangle, and no two controls may
        // overlap, at each of the three sizes.
        const QRect inside = dialog->rect();
        QList<QWidget *> controls{dialog->Button1, dialog->Button2, dialog->Button3, dialog->FileListBox1};
        if (picker == 0) {
            // The preview: the text with "Funktion öffnen" under it.
            TFormFunktionsauswahl *funktion = f.editor->formFunktionsauswahl();
            controls << funktion->Memo1->parentWidget();
            // Memo1 and the button are both compared here in their common parent's coordinates;
            // the button must sit inside that parent and must not cover the text.
            QVERIFY(!funktion->Memo1->geometry().intersects(funktion->FunktionOeffnenButton->geometry()));
            QVERIFY(funktion->Memo1->parentWidget()->rect().contains(funktion->FunktionOeffnenButton->geometry()));
        }
        for (QWidget *control : controls) {
            QVERIFY2(inside.contains(control->geometry()), qPrintable(control->objectName()));
            for (QWidget *other : controls) {
                if (other != control)
                    QVERIFY2(!control->geometry().intersects(other->geometry()),
                             qPrintable(control->objectName() + " / " + other->objectName()));
            }
        }
        for (QPushButton *button : {dialog->Button1, dialog->Button2, dialog->Button3})
            QVERIFY(button->width() >= button->fontMetrics().horizontalAdvance(button->text()));
        dialog->hide();
    }

    // --- files named at start -------------------------------------------------

    void startFilesAreSorted()
    {
        QTemporaryDir dir;
        // An empty Haus.QZP on disk: Haus.QZ3 leads to it, while Ohne.QZ3 has no Ohne.QZP beside
        // it.
        writeTextLines(dir.filePath("Haus.QZP"), {});
        // Haus.QZ3 gives the project Haus.QZP and appears in neither list; a.QZ1 and b.bas become
        // documents although they were never written; zweites.qzp, bild.bmp and Ohne.QZ3 are
        // rejected in the order they were given.
        const Startdateien d = startdateienOrdnen({dir.filePath("a.QZ1"), dir.filePath("b.bas"),
                                                   dir.filePath("Haus.QZ3"), dir.filePath("zweites.qzp"),
                                                   dir.filePath("bild.bmp"), dir.filePath("Ohne.QZ3")});
        QCOMPARE(d.projekt, dir.filePath("Haus.QZP"));
        QCOMPARE(d.dokumente, (QStringList{dir.filePath("a.QZ1"), dir.filePath("b.bas")}));
        QCOMPARE(d.abgelehnt,
                 (QStringList{dir.filePath("zweites.qzp"), dir.filePath("bild.bmp"), dir.filePath("Ohne.QZ3")}));
        QVERIFY(abgelehnteStartdateienText(d).contains(dir.filePath("bild.bmp")));
        // A relative name is made absolute against the current directory.
        QCOMPARE(startdateienOrdnen({"rel.QZ1"}).dokumente, QStringList{QDir::current().absoluteFilePath("rel.QZ1")});
    }

    void startFilesOpenAtTheFirstActivation()
    {
        Fixture f;
        QString projekt;
        int gefragt = 0;
        // All receivers of both signals are disconnected first, so only the two lambdas below
        // react and the test can count the calls.
        disconnect(f.main(), &TMainForm::projektOeffnenGewuenscht, nullptr, nullptr);
        disconnect(f.main(), &TMainForm::projektAbfragen, nullptr, nullptr);
        connect(f.main(), &TMainForm::projektOeffnenGewuenscht, this, [&](const QString &path) { projekt = path; });
        connect(f.main(), &TMainForm::projektAbfragen, this, [&] { ++gefragt; });
        const QString zelle = f.dir.filePath("zelle.QZ1");
        // Start files are set before the window is shown; nothing opens until the editor's first
        // start has run.
        f.main()->setStartdateien(startdateienOrdnen({f.dir.filePath("p.QZP"), zelle, f.dir.filePath("x.txt")}));
        f.zeigen();
        QApplication::setActiveWindow(f.main());
        // The start files are handled once the first start is over; waiting for ersterStart() to
        // turn false gives that step time to run.
        QTRY_VERIFY(!f.main()->ersterStart());
        QCOMPARE(projekt, f.dir.filePath("p.QZP"));
        QCOMPARE(gefragt, 0);
        QCOMPARE(f.main()->dokumentfenster().size(), 1);
        // zelle.QZ1 is never written, yet one document window opens with its path as title.
        QCOMPARE(qobject_cast<TMDIChild *>(f.main()->dokumentfenster().first()->widget())->titel(), zelle);
        QCOMPARE(f.ask.messages().size(), 1);
        // x.txt is rejected, and the one message names it.
        QVERIFY(f.ask.messages().first().contains(f.dir.filePath("x.txt")));
    }

    void withoutProjectTheEditorAsksForOne()
    {
        Fixture f;
        int gefragt = 0;
        disconnect(f.main(), &TMainForm::projektAbfragen, nullptr, nullptr);
        connect(f.main(), &TMainForm::projektAbfragen, this, [&] { ++gefragt; });
        // With a document but no project named, the editor asks for a project once and reports
        // nothing.
        f.main()->setStartdateien(startdateienOrdnen({f.dir.filePath("zelle.QZ1")}));
        f.zeigen();
        QApplication::setActiveWindow(f.main());
        QTRY_VERIFY(!f.main()->ersterStart());
        QCOMPARE(gefragt, 1);
        QCOMPARE(f.ask.messages(), QStringList());
    }

    // --- the manual -----------------------------------------------------------

    void missingManualNamesWhereItLooked()
    {
        Fixture f;
        // Neither place exists; the message must list both so the user sees every place that was
        // tried.
        f.main()->handbuchOrte = {f.dir.filePath("a/index.html"), f.dir.filePath("b/index.html")};
        f.main()->action(Befehl::Info)->trigger();
        QCOMPARE(f.ask.messages().size(), 1);
        QVERIFY(f.ask.messages().first().contains(f.dir.filePath("a/index.html")));
        QVERIFY(f.ask.messages().first().contains(f.dir.filePath("b/index.html")));
        // Without a manual, no help window is created at all.
        QVERIFY(!f.main()->hilfeFenster());
    }

    void infoOpensTheFirstManualFound()
    {
        Fixture f;
        const QString handbuch = f.dir.filePath("hb/index.html");
        QDir().mkpath(f.dir.filePath("hb"));
        writeTextLines(handbuch, {"<html><body><h1>Handbuch</h1><a name=\"diagramme\"></a><p>Diagramme</p></body></html>"});
        // The first place is missing, so the second, which exists, is the one opened.
        f.main()->handbuchOrte = {f.dir.filePath("fehlt/index.html"), handbuch};
        f.main()->action(Befehl::Info)->trigger();
        QVERIFY(f.main()->hilfeFenster());
        QVERIFY(f.main()->hilfeFenster()->isVisible());
        // The browser's source must be the second place, not just any page.
        QCOMPARE(f.main()->hilfeFenster()->browser()->source().toLocalFile(), handbuch);
        QVERIFY(f.main()->hilfeFenster()->browser()->toPlainText().contains("Diagramme"));
        QCOMPARE(f.ask.messages(), QStringList());
    }

    void f1OpensTheManualFromAnyWindow()
    {
        Fixture f;
        const QString handbuch = f.dir.filePath("index.html");
        writeTextLines(handbuch, {"<html><body><p>Hilfe</p></body></html>"});
        f.main()->handbuchOrte = {handbuch};
        f.zeigen();
        f.main()->action(Befehl::Neu)->trigger();
        auto *child = qobject_cast<TMDIChild *>(f.area()->activeSubWindow()->widget());
        // F1 goes to the document window; the help window must still open through the main window.
        QTest::keyClick(child, Qt::Key_F1);
        QVERIFY(f.main()->hilfeFenster() && f.main()->hilfeFenster()->isVisible());
    }

    void sectionsFollowTheFocusedWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("abschnitt");
        QTest::newRow("diagram") << "document" << "diagramme";
        QTest::newRow("main window") << "main" << "start";
        QTest::newRow("palette") << "palette" << "palette";
        QTest::newRow("menu editor") << "menu" << "menueeditor";
        QTest::newRow("settings field") << "settings" << "einstellungen";
        QTest::newRow("function picker list") << "function" << "eigenschaften";
        QTest::newRow("BASIC text") << "text" << "basictexte";
        QTest::newRow("output file view") << "output" << "basictexte";
    }
    void sectionsFollowTheFocusedWindow()
    {
        QFETCH(QString, window);
        QFETCH(QString, abschnitt);
        Fixture f;
        QWidget *widget = f.main();
        // hilfeAbschnitt is given each widget directly; no focus is moved in this test.
        if (window == "document") {
            f.main()->action(Befehl::Neu)->trigger();
            widget = f.area()->activeSubWindow()->widget();
        } else if (window == "palette") {
            widget = f.main()->pageControl();
        } else if (window == "menu") {
            widget = f.editor->formMenue();
        } else if (window == "settings") {
            widget = f.editor->verzeichniseinstellung()->findChild<QLineEdit *>();
        } else if (window == "function") {
            widget = f.editor->formFunktionsauswahl()->FileListBox1;
        } else if (window == "text") {
            widget = f.editor->formFunktionsauswahl()->Memo1; // the same editor as a document's text
        } else if (window == "output") {
            widget = f.editor->ausgabeansicht();
        }
        QVERIFY(widget);
        // The main window itself gives "start"; the function picker's text and the output view
        // both give "basictexte".
        QCOMPARE(hilfeAbschnitt(widget), abschnitt);
    }

    // Every section the editor jumps to is an anchor of the manual it ships.
    void theShippedManualHoldsEverySection()
    {
        QFile file(QStringLiteral(QZ_TEST_DATA "/../../docs/handbuch/index.html"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QStringList sections = hilfeAbschnitte();
        // "Inhalt_dieser_Hilfe" is added to the sections the editor jumps to, so the manual must
        // carry that anchor as well.
        sections << "Inhalt_dieser_Hilfe";
        for (const QString &section : sections)
            QVERIFY2(html.contains("name=\"" + section + "\""), qPrintable(section));
        // Only double-quoted src attributes are matched; each path is taken relative to the
        // manual's directory.
        const QRegularExpression image("src=\"([^\"]+)\"");
        for (auto it = image.globalMatch(html); it.hasNext();) {
            const QString picture = it.next().captured(1);
            QVERIFY2(QFileInfo::exists(QStringLiteral(QZ_TEST_DATA "/../../docs/handbuch/") + picture),
                     qPrintable(picture));
        }
    }
};

// QTEST_MAIN creates the application object that the widgets need, then runs initTestCase and each
// test, every _data slot feeding its test's rows.
QTEST_MAIN(TstDesktop)
#include "tst_desktop.moc"
