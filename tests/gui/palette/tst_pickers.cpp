/*
 * Tests three picker dialogs (picture, function and file picker) that share the FilePickerDialog
 * base. initTestCase builds a temporary tree of bitmaps, BASIC function files and work files, and
 * points one settings store at it; every test then constructs fresh dialogs on those settings. The
 * cases check captions and sizes, list masks and order, preselection by prepare(), what choose()
 * returns for each way of leaving, both previews, and that Button3 hands the current file to the
 * launcher. Modal loops are driven by a callback registered with whenModal before choose() or
 * exec() blocks, and init() clears the recorded questions and launches so each test counts only
 * its own.
 */
#include "core/settings/settingsstore.h"
#include "core/text/ansi.h"
#include "gui/common/filelistbox.h"
#include "gui/common/scriptedaskuser.h"
#include "gui/palette/tformbildauswahl.h"
#include "gui/palette/tformdateiauswahl.h"
#include "gui/palette/tformfunktionsauswahl.h"
#include "modalhelper.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// On failure QVERIFY marks the test failed but returns only from this helper, so the calling test
// keeps running with a missing file.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A solid 32x32 bitmap; tests tell pictures apart by the colour at pixel (16,16), and
// prepareSelectsTheCurrentFile checks the preview size against these 32x32.
void writePicture(const QString &path, QColor colour)
{
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(picture.save(path, "BMP"));
}

// Rows are read in display order, so comparisons against the result check the list's sorting as
// well as its contents.
QStringList listed(const FileListBox *list)
{
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->text();
    return names;
}

// Fails, naming the file, unless exactly one item matches exactly; the click goes to the viewport
// because visualItemRect is given in viewport coordinates.
void clickName(FileListBox *list, const QString &name)
{
    const QList<QListWidgetItem *> items = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(items.size() == 1, qPrintable(name));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
}

} // namespace

