#include "core/diagram/diagrammexport.h"
#include "core/diagram/diagrammzeichner.h"
#include "core/diagram/komponentenzeichner.h"
#include "core/diagram/zoomstufen.h"
#include "core/settings/settingsstore.h"
#include "core/text/dateiidentitaet.h"
#include "core/text/textfile.h"
#include "gui/common/druckdialog.h"
#include "gui/diagram/exportbefehle.h"

#include "errortext.h"
#include "diagramfixture.h"

#include <QAction>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Prints onto an image of a page instead of asking for a printer.
struct BildDrucker : Druckdialog
{
    QImage seite{300, 400, QImage::Format_RGB32};
    QString titel;
    bool drucken(QWidget *, const QString &t, const QString &, const Seite &zeichnen) override
    {
        titel = t;
        seite.fill(Qt::white);
        QPainter painter(&seite);
        zeichnen(painter, QRectF(seite.rect()));
        return true;
    }
};

bool enthaelt(const QImage &bild, const QColor &farbe)
{
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixelColor(x, y) == farbe)
                return true;
    return false;
}

// A window with a small diagram: A (index 3) feeds input 1 of B; input 2 of B
// is open; C feeds itself and so is never called.
struct ExportFixture : Fixture
{
    QTemporaryDir dir;
    BildDrucker drucker;
    QAction reihenfolge;
    ExportBefehle befehle{commands, ask, &drucker, &reihenfolge};
    TKomponente *a = place(40, 30);
    TKomponente *b = place(40, 130);
    TKomponente *c = place(140, 30);

