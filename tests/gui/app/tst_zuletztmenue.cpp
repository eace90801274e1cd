/*
 * Checks the editor's "Zuletzt geöffnet" submenu in the "Datei" menu. The fixture copies the
 * example workspace into a temporary directory, writes verzeichnisse.txt there and starts the
 * editor with INI settings in that directory; calling starten() again simulates a restart that
 * reads the same settings. The helpers read the entries' visible texts, find an entry by file name
 * and open the submenu with real mouse clicks. The tests check where the submenu sits, that
 * entries are listed newest first and kept under the "ZuletztGeoeffnet" key, and what choosing an
 * entry or "Liste leeren" does.
 */
#include "core/text/textfile.h"
#include "gui/app/zuletztmenue.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"
#include "gui/project/tframezellenbearbeiten.h"

#include "editorfixture.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {

// The editor on a copy of the example workspace, its user settings in a
// temporary file (never the real user's).
struct Fixture : EditorFixture
{
    // Owned here; starten() replaces it on each start, and benutzer is set to point at the new
    // object.
    std::unique_ptr<QSettings> einstellungen;
    QString ws;

    Fixture()
    {
        // canonicalPath resolves symbolic links in the temporary path, so every path built from ws
        // has one spelling.
        ws = QDir(dir.path()).canonicalPath() + "/ws";
        QDir().mkpath(ws);
        const QDir beispiel(QStringLiteral(QZ_TEST_DATA "/../../examples/workspace"));
        // Only plain files are copied, not subdirectories; the result of QFile::copy is not
        // checked.
        for (const QString &name : beispiel.entryList(QDir::Files))
            QFile::copy(beispiel.filePath(name), ws + '/' + name);
        // The file is written before the first starten(), so the first editor instance already
        // finds the workspace paths in it.
        writeTextLines(dir.filePath("verzeichnisse.txt"),
                       {ws + "/", ws + "/aus.bas", "", "", ws + "/Bilder/", "", ws + "/Funktionen/", "", "FALSE",
                        "FALSE", "3", ws + "/Sicher"});
        starten();
    }
    // A (new) start of the editor with the same user settings.
    void starten()
    {
        // The old editor goes first, so it is gone before the QSettings object that benutzer
        // points to is replaced.
        editor.reset();
        einstellungen = std::make_unique<QSettings>(dir.filePath("qzedit.conf"), QSettings::IniFormat);
        benutzer = einstellungen.get();
        fensterErzeugen();
    }
    ZuletztMenue *zuletzt() const { return editor->zuletzt(); }
    // Separators are skipped, and each text is cut at its first three spaces: "&1 Kopie.QZ1   x"
    // gives "&1 Kopie.QZ1", while a text without them, such as "(keine)", stays whole.
    QStringList eintraege() const
    {
        QStringList texte;
        for (const QAction *a : zuletzt()->menue()->actions()) {
            if (!a->isSeparator())
                texte << a->text().section(QStringLiteral("   "), 0, 0);
        }
        return texte;
    }

    // Opens "Datei" and then "Zuletzt geöffnet" with the mouse, as a user does.
    QMenu *oeffnen()
    {
        main()->show();
        if (!QTest::qWaitForWindowExposed(main())) {
            qWarning("Hauptfenster nicht sichtbar");
            return nullptr;
        }
        // Falls back to the window's first QMenu child when no menu bar entry is titled "&Datei".
        QMenu *datei = main()->findChildren<QMenu *>().value(0);
        for (QAction *a : main()->menuBar()->actions()) {
            if (a->text() == QStringLiteral("&Datei"))
                datei = a->menu();
        }
        // The menus of the last choice have closed.
        if (!QTest::qWaitFor([datei] { return !datei->isVisible(); })) {
            qWarning("Datei noch offen");
            return nullptr;
        }
        // The pointer is moved onto the menu bar before the click on the centre of the "Datei"
        // entry.
        QTest::mouseMove(main()->menuBar());
        QTest::mouseClick(main()->menuBar(), Qt::LeftButton, {},
                          main()->menuBar()->actionGeometry(datei->menuAction()).center());
        if (!QTest::qWaitFor([datei] { return datei->isVisible(); }) || !QTest::qWaitForWindowExposed(datei)) {
            qWarning("Datei geht nicht auf");
            return nullptr;
        }
        QMenu *untermenue = zuletzt()->menue();
        // The centre of the submenu's entry inside "Datei" is used for both the hover and the
        // click.
        const QPoint mitte = datei->actionGeometry(untermenue->menuAction()).center();
        QTest::mouseMove(datei, mitte);
        QTest::mouseClick(datei, Qt::LeftButton, {}, mitte);
        if (!QTest::qWaitFor([untermenue] { return untermenue->isVisible(); })
            || !QTest::qWaitForWindowExposed(untermenue)) {
            qWarning("Zuletzt geöffnet geht nicht auf");
            return nullptr;
        }
        return untermenue;
    }
    // After the cut at three spaces, the accelerator prefix up to the first space is dropped: "&2
    // Tor.QZ1" matches "Tor.QZ1". Returns nullptr with a warning when nothing matches.
    QAction *eintrag(const QString &name) const
    {
        for (QAction *a : zuletzt()->menue()->actions()) {
            if (a->text().section(QStringLiteral("   "), 0, 0).section(' ', 1) == name)
                return a;
        }
        qWarning("kein Eintrag %s", qPrintable(name));
        return nullptr;
    }
};

} // namespace