class TstPickers : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_bilder;     // picture directory setting, ends with the separator
    QString m_funktionen; // functions directory setting
    QString m_arbeit;     // work directory setting
    // Shared by every dialog in the tests; the directory and program settings are written once in
    // initTestCase and never changed afterwards.
    SettingsStore m_settings;
    // Collects the questions and messages the dialogs raise; tests that expect a silent dialog
    // require it to stay empty.
    ScriptedAskUser m_ask;
    // Records what the dialogs would start instead of running a program; tests install its
    // launcher on a dialog before pressing Bearbeiten.
    LaunchRecorder m_launches;

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // The trailing slash makes each directory setting end with the separator, so file names
        // are appended without another one.
        const QString root = m_root.path() + u'/';
        m_bilder = root + "Bilder/";
        m_funktionen = root + "Funktionen/";
        m_arbeit = root + "Arbeit/";
        for (const QString &dir : {m_bilder, m_funktionen, m_arbeit})
            QVERIFY(QDir().mkpath(dir));
        // Three valid pictures that differ only by colour, the third with a blank and a non-ASCII
        // letter in its name.
        writePicture(m_bilder + "UND.bmp", Qt::red);
        writePicture(m_bilder + "ODER.bmp", Qt::blue);
        writePicture(m_bilder + "Gro\u00df mit Blank.bmp", Qt::green);
        // Named like a bitmap but not loadable; it is still listed and triggers the
        // damaged-picture message when clicked.
        writeFile(m_bilder + "kaputt.bmp", "BM not really a bitmap");
        writeFile(m_bilder + "notiz.txt", "x");
        // A directory whose name matches the picture mask; the list and prepare() must both ignore
        // it.
        QVERIFY(QDir().mkpath(m_bilder + "unter.bmp"));
        // Encoded with toAnsi and CRLF line ends; functionPreviewShowsTheText expects the preview
        // to show the umlauts decoded and the lines joined by LF.
        writeFile(m_funktionen + "F_UND.bas", toAnsi("' F_UND: logisches Und f\u00fcr zwei Eing\u00e4nge\r\nSUB F_UND\r\nEND SUB\r\n"));
        writeFile(m_funktionen + "F_ODER.bas", "SUB F_ODER\r\n");
        // Decoys next to the two F_ files: wrong prefix, wrong extension and the prefix at the
        // wrong place; masks() expects only F_ODER.bas and F_UND.bas.
        writeFile(m_funktionen + "G_UND.bas", "x");
        writeFile(m_funktionen + "F_UND.txt", "x");
        writeFile(m_funktionen + "UND_F_.bas", "x");
        // With the mask "*.QZ1;*.bas" only the first two of these four work files are listed.
        writeFile(m_arbeit + "Zelle1.QZ1", "x");
        writeFile(m_arbeit + "Zelle2.bas", "x");
        writeFile(m_arbeit + "Palette.dfm", "x");
        writeFile(m_arbeit + "Projekt.QZP", "x");

        m_settings.setValue(SettingsStore::Bildverzeichnis, m_bilder);
        m_settings.setValue(SettingsStore::Funktionsverzeichnis, m_funktionen);
        m_settings.setValue(SettingsStore::Arbeitsverzeichnis, m_arbeit);
        // The editor path contains a blank; bearbeitenStartsTheProgram expects it passed as the
        // program unchanged, not split into arguments.
        m_settings.setValue(SettingsStore::Bildeditor, "/opt/mal programm/malen");
        m_settings.setValue(SettingsStore::Kompiler, "/opt/basic/kompiler");
    }

    void init()
    {
        // Runs before each test function, so the counts checked below never include questions or
        // launches left over from an earlier test.
        m_ask.asked.clear();
        m_launches.calls.clear();
    }

    void captionsAndTexts()
    {
        TFormBildauswahl bild(m_settings, m_ask);
        TFormFunktionsauswahl funktion(m_settings, m_ask);
        TFormDateiauswahl datei(m_settings);
        QCOMPARE(bild.windowTitle(), QString("Bildauswahl"));
        QCOMPARE(funktion.windowTitle(), QString("Funktionsauswahl"));
        QCOMPARE(datei.windowTitle(), QString("Dateiauswahl"));
        // The three buttons and modality come from the common base, so one loop checks them for
        // all pickers.
        for (FilePickerDialog *picker : {static_cast<FilePickerDialog *>(&bild), static_cast<FilePickerDialog *>(&funktion),
                                         static_cast<FilePickerDialog *>(&datei)}) {
            QCOMPARE(picker->Button1->text(), QString("abbrechen"));
            QCOMPARE(picker->Button2->text(), QString("\u00fcbernehmen"));
            QCOMPARE(picker->Button3->text(), QString("Bearbeiten"));
            QVERIFY(picker->isModal());
        }
        // Fixed pixel sizes; the picture list is narrower to leave room for the preview image.
        QCOMPARE(bild.Image1->size(), QSize(49, 49));
        QCOMPARE(bild.FileListBox1->size(), QSize(145, 241));
        QCOMPARE(funktion.FileListBox1->size(), QSize(153, 241));
        QCOMPARE(datei.FileListBox1->size(), QSize(153, 201));
    }

    void masks()
    {
        TFormBildauswahl bild(m_settings, m_ask);
        bild.prepare(m_bilder, QString());
        // Sorted without regard to case (G, k, O, U); the invalid kaputt.bmp is listed, while
        // notiz.txt and the directory unter.bmp are not.
        QCOMPARE(listed(bild.FileListBox1), (QStringList{"Gro\u00df mit Blank.bmp", "kaputt.bmp", "ODER.bmp", "UND.bmp"}));

        TFormFunktionsauswahl funktion(m_settings, m_ask);
        funktion.prepare(m_funktionen, QString());
        QCOMPARE(listed(funktion.FileListBox1), (QStringList{"F_ODER.bas", "F_UND.bas"}));

        TFormDateiauswahl datei(m_settings);
        // The file picker gets its mask and directory from its user, not from prepare().
        datei.FileListBox1->setMask("*.QZ1;*.bas");
        datei.FileListBox1->setDirectory(m_arbeit);
        QCOMPARE(listed(datei.FileListBox1), (QStringList{"Zelle1.QZ1", "Zelle2.bas"}));
    }

    void prepareSelectsTheCurrentFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("selected");
        QTest::newRow("existing") << "ODER.bmp" << true;
        QTest::newRow("with blank") << "Gro\u00df mit Blank.bmp" << true;
        QTest::newRow("missing") << "FEHLT.bmp" << false;
        QTest::newRow("empty name") << "" << false;
        QTest::newRow("a directory") << "unter.bmp" << false;
        QTest::newRow("not in the list") << "notiz.txt" << false;
    }
    void prepareSelectsTheCurrentFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, selected);
        TFormBildauswahl bild(m_settings, m_ask);
        // A stale path from an earlier use; the rows without a match check that prepare() clears
        // it rather than keeping it.
        bild.Auswahl = "/left/over/from/before.bmp";
        bild.prepare(m_bilder, name);
        if (selected) {
            QCOMPARE(bild.FileListBox1->selectedName(), name);
            // Auswahl holds the full path with native separators, not the bare list name.
            QCOMPARE(bild.Auswahl, QDir::toNativeSeparators(m_bilder + name));
            QCOMPARE(bild.Image1->pixmap().size(), QSize(32, 32));
        } else {
            QVERIFY(bild.FileListBox1->selectedItems().isEmpty());
            QVERIFY(bild.Auswahl.isEmpty());
            QVERIFY(bild.Image1->pixmap().isNull());
        }
        // Neither a missing name nor a directory produces a message to the user.
        QVERIFY(m_ask.asked.isEmpty());
    }

    // choose(): what the caller gets back for each way of leaving the picker.
    void chooseResult_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("click");  // file clicked in the list before leaving, or empty
        QTest::addColumn<QString>("leave");  // "accept", "cancel", "close", "escape"
        QTest::addColumn<QString>("result");
        QTest::newRow("accept current at once") << "UND.bmp" << "" << "accept" << "UND.bmp";
        QTest::newRow("accept another") << "UND.bmp" << "ODER.bmp" << "accept" << "ODER.bmp";
        QTest::newRow("accept without selection") << "" << "" << "accept" << "";
        QTest::newRow("cancel after a click") << "UND.bmp" << "ODER.bmp" << "cancel" << "";
        QTest::newRow("close box keeps the preset") << "UND.bmp" << "ODER.bmp" << "close" << "UND.bmp";
        QTest::newRow("close box without a file") << "" << "ODER.bmp" << "close" << "";
        QTest::newRow("escape keeps the preset") << "UND.bmp" << "" << "escape" << "UND.bmp";
        QTest::newRow("name with a blank") << "" << "Gro\u00df mit Blank.bmp" << "accept" << "Gro\u00df mit Blank.bmp";
    }
    // Each row gives the preset, an optional click, a way to leave, and the expected return; for
    // example a preset of UND.bmp, a click on ODER.bmp and the close box still return UND.bmp,
    // while the cancel button returns an empty string.
    void chooseResult()
    {
        QFETCH(QString, current);
        QFETCH(QString, click);
        QFETCH(QString, leave);
        QFETCH(QString, result);
        QWidget caller;
        // With the caller at (100,200) the picker is expected at (110,220), checked through
        // placedAt below.
        caller.move(100, 200);
        TFormBildauswahl bild(m_settings, m_ask);
        QPoint placedAt;
        // Runs once the picker is the modal widget, from inside choose(), so the clicks land while
        // its loop is running.
        whenModal([&](QWidget *modal) {
            QCOMPARE(modal, &bild);
            placedAt = bild.pos();
            if (!click.isEmpty())
                clickName(bild.FileListBox1, click);
            if (leave == "accept")
                QTest::mouseClick(bild.Button2, Qt::LeftButton);
            else if (leave == "cancel")
                QTest::mouseClick(bild.Button1, Qt::LeftButton);
            else if (leave == "escape")
                QTest::keyClick(bild.FileListBox1, Qt::Key_Escape);
            else
                bild.close();
        });
        QCOMPARE(bild.choose(&caller, m_bilder, current), result);
        // Every way out, including the close box and Escape, leaves the picker hidden when
        // choose() returns.
        QVERIFY(!bild.isVisible());
        QCOMPARE(placedAt, caller.pos() + QPoint(10, 20));
    }

    void clickPreviewsThePicture()
    {
        TFormBildauswahl bild(m_settings, m_ask);
        bild.prepare(m_bilder, QString());
        bild.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bild));
        clickName(bild.FileListBox1, "ODER.bmp");
        QCOMPARE(bild.Image1->pixmap().toImage().pixelColor(16, 16), QColor(Qt::blue));
        // The keyboard moves the selection and the preview with it.
        QTest::keyClick(bild.FileListBox1, Qt::Key_Down);
        QCOMPARE(bild.FileListBox1->selectedName(), QString("UND.bmp"));
        QCOMPARE(bild.Image1->pixmap().toImage().pixelColor(16, 16), QColor(Qt::red));
        QVERIFY(m_ask.asked.isEmpty());
        grabIfAsked(&bild, "bildauswahl");
    }

    void damagedPictureIsReportedAndThePickerStaysOpen()
    {
        TFormBildauswahl bild(m_settings, m_ask);
        bild.prepare(m_bilder, "UND.bmp");
        bild.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bild));
        clickName(bild.FileListBox1, "kaputt.bmp");
        // Exactly one message, raised while the click is handled; the dialog is not closed by it.
        QCOMPARE(m_ask.messages(), QStringList{"Bitmap ist ung\u00fcltig"});
        QVERIFY(bild.isVisible());
        // The preview keeps the last good picture.
        QCOMPARE(bild.Image1->pixmap().toImage().pixelColor(16, 16), QColor(Qt::red));
    }

    void functionPreviewShowsTheText()
    {
        TFormFunktionsauswahl funktion(m_settings, m_ask);
        funktion.prepare(m_funktionen, "F_ODER.bas");
        // The trailing CRLF of "SUB F_ODER\r\n" does not appear in the preview text.
        QCOMPARE(funktion.Memo1->toPlainText(), QString("SUB F_ODER"));
        funktion.show();
        QVERIFY(QTest::qWaitForWindowExposed(&funktion));
        clickName(funktion.FileListBox1, "F_UND.bas");
        QCOMPARE(funktion.Memo1->toPlainText(),
                 QString("' F_UND: logisches Und f\u00fcr zwei Eing\u00e4nge\nSUB F_UND\nEND SUB"));
        // The preview is read-only, so the text shown cannot be edited in the picker.
        QVERIFY(funktion.Memo1->isReadOnly());
        grabIfAsked(&funktion, "funktionsauswahl");
    }

    // "Funktion öffnen" asks for the previewed file and closes the picker
    // without a choice; with nothing previewed it is disabled.
    void funktionOeffnenAsksForThePreviewedFile()
    {
        TFormFunktionsauswahl funktion(m_settings, m_ask);
        QVERIFY(!funktion.FunktionOeffnenButton->isEnabled());
        QStringList gewuenscht;
        connect(&funktion, &TFormFunktionsauswahl::funktionOeffnenGewuenscht,
                [&](const QString &pfad) { gewuenscht << pfad; });
        funktion.prepare(m_funktionen, "F_ODER.bas");
        funktion.open();
        QVERIFY(funktion.FunktionOeffnenButton->isEnabled());
        funktion.FunktionOeffnenButton->click();
        // The signal carries the same path the list reports as its file name.
        QCOMPARE(gewuenscht, QStringList{funktion.FileListBox1->fileName()});
        QVERIFY(gewuenscht.first().endsWith("F_ODER.bas"));
        QVERIFY(!funktion.isVisible());
        // Leaving this way counts as a rejection, so a caller of choose() gets no file from it.
        QCOMPARE(funktion.result(), int(QDialog::Rejected));
    }

    void bearbeitenStartsTheProgram_data()
    {
        // Index into the pickers list built below, in the same order.
        QTest::addColumn<int>("picker"); // 0 picture, 1 function, 2 file
        QTest::addColumn<QString>("click");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("picture editor") << 0 << "Gro\u00df mit Blank.bmp" << "/opt/mal programm/malen"
                                        << QStringList{QDir::toNativeSeparators(m_bilder + "Gro\u00df mit Blank.bmp")};
        // Without a clicked file the editor is started with no arguments, and Auswahl is expected
        // empty because arguments.value(0) yields an empty string.
        QTest::newRow("picture editor, no file") << 0 << "" << "/opt/mal programm/malen" << QStringList{};
        QTest::newRow("compiler for a function") << 1 << "F_UND.bas" << "/opt/basic/kompiler"
                                                 << QStringList{QDir::toNativeSeparators(m_funktionen + "F_UND.bas")};
        QTest::newRow("compiler for a cell") << 2 << "Zelle2.bas" << "/opt/basic/kompiler"
                                             << QStringList{QDir::toNativeSeparators(m_arbeit + "Zelle2.bas")};
    }
    void bearbeitenStartsTheProgram()
    {
        QFETCH(int, picker);
        QFETCH(QString, click);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        TFormBildauswahl bild(m_settings, m_ask);
        TFormFunktionsauswahl funktion(m_settings, m_ask);
        TFormDateiauswahl datei(m_settings);
        const QList<FilePickerDialog *> pickers{&bild, &funktion, &datei};
        FilePickerDialog *chosen = pickers[picker];
        chosen->launcher = m_launches.launcher();
        // The file picker has no prepare() call here; its list is set up directly as in masks().
        if (picker == 2) {
            datei.FileListBox1->setMask("*.QZ1;*.bas");
            datei.FileListBox1->setDirectory(m_arbeit);
        } else {
            chosen->prepare(picker == 0 ? m_bilder : m_funktionen, QString());
        }
        chosen->show();
        QVERIFY(QTest::qWaitForWindowExposed(chosen));
        if (!click.isEmpty())
            clickName(chosen->FileListBox1, click);
        QTest::mouseClick(chosen->Button3, Qt::LeftButton);
        QCOMPARE(m_launches.calls.size(), 1);
        QCOMPARE(m_launches.calls[0].program, program);
        QCOMPARE(m_launches.calls[0].arguments, arguments);
        // Bearbeiten also stores the launched path in Auswahl, and the picker stays open
        // afterwards.
        QCOMPARE(chosen->Auswahl, arguments.value(0));
        QVERIFY(chosen->isVisible());
    }

    // Sequence: click F_ODER.bas, Bearbeiten stores its path, click F_UND.bas, close box; choose()
    // returns F_ODER.bas, the file of Bearbeiten, not the later click and not the preset
    // F_UND.bas.
    void bearbeitenThenCloseBoxAppliesTheFileOfBearbeiten()
    {
        TFormFunktionsauswahl funktion(m_settings, m_ask);
        funktion.launcher = m_launches.launcher();
        whenModal([&](QWidget *) {
            clickName(funktion.FileListBox1, "F_ODER.bas");
            QTest::mouseClick(funktion.Button3, Qt::LeftButton);
            clickName(funktion.FileListBox1, "F_UND.bas");
            funktion.close();
        });
        QCOMPARE(funktion.choose(nullptr, m_funktionen, "F_UND.bas"), QString("F_ODER.bas"));
        // Only the Bearbeiten press launches; the clicks before and after it start nothing.
        QCOMPARE(m_launches.calls.size(), 1);
    }

    void filePickerShowSelectsThePreset_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("selected");
        QTest::newRow("existing cell") << "Zelle2.bas" << "Zelle2.bas";
        QTest::newRow("missing cell") << "Zelle9.QZ1" << "";
        QTest::newRow("empty file name") << "" << "";
    }
    void filePickerShowSelectsThePreset()
    {
        QFETCH(QString, preset);
        QFETCH(QString, selected);
        TFormDateiauswahl datei(m_settings);
        datei.FileListBox1->setMask("*.QZ1;*.bas");
        // A different starting directory, so the test sees whether showing the dialog moves the
        // list to the directory of Auswahl.
        datei.FileListBox1->setDirectory(m_root.path()); // left from an earlier use
        datei.Auswahl = m_arbeit + preset;
        QString shownDirectory;
        QString shownSelection;
        whenModal([&](QWidget *) {
            shownDirectory = datei.FileListBox1->directory();
            shownSelection = datei.FileListBox1->selectedName();
            QTest::mouseClick(datei.Button2, Qt::LeftButton);
        });
        datei.exec();
        QCOMPARE(QDir(shownDirectory), QDir(m_arbeit));
        QCOMPARE(shownSelection, selected);
        // After accepting, a missing or empty preset leaves Auswahl empty, and an existing one
        // becomes its native full path.
        QCOMPARE(datei.Auswahl, selected.isEmpty() ? QString() : QDir::toNativeSeparators(m_arbeit + selected));
    }

    void filePickerEmptyPresetKeepsTheDirectory()
    {
        TFormDateiauswahl datei(m_settings);
        datei.FileListBox1->setMask("*.QZ1;*.bas");
        datei.FileListBox1->setDirectory(m_arbeit);
        datei.Auswahl.clear();
        datei.show();
        // With Auswahl empty, showing the dialog keeps the directory the list already had and
        // selects nothing.
        QCOMPARE(QDir(datei.FileListBox1->directory()), QDir(m_arbeit));
        QCOMPARE(datei.FileListBox1->count(), 2);
        QVERIFY(datei.FileListBox1->selectedItems().isEmpty());
        grabIfAsked(&datei, "dateiauswahl");
    }
};

// Creates the application object the widgets need and runs every private slot as a test function.
QTEST_MAIN(TstPickers)
#include "tst_pickers.moc"
