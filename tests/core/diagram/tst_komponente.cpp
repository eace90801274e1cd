/*
 * Tests TKomponente on its own: default field values, which setters emit repaintRequested or
 * geometryChanged, the bounds on the input count and on input slots, loading a picture from a
 * directory plus the bitmapdatei name, cut-off picture files, the example pictures, and the field
 * copying done by vorlageUebernehmen. Each test slot builds a fresh component, and the data-driven
 * slots get their cases from the matching _data rows. Picture tests write their files into a
 * QTemporaryDir and compare the reported text with "<dir>" replaced by the exact directory string
 * handed to bildLaden.
 */
#include "core/diagram/tkomponente.h"
#include "core/text/qzerror.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "errortext.h"

#include <functional>

namespace {

// Builds a 4×3 RGB32 image of one colour; the picture tests write a blue one to disk and set a red
// one beforehand, so the pixel colour afterwards shows which of the two the component holds.
QImage smallPicture(QRgb colour)
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}


} // namespace

class TstKomponente : public QObject
{
    Q_OBJECT
private slots:
    // Checking dragCursor against both crHandPoint and -21 pins the numeric value of the enum too,
    // not just its name.
    void defaults()
    {
        TKomponente k;
        QCOMPARE(k.name(), QString());
        QCOMPARE(k.tag(), 0);
        QCOMPARE(k.left(), 0);
        QCOMPARE(k.top(), 0);
        QCOMPARE(k.width(), 34);
        QCOMPARE(k.height(), 34);
        QCOMPARE(k.cursor(), TKomponente::crDefault);
        QCOMPARE(k.hint(), QString());
        QVERIFY(k.showHint());
        QCOMPARE(k.dragCursor(), TKomponente::crHandPoint);
        QCOMPARE(k.dragCursor(), -21);
        QCOMPARE(k.dragMode(), TKomponente::DragMode::Manual);
        QCOMPARE(k.popupMenu(), QString());
        QCOMPARE(k.text(), QString());
        QCOMPARE(k.viasice(), 0.0);
        QCOMPARE(k.eingangszahl(), 0);
        QCOMPARE(k.funktionsaufruf(), QString());
        QCOMPARE(k.index(), 0);
        QCOMPARE(k.parameternummer(), 0);
        QCOMPARE(k.parameter(), false);
        QCOMPARE(k.beschreibung(), QString());
        // Slots run from 0 to 8 inclusive, nine in all, and every one starts empty and at position
        // 0.
        for (int slot = 0; slot <= 8; ++slot) {
            QCOMPARE(k.eingangQuelle(slot), QString());
            QCOMPARE(k.eingangBeschreibung(slot), QString());
            QCOMPARE(k.eingangX(slot), 0);
            QCOMPARE(k.eingangY(slot), 0);
        }
        QCOMPARE(k.indexbezeichnung(), QStringLiteral("Index"));
        QCOMPARE(k.indexMax(), 32000);
        QCOMPARE(k.indexMin(), -32000);
        QCOMPARE(k.eingangszahlMax(), 8);
        QCOMPARE(k.eingangszahlMin(), 0);
        QCOMPARE(k.bitmapdatei(), QString());
        QVERIFY(k.bild().isNull());
        QCOMPARE(k.ausgangX(), 0);
        QCOMPARE(k.ausgangY(), 0);
        QCOMPARE(k.ausgewaehlt(), false);
        QCOMPARE(k.aktiverEingang(), 0);
    }

