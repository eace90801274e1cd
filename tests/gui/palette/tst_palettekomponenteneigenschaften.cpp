/*
 * Tests the palette component properties dialog against a real Palette model. The Fixture builds
 * two pages with three templates, selects UND on the active page, hands the dialog its two pickers
 * and the model, and shows it. Each test types into or clicks the dialog's widgets, then checks
 * both the widgets and the template stored in the model. The ScriptedAskUser records every message
 * the dialog raises, so an empty `ask.asked` proves nothing was reported. FormShow re-reads the
 * active page's selected template, so tests that change the selection call it before checking.
 */
#include "core/palette/palette.h"
#include "core/settings/settingsstore.h"
#include "gui/common/scriptedaskuser.h"
#include "gui/common/spinedit.h"
#include "gui/palette/tformbildauswahl.h"
#include "gui/palette/tformfunktionsauswahl.h"
#include "gui/palette/tformpalettekomponenteneigenschaften.h"
#include "propertiesfixture.h"

#include <QLineEdit>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

#include <memory>

namespace {

using Dialog = TFormPaletteKomponentenEigenschaften;

// A palette with the pages Logik (templates UND and ODER) and Zeit (template
// TIMER, selected), a picture and a functions directory, the pickers and the
// dialog. Logik is active and UND is selected; the dialog is shown.
struct Fixture
{
    SettingsStore settings;
    // Built from settings, so it has to be declared after it: members are constructed in
    // declaration order.
    PickerDirectories dirs{settings};
    ScriptedAskUser ask;
    Palette palette;
    // These point at objects created through the palette in the constructor and stay null until
    // then.
    PaletteSeite *logik = nullptr;
    PaletteSeite *zeit = nullptr;
    TKomponente *und = nullptr;
    TKomponente *oder = nullptr;
    TKomponente *timer = nullptr;
    std::unique_ptr<TFormBildauswahl> bildauswahl;
    std::unique_ptr<TFormFunktionsauswahl> funktionsauswahl;
    // Declared last so it is destroyed first, before the two pickers it was given through
    // setAuswahlfenster.
    std::unique_ptr<Dialog> dialog;

