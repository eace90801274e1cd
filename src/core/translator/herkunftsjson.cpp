#include "core/translator/herkunftsjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QJsonValue herkunftAlsJson(const Zeilenherkunft &herkunft)
{
    using Art = Zeilenherkunft::Art;
    switch (herkunft.art) {
    case Art::Keine:
        return QJsonValue(QJsonValue::Null);
    case Art::Menueeintrag:
        return QJsonObject{{QStringLiteral("menueeintrag"), herkunft.menueeintrag},
                           {QStringLiteral("text"), herkunft.eintragstext}};
    case Art::Zelle:
    case Art::Komponente:
    case Art::Textzeile:
        break;
    }
    QJsonObject objekt{{QStringLiteral("zelle"), herkunft.zelle}, {QStringLiteral("datei"), herkunft.datei}};
    if (herkunft.art == Art::Komponente)
        objekt.insert(QStringLiteral("komponente"), herkunft.komponente);
    else if (herkunft.art == Art::Textzeile)
        objekt.insert(QStringLiteral("zeile"), herkunft.zeile);
    return objekt;
}

QByteArray herkunftskarteJson(const QString &ausgabe, const Herkunftskarte &karte)
{
    QJsonArray zeilen;
    for (const Zeilenherkunft &herkunft : karte)
        zeilen.append(herkunftAlsJson(herkunft));
    const QJsonObject wurzel{{QStringLiteral("ausgabe"), ausgabe}, {QStringLiteral("zeilen"), zeilen}};
    return QJsonDocument(wurzel).toJson(QJsonDocument::Indented);
}
