/*
 * Checks Dateitypen, which ausMimeXml builds from a shared-mime-info XML description and whose
 * fuerDatei returns the matching Typ or null. geliefert loads the description shipped with the
 * program. The tests check the German name for each kind of editor file, that every MimeType in
 * the desktop file is a type the description defines, how language and case rules are read from a
 * small inline document, and that empty, foreign or cut documents throw QzError.
 */
#include "core/settings/dateitypen.h"
#include "core/text/qzerror.h"

#include <QFile>
#include <QtTest>

namespace {

// QZ_TEST_DATA is a string literal that is joined with the relative suffix at compile time. The
// shipped files are reached from there.
const QString kMimeDatei = QStringLiteral(QZ_TEST_DATA "/../../data/qzedit-mime.xml");
const QString kDesktopDatei = QStringLiteral(QZ_TEST_DATA "/../../data/qzedit.desktop");

// Reads the shipped description anew on each call, so each test gets its own Dateitypen.
Dateitypen geliefert()
{
    QFile datei(kMimeDatei);
    // A missing description ends the whole run with qFatal. QVERIFY cannot be used here, because
    // it returns without a value from a function that must return one.
    if (!datei.open(QIODevice::ReadOnly))
        qFatal("%s fehlt", qPrintable(kMimeDatei));
    return Dateitypen::ausMimeXml(datei.readAll());
}

} // namespace

class TstDateitypen : public QObject
{
    Q_OBJECT
private slots:
    // Every kind of file the editor reads or writes has its German name.
    void shippedTypesNameEveryFileOfTheEditor_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("name");
        // A full path and a bare name match alike, and the extension matches in either case, as
        // the lower-case row shows.
        QTest::newRow("diagram") << "/ws/Licht.QZ1" << "Programmzelle";
        QTest::newRow("diagram lower case") << "licht.qz1" << "Programmzelle";
        QTest::newRow("BASIC") << "_Main.bas" << "Basic-Quelltext";
        QTest::newRow("BASIC upper case") << "MAIN.BAS" << "Basic-Quelltext";
        // A name ending in .bas.qz2 gets the layout type, not the BASIC type, so the longer
        // pattern decides.
        QTest::newRow("layout of a BASIC file") << "_Main.bas.qz2" << "Fensterlage einer Basic-Datei";
        QTest::newRow("project") << "Beispiel.QZP" << "Projekt mit Programmzellen";
        QTest::newRow("menu tree") << "Beispiel.QZ3" << QString::fromUtf8("Menübaum der Steuerung");
        QTest::newRow("menu entries") << "Beispiel.QZ4" << QString::fromUtf8("Menüeinträge der Steuerung");
        // Only the file named Palette.dfm counts as the palette. Any other .dfm file, as in the
        // next row, has no type.
        QTest::newRow("palette") << "/ws/Palette.dfm" << "Palette der Programmzellen";
        QTest::newRow("another form") << "Fenster.dfm" << QString();
        // Patterns match the end of the name only, so a known extension inside the name gives no
        // type.
        QTest::newRow("extension inside the name") << "Licht.QZ1.txt" << QString();
        // A bare word equal to an extension, with no dot, matches nothing.
        QTest::newRow("no extension") << "QZ1" << QString();
    }
    void shippedTypesNameEveryFileOfTheEditor()
    {
        QFETCH(QString, datei);
        QFETCH(QString, name);
        const Dateitypen typen = geliefert();
        const Dateitypen::Typ *typ = typen.fuerDatei(datei);
        // A null result is compared as an empty QString, so rows that expect no type give
        // QString().
        QCOMPARE(typ ? typ->name : QString(), name);
    }

    // The desktop file offers only types the MIME description defines.
    void desktopFileNamesDefinedTypes()
    {
        QFile desktop(kDesktopDatei);
        QVERIFY(desktop.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList angeboten;
        // If several lines start with MimeType=, the last one decides the offered list.
        for (const QByteArray &zeile : desktop.readAll().split('\n')) {
            // mid(9) drops the nine characters of "MimeType=". SkipEmptyParts drops the empty
            // piece after the trailing semicolon, so "a;b;" gives two types.
            if (zeile.startsWith("MimeType="))
                angeboten = QString::fromUtf8(zeile.mid(9)).split(';', Qt::SkipEmptyParts);
        }
        // Asks for at least four types, so a missing or empty MimeType line cannot make the loops
        // below pass with nothing to check.
        QVERIFY(angeboten.size() >= 4);
        QStringList definiert;
        const Dateitypen typen = geliefert();
        for (const Dateitypen::Typ &typ : typen.typen())
            definiert << typ.mimeTyp;
        for (const QString &mime : angeboten)
            QVERIFY2(definiert.contains(mime), qPrintable(mime));
    }

    void languageAndCaseFollowTheDescription()
    {
        const QByteArray xml =
            "<?xml version='1.0'?>"
            "<mime-info xmlns='http://www.freedesktop.org/standards/shared-mime-info'>"
            "  <mime-type type='application/x-a'>"
            "    <comment>Cell</comment>"
            "    <comment xml:lang='fr'>Cellule</comment>"
            "    <comment xml:lang='de'>Zelle</comment>"
            "    <glob pattern='*.abc'/>"
            "  </mime-type>"
            "  <mime-type type='application/x-b'>"
            "    <comment>Only English</comment>"
            "    <glob pattern='*.Xy' case-sensitive='true'/>"
            "    <magic priority='50'><match type='string' offset='0' value='XY'/></magic>"
            "  </mime-type>"
            "</mime-info>";
        // With no language given, the German comment is chosen over the untranslated and French
        // ones.
        const Dateitypen deutsch = Dateitypen::ausMimeXml(xml);
        QCOMPARE(deutsch.typen().size(), 2);
        // A glob without case-sensitive='true' matches in any case, so "a.ABC" finds the "*.abc"
        // type.
        QCOMPARE(deutsch.fuerDatei("a.ABC")->name, QStringLiteral("Zelle"));
        // A type with no German comment falls back to the untranslated one. The magic block does
        // not disturb name matching.
        QCOMPARE(deutsch.fuerDatei("b.Xy")->name, QStringLiteral("Only English"));
        // The case-sensitive glob "*.Xy" refuses "b.xy", and fuerDatei then returns a null
        // pointer.
        QCOMPARE(deutsch.fuerDatei("b.xy"), nullptr);
        // The second argument picks the language of the comment.
        QCOMPARE(Dateitypen::ausMimeXml(xml, "fr").fuerDatei("a.abc")->name, QStringLiteral("Cellule"));
    }

    void otherDocumentsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("xml");
        // Each row is a document that ausMimeXml must reject with QzError: empty input, a
        // different root element, the right root without the shared-mime-info namespace, and a
        // document cut off before its closing tags.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("other root") << QByteArray("<html/>");
        QTest::newRow("no namespace") << QByteArray("<mime-info><mime-type type='a/b'/></mime-info>");
        QTest::newRow("cut") << QByteArray(
            "<mime-info xmlns='http://www.freedesktop.org/standards/shared-mime-info'><mime-type type='a/b'>");
    }
    void otherDocumentsAreRefused()
    {
        QFETCH(QByteArray, xml);
        QVERIFY_THROWS_EXCEPTION(QzError, Dateitypen::ausMimeXml(xml));
    }
};

QTEST_GUILESS_MAIN(TstDateitypen)
#include "tst_dateitypen.moc"
