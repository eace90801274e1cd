/*
 * Parses a shared-mime-info document into the list of types and a flat list of compiled name
 * patterns, each pattern pointing back to its type by index. fuerDatei() then tries the patterns
 * in document order and returns the first type that matches.
 */
#include "core/settings/dateitypen.h"

#include "core/text/qzerror.h"

#include <QFileInfo>
#include <QXmlStreamReader>

namespace {

const QString kNamensraum = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");

} // namespace

Dateitypen Dateitypen::ausMimeXml(const QByteArray &xml, const QString &sprache)
{
    Dateitypen ergebnis;
    QXmlStreamReader leser(xml);
    // The root must be a mime-info element in the shared-mime-info namespace; a root with the
    // right name but no namespace is refused too.
    if (!leser.readNextStartElement() || leser.name() != QLatin1String("mime-info")
        || leser.namespaceUri() != kNamensraum)
        throw QzError(QStringLiteral("Die Beschreibung der Dateitypen ist keine mime-info-Datei."));
    while (leser.readNextStartElement()) {
        // Other children of the root, and anything inside them, are skipped whole.
        if (leser.name() != QLatin1String("mime-type")) {
            leser.skipCurrentElement();
            continue;
        }
        Typ typ;
        typ.mimeTyp = leser.attributes().value(QStringLiteral("type")).toString();
        QString ohneSprache;
        QString inSprache;
        while (leser.readNextStartElement()) {
            if (leser.name() == QLatin1String("comment")) {
                const QString lang = leser.attributes().value(QStringLiteral("xml:lang")).toString();
                const QString text = leser.readElementText();
                // Only the last comment of each kind counts; a comment in some other language is
                // dropped.
                if (lang.isEmpty())
                    ohneSprache = text;
                else if (lang == sprache)
                    inSprache = text;
            } else if (leser.name() == QLatin1String("glob")) {
                const QString muster = leser.attributes().value(QStringLiteral("pattern")).toString();
                // shared-mime-info: patterns match in any case unless case-sensitive="true".
                const bool gross = leser.attributes().value(QStringLiteral("case-sensitive")) == QLatin1String("true");
                ergebnis.m_muster.append(
                    {QRegularExpression(QRegularExpression::wildcardToRegularExpression(muster),
                                        gross ? QRegularExpression::NoPatternOption
                                              : QRegularExpression::CaseInsensitiveOption),
                     ergebnis.m_typen.size()});
                typ.muster << muster;
                leser.skipCurrentElement();
            } else {
                leser.skipCurrentElement();
            }
        }
        // An empty comment in the language counts as missing, so the comment without language is
        // used.
        typ.name = inSprache.isEmpty() ? ohneSprache : inSprache;
        ergebnis.m_typen.append(typ);
    }
    // readNextStartElement() also stops on an error, so only this check tells a broken document
    // from its end.
    if (leser.hasError())
        throw QzError(QStringLiteral("Die Beschreibung der Dateitypen ist fehlerhaft: %1").arg(leser.errorString()));
    return ergebnis;
}

const Dateitypen::Typ *Dateitypen::fuerDatei(const QString &dateiname) const
{
    const QString name = QFileInfo(dateiname).fileName();
    // The first pattern in document order wins; a file that matches two types gets the one listed
    // first.
    for (const Muster &muster : m_muster) {
        if (muster.ausdruck.match(name).hasMatch())
            return &m_typen.at(muster.typ);
    }
    return nullptr;
}
