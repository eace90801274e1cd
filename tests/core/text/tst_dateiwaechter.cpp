#include "core/text/dateiwaechter.h"
#include "core/text/textfile.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "testfiles.h"

// The watcher tells changes made by others and keeps quiet about the editor's
// own atomic saves.
class TestDateiwaechter : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString pfad(const QString &name) const { return m_dir.filePath(name); }

    // A watcher that checks soon after an event, on a file holding 'inhalt'.
    static std::unique_ptr<Dateiwaechter> waechterAuf(const QString &datei, const QByteArray &inhalt)
    {
        writeFile(datei, inhalt);
        auto waechter = std::make_unique<Dateiwaechter>();
        waechter->setSammelzeit(20);
        waechter->beobachten(datei);
        return waechter;
    }

private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    void stand_vergleichtInhalt()
    {
        writeFile(pfad("a.QZ1"), "eins");
        const Dateistand vorher = Dateistand::lesen(pfad("a.QZ1"));
        QVERIFY(vorher.vorhanden);
        QCOMPARE(vorher.groesse, 4);
        replaceFileAtomically(pfad("a.QZ1"), "eins");
        QVERIFY(vorher.gleicherInhalt(Dateistand::lesen(pfad("a.QZ1"))));
        writeFile(pfad("a.QZ1"), "zwei");
        QVERIFY(!vorher.gleicherInhalt(Dateistand::lesen(pfad("a.QZ1"))));
        QVERIFY(!Dateistand::lesen(pfad("fehlt.QZ1")).vorhanden);
        QVERIFY(Dateistand::lesen(pfad("fehlt.QZ1")).gleicherInhalt(Dateistand::lesen(pfad("fehlt2.QZ1"))));
        QVERIFY(!Dateistand::lesen(m_dir.path()).vorhanden); // a directory is no file
    }

    // Another program writes the file in place, replaces it by a rename (as
    // editors and git do, which makes the watcher drop the path), or deletes
    // and writes it anew: every change is reported, each once.
    void fremdeAenderung_data()
    {
        QTest::addColumn<QString>("weise");
        QTest::newRow("in place") << "inplace";
        QTest::newRow("rename") << "rename";
        QTest::newRow("delete and write") << "neu";
    }
    void fremdeAenderung()
    {
        QFETCH(QString, weise);
        const QString datei = pfad("b.QZ1");
        const auto waechter = waechterAuf(datei, "alt");
        QSignalSpy geaendert(waechter.get(), &Dateiwaechter::geaendert);
        QSignalSpy geloescht(waechter.get(), &Dateiwaechter::geloescht);
        for (const QByteArray &inhalt : {QByteArray("neu 1"), QByteArray("neu 22")}) {
            const qsizetype vorher = geaendert.size();
            if (weise == "inplace") {
                writeFile(datei, inhalt);
            } else if (weise == "rename") {
                writeFile(datei + ".tmp", inhalt);
                QVERIFY(QFile::remove(datei));
                QVERIFY(QFile::rename(datei + ".tmp", datei));
            } else {
                QVERIFY(QFile::remove(datei));
                writeFile(datei, inhalt);
            }
            QTRY_COMPARE(geaendert.size(), vorher + 1);
            QCOMPARE(geaendert.last().at(0).toString(), datei);
        }
        QVERIFY(waechter->fremdGeaendert(datei));
        QTest::qWait(100);
        QCOMPARE(geaendert.size(), 2); // each change once
        QVERIFY(geloescht.isEmpty() || weise == "neu");
    }

    // The editor's own saves go through a temporary file and a rename; once
    // it has recorded its state, they report nothing, and a later change by
    // another program is still seen (the path is watched again).
    void eigeneSpeicherungIstKeineAenderung()
    {
        const QString datei = pfad("c.QZ1");
        const auto waechter = waechterAuf(datei, "alt");
        QSignalSpy geaendert(waechter.get(), &Dateiwaechter::geaendert);
        for (int i = 0; i < 3; ++i) {
            replaceFileAtomically(datei, QByteArray("eigen ") + QByteArray::number(i));
            waechter->alsEigenenStandMerken(datei);
            QVERIFY(!waechter->fremdGeaendert(datei));
        }
        QTest::qWait(150);
        QCOMPARE(geaendert.size(), 0);
        writeFile(datei, "fremd");
        QTRY_COMPARE(geaendert.size(), 1);
        // Rewritten with the same contents: nothing more to tell.
        replaceFileAtomically(datei, "fremd");
        QTest::qWait(150);
        QCOMPARE(geaendert.size(), 1);
    }

    void geloeschteDatei()
    {
        const QString datei = pfad("d.bas");
        const auto waechter = waechterAuf(datei, "10 PRINT");
        QSignalSpy geloescht(waechter.get(), &Dateiwaechter::geloescht);
        QSignalSpy geaendert(waechter.get(), &Dateiwaechter::geaendert);
        QVERIFY(QFile::remove(datei));
        QTRY_COMPARE(geloescht.size(), 1);
        QCOMPARE(geloescht.first().at(0).toString(), datei);
        QVERIFY(waechter->fremdGeaendert(datei));
        // Written again by the other program: a change.
        writeFile(datei, "20 END");
        QTRY_COMPARE(geaendert.size(), 1);
    }

    void vergesseneDateiSchweigt()
    {
        const QString datei = pfad("e.QZ1");
        const auto waechter = waechterAuf(datei, "alt");
        QVERIFY(waechter->beobachtet(datei));
        waechter->vergessen(datei);
        QVERIFY(!waechter->beobachtet(datei));
        QSignalSpy geaendert(waechter.get(), &Dateiwaechter::geaendert);
        writeFile(datei, "neu");
        QTest::qWait(150);
        QCOMPARE(geaendert.size(), 0);
        QVERIFY(!waechter->fremdGeaendert(datei));
    }
};

QTEST_GUILESS_MAIN(TestDateiwaechter)
#include "tst_dateiwaechter.moc"