    Fixture()
    {
        logik = palette.neueSeite();
        palette.seiteUmbenennen(logik, "Logik");
        zeit = palette.neueSeite();
        palette.seiteUmbenennen(zeit, "Zeit");
        // New templates go to the active page, so Zeit is made active before TIMER is created and
        // Logik before UND and ODER.
        palette.setAktiveSeite(zeit);
        timer = vorlage("TIMER", 1, "F_TIMER.bas", 0, "");
        palette.setAktiveSeite(logik);
        // UND gets index 100 and the only picture. Its description names three inputs although it
        // has two; the third stays stored and is shown once inputCount raises the count to 4.
        und = vorlage("UND", 2, "F_UND.bas", 100, "UND.bmp");
        und->setEingangBeschreibung(1, "erster");
        und->setEingangBeschreibung(2, "zweiter");
        und->setEingangBeschreibung(3, "dritter, verborgen");
        oder = vorlage("ODER", 3, "F_ODER.bas", 0, "");
        // Pressing UND makes it the selected template of Logik, which the dialog shows and every
        // test edits by default.
        palette.vorlageGedrueckt(und);

        bildauswahl = std::make_unique<TFormBildauswahl>(settings, ask);
        funktionsauswahl = std::make_unique<TFormFunktionsauswahl>(settings, ask);
        dialog = std::make_unique<Dialog>(settings, ask);
        dialog->setAuswahlfenster(bildauswahl.get(), funktionsauswahl.get());
        dialog->setPaletteModell(&palette);
        dialog->show();
        dialog->activateWindow();
        // Waits until the dialog is active so that typed keys and Tab reach its fields. If the
        // wait fails, QVERIFY returns from the constructor early.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    }

    // Each description is the name plus " Beschreibung", for example "UND Beschreibung", which the
    // tests compare against. The picture is loaded from the settings' picture directory only when
    // a file is named, so ODER and TIMER keep a null image.
    TKomponente *vorlage(const QString &name, int eingaenge, const QString &funktion, int index, const QString &bild)
    {
        TKomponente *t = palette.neueVorlage();
        palette.vorlageUmbenennen(t, name);
        t->setEingangszahl(eingaenge);
        t->setFunktionsaufruf(funktion);
        t->setIndex(index);
        t->setBeschreibung(name + " Beschreibung");
        t->setBitmapdatei(bild);
        if (!bild.isEmpty())
            t->bildLaden(settings.bildverzeichnis());
        return t;
    }

    // For UND with two inputs this gives {1, 2}; the rows above the input count are not listed.
    QList<int> visibleRows() const { return shownInputRows(*dialog); }

};

// The dialog paints the focused field white and the others in the button face colour; this reads
// that colour back.
QColor baseColour(const QWidget *widget)
{
    return widget->palette().color(QPalette::Base);
}

} // namespace

class TstPaletteKomponentenEigenschaften : public QObject
{
    Q_OBJECT
private slots:
    // The eight input rows follow a naming scheme: row k has the label Edit(2k+5) and the editor
    // Edit(2k+6). Row 1 is therefore Edit7/Edit8 and row 8 is Edit21/Edit22. The editors' tops
    // step by 20 from 132, so row 8 stands at 272.
    void layout()
    {
        Fixture f;
        Dialog &d = *f.dialog;
        QCOMPARE(d.windowTitle(), QString("Palette Komponenteneigenschaften"));
        QCOMPARE(d.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(d.Edit1->text(), QString("Name"));
        QCOMPARE(d.Edit3->text(), QString("Beschreibung"));
        QCOMPARE(d.Edit5->text(), QString("Eingangszahl"));
        QCOMPARE(d.Edit6->text(), QString("Funktionsaufruf"));
        QCOMPARE(d.EditBild->text(), QString("Bild"));
        QCOMPARE(d.EditBitmap->geometry().top(), 100);
        QCOMPARE(d.Edit2->geometry(), QRect(121, 0, 192, 20));
        for (int k = 1; k <= 8; ++k) {
            QCOMPARE(d.eingangBeschriftung(k)->objectName(), QString("Edit%1").arg(2 * k + 5));
            QCOMPARE(d.eingangEditor(k)->objectName(), QString("Edit%1").arg(2 * k + 6));
            QCOMPARE(d.eingangEditor(k)->geometry().top(), 132 + 20 * (k - 1));
            QVERIFY(!d.eingangBeschriftung(k)->isEnabled());
        }
        QVERIFY(!d.findChild<QWidget *>("CheckBox1"));
        QVERIFY(!d.findChild<QWidget *>("Edit25"));
        QVERIFY(!d.Edit1->isEnabled());
        grabIfAsked(&d, "palettekomponenteneigenschaften");
    }

    // A second dialog gets the model but is neither shown nor refreshed, so it holds no template.
    void emptyBeforeAnyTemplate()
    {
        Fixture f;
        Dialog d(f.settings, f.ask);
        d.setPaletteModell(&f.palette);
        // With no template, every editable field and both picker buttons must be disabled and
        // empty.
        QVERIFY(!d.PaletteKomponente());
        for (QWidget *field : std::initializer_list<QWidget *>{d.Edit2, d.Edit4, d.SpinEditEingangszahl, d.Edit23,
                                                               d.SpinEditIndex, d.EditBitmap, d.SpeedButton1, d.SpeedButton2})
            QVERIFY2(!field->isEnabled(), qPrintable(field->objectName()));
        QCOMPARE(d.Edit2->text(), QString());
        QCOMPARE(d.SpinEditIndex->editText(), QString());
        QCOMPARE(shownInputRows(d), QList<int>{});
        // A page without a selected template leaves it so.
        f.palette.setAktiveSeite(f.palette.neueSeite());
        // Even after a refresh, a page without a selected template leaves the dialog empty.
        d.FormShow();
        QVERIFY(!d.PaletteKomponente());
        QVERIFY(!d.Edit4->isEnabled());
    }

    void refreshShowsTheSelectedTemplate()
    {
        Fixture f;
        Dialog &d = *f.dialog;
        QCOMPARE(d.PaletteKomponente(), f.und);
        QCOMPARE(d.Edit2->text(), QString("UND"));
        QCOMPARE(d.Edit4->text(), QString("UND Beschreibung"));
        QCOMPARE(d.Edit23->text(), QString("F_UND.bas"));
        QCOMPARE(d.EditBitmap->text(), QString("UND.bmp"));
        QCOMPARE(d.SpinEditEingangszahl->editText(), QString("2"));
        QCOMPARE(d.SpinEditIndex->editText(), QString("100"));
        QCOMPARE(d.EditIndexbezeichnung->text(), QString("Index"));
        QCOMPARE(f.und->index(), 100);
        QCOMPARE(f.visibleRows(), (QList<int>{1, 2}));
        QCOMPARE(d.eingangBeschriftung(2)->text(), QString("Eingang 2"));
        QCOMPARE(d.eingangEditor(2)->text(), QString("zweiter"));
        // Filling the fields on refresh must not raise any message.
        QVERIFY(f.ask.asked.isEmpty());

        // Another template selected on the page.
        f.palette.vorlageGedrueckt(f.oder);
        // FormShow reads the selection again and now fills the fields from ODER.
        d.FormShow();
        QCOMPARE(d.PaletteKomponente(), f.oder);
        QCOMPARE(d.Edit2->text(), QString("ODER"));
        QCOMPARE(f.visibleRows(), (QList<int>{1, 2, 3}));
        // Switching to another template does not write the shown fields back into UND.
        QCOMPARE(f.und->name(), QString("UND"));
        QCOMPARE(f.und->beschreibung(), QString("UND Beschreibung"));
    }

    void refreshHidesTheIndexRowWithoutLabel()
    {
        Fixture f;
        // An empty index label hides both the index spin box and its label; UND, whose label is
        // "Index", shows them again.
        f.oder->setIndexbezeichnung(QString());
        f.palette.vorlageGedrueckt(f.oder);
        f.dialog->FormShow();
        QVERIFY(!f.dialog->SpinEditIndex->isVisible());
        QVERIFY(!f.dialog->EditIndexbezeichnung->isVisible());
        f.palette.vorlageGedrueckt(f.und);
        f.dialog->FormShow();
        QVERIFY(f.dialog->SpinEditIndex->isVisible());
    }

    // Index 40000 with a maximum of 500: the refresh clamps the shown text and the stored value to
    // 500. Showing a template can therefore change the model.
    void refreshBringsTheIndexIntoItsLimits()
    {
        Fixture f;
        f.oder->setIndex(40000);
        f.oder->setIndexMax(500);
        f.palette.vorlageGedrueckt(f.oder);
        f.dialog->FormShow();
        QCOMPARE(f.dialog->SpinEditIndex->editText(), QString("500"));
        QCOMPARE(f.oder->index(), 500);
    }

    void textFieldsWriteAtOnce_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("description") << "Edit4" << "Zwei Eing\u00e4nge verkn\u00fcpft";
        QTest::newRow("input 1") << "Edit8" << "Freigabe";
        // Typing an empty text checks that clearing the second input's description is stored as
        // well.
        QTest::newRow("input 2") << "Edit10" << "";
        QTest::newRow("function") << "Edit23" << "F_ODER.bas";
    }
    void textFieldsWriteAtOnce()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        Fixture f;
        auto *edit = f.dialog->findChild<QLineEdit *>(field);
        QVERIFY(edit);
        // Maps the field's object name to the getter that reads what the model stored for it.
        const auto stored = [&]() -> QString {
            if (field == "Edit4")
                return f.und->beschreibung();
            if (field == "Edit8")
                return f.und->eingangBeschreibung(1);
            if (field == "Edit10")
                return f.und->eingangBeschreibung(2);
            return f.und->funktionsaufruf();
        };
        // Only the first character is typed here, to prove each keystroke is written at once
        // rather than when the field is left.
        typeOver(edit, typed.left(1));
        QCOMPARE(stored(), typed.left(1)); // after the first keystroke already
        typeOver(edit, typed);
        QCOMPARE(stored(), typed);
        // Writes go to the shown template only; ODER stays untouched.
        QCOMPARE(f.oder->beschreibung(), QString("ODER Beschreibung"));
    }