class TstZuletztMenue : public QObject
{
    Q_OBJECT
private slots:
    void hangsInDateiBeforeBeenden()
    {
        Fixture f;
        // The submenu's parent object is the "Datei" menu itself.
        auto *datei = qobject_cast<QMenu *>(f.zuletzt()->menue()->parent());
        QVERIFY(datei);
        QStringList texte;
        for (const QAction *a : datei->actions())
            texte << (a->isSeparator() ? QStringLiteral("-") : a->text());
        // The last four actions of "Datei": separator, the submenu, separator, "&Beenden".
        QCOMPARE(texte.mid(texte.size() - 4),
                 (QStringList{"-", QString::fromUtf8("&Zuletzt geöffnet"), "-", "&Beenden"}));
        // An empty list still shows one placeholder entry.
        QCOMPARE(f.eintraege(), QStringList{"(keine)"});
    }

    // Projects and documents go in as they are opened or saved, the newest
    // first, and are there again at the next start.
    void openedFilesAreListedAndKept()
    {
        Fixture f;
        f.editor->frameZellen()->projektLaden(f.ws + "/Beispiel.QZP");
        TMDIChild *licht = f.editor->dokumente()->DokumentOeffnen(f.ws + "/Licht.QZ1");
        QVERIFY(licht);
        f.editor->dokumente()->DokumentOeffnen(f.ws + "/_Main.bas");
        f.editor->dokumente()->dokumentSchreiben(licht, f.ws + "/Kopie.QZ1");
        // Kopie.QZ1 was written last, so it is &1; Beispiel.QZP, loaded first, is &4. "Liste
        // &leeren" follows the file entries.
        const QStringList erwartet = {"&1 Kopie.QZ1", "&2 _Main.bas", "&3 Licht.QZ1", "&4 Beispiel.QZP",
                                      "Liste &leeren"};
        QCOMPARE(f.eintraege(), erwartet);
        // The settings hold the full paths in the same newest-first order.
        QCOMPARE(f.einstellungen->value("ZuletztGeoeffnet").toStringList(),
                 (QStringList{f.ws + "/Kopie.QZ1", f.ws + "/_Main.bas", f.ws + "/Licht.QZ1", f.ws + "/Beispiel.QZP"}));
        QCOMPARE(f.eintrag("Kopie.QZ1")->statusTip(), f.ws + "/Kopie.QZ1");

        // A restart builds the same menu from the stored list alone.
        f.starten();
        QCOMPARE(f.eintraege(), erwartet);
    }

    // Chosen with the mouse: a project opens as the project, a document as a
    // document (or its open window comes to the front); a file that is gone
    // is shown, but disabled.
    void chosenEntriesOpen()
    {
        Fixture f;
        f.zuletzt()->geoeffnet(f.ws + "/Beispiel.QZ3"); // the menu's project
        f.zuletzt()->geoeffnet(f.ws + "/Tor.QZ1");
        f.zuletzt()->geoeffnet(f.ws + "/Licht.QZ1");
        // The entry stays in the list after its file is removed.
        QVERIFY(QFile::remove(f.ws + "/Licht.QZ1"));
        // Only the questions asked from here on are checked.
        f.ask.asked.clear();

        QMenu *menue = f.oeffnen();
        QVERIFY(menue);
        // Beispiel.QZ3 was passed to geoeffnet(), yet the entry reads Beispiel.QZP.
        QCOMPARE(f.eintraege(), (QStringList{"&1 Licht.QZ1", "&2 Tor.QZ1", "&3 Beispiel.QZP", "Liste &leeren"}));
        f.ask.unexpected.clear(); // the project asked for at the first activation
        QVERIFY(!f.eintrag("Licht.QZ1")->isEnabled());
        QVERIFY(f.eintrag("Licht.QZ1")->statusTip().endsWith("gibt es nicht mehr"));
        QVERIFY(f.eintrag("Tor.QZ1")->isEnabled());

        // The window title changes asynchronously, hence QTRY_COMPARE.
        QTest::mouseClick(menue, Qt::LeftButton, {}, menue->actionGeometry(f.eintrag("Beispiel.QZP")).center());
        QTRY_COMPARE(f.main()->windowTitle(), f.ws + "/Beispiel.QZP");

        menue = f.oeffnen();
        QVERIFY(menue);
        QTest::mouseClick(menue, Qt::LeftButton, {}, menue->actionGeometry(f.eintrag("Tor.QZ1")).center());
        QTRY_COMPARE(f.editor->dokumente()->dokumente().size(), 1);
        QCOMPARE(f.editor->dokumente()->aktivesDokument()->titel(), f.ws + "/Tor.QZ1");
        // The same entry again: the open window, not a second one.
        menue = f.oeffnen();
        QVERIFY(menue);
        QTest::mouseClick(menue, Qt::LeftButton, {}, menue->actionGeometry(f.eintrag("Tor.QZ1")).center());
        // There is nothing to wait for here, so a fixed pause lets the click act before the count
        // is checked.
        QTest::qWait(50);
        QCOMPARE(f.editor->dokumente()->dokumente().size(), 1);
        QVERIFY(f.ask.unexpected.isEmpty());

        // "Liste leeren".
        menue = f.oeffnen();
        QVERIFY(menue);
        // "Liste leeren" is the submenu's last action.
        QAction *leeren = menue->actions().constLast();
        QTest::mouseClick(menue, Qt::LeftButton, {}, menue->actionGeometry(leeren).center());
        QTRY_COMPARE(f.eintraege(), QStringList{"(keine)"});
        // Clearing also empties the stored key, not just the menu.
        QCOMPARE(f.einstellungen->value("ZuletztGeoeffnet").toStringList(), QStringList());
    }
};

QTEST_MAIN(TstZuletztMenue)
#include "tst_zuletztmenue.moc"
