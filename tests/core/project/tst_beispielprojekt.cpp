// The example project of examples/workspace is written by the editor's own
// code: this test builds it from the example palette, checks that the files
// in the workspace are exactly what the code writes, and translates it.
// With QZ_BEISPIEL_SCHREIBEN=1 in the environment it writes the files into
// the workspace and the expected output into tests/data instead.
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramstream.h"
#include "core/menu/menuedateien.h"
#include "core/menu/menuemodell.h"
#include "core/menu/parametertypen.h"
#include "core/palette/palette.h"
#include "core/palette/paletteseite.h"
#include "core/palette/palettestream.h"
#include "core/project/projektdatei.h"
#include "core/text/textfile.h"
#include "core/diagram/dateidokumentquelle.h"
#include "core/translator/projektmenue.h"
#include "core/translator/uebersetzungslauf.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Arbeitsbereich = QStringLiteral(QZ_SOURCE_DIR "/examples/workspace/");
const QString Erwartet = QStringLiteral(QZ_TEST_DATA "/beispiel/Beispiel.bas");
const QStringList Dateien{"_Main.bas", "Tor.QZ1", "Licht.QZ1", "Hilfen.bas", "Menue.bas", "Beispiel.QZP",
                          "Beispiel.QZ3", "Beispiel.QZ4", "Parametertypen.txt"};

TKomponente *vorlage(const Palette &palette, const QString &name)
{
    for (const PaletteSeite *seite : palette.seiten()) {
        for (TKomponente *k : seite->vorlagen()) {
            if (k->name() == name)
                return k;
        }
    }
    return nullptr;
}

// A diagram of placed copies: each "VORLAGE x y INDEX Quelle..." places the
// template at x, y (named ID1, ID2, ... in order), sets its index and wires
// its inputs. NACHLAUF is the off-delay: the timer's picture with the
// function F_NACHLAUF.bas.
void diagrammSchreiben(const QString &pfad, const Palette &palette, const QStringList &bloecke)
{
    DiagrammDokument dokument;
    dokument.memoEntfernen();
    FensterEigenschaften fenster = dokument.fenster();
    fenster.caption = QFileInfo(pfad).fileName();
    dokument.setFenster(fenster);
    for (const QString &block : bloecke) {
        const QStringList f = block.split(' ');
        const bool nachlauf = f.at(0) == "NACHLAUF";
        TKomponente *k = dokument.platziereKopie(*vorlage(palette, nachlauf ? "TIMER" : f.at(0)));
        if (nachlauf) {
            k->setFunktionsaufruf("F_NACHLAUF.bas");
            k->setBeschreibung("Ausschaltverzögerung (Nachlauf): die Zeit aus dem Menü, ohne Parameter Index "
                               "Durchläufe");
        }
        k->setPosition(f.at(1).toInt(), f.at(2).toInt());
        k->setIndex(f.at(3).toInt());
        for (int i = 4; i < f.size(); ++i)
            dokument.verbinden(k, i - 3, dokument.findKomponente(f.at(i)));
    }
    writeDiagramFile(pfad, dokument);
}

MenueKnoten *eintrag(MenueModell &menue, MenueKnoten *eltern, const QStringList &texte, int max = 0, int min = 0,
                     int schritt = 1, int vorgabe = 0)
{
    MenueKnoten *knoten = menue.neuerEintrag(nullptr);
    if (eltern)
        menue.verschieben(knoten, Ablage::AufKnoten, eltern);
    const MenueFeld felder[] = {MenueFeld::Beschreibung, MenueFeld::Zeile1, MenueFeld::Zeile2,
                                MenueFeld::Komponente, MenueFeld::Modul, MenueFeld::Typ};
    for (int i = 0; i < texte.size(); ++i)
        menue.setText(knoten, felder[i], texte.at(i));
    menue.setZahl(knoten, MenueFeld::Maximalwert, max);
    menue.setZahl(knoten, MenueFeld::Minimalwert, min);
    menue.setZahl(knoten, MenueFeld::Schrittweite, schritt);
    menue.setZahl(knoten, MenueFeld::Vorgabewert, vorgabe);
    return knoten;
}

