#pragma once

#include <QtGlobal>

class MenueKnoten;
class MenueModell;

// The four keys of the controller.
enum class LcdTaste { ESC, OK, Plus, Minus };

// The values the preview reads from the entry panel's number fields (a field
// whose text is no decimal integer counts as 0).
struct Feldwerte
{
    qint32 maximalwert = 0;
    qint32 minimalwert = 0;
    qint32 schrittweite = 0;
    qint32 vorgabewert = 0;
};

// What a key press asks of the window after the preview changed its state.
struct Tastenwirkung
{
    // The node to select (its selection resets the preview), or nullptr.
    MenueKnoten *auswaehlen = nullptr;
    // The edited value is to become the entry's Vorgabewert (through the
    // Vorgabewert field, like a user edit).
    bool vorgabeUebernehmen = false;
};

// The preview's state and its key behaviour, as on the device: not editing,
// ESC goes to the parent, OK to the first child, Plus and Minus to the next
// and previous sibling, staying where there is none. OK on an entry without
// children starts editing; then Plus and Minus step the value, OK keeps it as
// the default and ESC throws it away. A refresh (every timer tick and after
// every key and selection) flips the blink phase while editing; otherwise the
// value is always drawn.
class LcdVorschau
{
public:
    bool bearbeitungsmodus() const { return m_bearbeitungsmodus; }
    bool blinkphase() const { return m_blinkphase; }
    qint32 anzeigewert() const { return m_anzeigewert; }

    // After another node was selected: shows its default, not editing.
    void zuruecksetzen(qint32 vorgabewert);
    // The blink step of a refresh.
    void blinken();
    // A key on the selected node with the current field values.
    Tastenwirkung taste(LcdTaste taste, const MenueModell &modell, MenueKnoten *ausgewaehlt, const Feldwerte &felder);

private:
    bool m_bearbeitungsmodus = false;
    bool m_blinkphase = false;
    qint32 m_anzeigewert = 0;
};
