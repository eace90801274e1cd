// Fuzz target of a whole translation run, as `qzc translate` makes it, over a
// work directory that the input describes: the project's cells, diagrams
// (blocks, function calls, wires, loops, unknown sources), BASIC texts with
// any line ends, the menu tree with its entries pointing at cells and blocks,
// and the parameter types. Each file is either made by the editor's own
// writers from the generated content, or taken as raw bytes, or missing.
//
// The run must end with the output lines or with a QzError; no output line
// holds a CR or LF (each is one line for every reader), and a second run
// over the same files, with every diagram read into a whole document as the
// editor has it (qzc reads a cell into block records only), gives the same
// output or the same message.
#include "core/diagram/dateidokumentquelle.h"
#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramstream.h"
#include "core/diagram/zellenbausteine.h"
#include "core/menu/menuebaumdatei.h"
#include "core/menu/menuedateien.h"
#include "core/menu/menueeintragsdatei.h"
#include "core/menu/menuemodell.h"
#include "core/menu/parametertypen.h"
#include "core/project/projektdatei.h"
#include "core/text/ansi.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"
#include "core/translator/projektmenue.h"
#include "core/translator/uebersetzungslauf.h"
#include "fuzzverzeichnis.h"
#include "roundtrip.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QDir>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// The files a project may name. "Ordner.QZ1" is made a directory, "Fehlt.qz1"
// never exists, and the project file itself is a file but no cell.
const QStringList kDiagramme{QStringLiteral("Tor.QZ1"), QStringLiteral("licht.qz1")};
const QStringList kTexte{QStringLiteral("_Main.bas"), QStringLiteral("Hilfen.BAS")};
const QStringList kAndere{QStringLiteral("Notiz.txt"), QStringLiteral("Ordner.QZ1"), QStringLiteral("Fehlt.qz1"),
                          QStringLiteral("Projekt.QZP")};
const QStringList kFunktionen{QStringLiteral("F_Und.bas"), QStringLiteral("F_und.BAS"), QStringLiteral("F_Oder.bas"),
                              QString(), QStringLiteral(".bas")};
const QStringList kTypen{QStringLiteral("Integer"), QStringLiteral("Zeit"), QStringLiteral("Text"),
                         QStringLiteral("kaputt")};

const QString kProjekt = QStringLiteral("Projekt.QZP");

// Erzeugt first: an input whose bytes run out (every further choice 0) still
// makes every file.
enum class Herkunft { Erzeugt, Fehlt, Roh };

class Eingabe
{
public:
    Eingabe(const std::uint8_t *data, std::size_t size) : m_fdp(data, size) {}

    Herkunft herkunft() { return Herkunft(m_fdp.ConsumeIntegralInRange(0, 2)); }
    bool ja() { return m_fdp.ConsumeBool(); }
    int zahl(int von, int bis) { return m_fdp.ConsumeIntegralInRange(von, bis); }
    qint32 int32() { return m_fdp.ConsumeIntegral<qint32>(); }
    QByteArray bytes(std::size_t hoechstens)
    {
        const std::string s = m_fdp.ConsumeRandomLengthString(hoechstens);
        return QByteArray(s.data(), qsizetype(s.size()));
    }
    // A short text in the files' 8-bit code.
    QString text(std::size_t hoechstens = 12) { return fromAnsi(bytes(hoechstens)); }
    // One of the list, or now and then a text of its own.
    QString auswahl(const QStringList &liste)
    {
        const int i = zahl(0, int(liste.size()));
        return i < liste.size() ? liste.at(i) : text();
    }
    QString zellendatei() { return auswahl(kDiagramme + kTexte + kAndere); }
    QString blockname() { return ja() ? QStringLiteral("ID%1").arg(zahl(0, 12)) : text(6); }

private:
    FuzzedDataProvider m_fdp;
};

void diagrammErzeugen(Eingabe &ein, const QString &pfad)
{
    DiagrammDokument dok;
    dok.memoEntfernen();
    const int anzahl = ein.zahl(0, 8);
    QStringList namen;
    for (int i = 0; i < anzahl; ++i)
        namen << ein.blockname();
    for (const QString &name : namen) {
        TKomponente *k = nullptr;
        try {
            k = dok.neueKomponente(name);
        } catch (const QzError &) {
            continue; // no identifier, or taken
        }
        k->setPosition(ein.zahl(-100, 2000), ein.zahl(-100, 2000));
        k->setFunktionsaufruf(ein.auswahl(kFunktionen));
        k->setIndex(ein.int32());
        k->setParameternummer(ein.int32());
        const int eingaenge = ein.zahl(0, TKomponente::MaxEingaenge);
        k->setEingangszahl(eingaenge);
        for (int e = 1; e <= eingaenge; ++e) {
            switch (ein.zahl(0, 3)) {
            case 0:
                break; // not connected
            case 1:
                k->setEingangQuelle(e, namen.at(ein.zahl(0, int(namen.size()) - 1)));
                break;
            case 2:
                k->setEingangQuelle(e, namen.at(ein.zahl(0, int(namen.size()) - 1)).toLower());
                break;
            default:
                k->setEingangQuelle(e, ein.text(6));
            }
        }
        k->AnschluesseBerechnen();
    }
    Fuzzverzeichnis::schreiben(pfad, diagramBytes(dok));
}

