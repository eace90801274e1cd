/*
 * Checks ZuletztGeoeffnet, the list of recently opened files: newest first and cut to kHoechstzahl
 * entries, one entry per file under its canonical path, a round trip through QSettings, and menu
 * files stored as their project. Each test makes real files in a QTemporaryDir through anlegen. It
 * then feeds paths in with hinzufuegen or lesen and compares dateien() with a list it builds
 * itself.
 */
#include "core/settings/zuletztgeoeffnet.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Creates an empty file and returns its canonical path, the form the list stores.
// canonicalFilePath is empty for a file that does not exist, so the file is made first; a failed
// open ends the run through qFatal.
QString anlegen(const QTemporaryDir &dir, const QString &name)
{
    QFile datei(dir.filePath(name));
    if (!datei.open(QIODevice::WriteOnly))
        qFatal("%s", qPrintable(datei.fileName()));
    return QFileInfo(datei.fileName()).canonicalFilePath();
}

} // namespace

class TstZuletztGeoeffnet : public QObject
{
    Q_OBJECT
private slots:
    void newestFirstAtMostEight()
    {
        QTemporaryDir dir;
        ZuletztGeoeffnet liste;
        QStringList erwartet;
        for (int i = 1; i <= 10; ++i) {
            const QString pfad = anlegen(dir, QStringLiteral("z%1.QZ1").arg(i));
            liste.hinzufuegen(pfad);
            // Prepending mirrors the list. After ten additions erwartet runs from z10 down to z1,
            // and only the first eight are kept, so z1 and z2 drop out.
            erwartet.prepend(pfad);
        }
        QCOMPARE(liste.dateien(), erwartet.first(ZuletztGeoeffnet::kHoechstzahl));

        // Opened again: to the front, the others keep their order.
        liste.hinzufuegen(erwartet.at(5));
        // Index 5 is z5, still among the eight. It moves to the front, and z10 to z6 each shift
        // down by one.
        erwartet.move(5, 0);
        QCOMPARE(liste.dateien(), erwartet.first(ZuletztGeoeffnet::kHoechstzahl));
    }

    // Several names of one file count once, under its canonical path.
    void oneFileUnderSeveralNamesCountsOnce()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("Beispiel"));
        const QString pfad = anlegen(dir, "Beispiel/Licht.QZ1");
        QVERIFY(QFile::link(pfad, dir.filePath("Verweis.QZ1")));
        ZuletztGeoeffnet liste;
        // A path through "..", the symbolic link and a doubled slash all resolve to pfad, so three
        // additions leave one entry.
        liste.hinzufuegen(dir.filePath("Beispiel/../Beispiel/Licht.QZ1"));
        liste.hinzufuegen(dir.filePath("Verweis.QZ1"));
        liste.hinzufuegen(dir.filePath("Beispiel//Licht.QZ1"));
        QCOMPARE(liste.dateien(), QStringList{pfad});

        // A name that does not exist is kept as its cleaned absolute path.
        const QString fehlt = QDir(dir.path()).canonicalPath() + "/Fehlt.QZP";
        liste.hinzufuegen(QDir(dir.path()).canonicalPath() + "/Beispiel/../Fehlt.QZP");
        QCOMPARE(liste.dateien(), (QStringList{fehlt, pfad}));
        // Removing by the link's name drops pfad, so entfernen resolves names as hinzufuegen does.
        // The empty name below changes nothing.
        liste.entfernen(dir.filePath("Verweis.QZ1"));
        QCOMPARE(liste.dateien(), QStringList{fehlt});
        liste.hinzufuegen(QString());
        QCOMPARE(liste.dateien(), QStringList{fehlt});
    }

    // What the settings hold is read as the list would have made it: no empty
    // names, no doubles, at most eight, in the stored order.
    void settingsRoundTrip()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath("qzedit.conf");
        QStringList dateien;
        for (int i = 1; i <= 3; ++i)
            dateien << anlegen(dir, QStringLiteral("d%1.bas").arg(i));
        {
            ZuletztGeoeffnet liste;
            for (const QString &datei : dateien)
                liste.hinzufuegen(datei);
            // The scope's end destroys this QSettings, which writes the ini file before the fresh
            // QSettings below reads it.
            QSettings einstellungen(ini, QSettings::IniFormat);
            liste.schreiben(einstellungen);
        }
        ZuletztGeoeffnet gelesen;
        gelesen.lesen(QSettings(ini, QSettings::IniFormat));
        QCOMPARE(gelesen.dateien(), (QStringList{dateien[2], dateien[1], dateien[0]}));

        // Reading drops the empty name and the repeated first file and keeps missing paths as
        // given. It then cuts at eight, so only f1 to f7 follow dateien[0], and f8 and f9 are
        // lost.
        QStringList vonHand = {dateien[0], "", dateien[0]};
        for (int i = 1; i <= 9; ++i)
            vonHand << QStringLiteral("/weg/f%1.QZ1").arg(i);
        {
            QSettings einstellungen(ini, QSettings::IniFormat);
            einstellungen.setValue("ZuletztGeoeffnet", vonHand);
        }
        gelesen.lesen(QSettings(ini, QSettings::IniFormat));
        QStringList erwartet = {dateien[0]};
        for (int i = 1; i <= 7; ++i)
            erwartet << QStringLiteral("/weg/f%1.QZ1").arg(i);
        QCOMPARE(gelesen.dateien(), erwartet);
    }

    // A menu file goes in as its project, once beside the project itself.
    void menuFilesGoInAsTheirProject()
    {
        QTemporaryDir dir;
        const QString projekt = anlegen(dir, "Beispiel.QZP");
        anlegen(dir, "Beispiel.QZ3");
        ZuletztGeoeffnet liste;
        liste.hinzufuegen(projekt);
        // Only Beispiel.QZ3 exists, and .qz4 is in lower case, yet both go in as Beispiel.QZP,
        // which is already at the front.
        liste.hinzufuegen(dir.filePath("Beispiel.QZ3"));
        liste.hinzufuegen(dir.filePath("Beispiel.qz4"));
        QCOMPARE(liste.dateien(), QStringList{projekt});
        QVERIFY(ZuletztGeoeffnet::istProjekt(liste.dateien().constFirst()));
    }

    void projectsOpenAsTheProject_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<bool>("projekt");
        // The suffix is matched without regard to case and only on the file's own name, so a
        // folder ending in .QZP makes nothing inside it a project.
        QTest::newRow("project") << "/ws/Beispiel.QZP" << true;
        QTest::newRow("project lower case") << "/ws/beispiel.qzp" << true;
        QTest::newRow("diagram") << "/ws/Licht.QZ1" << false;
        QTest::newRow("BASIC") << "/ws/_Main.bas" << false;
        QTest::newRow("folder named like a project") << "/ws.QZP/Licht.QZ1" << false;
    }
    void projectsOpenAsTheProject()
    {
        QFETCH(QString, pfad);
        QFETCH(bool, projekt);
        QCOMPARE(ZuletztGeoeffnet::istProjekt(pfad), projekt);
    }
};

QTEST_GUILESS_MAIN(TstZuletztGeoeffnet)
#include "tst_zuletztgeoeffnet.moc"
