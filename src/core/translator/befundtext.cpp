/*
 * Turns findings into text for the user and into JSON. zellenText names a cell, ortText builds the
 * place from a Zeilenherkunft by its Art, and befundZeile puts the severity and that place before
 * the finding's text and escapes line breaks. befundeJson writes every finding as one object of an
 * indented array. befundZeile rests on ortText, and ortText on zellenText, so a change to the
 * cell's wording shows in every message line.
 */
#include "core/translator/befundtext.h"

#include "core/text/lesbar.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QString zellenText(const QString &name, const QString &datei)
{
    return lesbar(name) + QStringLiteral(" (") + lesbar(datei) + QLatin1Char(')');
}

QString ortText(const Zeilenherkunft &ort)
{
    using Art = Zeilenherkunft::Art;
    QStringList teile;
    // A menu entry names a cell only where its Modul is one.
    if (ort.art == Art::Menueeintrag ? !ort.zelle.isEmpty() : (!ort.zelle.isEmpty() || !ort.datei.isEmpty()))
        teile << QStringLiteral("Zelle ") + zellenText(ort.zelle, ort.datei);
    // The parts are joined with ", ". For example, a Textzeile with zelle Tor, datei Tor.QZ1 and
    // zeile 12 gives "Zelle Tor (Tor.QZ1), Zeile 12". An origin of a whole cell adds nothing after
    // the cell part, and an origin with neither cell nor file of another Art gives an empty
    // string.
    if (ort.art == Art::Komponente)
        teile << QStringLiteral("Komponente %1").arg(lesbar(ort.komponente));
    else if (ort.art == Art::Textzeile)
        teile << QStringLiteral("Zeile %1").arg(ort.zeile);
    else if (ort.art == Art::Menueeintrag)
        teile << QString::fromUtf8("Menüeintrag %1").arg(lesbar(ort.eintragstext));
    return teile.join(QStringLiteral(", "));
}

QString befundZeile(const Befund &befund)
{
    const QString schwere =
        befund.schwere == Befund::Schwere::Fehler ? QStringLiteral("Fehler: ") : QStringLiteral("Warnung: ");
    const QString ort = ortText(befund.ort);
    // Where ortText is empty, the place and its ": " are both left out, so a finding for the whole
    // project reads "Fehler: TEXT".
    QString zeile = schwere + (ort.isEmpty() ? QString() : ort + QStringLiteral(": ")) + befund.text;
    // One finding, one line: a line break in a name shows as \r or \n.
    return zeile.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

QByteArray befundeJson(const Befunde &befunde)
{
    using Art = Zeilenherkunft::Art;
    QJsonArray liste;
    for (const Befund &befund : befunde) {
        // zelle and datei are written for every finding, as empty strings where the origin has
        // none, so a reader of the array can count on these keys.
        QJsonObject objekt{
            {QStringLiteral("schwere"), befund.schwere == Befund::Schwere::Fehler ? QStringLiteral("fehler")
                                                                                  : QStringLiteral("warnung")},
            {QStringLiteral("zelle"), befund.ort.zelle},
            {QStringLiteral("datei"), befund.ort.datei},
            {QStringLiteral("text"), befund.text}};
        if (befund.ort.art == Art::Komponente) {
            objekt.insert(QStringLiteral("komponente"), befund.ort.komponente);
        } else if (befund.ort.art == Art::Textzeile) {
            objekt.insert(QStringLiteral("zeile"), befund.ort.zeile);
        } else if (befund.ort.art == Art::Menueeintrag) {
            objekt.insert(QStringLiteral("menueeintrag"), befund.ort.menueeintrag);
            objekt.insert(QStringLiteral("eintrag"), befund.ort.eintragstext);
        }
        liste.append(objekt);
    }
    return QJsonDocument(liste).toJson(QJsonDocument::Indented);
}
