#pragma once

#include <QString>

#include <optional>

// The two lines of the controller's 2 x 16 LCD as the menu editor's preview
// shows an entry. Pure functions: the caller passes the current date and time
// as texts, so every form can be checked without a clock.

// How an entry is shown, chosen by its type text compared as the code
// generation compares type names (letter case aside); any other text shows no
// form and the display keeps its lines.
enum class Anzeigeform { Keine, Text, Zahl, Temperatur, EinAusAuto, Zeit, Datum, DatumZeit };

Anzeigeform anzeigeformFuerTyp(const QString &typ);

struct Anzeigedaten
{
    QString typ;            // the text of the type field
    QString zeile1;         // the entry's Zeile1
    QString zeile2;         // the entry's Zeile2
    qint32 anzeigewert = 0; // the value shown and stepped
    bool blinkphase = true; // the value is drawn in this half second
    QString datum;          // the current date, short format
    QString zeit;           // the current time of day, long format
};

struct Anzeigezeilen
{
    QString zeile1;
    QString zeile2;
    friend bool operator==(const Anzeigezeilen &, const Anzeigezeilen &) = default;
};

// The lines for the entry; nullopt when its type selects no form.
//  Text, Nurtext: Zeile1 and Zeile2 whole.
//  Integer, Temperatur, EinAusAuto: Zeile1; line 2 is Zeile2 cut or filled to
//    16 characters, and in the blink phase the value replaces its end so that
//    it ends in column 16 ("21", "-5°", "aus"/"ein"/"Auto").
//  Zeit, Datum: Zeile1; line 2 is the time or the date, cut to 16.
//  DatumZeit: each line is its text cut so that the date (line 1) or the
//    time (line 2) follows it within 16 columns; nothing is filled or blinks.
std::optional<Anzeigezeilen> anzeigezeilen(const Anzeigedaten &daten);

// The value as the number forms place it at the end of line 2.
QString anzeigewertText(Anzeigeform form, qint32 wert);

// One press of Plus or Minus while editing: the value moves by the step,
// then is brought to Maximalwert and Minimalwert in the order the device
// checks them (Plus: the maximum first, Minus: the minimum first), so with
// the minimum above the maximum Plus ends at the minimum and Minus at the
// maximum. A sum beyond the signed 32-bit range stops at the range's end.
qint32 wertPlus(qint32 wert, qint32 schrittweite, qint32 minimalwert, qint32 maximalwert);
qint32 wertMinus(qint32 wert, qint32 schrittweite, qint32 minimalwert, qint32 maximalwert);

// A time format for the display's "long time": the locale's long format
// without its time-zone part ("HH:mm:ss t" gives "HH:mm:ss").
QString zeitformatOhneZone(const QString &langesFormat);
