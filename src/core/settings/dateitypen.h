#pragma once

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The editor's own file types as its shared-mime-info file describes them
// (data/qzedit-mime.xml): the MIME type, the name in one language and the name
// patterns. The file dialogs name the files by these types also where the
// desktop has not installed them and would guess from the first bytes.
class Dateitypen
{
public:
    struct Typ
    {
        QString mimeTyp;    // "application/x-qzedit-zelle"
        QString name;       // "Programmzelle"
        QStringList muster; // "*.qz1"
    };

    // Reads a mime-info document; a type's name is its comment in 'sprache',
    // else its comment without language. Throws QzError for a document that is
    // no mime-info XML.
    static Dateitypen ausMimeXml(const QByteArray &xml, const QString &sprache = QStringLiteral("de"));

    const QList<Typ> &typen() const { return m_typen; }
    // The type whose pattern matches the file's name (not its path), null for
    // none. A pattern matches in any letter case unless the file says otherwise.
    const Typ *fuerDatei(const QString &dateiname) const;

private:
    struct Muster
    {
        QRegularExpression ausdruck;
        qsizetype typ;
    };
    QList<Typ> m_typen;
    QList<Muster> m_muster;
};