    ExportFixture()
    {
        a->setIndex(3);
        dok().verbinden(b, 1, a);
        dok().verbinden(c, 1, c);
        window->neuZeichnen();
    }
    // The canvas as shown, cut to the exported area.
    QImage fensterbild() const
    {
        return image().copy(Diagrammexport::bereich(dok())).convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace

class TstExport : public QObject
{
    Q_OBJECT
private slots:
    // The exported picture has the window's pixels at 100 %, with the order
    // numbers when they are shown.
    void exportGleichDemFenster_data()
    {
        QTest::addColumn<bool>("mitReihenfolge");
        QTest::newRow("ohne Reihenfolge") << false;
        QTest::newRow("mit Reihenfolge") << true;
    }
    void exportGleichDemFenster()
    {
        QFETCH(bool, mitReihenfolge);
        ExportFixture f;
        f.reihenfolge.setChecked(mitReihenfolge);
        QCOMPARE(f.canvas()->zeigtReihenfolge(), mitReihenfolge);
        const QString pfad = f.dir.filePath("d.png");
        f.ask.fileNames << pfad;
        QVERIFY(f.befehle.Exportieren());
        const QImage export_ = QImage(pfad).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!export_.isNull());
        QCOMPARE(export_.size(), Diagrammexport::bereich(f.dok()).size());
        QCOMPARE(export_, f.fensterbild());
        // The request: German filters of the three kinds, PNG preselected.
        const AskUser::FileRequest anfrage = f.ask.asked.last().request;
        QCOMPARE(anfrage.filters.size(), 3);
        QVERIFY(anfrage.filters.first().startsWith("PNG"));
        QCOMPARE(anfrage.defaultSuffix, QStringLiteral("png"));
    }

    // The example's diagrams as the window shows them at every zoom step, one
    // step after the other as a user zooms, have the export's pixels: every
    // block shows its own picture.
    void beispielImFensterWieImExport_data()
    {
        QTest::addColumn<QString>("datei");
        // Pictures are kept by their images' numbers, which count up as
        // images are made: each diagram once more with its pictures one number on.
        QTest::addColumn<int>("vorher");
        for (const char *datei : {"Tor.QZ1", "Licht.QZ1"})
            for (int vorher : {0, 1})
                QTest::addRow("%s, %d", datei, vorher) << QString::fromLatin1(datei) << vorher;
    }
    void beispielImFensterWieImExport()
    {
        QFETCH(QString, datei);
        QFETCH(int, vorher);
        Fixture f(false);
        for (int i = 0; i < vorher; ++i)
            (void)QImage(1, 1, QImage::Format_RGB32);
        const QString beispiel = QStringLiteral(QZ_SOURCE_DIR "/examples/workspace/");
        f.settings.setValue(SettingsStore::Bildverzeichnis, beispiel + QStringLiteral("Bilder/"));
        f.window = f.commands.DokumentOeffnen(beispiel + datei);
        QVERIFY(f.window);
        QVERIFY(f.ask.unexpected.isEmpty());
        f.window->subWindow()->resize(500, 400);
        int mitBild = 0;
        for (const TKomponente *k : f.dok().komponenten())
            mitBild += !k->bild().isNull();
        QVERIFY(mitBild > 2);
        // The area's corner at the window's origin, so that the export and the
        // window place every block on the same device pixels.
        const QPoint versatz = -Diagrammexport::bereich(f.dok()).topLeft();
        QList<DiagrammDokument::Verschiebung> verschiebungen;
        for (TKomponente *k : f.dok().komponenten())
            verschiebungen.append({k, QPoint(k->left(), k->top()) + versatz});
        f.dok().verschieben(verschiebungen);
        QCOMPARE(Diagrammexport::bereich(f.dok()).topLeft(), QPoint(0, 0));

        QStringList anders;
        for (const int zoom : Zoomstufen::alle()) {
            f.window->zoomen(zoom);
            DiagrammZeichner eigener;
            const QImage export_ = Diagrammexport::bild(f.dok(), eigener, zoom).convertToFormat(QImage::Format_RGB32);
            // The canvas holds the blocks; the export's margin beyond them
            // may reach past it.
            const QRect bloecke =
                f.ia().transformation().mapRect(QRectF(DiagrammZeichner::umriss(f.dok()))).toAlignedRect();
            QTRY_VERIFY(f.canvas()->rect().contains(bloecke));
            QImage fenster(f.canvas()->size(), QImage::Format_RGB32);
            f.canvas()->render(&fenster);
            // Twice: the second painting draws from what the first one kept.
            f.canvas()->render(&fenster);
            const QRect beide = fenster.rect() & export_.rect();
            int pixel = 0;
            for (int y = beide.top(); y <= beide.bottom(); ++y)
                for (int x = beide.left(); x <= beide.right(); ++x)
                    pixel += fenster.pixel(x, y) != export_.pixel(x, y);
            if (pixel > 0)
                anders << QStringLiteral("%1 %: %2 Pixel").arg(zoom).arg(pixel);
        }
        QVERIFY2(anders.isEmpty(), qPrintable(anders.join(QStringLiteral(", "))));
    }

    // The order setting holds for every window, also those opened later.
    void reihenfolgeFuerAlleFenster()
    {
        ExportFixture f;
        const QColor vorher = f.image().pixelColor(Fixture::at(f.c, QPoint(5, 20)));
        f.reihenfolge.setChecked(true);
        QVERIFY(f.canvas()->zeigtReihenfolge());
        QVERIFY(f.image().pixelColor(Fixture::at(f.c, QPoint(5, 20))) != vorher); // C greyed
        TMDIChild *erstes = f.window;
        f.neu();
        QVERIFY(f.canvas()->zeigtReihenfolge());
        f.reihenfolge.setChecked(false);
        QVERIFY(!erstes->canvas()->zeigtReihenfolge());
        QVERIFY(!f.canvas()->zeigtReihenfolge());
    }

    // Printing paints the whole diagram on the page, without the selection.
    void druckenOhneAuswahl()
    {
        ExportFixture f;
        f.click(f.a, QPoint(17, 27));
        QVERIFY(enthaelt(f.image(), KomponentenZeichner::gezogenFarbe()));
        f.dok().setPfad(f.dir.filePath("Ampel.QZ1")); // the title becomes the path
        QVERIFY(f.befehle.Drucken());
        QCOMPARE(f.drucker.titel, QStringLiteral("Ampel.QZ1"));
        QVERIFY(!enthaelt(f.drucker.seite, KomponentenZeichner::gezogenFarbe()));
        // The area (154 x 174) is scaled to the page's width, on white paper:
        // its margin is white, not the window's grey.
        for (const QPoint p : {QPoint(0, 0), QPoint(299, 0), QPoint(150, 2), QPoint(2, 300)})
            QCOMPARE(f.drucker.seite.pixelColor(p), QColor(Qt::white));
        QVERIFY(enthaelt(f.drucker.seite, QColor(Qt::black))); // the blocks are there
    }

    void fehlerUndAbbruch_data()
    {
        QTest::addColumn<QString>("name"); // empty: the dialog is cancelled
        QTest::addColumn<QString>("meldung");
        QTest::newRow("abgebrochen") << QString() << QString();
        QTest::newRow("unbekannte Endung") << "d.gif" << "nur als PNG, SVG oder PDF";
    }
    void fehlerUndAbbruch()
    {
        QFETCH(QString, name);
        QFETCH(QString, meldung);
        ExportFixture f;
        f.ask.fileNames << (name.isEmpty() ? QString() : f.dir.filePath(name));
        QVERIFY(!f.befehle.Exportieren());
        QCOMPARE(f.ask.messages().size(), meldung.isEmpty() ? 0 : 1);
        if (!meldung.isEmpty())
            QVERIFY(f.ask.messages().first().contains(meldung));
        QVERIFY(QDir(f.dir.path()).isEmpty());
    }

    // Neither the export nor a print into a file replaces the diagram itself
    // (here through a link) or what is no regular file; a print into a file
    // follows a link to a file and keeps it.
    void nieUeberDasDiagramm()
    {
        ExportFixture f;
        const QString diagramm = f.dir.filePath("Ampel.QZ1");
        replaceFileAtomically(diagramm, "Diagramm");
        f.dok().setPfad(diagramm);
        const QString verweis = f.dir.filePath("bild.pdf");
        QVERIFY(QFile::link("Ampel.QZ1", verweis));
        f.ask.fileNames << verweis;
        QVERIFY(!f.befehle.Exportieren());
        QCOMPARE(f.ask.messages(), QStringList{ausgabeIstEingabeMeldung(verweis, diagramm)});

        const Druckdialog::Seite seite = [](QPainter &painter, const QRectF &) { painter.drawText(10, 10, "x"); };
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFileName(verweis);
        QCOMPARE(errorText([&] { QtDruckdialog::ausfuehren(printer, diagramm, seite); }),
                 ausgabeIstEingabeMeldung(verweis, diagramm));
        QCOMPARE(readFileBytes(diagramm), QByteArray("Diagramm"));

        const QString rohr = f.dir.filePath("rohr.pdf");
        QCOMPARE(mkfifo(QFile::encodeName(rohr).constData(), 0600), 0);
        printer.setOutputFileName(rohr);
        QCOMPARE(errorText([&] { QtDruckdialog::ausfuehren(printer, diagramm, seite); }),
                 QString::fromUtf8("%1 ist keine reguläre Datei").arg(rohr));
        QVERIFY(!QFileInfo(rohr).isFile());

        const QString druck = f.dir.filePath("druck.pdf");
        const QString zumDruck = f.dir.filePath("zum-druck.pdf");
        replaceFileAtomically(druck, "alt");
        QVERIFY(QFile::link("druck.pdf", zumDruck));
        printer.setOutputFileName(zumDruck);
        QVERIFY(QtDruckdialog::ausfuehren(printer, diagramm, seite));
        QVERIFY(QFileInfo(zumDruck).isSymLink());
        QVERIFY(readFileBytes(druck).startsWith("%PDF"));
        QCOMPARE(printer.outputFileName(), zumDruck);
    }

    // A diagram beyond the drawable range is refused before the print dialog.
    void zuWeitDraussenWirdNichtGedruckt()
    {
        ExportFixture f;
        f.c->setPosition(2000000000, 30);
        QVERIFY(!f.befehle.Drucken());
        QVERIFY(f.drucker.titel.isEmpty());
        QCOMPARE(f.ask.messages().size(), 1);
        QVERIFY(f.ask.messages().first().contains("zeichenbaren Bereich"));
    }

    void ohneDiagrammNurEineMeldung()
    {
        Fixture f(false);
        BildDrucker drucker;
        QAction reihenfolge;
        ExportBefehle befehle{f.commands, f.ask, &drucker, &reihenfolge};
        QVERIFY(!befehle.Exportieren());
        QVERIFY(!befehle.Drucken());
        QCOMPARE(f.ask.messages(), QStringList(2, QString::fromUtf8("Es ist kein Diagrammfenster aktiv.")));
        QVERIFY(f.ask.unexpected.isEmpty());
        QVERIFY(drucker.titel.isEmpty());
    }
};

QTEST_MAIN(TstExport)
#include "tst_export.moc"