QByteArray basicErzeugen(Eingabe &ein)
{
    static const char *const enden[] = {"\r\n", "\n", "\r", ""};
    QByteArray text;
    const int zeilen = ein.zahl(0, 6);
    for (int i = 0; i < zeilen; ++i)
        text += ein.bytes(24) + enden[ein.zahl(0, 3)];
    return text;
}

void menueErzeugen(Eingabe &ein, const QString &projekt)
{
    MenueKnotenListe wurzeln;
    QList<MenueKnoten *> alle;
    const int anzahl = ein.zahl(0, 8);
    for (int i = 0; i < anzahl; ++i) {
        auto knoten = std::make_unique<MenueKnoten>();
        Menueeintrag eintrag;
        eintrag.setText(MenueFeld::Beschreibung, ein.text());
        eintrag.setText(MenueFeld::Zeile1, ein.text(20));
        eintrag.setText(MenueFeld::Zeile2, ein.text(20));
        eintrag.setText(MenueFeld::Modul, ein.ja() ? QString() : ein.zellendatei());
        eintrag.setText(MenueFeld::Komponente, ein.blockname());
        eintrag.setText(MenueFeld::Typ, ein.auswahl(kTypen));
        for (MenueFeld feld : {MenueFeld::Maximalwert, MenueFeld::Minimalwert, MenueFeld::Schrittweite,
                               MenueFeld::Vorgabewert, MenueFeld::MenueNr, MenueFeld::ParameterNr})
            eintrag.setZahl(feld, ein.int32());
        knoten->setText(eintrag.beschreibung());
        knoten->setEintrag(eintrag);
        // Under one of the nodes made so far, or at the top.
        const int eltern = ein.zahl(-1, int(alle.size()) - 1);
        if (eltern < 0) {
            alle << knoten.get();
            wurzeln.push_back(std::move(knoten));
        } else {
            alle << alle.at(eltern)->kindAnhaengen(std::move(knoten));
        }
    }
    MenueModell modell;
    modell.baumErsetzen(std::move(wurzeln));
    Fuzzverzeichnis::schreiben(menueDateiname(projekt, QStringLiteral(".QZ3")), baumdateiBytes(modell));
    Fuzzverzeichnis::schreiben(menueDateiname(projekt, QStringLiteral(".QZ4")), eintragsdateiBytes(modell));
}

void typenErzeugen(Eingabe &ein, const QString &pfad)
{
    Parametertypenliste liste{{QStringLiteral("Nr"), QStringLiteral("Typname")}};
    const int anzahl = ein.zahl(0, 4);
    for (int i = 0; i < anzahl; ++i)
        liste << Parametertyp(ein.ja() ? QString::number(ein.zahl(-9, 99)) : ein.text(2), ein.auswahl(kTypen));
    Fuzzverzeichnis::schreiben(pfad, joinTextLines(parametertypenZeilen(liste)));
}

void projektErzeugen(Eingabe &ein, const QString &pfad)
{
    QList<Zelle> zellen;
    const int anzahl = ein.zahl(1, 6);
    for (int i = 0; i < anzahl; ++i)
        zellen << Zelle{ein.text(), ein.text(), ein.zellendatei()};
    Fuzzverzeichnis::schreiben(pfad, joinTextLines(projektZeilen(zellen)));
}

