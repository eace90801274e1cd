// Fuzz target of the project file (.QZP): any bytes read as a file give the
// cells that the project panel then holds in the same order; saving them
// writes a file that reads back as the same cells, and a file already in the
// saved form (groups of three lines, each ended by CR LF) is written back
// byte for byte.
#include "core/project/projekt.h"
#include "core/project/projektdatei.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"
#include "fuzzverzeichnis.h"
#include "roundtrip.h"

#include <cstdint>

namespace {

bool inGespeicherterForm(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return true;
    if (!bytes.endsWith("\r\n"))
        return false;
    qsizetype zeilen = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) != '\n')
            continue;
        if (i == 0 || bytes.at(i - 1) != '\r')
            return false;
        ++zeilen;
    }
    return zeilen % 3 == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString verzeichnis = Fuzzverzeichnis::leeren();
    const QString gelesenPfad = verzeichnis + QStringLiteral("Projekt.QZP");
    const QString gespeichertPfad = verzeichnis + QStringLiteral("Gespeichert.QZP");
    Fuzzverzeichnis::schreiben(gelesenPfad, bytes);

    try {
        const QList<Zelle> zellen = projektLesen(gelesenPfad);
        for (const Zelle &zelle : zellen) {
            for (const QString *text : {&zelle.name, &zelle.beschreibung, &zelle.datei}) {
                if (text->contains(QLatin1Char('\n')))
                    Roundtrip::failed("a cell's text holds a line feed");
            }
        }

        Projekt projekt;
        projekt.setzen(zellen);
        if (projekt.zellen() != zellen || projekt.anzahl() != zellen.size())
            Roundtrip::failed("the panel holds other cells than the file gave");

        projektSchreiben(gespeichertPfad, projekt.zellen());
        if (projektLesen(gespeichertPfad) != zellen)
            Roundtrip::failed("a saved project reads back as other cells");
        if (inGespeicherterForm(bytes) && readFileBytes(gespeichertPfad) != bytes)
            Roundtrip::failed("a file in the saved form is not written back byte for byte");
    } catch (const QzError &error) {
        // The file was just written: neither reading nor saving may fail.
        Roundtrip::failed(error.message());
    }
    return 0;
}
