/*
 * Runs qzc export: it reads one .QZ1 diagram and writes it as PNG, SVG or PDF at a checked zoom.
 * Before any reading it checks, in order, the output format, the kind of the input file and
 * whether the input exists. Each failure becomes a QzError, printed to stderr with status 1.
 * Picture files are loaded only with --pictures. Pictures that fail to load are printed as
 * warnings and do not stop the export. The document is held in a file-scope pointer and is only
 * freed when the next call replaces it.
 */
#include "cli/exportbefehl.h"

#include "cli/befehlszeile.h"
#include "cli/konsole.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagrammexport.h"
#include "core/diagram/diagrammzeichner.h"
#include "core/diagram/zellendatei.h"
#include "core/diagram/zoomstufen.h"
#include "core/text/fileerrors.h"
#include "core/text/lesbar.h"
#include "core/text/qzerror.h"
#include "core/translator/reihenfolge.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <utility>

namespace {

constexpr int kFehler = 1;
constexpr int kAufruf = 2;

// Kept reachable, so that a leak checker sees no loss.
DiagrammDokument *bisZumEnde = nullptr;

} // namespace

int exportBefehl(const QStringList &argumente)
{
    QCommandLineParser parser;
    const QCommandLineOption bilder(QStringLiteral("pictures"),
                                    QString::fromUtf8("das Bildverzeichnis; ohne es bleiben die Blöcke ohne Bild"),
                                    QStringLiteral("VERZEICHNIS"));
    const QCommandLineOption reihenfolge(QStringLiteral("order"),
                                         QString::fromUtf8("zeigt die Ausführungsreihenfolge auf den Blöcken"));
    const QCommandLineOption zoom(QStringLiteral("zoom"),
                                  QString::fromUtf8("die Größe in Prozent, %1 bis %2 (ohne Angabe %3)")
                                      .arg(Zoomstufen::kleinste())
                                      .arg(Zoomstufen::groesste())
                                      .arg(Zoomstufen::kOriginal),
                                  QStringLiteral("PROZENT"));
    parser.addOptions({bilder, reihenfolge, zoom});
    if (!befehlszeileLesen(parser, QStringLiteral("export"), argumente, 2,
                           QStringLiteral("qzc export DIAGRAMM.QZ1 AUSGABE.(png|svg|pdf) [--pictures VERZEICHNIS] "
                                          "[--order] [--zoom PROZENT]")))
        return kAufruf;
    const QString diagramm = parser.positionalArguments().at(0);
    const QString ausgabe = parser.positionalArguments().at(1);
    // Without --zoom the export uses kOriginal.
    int prozent = Zoomstufen::kOriginal;
    if (parser.isSet(zoom)) {
        bool zahl = false;
        prozent = parser.value(zoom).toInt(&zahl);
        // The value is accepted only if begrenzt() leaves it unchanged, so any value outside
        // kleinste() to groesste() is refused along with non-numbers.
        if (!zahl || prozent != Zoomstufen::begrenzt(prozent)) {
            melden(QString::fromUtf8("Ungültige Größe für --zoom: \"%1\". Erlaubt ist eine ganze Zahl von %2 "
                                     "bis %3 (Prozent).")
                       .arg(lesbar(parser.value(zoom)))
                       .arg(Zoomstufen::kleinste())
                       .arg(Zoomstufen::groesste()));
            return kAufruf;
        }
    }
    try {
        // Checked first, so a wrong name costs no reading.
        if (Diagrammexport::format(ausgabe) == Diagrammexport::Format::Unbekannt)
            throw QzError(Diagrammexport::unbekanntesFormatMeldung(ausgabe));
        if (Zellendatei::art(diagramm) != Zellendatei::Art::Diagramm)
            throw QzError(Zellendatei::keineZelleMeldung(diagramm));
        // A missing file would read as an empty diagram.
        if (!QFileInfo::exists(diagramm))
            throw QzError(cannotOpenMessage(diagramm));

        Leseoptionen optionen;
        optionen.bilderLaden = parser.isSet(bilder);
        if (optionen.bilderLaden)
            optionen.bildverzeichnis = QDir(parser.value(bilder)).absolutePath() + QLatin1Char('/');
        QStringList bildfehler;
        // Picture errors are collected during reading instead of thrown, and each is printed as a
        // warning after reading.
        optionen.bildfehler = &bildfehler;
        // The document stays until the process ends: tearing down tens of
        // thousands of blocks one by one would cost a twentieth of the run.
        delete std::exchange(bisZumEnde, nullptr);
        bisZumEnde = new DiagrammDokument;
        DiagrammDokument &dokument = *bisZumEnde;
        Zellendatei::lesen(dokument, diagramm, optionen);
        for (const QString &fehler : bildfehler)
            melden(QString::fromUtf8("Warnung: %1").arg(fehler));

        DiagrammZeichner zeichner;
        // Order numbers are drawn only with --order; the plain painter has no order set.
        if (parser.isSet(reihenfolge))
            zeichner.setReihenfolge(&reihenfolgenummern);
        // prozent has already been checked against the zoom range above.
        Diagrammexport::exportieren(dokument, zeichner, ausgabe, prozent);
    } catch (const QzError &fehler) {
        melden(fehler.message());
        return kFehler;
    }
    return 0;
}
