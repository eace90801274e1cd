#pragma once

#include "core/translator/zeilenherkunft.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

// The agreed face of the interpreter of the translated program. The scenario
// runner, `qzc simulate` and later the editor's dock use only this header; the
// interpreter behind it (lexer, compiler to slots, machine, controller) lives in
// the other files of this folder.

// How the simulated controller is set up; read from the simulation settings
// file beside the project (Simulationseinstellungen), defaults for the example.
struct Simulationseinstellungen
{
    // Pins of the four keys as "Pinx.n" (pressed = the pin reads 1).
    QString tasteEsc = QStringLiteral("Pind.4");
    QString tasteOk = QStringLiteral("Pind.5");
    QString tasteMinus = QStringLiteral("Pind.6");
    QString tastePlus = QStringLiteral("Pind.7");
    double durchlaufzeitMs = 1.0;            // virtual time added by each pass of the main loop
    qint64 anweisungsgrenze = 10'000'000;    // statements per Durchlauf before the run stops
    int aufruftiefe = 256;                   // Gosub/call depth limit
    QList<QPair<QString, QString>> pinnamen; // user names for pins ("Pina.0" -> "Lichtschranke")
};

// A message about the program: the line of the generated program (1-based,
// 0 when none) and its origin from the translation's source map.
struct Simulationsfehler
{
    int zeile = 0;
    Zeilenherkunft herkunft;
    QString text; // "Zeile 214: Unbekannte Anweisung »Foo«" with the origin appended where known
};

// The program to run: the translation's lines, their origins (same length or
// empty), and where `$include "FILE"` is looked up (Funktionsverzeichnis).
struct Simulationsprogramm
{
    QStringList zeilen;
    Herkunftskarte herkunft;
    QString funktionsverzeichnis;
};

class Simulator
{
public:
    enum class Zustand { Bereit, Laeuft, Beendet, Fehler };

    // Compiles the program once (names to slots, jumps to indices). On a
    // compile error zustand() is Fehler and fehler() says why; nothing runs.
    Simulator(const Simulationsprogramm &programm, const Simulationseinstellungen &einstellungen);
    ~Simulator();
    Simulator(const Simulator &) = delete;
    Simulator &operator=(const Simulator &) = delete;

    Zustand zustand() const;
    const Simulationsfehler &fehler() const;

    // Runs until the end of the next Durchlauf (one pass of the main loop; a
    // program without a main loop runs to its end: "Das Programm ist beendet.").
    // Returns false when the run stopped (end or error).
    bool durchlauf();
    qint64 durchlaeufe() const;
    double virtuelleZeitMs() const;

    // Inputs and keys, taken by the program from its next statement on.
    // ziel: "Pina.0", "Pinb", "Getadc(0)", a global variable or "F(5)".
    // Returns an error text (German) when the target is unknown or not settable.
    QString setze(const QString &ziel, const QVariant &wert);
    enum class Taste { Esc, Ok, Minus, Plus };
    void tasteDruecken(Taste taste, bool gedrueckt);

    // Evaluates a BASIC expression over the program's globals, ports, arrays
    // and Anzeige(1)/Anzeige(2). On error returns an invalid QVariant and sets
    // *fehlertext.
    QVariant auswerten(const QString &ausdruck, QString *fehlertext = nullptr) const;

    // The two display lines, 16 characters each.
    QString anzeigezeile(int zeile) const;
    // The terminal log of Print, line by line.
    QStringList terminal() const;
    // A block's value: its F(Nr) just after its own call line ran in the last
    // Durchlauf, by the output line of that call (invalid when it did not run).
    QVariant blockwert(int ausgabezeile) const;

private:
    struct Daten;
    std::unique_ptr<Daten> d;
};