    // Typing into one field is one step of the palette; undoing it shows the
    // old text in the field, and typing into another field is a new step.
    void typingIsOneUndoStep()
    {
        Fixture f;
        QUndoStack &stapel = f.palette.undoStack();
        // Clearing first makes the count start at zero, whatever steps the fixture's setup pushed.
        stapel.clear();
        typeOver(f.dialog->Edit4, "Verkn\u00fcpfung");
        typeOver(f.dialog->Edit2, "UND7");
        // Two fields typed with several keystrokes each give two steps: keystrokes in the same
        // field merge into one step.
        QCOMPARE(stapel.count(), 2);
        QCOMPARE(stapel.undoText(), QStringLiteral("Komponente umbenennen"));
        stapel.undo();
        QCOMPARE(f.und->name(), QStringLiteral("UND"));
        // Undo also puts the old text back into the field, not only into the model.
        QCOMPARE(f.dialog->Edit2->text(), QStringLiteral("UND"));
        QCOMPARE(stapel.undoText(), QString::fromUtf8("Beschreibung \u00e4ndern"));
        stapel.undo();
        QCOMPARE(f.und->beschreibung(), QStringLiteral("UND Beschreibung"));
        QCOMPARE(f.dialog->Edit4->text(), QStringLiteral("UND Beschreibung"));
        stapel.redo();
        QCOMPARE(f.dialog->Edit4->text(), QString::fromUtf8("Verkn\u00fcpfung"));
        QVERIFY(f.ask.asked.isEmpty());
    }

