/*
 * Keeps the edit flag, the blink phase and the shown value between key presses. Each key changes
 * this state and returns the selection the window should make. Any move that leaves the entry or
 * the edit resets the state to the field default.
 */
#include "core/menu/lcdvorschau.h"

#include "core/menu/lcdanzeige.h"
#include "core/menu/menuemodell.h"

void LcdVorschau::zuruecksetzen(qint32 vorgabewert)
{
    m_anzeigewert = vorgabewert;
    m_bearbeitungsmodus = false;
}

void LcdVorschau::blinken()
{
    m_blinkphase = !m_blinkphase;
    // Outside editing the phase is forced back on, so the value only disappears while an edit
    // runs.
    if (!m_bearbeitungsmodus)
        m_blinkphase = true;
}

Tastenwirkung LcdVorschau::taste(LcdTaste taste, const MenueModell &modell, MenueKnoten *ausgewaehlt,
                                 const Feldwerte &felder)
{
    Tastenwirkung wirkung;
    if (!ausgewaehlt)
        return wirkung;
    // Leaving the entry or the edit shows the default of the entry shown.
    auto verlassen = [&](MenueKnoten *ziel) {
        wirkung.auswaehlen = ziel;
        // The reset uses the default from the fields passed with this key, that is, the default of
        // the entry that is still selected.
        zuruecksetzen(felder.vorgabewert);
    };
    switch (taste) {
    case LcdTaste::ESC:
        // ESC while editing selects nothing but still resets, which drops the edited value;
        // outside editing it moves to the parent.
        verlassen(m_bearbeitungsmodus ? nullptr : ausgewaehlt->elternknoten());
        break;
    case LcdTaste::OK:
        if (ausgewaehlt->kinderzahl() > 0) {
            verlassen(ausgewaehlt->kind(0));
        } else if (!m_bearbeitungsmodus) {
            m_bearbeitungsmodus = true;
        } else {
            wirkung.vorgabeUebernehmen = true;
            m_bearbeitungsmodus = false;
        }
        break;
    case LcdTaste::Plus:
        if (m_bearbeitungsmodus)
            m_anzeigewert = wertPlus(m_anzeigewert, felder.schrittweite, felder.minimalwert, felder.maximalwert);
        else
            wirkung.auswaehlen = modell.naechstesGeschwister(ausgewaehlt);
        break;
    case LcdTaste::Minus:
        if (m_bearbeitungsmodus)
            m_anzeigewert = wertMinus(m_anzeigewert, felder.schrittweite, felder.minimalwert, felder.maximalwert);
        else
            wirkung.auswaehlen = modell.vorigesGeschwister(ausgewaehlt);
        break;
    }
    return wirkung;
}
