#include "core/settings/wiederherstellungsbereich.h"
#include "core/text/textfile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "testfiles.h"

namespace {

Sicherungseintrag eintrag(const QString &kennung, const QString &original, const QDateTime &zeit)
{
    return {kennung, QStringLiteral("dokument"), original, original, kennung + QStringLiteral(".QZ1"), zeit};
}

const QDateTime Zeit1(QDate(2026, 12, 17), QTime(4, 1, 2), QTimeZone::utc());
const QDateTime Zeit2(QDate(2026, 12, 17), QTime(4, 2, 3), QTimeZone::utc());

} // namespace

// The recovery area: each editor's own locked folder, its index, and the
// left-overs of editors that did not end normally.
class TestWiederherstellungsbereich : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString wurzel() const { return m_dir.filePath("wiederherstellung"); }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir(wurzel()).removeRecursively();
    }

    // States are written into the folder with an index; an entry is replaced
    // by a newer state of the same kennung and goes with its files.
    void eintragenUndEntfernen()
    {
        Wiederherstellungsbereich bereich(wurzel());
        bereich.oeffnen();
        QVERIFY(bereich.ordner().startsWith(wurzel() + '/'));
        replaceFileAtomically(bereich.pfad("dokument1.bas"), "10 END\r\n");
        replaceFileAtomically(bereich.pfad("dokument1.bas.qz2"), "TPF0");
        bereich.eintragen(eintrag("dokument1", "/ws/A.bas", Zeit1), {"dokument1.bas", "dokument1.bas.qz2"});
        bereich.eintragen(eintrag("dokument2", "/ws/B.QZ1", Zeit1), {"dokument2.QZ1"});
        bereich.eintragen(eintrag("dokument1", "/ws/A.bas", Zeit2), {"dokument1.bas", "dokument1.bas.qz2"});
        QCOMPARE(bereich.eintraege().size(), 2);
        QCOMPARE(Wiederherstellungsbereich::indexLesen(bereich.ordner()), bereich.eintraege());
        QCOMPARE(bereich.eintraege().first().zeit, Zeit2);
        bereich.entfernen("dokument1");
        QVERIFY(!QFile::exists(bereich.pfad("dokument1.bas")));
        QVERIFY(!QFile::exists(bereich.pfad("dokument1.bas.qz2")));
        const QList<Sicherungseintrag> rest = Wiederherstellungsbereich::indexLesen(bereich.ordner());
        QCOMPARE(rest.size(), 1);
        QCOMPARE(rest.first().original, QString("/ws/B.QZ1"));
        bereich.aufraeumen();
        QVERIFY(!QFileInfo::exists(bereich.ordner()));
    }

    // A running editor's folder is no left-over; the folder of an editor that
    // ended without cleaning up is, once, and is locked by whoever took it.
    void liegengebliebene()
    {
        auto laufend = std::make_unique<Wiederherstellungsbereich>(wurzel());
        laufend->oeffnen();
        laufend->eintragen(eintrag("dokument1", "/ws/A.QZ1", Zeit1), {"dokument1.QZ1"});
        QVERIFY(Wiederherstellungsbereich::liegengebliebene(wurzel()).isEmpty());

        // Ended without aufraeumen(): what a crash leaves.
        const QString ordner = laufend->ordner();
        laufend.reset();
        QList<Wiederherstellungsbereich::Rest> reste = Wiederherstellungsbereich::liegengebliebene(wurzel());
        QCOMPARE(reste.size(), 1);
        QCOMPARE(reste.first().ordner, ordner);
        QCOMPARE(reste.first().eintraege.first().original, QString("/ws/A.QZ1"));
        // A second editor starting meanwhile does not get it too.
        QVERIFY(Wiederherstellungsbereich::liegengebliebene(wurzel()).isEmpty());
        Wiederherstellungsbereich::verwerfen(reste.first());
        QVERIFY(!QFileInfo::exists(ordner));
        QVERIFY(Wiederherstellungsbereich::liegengebliebene(wurzel()).isEmpty());
    }

    // A lock file whose process is gone is stale; a folder without states is
    // removed on the way; an index naming a copy outside its folder is not
    // followed there.
    void verwaisteSperrenUndFremdeIndizes()
    {
        const QString tot = wurzel() + "/999999-1";
        writeFile(tot + "/sperre.lock", "999999\nqzedit\n\n");
        {
            Wiederherstellungsbereich bereich(wurzel());
            bereich.oeffnen(); // only for its index file's form
            bereich.eintragen(eintrag("dokument1", "/ws/A.QZ1", Zeit2), {"dokument1.QZ1"});
            QVERIFY(QFile::copy(bereich.pfad("index.json"), tot + "/index.json"));
            bereich.aufraeumen();
        }
        const QString leer = wurzel() + "/999998-1";
        QDir().mkpath(leer);
        const QString boese = wurzel() + "/999997-1";
        writeFile(boese + "/index.json",
                  R"({"eintraege":[{"kennung":"x","art":"dokument","original":"/ws/X.QZ1","kopie":"../../X.QZ1"}]})");

        const QList<Wiederherstellungsbereich::Rest> reste = Wiederherstellungsbereich::liegengebliebene(wurzel());
        QCOMPARE(reste.size(), 1);
        QCOMPARE(reste.first().ordner, tot);
        QCOMPARE(reste.first().eintraege.first().zeit, Zeit2);
        QVERIFY(!QFileInfo::exists(leer));
        QVERIFY(!QFileInfo::exists(boese));
    }
};

QTEST_GUILESS_MAIN(TestWiederherstellungsbereich)
#include "tst_wiederherstellungsbereich.moc"