    void rename_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("new name") << "UND2" << "UND2" << QStringList{};
        QTest::newRow("empty name") << "" << "" << QStringList{};
        // Names are typed one character at a time. "Zeit" clashes with a page name on its last
        // keystroke, so "Zei" stays and one message is raised. "ODER" does the same and leaves
        // "ODE".
        QTest::newRow("name of a page") << "Zeit" << "Zei"
                                         << QStringList{"Eine Komponente mit der Bezeichnung Zeit existiert bereits"};
        QTest::newRow("name of another template") << "ODER" << "ODE"
                                                  << QStringList{"Eine Komponente mit der Bezeichnung ODER existiert bereits"};
        // "1" and "1A" are both rejected and each is reported, so the name stays UND. The empty
        // name, by contrast, is accepted without a message.
        QTest::newRow("leading digit") << "1A" << "UND" << QStringList{"'1' ist kein g\u00fcltiger Komponentenname",
                                                                   "'1A' ist kein g\u00fcltiger Komponentenname"};
    }
    void rename()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QStringList, messages);
        Fixture f;
        typeOver(f.dialog->Edit2, typed);
        QCOMPARE(f.und->name(), name);
        QCOMPARE(f.ask.messages(), messages);
        // The dialog holds the template, so it keeps renaming the same one.
        typeOver(f.dialog->Edit2, "Und9");
        QCOMPARE(f.und->name(), QString("Und9"));
    }

    // The stored column holds the index after each keystroke. A lone "-" stores -32000, the lower
    // limit, and "-4" after it stores -4. Values beyond ±32000 are kept while typing and are
    // clamped only when the field is left, so 99999 becomes 32000.
    void index_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("stored"); // after each keystroke
        QTest::addColumn<int>("afterLeaving");
        QTest::addColumn<QString>("shownAfterLeaving");
        QTest::newRow("150") << "150" << QList<int>{1, 15, 150} << 150 << "150";
        QTest::newRow("minus") << "-5" << QList<int>{-32000, -5} << -5 << "-5";
        QTest::newRow("above the limit") << "99999" << QList<int>{9, 99, 999, 9999, 99999} << 32000 << "32000";
        QTest::newRow("below the limit") << "-40000" << QList<int>{-32000, -4, -40, -400, -4000, -40000} << -32000 << "-32000";
        // A lone minus stays as the text shown after leaving, while the model keeps -32000.
        QTest::newRow("lone minus left") << "-" << QList<int>{-32000} << -32000 << "-";
    }
    void index()
    {
        QFETCH(QString, typed);
        QFETCH(QList<int>, stored);
        QFETCH(int, afterLeaving);
        QFETCH(QString, shownAfterLeaving);
        Fixture f;
        SpinEdit *spin = f.dialog->SpinEditIndex;
        typeOver(spin, QString());
        QCOMPARE(f.und->index(), 100); // an empty field changes nothing
        // Counts the repaint requests of the template; exactly one is expected per keystroke.
        QSignalSpy redrawn(f.und, &TKomponente::repaintRequested);
        for (qsizetype i = 0; i < typed.size(); ++i) {
            typeText(spin, typed.mid(i, 1));
            QCOMPARE(f.und->index(), stored[i]);
            QCOMPARE(redrawn.size(), int(i) + 1);
        }
        // Leaving the field with Tab is what clamps an out-of-range index.
        QTest::keyClick(spin, Qt::Key_Tab);
        QCOMPARE(spin->editText(), shownAfterLeaving);
        QCOMPARE(f.und->index(), afterLeaving);
        QVERIFY(f.ask.asked.isEmpty());
    }

    void inputCount()
    {
        Fixture f;
        SpinEdit *spin = f.dialog->SpinEditEingangszahl;
        QSignalSpy redrawn(f.und, &TKomponente::repaintRequested);
        typeOver(spin, "4");
        QCOMPARE(f.und->eingangszahl(), 4);
        QVERIFY(!redrawn.isEmpty());
        QCOMPARE(f.visibleRows(), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(f.dialog->eingangEditor(3)->text(), QString("dritter, verborgen"));
        typeOver(spin, "1");
        QCOMPARE(f.und->eingangszahl(), 1);
        QCOMPARE(f.visibleRows(), QList<int>{1});
        // Entries above the count stay in memory.
        typeOver(spin, "3");
        QCOMPARE(f.dialog->eingangEditor(2)->text(), QString("zweiter"));
        QCOMPARE(f.und->eingangBeschreibung(2), QString("zweiter"));
        // Above the maximum: the maximum at once.
        typeOver(spin, "9");
        QCOMPARE(spin->editText(), QString("8"));
        QCOMPARE(f.und->eingangszahl(), 8);
        QCOMPARE(f.visibleRows(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        // The arrow keys step within the limits.
        QTest::keyClick(spin, Qt::Key_Up);
        QCOMPARE(f.und->eingangszahl(), 8);
        QTest::keyClick(spin, Qt::Key_Down);
        QCOMPARE(f.und->eingangszahl(), 7);
        QVERIFY(f.ask.asked.isEmpty());
        // A lone minus is no number: reported, nothing changes.
        typeOver(spin, "-");
        QCOMPARE(f.ask.messages(), QStringList{"'-' ist keine g\u00fcltige ganze Zahl"});
        QCOMPARE(f.und->eingangszahl(), 7);
    }

    // The count is typed after the Zeit page and its TIMER were selected without a refresh.
    void inputCountGoesToTheTemplateShown()
    {
        Fixture f;
        // The Zeit page has its own selected template; the dialog still shows UND.
        f.palette.setAktiveSeite(f.zeit);
        f.palette.vorlageGedrueckt(f.timer);
        typeOver(f.dialog->SpinEditEingangszahl, "5");
        // The new count lands in UND, the template the fields were filled from, while TIMER keeps
        // its one input.
        QCOMPARE(f.und->eingangszahl(), 5);
        QCOMPARE(f.timer->eingangszahl(), 1);
        // Afterwards the dialog reports and shows TIMER.
        QCOMPARE(f.dialog->PaletteKomponente(), f.timer);
        QCOMPARE(f.dialog->Edit2->text(), QString("TIMER"));
    }

    void picture_data()
    {
        QTest::addColumn<QString>("vorlagenname");
        QTest::addColumn<QString>("preselected");
        QTest::addColumn<QString>("click");
        // "accept" and "cancel" press the picker's buttons; "close" closes its window.
        QTest::addColumn<QString>("button"); // "accept", "cancel", "close"
        QTest::addColumn<QString>("file");   // _Bitmapdatei afterwards
        QTest::addColumn<QColor>("colour");  // of Bild afterwards, invalid: none
        QTest::newRow("another picture") << "UND" << "UND.bmp" << "ODER.bmp" << "accept" << "ODER.bmp" << QColor(Qt::blue);
        // Accepting without clicking anything keeps the preselected UND.bmp.
        QTest::newRow("same picture at once") << "UND" << "UND.bmp" << "" << "accept" << "UND.bmp" << QColor(Qt::red);
        QTest::newRow("cancel") << "UND" << "UND.bmp" << "ODER.bmp" << "cancel" << "UND.bmp" << QColor(Qt::red);
        QTest::newRow("close box") << "UND" << "UND.bmp" << "ODER.bmp" << "close" << "UND.bmp" << QColor(Qt::red);
        // ODER has no picture, so nothing is preselected, and accepting leaves the file name empty
        // and the image null.
        QTest::newRow("none chosen") << "ODER" << "" << "" << "accept" << "" << QColor();
        QTest::newRow("first picture") << "ODER" << "" << "UND.bmp" << "accept" << "UND.bmp" << QColor(Qt::red);
    }
    void picture()
    {
        QFETCH(QString, vorlagenname);
        QFETCH(QString, preselected);
        QFETCH(QString, click);
        QFETCH(QString, button);
        QFETCH(QString, file);
        QFETCH(QColor, colour);
        Fixture f;
        TKomponente *vorlage = vorlagenname == "UND" ? f.und : f.oder;
        f.palette.vorlageGedrueckt(vorlage);
        f.dialog->FormShow();
        // A block placed from the template before keeps its picture.
        TKomponente placed;
        // The copy is taken before the picture changes; at the end its image must be unchanged.
        placed.vorlageUebernehmen(*vorlage);
        const QImage placedPicture = placed.bild();
        QString shownSelection;
        // Prepared before the click that opens the picker. It records the entry the picker had
        // preselected into shownSelection.
        answerPicker(f.bildauswahl.get(), click, button, &shownSelection);
        QTest::mouseClick(f.dialog->SpeedButton1, Qt::LeftButton);
        QCOMPARE(shownSelection, preselected);
        QCOMPARE(vorlage->bitmapdatei(), file);
        QCOMPARE(f.dialog->EditBitmap->text(), file);
        // An invalid colour in the data means no picture is expected; otherwise pixel (5, 5) of
        // the loaded image shows the picture's fill colour.
        if (colour.isValid())
            QCOMPARE(vorlage->bild().pixelColor(5, 5), colour);
        else
            QVERIFY(vorlage->bild().isNull());
        QCOMPARE(placed.bild(), placedPicture);
        QVERIFY(f.ask.asked.isEmpty());
    }

    void functionFile()
    {
        Fixture f;
        QString shownSelection;
        answerPicker(f.funktionsauswahl.get(), "F_ODER.bas", "accept", &shownSelection);
        QTest::mouseClick(f.dialog->SpeedButton2, Qt::LeftButton);
        // The picker opens with the template's current function file preselected.
        QCOMPARE(shownSelection, QString("F_UND.bas"));
        QCOMPARE(f.und->funktionsaufruf(), QString("F_ODER.bas"));
        QCOMPARE(f.dialog->Edit23->text(), QString("F_ODER.bas"));
        // The picker placed itself below and right of the dialog.
        QCOMPARE(f.funktionsauswahl->pos(), f.dialog->pos() + QPoint(10, 20));
    }

    void deletedOrReloadedTemplateIsLeftAlone_data()
    {
        QTest::addColumn<bool>("reload");
        QTest::newRow("deleted") << false;
        QTest::newRow("palette reloaded") << true;
    }
    void deletedOrReloadedTemplateIsLeftAlone()
    {
        // Both cases must leave the dialog empty at once, without calling FormShow.
        QFETCH(bool, reload);
        Fixture f;
        if (reload)
            f.palette.leeren();
        else
            QCOMPARE(f.palette.vorlagenLoeschen(), 1);
        QVERIFY(!f.dialog->PaletteKomponente());
        QCOMPARE(f.dialog->Edit2->text(), QString());
        QVERIFY(!f.dialog->Edit4->isEnabled());
        QCOMPARE(f.visibleRows(), QList<int>{});
        f.dialog->FormShow();
        QVERIFY(!f.dialog->Edit4->isEnabled());
        QVERIFY(f.ask.asked.isEmpty());
        // The remaining steps run only after a deletion, where ODER is still a template of Logik.
        if (reload)
            return;
        // Selecting another template brings the fields back.
        f.palette.vorlageGedrueckt(f.oder);
        f.dialog->FormShow();
        QCOMPARE(f.dialog->PaletteKomponente(), f.oder);
        QVERIFY(f.dialog->Edit4->isEnabled());
        typeOver(f.dialog->Edit4, "neu");
        QCOMPARE(f.oder->beschreibung(), QString("neu"));
    }

    void focusColoursAndTabOrder()
    {
        Fixture f;
        Dialog &d = *f.dialog;
        const QColor buttonFace = d.palette().color(QPalette::Button);
        // Edit23 has no focus yet, so it shows the button face colour.
        QCOMPARE(baseColour(d.Edit23), buttonFace);
        QTest::mouseClick(d.Edit4, Qt::LeftButton);
        QCOMPARE(baseColour(d.Edit4), QColor(Qt::white));
        const QList<QWidget *> order{d.SpinEditEingangszahl, d.Edit23, d.SpinEditIndex, d.EditBitmap,
                                     d.eingangEditor(1), d.eingangEditor(2)};
        QWidget *previous = d.Edit4;
        for (QWidget *next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // The spin boxes may hand focus to a child editor, so a focused descendant counts too.
            QVERIFY2(next->hasFocus() || next->isAncestorOf(QApplication::focusWidget()), qPrintable(next->objectName()));
            QCOMPARE(baseColour(next), QColor(Qt::white));
            QCOMPARE(baseColour(previous), buttonFace);
            previous = next;
        }
        // The name is skipped: after the last visible input the tab goes round.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!d.Edit2->hasFocus());
        QCOMPARE(QApplication::focusWidget(), d.Edit4);
    }

    void placedByTheTemplateMenu()
    {
        Fixture f;
        QWidget main;
        main.move(50, 60);
        f.dialog->hide();
        // zeigen places the dialog relative to the given widget. With the widget at (50, 60), the
        // expected point (230, 170) is that position plus (180, 110).
        f.dialog->zeigen(main);
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(f.dialog->pos(), QPoint(230, 170));
    }
};

// Creates the application object that the widget tests need and runs every private slot as a test.
QTEST_MAIN(TstPaletteKomponentenEigenschaften)
#include "tst_palettekomponenteneigenschaften.moc"
