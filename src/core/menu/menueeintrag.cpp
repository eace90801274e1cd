/*
 * Stores a menu entry's fields. The six texts sit in one array indexed by enum value, and the ten
 * numbers sit in a second array indexed from the first numeric field. Each text stored through
 * setText passes through the 8-bit cut.
 */
#include "core/menu/menueeintrag.h"

#include "core/menu/dezimalzahl.h"
#include "core/text/ansi.h"

#include <QtGlobal>

namespace {

int zahlIndex(MenueFeld feld)
{
    Q_ASSERT(!istTextfeld(feld));
    // Numbers start right after the texts, so Maximalwert maps to 0 and TasteMinus to 9.
    return int(feld) - kMenueTextfeldAnzahl;
}

} // namespace

QString feldname(MenueFeld feld)
{
    static const char *const namen[kMenueFeldAnzahl] = {
        "Beschreibung", "Zeile1",      "Zeile2",      "Komponente", "Modul",    "Typ",
        "Maximalwert",  "Minimalwert", "Schrittweite", "Vorgabewert", "MenueNr", "ParameterNr",
        "TasteESC",     "TasteOK",     "TastePlus",   "TasteMinus"};
    return QLatin1String(namen[int(feld)]);
}

QString ansiGekuerzt(const QString &text, int maximum)
{
    // The cut counts bytes of the 8-bit form. The result is converted back, so the stored text
    // equals what the entry file will hold.
    return fromAnsi(toAnsi(text).left(maximum));
}

std::optional<qint32> zahlAusFeldtext(const QString &text)
{
    if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String("+") || text == QLatin1String(","))
        return std::nullopt;
    return dezimalzahl(text).value_or(0);
}

Menueeintrag::Menueeintrag()
    : m_texte{QStringLiteral("Neu"), QStringLiteral("Zeile1"), QStringLiteral("Zeile2"),
              QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Text")}
{
    // The numbers start at zero from their initializer; only Schrittweite starts at 1.
    setZahl(MenueFeld::Schrittweite, 1);
}

QString Menueeintrag::text(MenueFeld feld) const
{
    Q_ASSERT(istTextfeld(feld));
    return m_texte[size_t(feld)];
}

void Menueeintrag::setText(MenueFeld feld, const QString &text)
{
    Q_ASSERT(istTextfeld(feld));
    m_texte[size_t(feld)] = ansiGekuerzt(text, maximalLaenge(feld));
}

qint32 Menueeintrag::zahl(MenueFeld feld) const
{
    return m_zahlen[size_t(zahlIndex(feld))];
}

void Menueeintrag::setZahl(MenueFeld feld, qint32 wert)
{
    m_zahlen[size_t(zahlIndex(feld))] = wert;
}