// Lays out the work directory the input describes.
void arbeitsverzeichnisAnlegen(Eingabe &ein, const QString &verzeichnis)
{
    // The project first, so that it has cells also when the bytes run out.
    const QString projekt = verzeichnis + kProjekt;
    if (ein.herkunft() == Herkunft::Roh)
        Fuzzverzeichnis::schreiben(projekt, ein.bytes(512));
    else
        projektErzeugen(ein, projekt);

    for (const QString &datei : kDiagramme) {
        switch (ein.herkunft()) {
        case Herkunft::Fehlt:
            break;
        case Herkunft::Erzeugt:
            diagrammErzeugen(ein, verzeichnis + datei);
            break;
        case Herkunft::Roh:
            Fuzzverzeichnis::schreiben(verzeichnis + datei, ein.bytes(2048));
        }
    }
    for (const QString &datei : kTexte) {
        if (ein.herkunft() == Herkunft::Fehlt)
            continue;
        Fuzzverzeichnis::schreiben(verzeichnis + datei, basicErzeugen(ein));
        if (ein.ja())
            Fuzzverzeichnis::schreiben(verzeichnis + datei + QStringLiteral(".qz2"), ein.bytes(1024));
    }
    Fuzzverzeichnis::schreiben(verzeichnis + QStringLiteral("Notiz.txt"), ein.bytes(32));
    if (!QDir(verzeichnis).mkdir(QStringLiteral("Ordner.QZ1")))
        std::abort();

    switch (ein.herkunft()) {
    case Herkunft::Fehlt:
        break;
    case Herkunft::Erzeugt:
        menueErzeugen(ein, projekt);
        break;
    case Herkunft::Roh:
        Fuzzverzeichnis::schreiben(menueDateiname(projekt, QStringLiteral(".QZ3")), ein.bytes(1024));
        Fuzzverzeichnis::schreiben(menueDateiname(projekt, QStringLiteral(".QZ4")), ein.bytes(2048));
    }
    const QString typen = verzeichnis + QStringLiteral("Parametertypen.txt");
    switch (ein.herkunft()) {
    case Herkunft::Fehlt:
        break;
    case Herkunft::Erzeugt:
        typenErzeugen(ein, typen);
        break;
    case Herkunft::Roh:
        Fuzzverzeichnis::schreiben(typen, ein.bytes(256));
    }
}

// Gives every diagram cell's blocks from a whole document, as the editor's
// windows do.
class GanzeDokumente : public DateiDokumentQuelle
{
public:
    Zellenbausteine bausteine(const QString &pfad) override { return DokumentQuelle::bausteine(pfad); }
};

// The output lines of a run, or its message.
struct Lauf
{
    std::optional<QStringList> zeilen;
    QString fehler;
    bool operator==(const Lauf &) const = default;
};

// The run of `qzc translate PROJEKT` without settings: the work directory is
// the project's, the types come from its Parametertypen.txt when there is one.
Lauf uebersetzen(const QString &verzeichnis, bool ganzeDokumente)
{
    const QString projekt = verzeichnis + kProjekt;
    try {
        const QList<Zelle> zellen = projektLesen(projekt);
        MenueModell modell;
        menueLaden(modell, projekt);
        const QString typenpfad = verzeichnis + QStringLiteral("Parametertypen.txt");
        Projektmenue menue(modell, verzeichnis,
                           QFileInfo::exists(typenpfad) ? parametertypenLaden(typenpfad) : Parametertypenliste{});
        DateiDokumentQuelle dateien;
        GanzeDokumente ganze;
        DokumentQuelle &dokumente = ganzeDokumente ? static_cast<DokumentQuelle &>(ganze) : dateien;
        return {uebersetzen(Uebersetzungsauftrag{zellen, verzeichnis, &dokumente, &menue, {}}), QString()};
    } catch (const QzError &error) {
        // QZ_FUZZ_ZEIGEN=1 shows why an input's run stops, when looking at a corpus.
        if (qEnvironmentVariableIsSet("QZ_FUZZ_ZEIGEN"))
            std::fprintf(stderr, "%s\n", error.message().toUtf8().constData());
        return {std::nullopt, error.message()};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Eingabe ein(data, size);
    const QString verzeichnis = Fuzzverzeichnis::leeren();
    arbeitsverzeichnisAnlegen(ein, verzeichnis);

    const Lauf lauf = uebersetzen(verzeichnis, false);
    if (uebersetzen(verzeichnis, true) != lauf)
        Roundtrip::failed(QStringLiteral("a run over whole documents gives another output or message: ") + lauf.fehler);
    if (!lauf.zeilen)
        return 0;
    const std::optional<QStringList> &zeilen = lauf.zeilen;
    if (qEnvironmentVariableIsSet("QZ_FUZZ_ZEIGEN"))
        std::fprintf(stderr, "%lld Zeilen\n", static_cast<long long>(zeilen->size()));
    // Every output line is one line for every reader: no CR or LF in it (a
    // lone CR ends a line for the compiler and for the editor's text files).
    for (const QString &zeile : *zeilen) {
        if (zeile.contains(QLatin1Char('\r')) || zeile.contains(QLatin1Char('\n')))
            Roundtrip::failed(QStringLiteral("an output line breaks: ") +
                   QString::fromLatin1(zeile.toUtf8().toPercentEncoding(" ")));
    }
    return 0;
}
