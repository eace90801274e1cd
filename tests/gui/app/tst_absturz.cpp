// The editor as a process, killed with an unsaved change: its recovery folder
// stays behind with the state, and is what the next start offers.
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/zellendatei.h"
#include "core/settings/wiederherstellungsbereich.h"
#include "core/text/textfile.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Beispiel = QStringLiteral(QZ_SOURCE_DIR "/examples/workspace/");

QStringList originale(const QList<Wiederherstellungsbereich::Rest> &reste)
{
    QStringList namen;
    for (const Wiederherstellungsbereich::Rest &rest : reste) {
        for (const Sicherungseintrag &e : rest.eintraege)
            namen << e.original;
    }
    return namen;
}

QStringList bloecke(const QString &pfad)
{
    DiagrammDokument dok;
    Zellendatei::lesen(dok, pfad, {});
    QStringList namen;
    for (const TKomponente *k : dok.komponenten())
        namen << k->name();
    return namen;
}

} // namespace

class TstAbsturz : public QObject
{
    Q_OBJECT

private slots:
    void getoetetHinterlaesstZustaende()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString ws = dir.filePath("ws") + '/';
        QDir().mkpath(ws);
        for (const QString &datei : QDir(Beispiel).entryList(QDir::Files))
            QVERIFY(QFile::copy(Beispiel + datei, ws + datei));
        // Never the real user's directories.
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert("HOME", dir.filePath("home"));
        umgebung.insert("XDG_DATA_HOME", dir.filePath("daten"));
        umgebung.insert("XDG_CONFIG_HOME", dir.filePath("einstellungen"));
        umgebung.insert("XDG_CACHE_HOME", dir.filePath("cache"));
        umgebung.insert("QT_QPA_PLATFORM", "offscreen");
        umgebung.insert("QZEDIT_SICHERUNGSINTERVALL_MS", "100");
        const QString bereich = dir.filePath("daten/qzedit/wiederherstellung");

        QProcess editor;
        editor.setProcessEnvironment(umgebung);
        editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        editor.start(QStringLiteral(QZEDIT), {ws + "Beispiel.QZP", ws + "Tor.QZ1"});
        QVERIFY(editor.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(bereich).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty(), 30000);
        QCOMPARE(QDir(bereich).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
        const QString ordner = bereich + '/' + QDir(bereich).entryList(QDir::Dirs | QDir::NoDotAndDotDot).first();

        // The unsaved change: another program deletes the open diagram, which
        // leaves its window open, marked changed. The editor opens its start
        // files right after its folder is made (a file missing then would be
        // refused); the deletion is repeated until the window had it open.
        QTest::qWait(3000);
        const QByteArray tor = [&] {
            QFile f(ws + "Tor.QZ1");
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        bool gesichert = false;
        for (int versuch = 0; versuch < 30 && !gesichert; ++versuch) {
            QVERIFY(QFile::remove(ws + "Tor.QZ1"));
            for (int i = 0; i < 20 && !gesichert; ++i) {
                QTest::qWait(50);
                for (const Sicherungseintrag &e : Wiederherstellungsbereich::indexLesen(ordner))
                    gesichert = gesichert || e.original == ws + "Tor.QZ1";
            }
            if (!gesichert) {
                QFile f(ws + "Tor.QZ1");
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(tor);
            }
        }
        QVERIFY(gesichert);
        // A running editor's folder is not offered to another one.
        QVERIFY(Wiederherstellungsbereich::liegengebliebene(bereich).isEmpty());

        editor.kill();
        QVERIFY(editor.waitForFinished());
        QList<Wiederherstellungsbereich::Rest> reste = Wiederherstellungsbereich::liegengebliebene(bereich);
        QCOMPARE(originale(reste), QStringList({ws + "Tor.QZ1"}));
        QCOMPARE(reste.first().ordner, ordner);
        // The copy holds the diagram as the window had it.
        replaceFileAtomically(dir.filePath("vorher.QZ1"), tor);
        QCOMPARE(bloecke(ordner + '/' + reste.first().eintraege.first().kopie), bloecke(dir.filePath("vorher.QZ1")));
    }
};

QTEST_GUILESS_MAIN(TstAbsturz)
#include "tst_absturz.moc"
