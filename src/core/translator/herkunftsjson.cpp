/*
 * Turns line origins into JSON in two ways. herkunftAlsJson builds a QJsonValue for one origin.
 * herkunftskarteSchreiben writes a whole map by hand, in the shape QJsonDocument's indented output
 * has, so that it can be sent to the device in pieces. textAnhaengen escapes strings, feld writes
 * one member at the indent of an origin, and elementAnhaengen writes one origin with its keys in
 * sorted order.
 */
#include "core/translator/herkunftsjson.h"

#include <QIODevice>
#include <QJsonObject>

namespace {

char hexziffer(unsigned wert)
{
    // A lower-case hex digit for a value from 0 to 15; 11 gives 'b'.
    return char(wert < 10 ? '0' + wert : 'a' + wert - 10);
}

// A JSON string as QJsonDocument writes it: quotes, backslashes and control
// characters escaped, everything else UTF-8, a lone surrogate as \uXXXX.
void textAnhaengen(QByteArray &json, const QString &text)
{
    json += '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80) {
            // Printable ASCII is copied as it is, except the quote and the backslash.
            if (c >= 0x20 && c != u'"' && c != u'\\') {
                json += char(c);
                continue;
            }
            json += '\\';
            switch (c) {
            case u'"': json += '"'; break;
            case u'\\': json += '\\'; break;
            case u'\b': json += 'b'; break;
            case u'\f': json += 'f'; break;
            case u'\n': json += 'n'; break;
            case u'\r': json += 'r'; break;
            case u'\t': json += 't'; break;
            default:
                json += "u00";
                json += hexziffer(c >> 4);
                json += hexziffer(c & 0xf);
            }
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            json += QStringView(text).mid(i, 2).toUtf8();
            ++i;
        } else if (QChar::isSurrogate(c)) {
            json += "\\u";
            for (int stelle = 12; stelle >= 0; stelle -= 4)
                json += hexziffer((c >> stelle) & 0xf);
        } else {
            // Any other character is encoded to UTF-8 on its own.
            json += QStringView(text).mid(i, 1).toUtf8();
        }
    }
    json += '"';
}

// One member of an origin, two levels into the map.
void feld(QByteArray &json, const char *name, const QString &text, bool letztes)
{
    // Twelve spaces, four for each level: a member of an object inside the array inside the outer
    // object.
    json += "            \"";
    json += name;
    json += "\": ";
    textAnhaengen(json, text);
    json += letztes ? "\n" : ",\n";
}

void feld(QByteArray &json, const char *name, int zahl, bool letztes)
{
    json += "            \"";
    json += name;
    json += "\": ";
    json += QByteArray::number(zahl);
    json += letztes ? "\n" : ",\n";
}

// The origin as an element of the map's array, its members in the order of
// their names as QJsonDocument writes them.
void elementAnhaengen(QByteArray &json, const Zeilenherkunft &herkunft)
{
    using Art = Zeilenherkunft::Art;
    // A generated line becomes null, at the eight-space indent of an array element.
    if (herkunft.art == Art::Keine) {
        json += "        null";
        return;
    }
    json += "        {\n";
    // The keys follow sorted order: menueeintrag comes before text, and datei, then komponente or
    // zeile, come before zelle. That is why zelle is the member marked as last.
    if (herkunft.art == Art::Menueeintrag) {
        feld(json, "menueeintrag", herkunft.menueeintrag, false);
        feld(json, "text", herkunft.eintragstext, true);
    } else {
        feld(json, "datei", herkunft.datei, false);
        if (herkunft.art == Art::Komponente)
            feld(json, "komponente", herkunft.komponente, false);
        else if (herkunft.art == Art::Textzeile)
            feld(json, "zeile", herkunft.zeile, false);
        feld(json, "zelle", herkunft.zelle, true);
    }
    json += "        }";
}

} // namespace

QJsonValue herkunftAlsJson(const Zeilenherkunft &herkunft)
{
    using Art = Zeilenherkunft::Art;
    switch (herkunft.art) {
    case Art::Keine:
        return QJsonValue(QJsonValue::Null);
    case Art::Menueeintrag:
        // The object for a menu entry carries no cell, even where the origin names one.
        return QJsonObject{{QStringLiteral("menueeintrag"), herkunft.menueeintrag},
                           {QStringLiteral("text"), herkunft.eintragstext}};
    case Art::Zelle:
    case Art::Komponente:
    case Art::Textzeile:
        // A whole cell, a block and a BASIC line share the cell's name and file; a block or a line
        // adds one more member.
        break;
    }
    QJsonObject objekt{{QStringLiteral("zelle"), herkunft.zelle}, {QStringLiteral("datei"), herkunft.datei}};
    if (herkunft.art == Art::Komponente)
        objekt.insert(QStringLiteral("komponente"), herkunft.komponente);
    else if (herkunft.art == Art::Textzeile)
        objekt.insert(QStringLiteral("zeile"), herkunft.zeile);
    return objekt;
}

bool herkunftskarteSchreiben(QIODevice &ziel, const QString &ausgabe, const Herkunftskarte &karte)
{
    // Written in pieces of about 64 KiB: the map never stands in memory as a
    // whole, and the device sees few large writes.
    constexpr qsizetype Stueck = 64 * 1024;
    // The outer keys are also in sorted order: ausgabe before zeilen.
    QByteArray json = "{\n    \"ausgabe\": ";
    textAnhaengen(json, ausgabe);
    json += ",\n    \"zeilen\": [\n";
    for (qsizetype i = 0; i < karte.size(); ++i) {
        elementAnhaengen(json, karte.at(i));
        // No comma follows the last element. An empty map gives an array holding only its
        // brackets.
        json += i + 1 < karte.size() ? ",\n" : "\n";
        // The buffer is written once it reaches 64 KiB, so every write but the last is at least
        // that large, and an element is never split across two writes.
        if (json.size() >= Stueck) {
            // A short write ends the function at once with false; whatever has already been
            // written stays in the device.
            if (ziel.write(json) != json.size())
                return false;
            json.resize(0); // keeps its capacity for the next piece
        }
    }
    json += "    ]\n}\n";
    // The rest, with the closing brackets, goes out in one last write, and that write decides the
    // result.
    return ziel.write(json) == json.size();
}
