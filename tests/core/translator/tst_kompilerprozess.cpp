// The compiler as a child process, with stand-in compilers written as shell
// scripts: lines as they arrive from both channels, the end with status, a
// failed start, a stop, and a compiler left running when the object goes.
#include "core/translator/kompilerprozess.h"

#include "standinskript.h"
#include "testfiles.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>


namespace {

// Whether the process runs: it exists and is no zombie waiting for a parent
// that does not reap it.
bool lebt(qint64 pid)
{
    // The kernel's status file for the pid is read; if it cannot be opened, the process counts as
    // gone.
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray zeile = stat.readAll();
    // The command name sits in parentheses and may itself contain ')' or spaces, so the state
    // letter is found from the last ')': it is the character two places after it, past the
    // separating space.
    const qsizetype klammer = zeile.lastIndexOf(')');
    // Example: in "1234 (sleep) S 1 ...", the index klammer + 2 holds 'S', so the process lives;
    // 'Z' (zombie) and 'X' (dead) count as gone. The size check keeps at() inside the line.
    return klammer > 0 && zeile.size() > klammer + 2 && zeile.at(klammer + 2) != 'Z' && zeile.at(klammer + 2) != 'X';
}

QString skript(const QTemporaryDir &dir, const QString &name, const QByteArray &inhalt)
{
    return standinSkript(dir.filePath(name), inhalt);
}

// Records every signal of one Kompilerprozess in arrival order, so a test can compare them once
// the event loop has delivered them.
struct Mitschrift
{
    // Each line is prefixed "O:" for standard output or "E:" for standard error, so one list keeps
    // the order across both channels.
    QStringList zeilen;
    // One entry per end: status, abgebrochen, and only whether the time is non-negative, since the
    // duration differs from run to run.
    QList<QVariantList> ende;
    QStringList startfehler;
    // The connections capture this, so a Mitschrift must not be destroyed while its process can
    // still emit.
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
        // The script echoes $1, writes a CRLF-ended line to standard error, prints $2, ends with
        // text that has no newline, and exits 3. The expected lines show that the \r is dropped,
        // the unterminated last line still arrives, and status 3 is reported with abgebrochen
        // false.
        const QString kompiler = skript(dir, "kompiler.sh",
                                        "echo \"Quelle: $1\"\n"
                                        "printf 'aus.bas(3) : Fehler\\r\\n' >&2\n"
                                        "printf 'mit Leerzeichen: %s\\n' \"$2\"\n"
                                        "printf 'ohne Zeilenende'\n"
                                        "exit 3\n");
        Kompilerprozess prozess;
        Mitschrift m(prozess);
        // The third argument is the working directory. The run is asynchronous: laeuft() is
        // already true after starten, and the end is awaited with QTRY_COMPARE.
        prozess.starten(kompiler, {"quelle.bas", "a b"}, dir.path());
        QVERIFY(prozess.laeuft());
        QTRY_COMPARE(m.ende.size(), 1);
        QCOMPARE(m.ende.first(), (QVariantList{3, false, true}));
        // Each channel is compared on its own through filter, so the order between the channels is
        // not tested here.
        QCOMPARE(m.zeilen.filter("O:"), QStringList({"O:Quelle: quelle.bas", "O:mit Leerzeichen: a b",
                                                     "O:ohne Zeilenende"}));
        QCOMPARE(m.zeilen.filter("E:"), QStringList{"E:aus.bas(3) : Fehler"});
        QVERIFY(!prozess.laeuft());
        // The arguments come back as given, with "a b" still one element.
        QCOMPARE(prozess.argumente(), QStringList({"quelle.bas", "a b"}));
    }

    // No shell: a word with shell syntax is one argument and runs nothing.
    void keineShell()
    {
        QTemporaryDir dir;
        const QString kompiler = skript(dir, "k.sh", "echo \"[$1]\"\n");
        Kompilerprozess prozess;
        Mitschrift m(prozess);
        // Through a shell, "touch" would create boese. Here the script prints the whole string in
        // brackets as a single $1, and the file must not exist.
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
        // The path lies in a fresh temporary directory and was never created, so the start fails
        // and startFehlgeschlagen carries a message that names the path.
        prozess.starten(dir.filePath("gibtsnicht"), {});
        QTRY_COMPARE(m.startfehler.size(), 1);
        QVERIFY(m.startfehler.first().startsWith("Der Kompiler " + dir.filePath("gibtsnicht") +
                                                  " kann nicht gestartet werden: "));
        QVERIFY(!prozess.laeuft());
    }

