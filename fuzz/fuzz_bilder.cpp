// Fuzz target of picture loading: a diagram whose blocks name picture files
// is read with pictures from a picture directory that holds one file of the
// input's bytes, and painted. Input layout: byte 0 chooses the name the
// picture file gets, bytes 1 to 4 the _Bitmapdatei of the four blocks (both
// from the same list of names: odd cases, other extensions, none, a
// directory, a sub-directory, the parent directory), byte 5 the blocks' size;
// the rest is the picture file.
//
// A picture never stops the read; each block that names a picture ends up
// with what loading that one file alone gives (the picture, or none with the
// message in the read's list of picture errors), so the cache of one read
// changes nothing; the blocks paint with their pictures.
#include "core/diagram/diagramdocument.h"
#include "core/diagram/diagrammzeichner.h"
#include "core/diagram/diagramstream.h"
#include "core/text/qzerror.h"
#include "fuzzverzeichnis.h"
#include "guianwendung.h"
#include "roundtrip.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdlib>

namespace {

// "Ordner.bmp" is a directory; "Unter/" and "../" lead out of the picture
// directory's top level.
const QStringList kNamen{QStringLiteral("Bild.bmp"),      QStringLiteral("bild.BMP"),    QStringLiteral("Bild.ico"),
                         QStringLiteral("Bild.ICO"),      QStringLiteral("Bild.png"),    QStringLiteral("Bild"),
                         QStringLiteral("Unter/Bild.bmp"), QStringLiteral("../Bild.bmp"), QStringLiteral("Ordner.bmp"),
                         QString()};

struct Groesse
{
    int breite;
    int hoehe;
    double viasice;
};
const Groesse kGroessen[] = {{34, 54, 10}, {34, 34, 0}, {80, 1000, 10}, {34, 200000, 10}, {2, 3, 40}, {34, 54, -1e6}};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    guiAnwendungStarten(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    constexpr std::size_t kKopf = 6;
    if (size < kKopf)
        return 0;
    const QString verzeichnis = Fuzzverzeichnis::leeren();
    const QString bildverzeichnis = verzeichnis + QStringLiteral("Bilder/");
    for (const QString &unter : {QStringLiteral("Unter"), QStringLiteral("Ordner.bmp")}) {
        if (!QDir().mkpath(bildverzeichnis + unter))
            std::abort();
    }
    const QString dateiname = kNamen.at(data[0] % 8); // a name a file can have
    Fuzzverzeichnis::schreiben(bildverzeichnis + dateiname,
                               QByteArray(reinterpret_cast<const char *>(data + kKopf), qsizetype(size - kKopf)));
    const Groesse groesse = kGroessen[data[5] % std::size(kGroessen)];

    DiagramDocument vorlage;
    vorlage.memoEntfernen();
    for (int i = 1; i <= 4; ++i) {
        TKomponente *k = vorlage.neueKomponente(QStringLiteral("ID%1").arg(i));
        k->setPosition(40 * i, 10);
        k->setWidth(groesse.breite);
        k->setHeight(groesse.hoehe);
        k->setViasice(groesse.viasice);
        k->setBitmapdatei(kNamen.at(data[i] % kNamen.size()));
    }

    DiagramDocument dokument;
    QStringList bildfehler;
    try {
        readDiagramBytes(diagramBytes(vorlage), dokument, Leseoptionen{bildverzeichnis, true, {}, &bildfehler});
    } catch (const QzError &error) {
        Roundtrip::failed(QStringLiteral("a picture stops the read: ") + error.message());
    }

    qsizetype fehlschlaege = 0;
    for (const TKomponente *k : dokument.komponenten()) {
        if (k->bitmapdatei().isEmpty())
            continue;
        TKomponente allein;
        allein.setBitmapdatei(k->bitmapdatei());
        try {
            allein.bildLaden(bildverzeichnis);
        } catch (const QzError &error) {
            ++fehlschlaege;
            if (!k->bild().isNull())
                Roundtrip::failed(QStringLiteral("a block has a picture that alone does not load: ") +
                                  k->bitmapdatei());
            if (!bildfehler.join(QLatin1Char('\n')).contains(error.message()))
                Roundtrip::failed(QStringLiteral("the read does not report: ") + error.message());
            continue;
        }
        if (!(k->bild() == allein.bild()))
            Roundtrip::failed(QStringLiteral("the picture of a block differs from its file's: ") + k->bitmapdatei());
    }
    if (fehlschlaege != bildfehler.size())
        Roundtrip::failed(
            QStringLiteral("%1 pictures fail alone, the read reports %2").arg(fehlschlaege).arg(bildfehler.size()));

    QImage ansicht(240, 160, QImage::Format_RGB32);
    QPainter painter(&ansicht);
    DiagrammZeichner zeichner;
    zeichner.zeichnen(painter, dokument, ansicht.rect());
    return 0;
}
