#pragma once

#include <QString>

#include <array>
#include <optional>

// The sixteen fields of a menu entry, in the order of the entry file. The
// first six are texts, the rest signed 32-bit integers.
enum class MenueFeld {
    Beschreibung,
    Zeile1,
    Zeile2,
    Komponente,
    Modul,
    Typ,
    Maximalwert,
    Minimalwert,
    Schrittweite,
    Vorgabewert,
    MenueNr,
    ParameterNr,
    TasteESC,
    TasteOK,
    TastePlus,
    TasteMinus,
};
constexpr int kMenueFeldAnzahl = 16;
constexpr int kMenueTextfeldAnzahl = 6;

constexpr bool istTextfeld(MenueFeld feld) { return int(feld) < kMenueTextfeldAnzahl; }
// Longest text a text field holds, in 8-bit characters: 255 for Modul, else 32.
constexpr int maximalLaenge(MenueFeld feld) { return feld == MenueFeld::Modul ? 255 : 32; }
// The field's name as code and the dump write it ("Beschreibung", "TasteESC").
QString feldname(MenueFeld feld);

// A text as it is stored in an 8-bit field of at most 'maximum' characters:
// characters outside Windows-1252 become '?', then the text is cut.
QString ansiGekuerzt(const QString &text, int maximum);

// The value a numeric field of the entry panel gives: unchanged (nullopt) for
// an empty text and for exactly "-", "+" or ","; the number for a decimal
// integer; 0 for every other text ("1,5", "abc").
std::optional<qint32> zahlAusFeldtext(const QString &text);

// One entry of the controller's menu. Every text is cut to its field's
// maximum length when stored, so an entry always holds what the entry file
// can hold.
class Menueeintrag
{
public:
    Menueeintrag(); // the start values: "Neu", "Zeile1", "Zeile2", " ", " ", "Text", 0, 0, 1, 0, ...

    QString text(MenueFeld feld) const;
    void setText(MenueFeld feld, const QString &text); // cut to maximalLaenge(feld)
    qint32 zahl(MenueFeld feld) const;
    void setZahl(MenueFeld feld, qint32 wert);

    QString beschreibung() const { return text(MenueFeld::Beschreibung); }
    QString zeile1() const { return text(MenueFeld::Zeile1); }
    QString zeile2() const { return text(MenueFeld::Zeile2); }
    QString komponente() const { return text(MenueFeld::Komponente); }
    QString modul() const { return text(MenueFeld::Modul); }
    QString typ() const { return text(MenueFeld::Typ); }
    qint32 menueNr() const { return zahl(MenueFeld::MenueNr); }

    friend bool operator==(const Menueeintrag &, const Menueeintrag &) = default;

private:
    std::array<QString, kMenueTextfeldAnzahl> m_texte;
    std::array<qint32, kMenueFeldAnzahl - kMenueTextfeldAnzahl> m_zahlen{};
};