    // Each row applies one change to a fresh component and gives how many repaintRequested signals
    // it must cause.
    void settersAnnounceRepaint_data()
    {
        QTest::addColumn<std::function<void(TKomponente &)>>("change");
        QTest::addColumn<int>("repaints");
        using F = std::function<void(TKomponente &)>;
        QTest::newRow("_Text") << F([](TKomponente &k) { k.setText("x"); }) << 1;
        QTest::newRow("_Viasice") << F([](TKomponente &k) { k.setViasice(10); }) << 1;
        QTest::newRow("_Funktionsaufruf") << F([](TKomponente &k) { k.setFunktionsaufruf("F_Und.bas"); }) << 1;
        QTest::newRow("_Parameternummer") << F([](TKomponente &k) { k.setParameternummer(4); }) << 1;
        QTest::newRow("_Parameter") << F([](TKomponente &k) { k.setParameter(true); }) << 1;
        // Setting the text to the empty string it already has still counts one repaint, unlike
        // setAusgewaehlt below, which signals only on a real change.
        QTest::newRow("same _Text again") << F([](TKomponente &k) { k.setText(QString()); }) << 1;
        // Input count, index and description change no drawn state here, so they emit nothing.
        QTest::newRow("_Eingangszahl plain") << F([](TKomponente &k) { k.setEingangszahl(3); }) << 0;
        QTest::newRow("_Index plain") << F([](TKomponente &k) { k.setIndex(7); }) << 0;
        QTest::newRow("Beschreibung plain") << F([](TKomponente &k) { k.setBeschreibung("b"); }) << 0;
        QTest::newRow("Ausgewaehlt") << F([](TKomponente &k) { k.setAusgewaehlt(true); }) << 1;
        QTest::newRow("Ausgewaehlt unchanged") << F([](TKomponente &k) { k.setAusgewaehlt(false); }) << 0;
        QTest::newRow("AktiverEingang") << F([](TKomponente &k) { k.setAktiverEingang(2); }) << 1;
    }
    void settersAnnounceRepaint()
    {
        QFETCH(std::function<void(TKomponente &)>, change);
        QFETCH(int, repaints);
        TKomponente k;
        QSignalSpy spy(&k, &TKomponente::repaintRequested);
        change(k);
        QCOMPARE(spy.count(), repaints);
    }

    void settersStoreValues()
    {
        TKomponente k;
        // Only geometryChanged is counted here, so repaints from the same calls do not interfere.
        QSignalSpy geometry(&k, &TKomponente::geometryChanged);
        k.setViasice(10);
        QCOMPARE(k.viasice(), 10.0);
        // A new _Viasice keeps the height at its default of 34.
        QCOMPARE(k.height(), 34); // _Viasice leaves the height alone
        QCOMPARE(geometry.count(), 0);
        k.setPosition(24, 200);
        k.setWidth(34);
        k.setHeight(54);
        // Three geometry calls, one of them setting the width to the 34 it already has, must give
        // exactly two signals.
        QCOMPARE(geometry.count(), 2);
        QCOMPARE(k.left(), 24);
        QCOMPARE(k.top(), 200);
        QCOMPARE(k.height(), 54);
        k.setParameter(true);
        k.setParameternummer(12);
        k.setFunktionsaufruf("F_Oder.bas");
        QVERIFY(k.parameter());
        QCOMPARE(k.parameternummer(), 12);
        QCOMPARE(k.funktionsaufruf(), QStringLiteral("F_Oder.bas"));
    }