void beispielSchreiben(const QString &ziel)
{
    Palette palette;
    readPaletteFile(Arbeitsbereich + "Palette.dfm", palette, QString());

    // The first cell opens the main loop, the last one closes it; the menu
    // cell comes first in the loop, so the menu's values are set before a
    // block reads them.
    writeTextLines(ziel + "_Main.bas",
                   {"' Beispielprojekt: Hauptprogramm",
                    "' Die Zellen folgen nach den Deklarationen; die letzte Zelle (Hilfen)",
                    "' schließt die Hauptschleife.", "Dim Takt As Integer",
                    "' Die Werte der Parameter des Menüs, nach Parameternummer", "Dim Parameter(32) As Integer",
                    "' Ein Durchlauf der Hauptschleife dauert 100 ms (Waitms in der Zelle Hilfen)",
                    "Const Durchlaeufe_je_sekunde = 10", "Config Portc = Output", "Takt = 0", "Do"});
    // The gate: the button (Pina.0) or the interrupted light barrier (Pina.1)
    // opens it (Portc.0) and it stays open for the Offenzeit after both are
    // released; the free barrier lights the lamp at Portc.1.
    diagrammSchreiben(ziel + "Tor.QZ1", palette,
                      {"EINGANG 20 20 1", "EINGANG 20 100 2", "NICHT 90 100 0 ID2", "ODER 160 40 0 ID1 ID2",
                       "NACHLAUF 230 40 300 ID4", "AUSGANG 300 40 1 ID5", "AUSGANG 300 120 2 ID3"});
    // The light: either of two buttons (Pina.2, Pina.3) switches the stair
    // light (Portc.2) on for the Leuchtdauer; Portc.3 shows a pressed button.
    diagrammSchreiben(ziel + "Licht.QZ1", palette,
                      {"EINGANG 20 20 3", "EINGANG 20 100 4", "ODER 90 60 0 ID1 ID2", "NACHLAUF 160 60 900 ID3",
                       "AUSGANG 230 60 3 ID4", "AUSGANG 230 140 4 ID3"});
    writeTextLines(ziel + "Hilfen.bas", {"' Hilfen: der Takt zählt jede Runde", "Takt = Takt + 1",
                                         "' Ende der Hauptschleife: ein Durchlauf dauert 100 ms", "Waitms 100",
                                         "Loop"});
    // The menu cell is a text of its own, written by hand.
    if (ziel != Arbeitsbereich)
        copyFileAtomically(Arbeitsbereich + "Menue.bas", ziel + "Menue.bas");
    projektSchreiben(ziel + "Beispiel.QZP", {Zelle{"Main", "Hauptprogramm", "_Main.bas"},
                                              Zelle{"Menue", "Menü auf der Anzeige, Tasten ESC, OK, Minus und Plus",
                                                    "Menue.bas"},
                                              Zelle{"Tor", "Torsteuerung mit Lichtschranke", "Tor.QZ1"},
                                              Zelle{"Licht", "Treppenlicht", "Licht.QZ1"},
                                              Zelle{"Hilfen", "Takt", "Hilfen.bas"}});

    MenueModell menue;
    MenueKnoten *tor = eintrag(menue, nullptr, {"Tor", "Tor", "Einstellungen", "", "", "nurtext"});
    eintrag(menue, tor, {"Torzeit", "Offenzeit", "Sekunden", "ID5", "Tor.QZ1", "integer"}, 120, 5, 5, 30);
    eintrag(menue, tor, {"Torbetrieb", "Torbetrieb", "ein / aus", "ID4", "Tor.QZ1", "logisch"}, 1, 0, 1, 1);
    MenueKnoten *licht = eintrag(menue, nullptr, {"Licht", "Treppenlicht", "Einstellungen", "", "", "nurtext"});
    eintrag(menue, licht, {"Lichtzeit", "Leuchtdauer", "Sekunden", "ID4", "Licht.QZ1", "integer"}, 600, 10, 10, 90);
    menueSpeichern(menue, ziel + "Beispiel.QZP");

    Parametertypenliste typen{Parametertyp("Nr", "Typname")};
    const QStringList namen = eingebauteTypnamen();
    for (int i = 0; i < namen.size(); ++i)
        typen << Parametertyp(QString::number(i), namen.at(i));
    parametertypenSpeichern(ziel + "Parametertypen.txt", typen);
}

QStringList uebersetzt(const QString &arbeitsverzeichnis)
{
    MenueModell menue;
    menueLaden(menue, arbeitsverzeichnis + "Beispiel.QZP");
    Projektmenue menueschritte(menue, arbeitsverzeichnis, parametertypenLaden(arbeitsverzeichnis + "Parametertypen.txt"));
    DateiDokumentQuelle dokumente;
    return uebersetzen({projektLesen(arbeitsverzeichnis + "Beispiel.QZP"), arbeitsverzeichnis, &dokumente,
                        &menueschritte, {}});
}

} // namespace

class TstBeispielprojekt : public QObject
{
    Q_OBJECT
private slots:
    void arbeitsbereichIstVomEditorGeschrieben()
    {
        if (qEnvironmentVariableIntValue("QZ_BEISPIEL_SCHREIBEN")) {
            beispielSchreiben(Arbeitsbereich);
            QDir().mkpath(QFileInfo(Erwartet).path());
            ausgabeSchreiben(Erwartet, uebersetzt(Arbeitsbereich));
        }
        QTemporaryDir dir;
        const QString ziel = dir.path() + '/';
        beispielSchreiben(ziel);
        for (const QString &datei : Dateien)
            QVERIFY2(readFileBytes(ziel + datei) == readFileBytes(Arbeitsbereich + datei), qPrintable(datei));
    }

    void uebersetzungWieErwartet()
    {
        QTemporaryDir dir;
        const QString ausgabe = dir.filePath("Beispiel.bas");
        ausgabeSchreiben(ausgabe, uebersetzt(Arbeitsbereich));
        QCOMPARE(readFileBytes(ausgabe), readFileBytes(Erwartet));
    }
};

QTEST_GUILESS_MAIN(TstBeispielprojekt)
#include "tst_beispielprojekt.moc"
