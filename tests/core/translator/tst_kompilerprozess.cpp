// The compiler as a child process, with stand-in compilers written as shell
// scripts: lines as they arrive from both channels, the end with status, a
// failed start, a stop, and a compiler left running when the object goes.
#include "core/translator/kompilerprozess.h"

#include "standinskript.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>


namespace {

QString skript(const QTemporaryDir &dir, const QString &name, const QByteArray &inhalt)
{
    return standinSkript(dir.filePath(name), inhalt);
}

struct Mitschrift
{
    QStringList zeilen;
    QList<QVariantList> ende;
    QStringList startfehler;
    explicit Mitschrift(Kompilerprozess &p)
    {
        QObject::connect(&p, &Kompilerprozess::zeile, [this](const QString &text, bool fehler) {
            zeilen << (fehler ? "E:" : "O:") + text;
        });
        QObject::connect(&p, &Kompilerprozess::beendet, [this](int status, bool abgebrochen, qint64 ms) {
            ende << QVariantList{status, abgebrochen, ms >= 0};
        });
        QObject::connect(&p, &Kompilerprozess::startFehlgeschlagen, [this](const QString &m) { startfehler << m; });
    }
};

} // namespace

class TstKompilerprozess : public QObject
{
    Q_OBJECT
private slots:
    void zeilenUndEnde()
    {
        QTemporaryDir dir;
        const QString kompiler = skript(dir, "kompiler.sh",
                                        "echo \"Quelle: $1\"\n"
                                        "printf 'aus.bas(3) : Fehler\\r\\n' >&2\n"
                                        "printf 'mit Leerzeichen: %s\\n' \"$2\"\n"
                                        "printf 'ohne Zeilenende'\n"
                                        "exit 3\n");
        Kompilerprozess prozess;
        Mitschrift m(prozess);
        prozess.starten(kompiler, {"quelle.bas", "a b"}, dir.path());
        QVERIFY(prozess.laeuft());
        QTRY_COMPARE(m.ende.size(), 1);
        QCOMPARE(m.ende.first(), (QVariantList{3, false, true}));
        QCOMPARE(m.zeilen.filter("O:"), QStringList({"O:Quelle: quelle.bas", "O:mit Leerzeichen: a b",
                                                     "O:ohne Zeilenende"}));
        QCOMPARE(m.zeilen.filter("E:"), QStringList{"E:aus.bas(3) : Fehler"});
        QVERIFY(!prozess.laeuft());
        QCOMPARE(prozess.argumente(), QStringList({"quelle.bas", "a b"}));
    }

    // No shell: a word with shell syntax is one argument and runs nothing.
    void keineShell()
    {
        QTemporaryDir dir;
        const QString kompiler = skript(dir, "k.sh", "echo \"[$1]\"\n");
        Kompilerprozess prozess;
        Mitschrift m(prozess);
        prozess.starten(kompiler, {"x; touch " + dir.filePath("boese")});
        QTRY_COMPARE(m.ende.size(), 1);
        QCOMPARE(m.zeilen, QStringList{"O:[x; touch " + dir.filePath("boese") + "]"});
        QVERIFY(!QFile::exists(dir.filePath("boese")));
    }

    void startFehlgeschlagen()
    {
        QTemporaryDir dir;
        Kompilerprozess prozess;
        Mitschrift m(prozess);
        prozess.starten(dir.filePath("gibtsnicht"), {});
        QTRY_COMPARE(m.startfehler.size(), 1);
        QVERIFY(m.startfehler.first().startsWith("Der Kompiler " + dir.filePath("gibtsnicht") +
                                                  " kann nicht gestartet werden: "));
        QVERIFY(!prozess.laeuft());
    }

    void abbrechen()
    {
        QTemporaryDir dir;
        const QString kompiler = skript(dir, "lang.sh", "echo los\nexec sleep 30\n");
        Kompilerprozess prozess;
        Mitschrift m(prozess);
        prozess.starten(kompiler, {});
        QTRY_COMPARE(m.zeilen, QStringList{"O:los"});
        prozess.abbrechen();
        QTRY_COMPARE(m.ende.size(), 1);
        QCOMPARE(m.ende.first().at(1).toBool(), true);
    }

    // The object goes while the compiler runs: the compiler is not killed.
    void bleibtLaufen()
    {
        QTemporaryDir dir;
        const QString fertig = dir.filePath("fertig");
        const QString kompiler = skript(dir, "weiter.sh", "echo $$ > \"$1.pid\"\nsleep 1\ntouch \"$1\"\n");
        {
            Kompilerprozess prozess;
            prozess.starten(kompiler, {fertig});
            QTRY_VERIFY(QFile::exists(fertig + ".pid"));
        }
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(fertig), 10000);
    }
};

QTEST_GUILESS_MAIN(TstKompilerprozess)
#include "tst_kompilerprozess.moc"
