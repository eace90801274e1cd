#pragma once

#include "core/simulation/anzeige.h"
#include "core/simulation/kompilat.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Runs a compiled program in virtual time on the simulated controller: ports
// A to D, the display, eight analog inputs, the terminal. Nothing sleeps; the
// wait statements and each Durchlauf move the clock.
class Maschine
{
public:
    struct Grenzen
    {
        std::int64_t anweisungen = 10'000'000; // per Durchlauf
        int aufruftiefe = 256;
        std::int64_t durchlaufzeitUs = 1000;
    };

    enum class Halt { Durchlauf, Ende, Fehler };

    // The compiled form must outlive the machine; its node list may grow
    // between runs (expressions watched from outside).
    Maschine(const Kompilat &kompilat, const Grenzen &grenzen);

    // Runs to the end of the next Durchlauf, the program's end or an error.
    Halt durchlauf();

    std::int64_t durchlaeufe() const { return m_durchlaeufe; }
    std::int64_t zeitUs() const { return m_zeitUs; }

    // The error of the last run: its message, the statement where it arose
    // and the statement of the program's own text that led there (the call
    // line of a block whose function failed), or -1.
    const QString &fehlertext() const { return m_fehlertext; }
    std::int32_t fehleranweisung() const { return m_fehleranweisung; }
    std::int32_t fehleraufruf() const { return m_fehleraufruf; }

    // Expressions and places over the globals; throw Laufzeitfehler.
    std::int64_t ganz(std::int32_t n);
    double fliess(std::int32_t n);
    std::string text(std::int32_t n);
    void schreibeGanz(std::int32_t n, std::int64_t v);
    void schreibeFliess(std::int32_t n, double v);
    void schreibeText(std::int32_t n, const std::string &v);

    // The outside world.
    std::array<std::uint8_t, kPorts> eingang{}; // the levels at the pins
    std::array<std::int64_t, 8> adc{};          // Getadc(0..7), 0..1023
    const Anzeige &anzeige() const { return m_anzeige; }
    QStringList terminal() const;

    // F(Nr) after the call statement ran, with the Durchlauf it ran in; the
    // Durchlauf is -1 when it never ran.
    std::int64_t blockwert(std::int32_t anweisung, std::int64_t *durchlauf) const;

private:
    struct Rahmen
    {
        std::int32_t ruecksprung;
        std::int32_t aufrufstelle;
        std::int32_t basis, tbasis;
        std::int32_t sp, tsp;
        bool gosub;
    };

    void ausfuehren(std::size_t grenze);
    void rahmenAufbauen(std::int32_t sub, std::int32_t argumente, std::int32_t anzahl, std::int32_t ruecksprung);
    void rueckkehr();
    bool hauptschleife(std::int32_t nummer);
    std::int64_t funktion(std::int32_t n, double *f, std::string *t);
    std::size_t feldIndex(const Knoten &x);
    std::size_t textIndex(const Knoten &x);
    std::int64_t pin(int port) const;
    void zuweisen(std::int32_t platz, std::int32_t wert);
    void lesen(std::int32_t platz);
    void warten(std::int64_t wert, std::int64_t faktor);
    void drucken(const Anweisung &s);
    [[noreturn]] void fehler(const QString &text) const;

    const Kompilat &m_k;
    Grenzen m_grenzen;
    std::vector<std::int64_t> m_speicher;
    std::vector<std::string> m_texte;
    std::vector<Rahmen> m_stapel;
    std::int32_t m_basis = 0, m_tbasis = 0, m_sp = 0, m_tsp = 0;
    std::int32_t m_pc = 0;
    std::int64_t m_zaehler = 0;
    std::int64_t m_zeitUs = 0;
    std::int64_t m_durchlaeufe = 0;
    std::int32_t m_hauptschleife = -1;
    bool m_durchlaufFertig = false;
    bool m_beendet = false;
    int m_verschachtelung = 0;
    std::size_t m_datenzeiger = 0;
    std::vector<std::uint8_t> m_debounce;
    Anzeige m_anzeige;
    QStringList m_terminal;
    QString m_offeneZeile;
    bool m_zeileOffen = false;
    std::vector<std::int64_t> m_blockwert;
    std::vector<std::int64_t> m_blockDurchlauf;
    QString m_fehlertext;
    std::int32_t m_fehleranweisung = -1;
    std::int32_t m_fehleraufruf = -1;
};

// A failure while running: division by zero, an index out of range, ...
struct Laufzeitfehler
{
    QString text;
};