    // The accepted range 0..8 matches the default eingangszahlMin and eingangszahlMax; one below,
    // one above and a far-out value must all be refused.
    void inputCountBounds_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("0") << 0 << true;
        QTest::newRow("8") << 8 << true;
        QTest::newRow("-1") << -1 << false;
        QTest::newRow("9") << 9 << false;
        QTest::newRow("huge") << 100000 << false;
    }
    void inputCountBounds()
    {
        QFETCH(int, count);
        QFETCH(bool, accepted);
        TKomponente k;
        // Starting from 2 makes a refused value visible, because the count must still read 2
        // afterwards.
        k.setEingangszahl(2);
        const QString message = errorText([&] { k.setEingangszahl(count); });
        if (accepted) {
            QCOMPARE(message, QString());
            QCOMPARE(k.eingangszahl(), count);
        } else {
            QCOMPARE(message, QStringLiteral("Ungültiger Wert der Eigenschaft"));
            QCOMPARE(k.eingangszahl(), 2);
        }
    }

    // Slot 0 and slot 8 are the ends of the writable range; 9 and -1 must be ignored on write and
    // read back as empty.
    void slotsOutsideTheArraysAreNeverWritten()
    {
        TKomponente k;
        k.setEingangQuelle(0, "ID9");
        k.setEingangQuelle(8, "ID8");
        k.setEingangQuelle(9, "weg");
        k.setEingangQuelle(-1, "weg");
        k.setEingangBeschreibung(9, "weg");
        QCOMPARE(k.eingangQuelle(0), QStringLiteral("ID9"));
        QCOMPARE(k.eingangQuelle(8), QStringLiteral("ID8"));
        QCOMPARE(k.eingangQuelle(9), QString());
        QCOMPARE(k.eingangQuelle(-1), QString());
        QCOMPARE(k.eingangBeschreibung(9), QString());
        // An out-of-range active input must also leave the last valid choice, 3, in place.
        k.setAktiverEingang(3);
        k.setAktiverEingang(9);
        k.setAktiverEingang(-1);
        QCOMPARE(k.aktiverEingang(), 3);
    }

    // Each row names the file written, its content, the name given to the component, whether the
    // directory loses its trailing separator, the expected message and whether the blue picture
    // ends up loaded.
    void pictureRule_data()
    {
        QTest::addColumn<QString>("fileName");   // written into the temporary directory
        QTest::addColumn<QByteArray>("content"); // "bmp"/"ico": a real picture, else these bytes
        QTest::addColumn<QString>("bitmapdatei");
        QTest::addColumn<bool>("dropSeparator"); // the directory given without its separator
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("bmp") << "a.bmp" << QByteArray("bmp") << "a.bmp" << false << QString() << true;
        QTest::newRow("BMP in capitals") << "B.BMP" << QByteArray("bmp") << "B.BMP" << false << QString() << true;
        QTest::newRow("ico") << "c.ico" << QByteArray("ico") << "c.ico" << false << QString() << true;
        // Messages name the file tried (<dir>: the picture directory).
        QTest::newRow("damaged bmp") << "d.bmp" << QByteArray("BM\x10\0\0\0kaputt") << "d.bmp" << false
                                     << QStringLiteral("<dir>d.bmp: Bitmap ist ungültig") << false;
        QTest::newRow("damaged ico") << "d.ico" << QByteArray("kaputt") << "d.ico" << false
                                     << QStringLiteral("<dir>d.ico: Symbol ist ungültig") << false;
        QTest::newRow("png extension") << "e.png" << QByteArray("bmp") << "e.png" << false
                                       << QStringLiteral("<dir>e.png: Unbekannte Bilddateierweiterung (.png)") << false;
        QTest::newRow("no extension") << "f" << QByteArray("bmp") << "f" << false
                                      << QStringLiteral("<dir>f: Bilddatei ohne Erweiterung (erwartet .bmp oder .ico)")
                                      << false;
        // The only dots in this name sit in the "..", before the last separator, so the name
        // counts as having no extension and nothing outside the directory is read.
        QTest::newRow("a path out of the directory, dots only before it")
            << "etc/passwd" << QByteArray("root:x:0:0") << "etc/../etc/passwd" << false
            << QStringLiteral("<dir>etc/../etc/passwd: Bilddatei ohne Erweiterung (erwartet .bmp oder .ico)") << false;
        // A missing file gives no message but leaves the earlier picture as it was.
        QTest::newRow("missing file") << "g.bmp" << QByteArray("bmp") << "fehlt.bmp" << false << QString() << false;
        // Without the trailing separator the load gives no message and the earlier picture also
        // stays.
        QTest::newRow("no trailing separator") << "h.bmp" << QByteArray("bmp") << "h.bmp" << true << QString() << false;
        // An empty name points at the directory itself: no message and no new picture.
        QTest::newRow("empty name is the directory") << "i.bmp" << QByteArray("bmp") << "" << false << QString()
                                                     << false;
    }
    void pictureRule()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(QString, bitmapdatei);
        QFETCH(bool, dropSeparator);
        QFETCH(QString, message);
        QFETCH(bool, loaded);

        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        // Names such as "etc/passwd" need their subdirectory made before the file can be written.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        if (content == "bmp" || content == "ico") {
            // The format name is the content upper-cased, "BMP" or "ICO", so a real picture of
            // that type is saved.
            QVERIFY(smallPicture(qRgb(0, 0, 255)).save(path, content.toUpper().constData()));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }

        TKomponente k;
        const QImage before = smallPicture(qRgb(255, 0, 0));
        // The red picture set first is what every failing row must still find afterwards.
        k.setBild(before);
        k.setBitmapdatei(bitmapdatei);
        const QString directory = dropSeparator ? dir.path() : dir.path() + QLatin1Char('/');
        // The expected message is the directory string glued straight onto the bitmapdatei name,
        // separator or not.
        QCOMPARE(errorText([&] { k.bildLaden(directory); }), QString(message).replace("<dir>", directory));
        if (loaded) {
            QCOMPARE(k.bild().size(), QSize(4, 3));
            QCOMPARE(QColor(k.bild().pixel(1, 1)), QColor(0, 0, 255));
        } else {
            QCOMPARE(k.bild(), before);
        }
    }

    // A picture file that ends before its picture does is invalid: decoding
    // it would leave the missing rows as whatever the memory held.
    void cutOffPicture_data()
    {
        QTest::addColumn<QString>("fileName");
        // A positive cut removes that many bytes; a negative one divides the size, so -2 keeps
        // half, e.g. a 3654-byte file is cut to 1827 bytes.
        QTest::addColumn<int>("cut"); // bytes taken off the end
        QTest::addColumn<QString>("message");
        QTest::newRow("whole bmp") << "a.bmp" << 0 << QString();
        QTest::newRow("bmp one byte short") << "a.bmp" << 1 << QStringLiteral("<dir>a.bmp: Bitmap ist ungültig");
        QTest::newRow("bmp half") << "a.bmp" << -2 << QStringLiteral("<dir>a.bmp: Bitmap ist ungültig");
        QTest::newRow("whole ico") << "a.ico" << 0 << QString();
        QTest::newRow("ico one byte short") << "a.ico" << 1 << QStringLiteral("<dir>a.ico: Symbol ist ungültig");
        QTest::newRow("ico half") << "a.ico" << -2 << QStringLiteral("<dir>a.ico: Symbol ist ungültig");
    }
    void cutOffPicture()
    {
        QFETCH(QString, fileName);
        QFETCH(int, cut);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        // A gradient gives each row and column its own colour, so lost or shifted rows cannot
        // compare equal; the largest values, 6·39 = 234 and 8·29 = 232, stay within 255.
        QImage picture(40, 30, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(6 * x, 8 * y, 100));
        QVERIFY(picture.save(path, fileName.endsWith(".bmp") ? "BMP" : "ICO"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // QFile::resize shortens the saved file in place, before the component ever reads it.
        QVERIFY(file.resize(cut < 0 ? file.size() / -cut : file.size() - cut));
        file.close();

        TKomponente k;
        k.setBitmapdatei(fileName);
        const QString directory = dir.path() + QLatin1Char('/');
        QCOMPARE(errorText([&] { k.bildLaden(directory); }), QString(message).replace("<dir>", directory));
        // Nothing was set beforehand, so on failure the picture must stay null; on success it must
        // match pixel for pixel once converted back to RGB32.
        if (message.isEmpty())
            QCOMPARE(k.bild().convertToFormat(QImage::Format_RGB32), picture);
        else
            QVERIFY(k.bild().isNull());
    }

    // Pictures as other programs write them load whole.
    void examplePicturesLoad()
    {
        // QZ_TEST_DATA leads to the example workspace; the test fails at once if its Bilder folder
        // holds no .bmp file.
        const QString directory = QStringLiteral(QZ_TEST_DATA "/../../examples/workspace/Bilder/");
        const QStringList names = QDir(directory).entryList({QStringLiteral("*.bmp")}, QDir::Files);
        QVERIFY(!names.isEmpty());
        for (const QString &name : names) {
            TKomponente k;
            k.setBitmapdatei(name);
            QCOMPARE(errorText([&] { k.bildLaden(directory); }), QString());
            // Every example bitmap must load without a message and come out 32×32.
            QCOMPARE(k.bild().size(), QSize(32, 32));
        }
    }

    void placingCopiesTheTemplateFields()
    {
        // The template gets a value in nearly every field so that the checks below can tell copied
        // fields from reset ones.
        TKomponente vorlage;
        vorlage.setName("Und");
        vorlage.setPosition(68, 0);
        vorlage.setBeschreibung("Und-Glied");
        vorlage.setFunktionsaufruf("F_Und.bas");
        vorlage.setBitmapdatei("und.bmp");
        vorlage.setBild(smallPicture(qRgb(1, 2, 3)));
        vorlage.setIndex(5);
        vorlage.setIndexbezeichnung("Zeit");
        vorlage.setIndexMax(100);
        vorlage.setIndexMin(-3);
        vorlage.setEingangszahl(8);
        vorlage.setEingangszahlMax(7);
        vorlage.setEingangszahlMin(1);
        for (int k = 0; k <= 8; ++k) {
            vorlage.setEingangBeschreibung(k, QStringLiteral("E%1").arg(k));
            vorlage.setEingangQuelle(k, QStringLiteral("ID%1").arg(k));
        }
        vorlage.setText("frei");
        vorlage.setParameternummer(9);
        vorlage.setParameter(true);
        vorlage.setPopupMenu(TKomponente::VorlagenMenue);
        vorlage.setHint("Vorlagenhinweis");

        TKomponente kopie;
        QSignalSpy repaint(&kopie, &TKomponente::repaintRequested);
        // At least one repaint must be announced, however many fields change.
        kopie.vorlageUebernehmen(vorlage);
        QVERIFY(repaint.count() > 0);
        QCOMPARE(kopie.beschreibung(), QStringLiteral("Und-Glied"));
        QCOMPARE(kopie.funktionsaufruf(), QStringLiteral("F_Und.bas"));
        QCOMPARE(kopie.bitmapdatei(), QStringLiteral("und.bmp"));
        QCOMPARE(kopie.bild(), vorlage.bild());
        QCOMPARE(kopie.index(), 5);
        QCOMPARE(kopie.indexbezeichnung(), QStringLiteral("Zeit"));
        QCOMPARE(kopie.indexMax(), 100);
        QCOMPARE(kopie.indexMin(), -3);
        QCOMPARE(kopie.eingangszahl(), 8);
        QCOMPARE(kopie.eingangszahlMax(), 7);
        QCOMPARE(kopie.eingangszahlMin(), 1);
        // A viasice of 10 and a height of 54 appear though the template never set them, so
        // vorlageUebernehmen puts them there itself.
        QCOMPARE(kopie.viasice(), 10.0);
        QCOMPARE(kopie.width(), 34);
        QCOMPARE(kopie.height(), 54);
        // Input descriptions are copied for slots 1 to 8 only; slot 0 stays empty, and no input
        // source is carried over.
        QCOMPARE(kopie.eingangBeschreibung(0), QString());
        for (int k = 1; k <= 8; ++k)
            QCOMPARE(kopie.eingangBeschreibung(k), QStringLiteral("E%1").arg(k));
        for (int k = 0; k <= 8; ++k)
            QCOMPARE(kopie.eingangQuelle(k), QString());
        // Name, position, free text, parameter settings and hint are not taken from the template,
        // and the popup menu becomes KomponentenMenue instead of VorlagenMenue.
        QCOMPARE(kopie.name(), QString());
        QCOMPARE(kopie.left(), 0);
        QCOMPARE(kopie.text(), QString());
        QCOMPARE(kopie.parameternummer(), 0);
        QCOMPARE(kopie.parameter(), false);
        QCOMPARE(kopie.hint(), QString());
        QVERIFY(kopie.showHint());
        QCOMPARE(kopie.popupMenu(), TKomponente::KomponentenMenue);

        // The copy owns its picture: a new picture of the template leaves it.
        vorlage.setBild(smallPicture(qRgb(9, 9, 9)));
        // The copy still shows the old colour after the template gets a new picture.
        QCOMPARE(QColor(kopie.bild().pixel(0, 0)), QColor(1, 2, 3));
    }
};

// Only QImage work is done, so a console application object is enough to run these tests.
QTEST_GUILESS_MAIN(TstKomponente)
#include "tst_komponente.moc"