    void abbrechen()
    {
        QTemporaryDir dir;
        // exec turns the shell into sleep, so the stop reaches the sleeping process itself;
        // waiting for "O:los" ensures the script runs before abbrechen.
        const QString kompiler = skript(dir, "lang.sh", "echo los\nexec sleep 30\n");
        Kompilerprozess prozess;
        Mitschrift m(prozess);
        prozess.starten(kompiler, {});
        QTRY_COMPARE(m.zeilen, QStringList{"O:los"});
        prozess.abbrechen();
        QTRY_COMPARE(m.ende.size(), 1);
        // Index 1 of the recorded end is the abgebrochen flag.
        QCOMPARE(m.ende.first().at(1).toBool(), true);
    }

    // Standard output and error in the order written, each line still
    // marked; a line cut by a write to the other channel is whole.
    void reihenfolgeWieGeschrieben()
    {
        QTemporaryDir dir;
        // 300 pairs alternate between the channels. Then "halbe " is written without a newline, a
        // full line goes to standard error, and "Zeile" completes the first line. The expected
        // order puts "E:dazwischen" before "O:halbe Zeile", because a line counts when its newline
        // arrives.
        const QString kompiler = skript(dir, "wechsel.sh",
                                        "i=1\n"
                                        "while [ $i -le 300 ]; do\n"
                                        "  echo \"aus $i\"\n"
                                        "  echo \"fehler $i\" >&2\n"
                                        "  i=$((i+1))\n"
                                        "done\n"
                                        "printf 'halbe '\n"
                                        "echo dazwischen >&2\n"
                                        "echo Zeile\n");
        Kompilerprozess prozess;
        Mitschrift m(prozess);
        prozess.starten(kompiler, {});
        // 20 seconds for 600 lines of a shell loop.
        QTRY_COMPARE_WITH_TIMEOUT(m.ende.size(), 1, 20000);
        QStringList erwartet;
        for (int i = 1; i <= 300; ++i)
            erwartet << QString("O:aus %1").arg(i) << QString("E:fehler %1").arg(i);
        erwartet << "E:dazwischen" << "O:halbe Zeile";
        QCOMPARE(m.zeilen, erwartet);
    }

    // Stopping ends what the compiler started too, not just the compiler.
    void abbrechenEndetDieGruppe()
    {
        QTemporaryDir dir;
        const QString kind = dir.filePath("kind.pid");
        // sleep 60 runs in the background; its pid ($!) goes to the file named by $1, and wait
        // keeps the script running until the child ends.
        const QString kompiler = skript(dir, "start.sh",
                                        "sleep 60 &\n"
                                        "echo $! > \"$1\"\n"
                                        "echo gestartet\n"
                                        "wait\n");
        Kompilerprozess prozess;
        Mitschrift m(prozess);
        prozess.starten(kompiler, {kind});
        QTRY_COMPARE(m.zeilen, QStringList{"O:gestartet"});
        bool ok = false;
        // The pid file is written before "gestartet" is echoed, so it is complete once that line
        // has arrived.
        const qint64 pid = QString::fromLatin1(content(kind)).trimmed().toLongLong(&ok);
        QVERIFY(ok && pid > 0);
        // The child must be alive before the stop, so that its end afterwards is due to abbrechen
        // and not to the script.
        QVERIFY(lebt(pid));
        prozess.abbrechen();
        QTRY_COMPARE(m.ende.size(), 1);
        // Without the stop, the background sleep would last 60 s; up to 10 s are allowed here.
        QTRY_VERIFY_WITH_TIMEOUT(!lebt(pid), 10000);
    }

    // The object goes while the compiler runs: the compiler is not killed.
    void bleibtLaufen()
    {
        QTemporaryDir dir;
        const QString fertig = dir.filePath("fertig");
        // The script writes its own pid ($$) to fertig.pid, sleeps a second, and then creates
        // fertig.
        const QString kompiler = skript(dir, "weiter.sh", "echo $$ > \"$1.pid\"\nsleep 1\ntouch \"$1\"\n");
        {
            Kompilerprozess prozess;
            prozess.starten(kompiler, {fertig});
            // Waits until the script is running before prozess leaves the block and is destroyed.
            QTRY_VERIFY(QFile::exists(fertig + ".pid"));
        }
        // fertig can only appear if the script outlived the destroyed Kompilerprozess.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(fertig), 10000);
    }
};

QTEST_GUILESS_MAIN(TstKompilerprozess)
#include "tst_kompilerprozess.moc"
