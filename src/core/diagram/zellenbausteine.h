#pragma once

#include <QString>
#include <QStringView>

#include <vector>

class DiagrammDokument;
class TKomponente;

// The blocks of a cell diagram as far as the translation reads them, as
// compact plain records in the document's owned order: name, function,
// _Index, _Parameternummer and the sources of the inputs. Read from a file
// they cost a small part of a whole block each (tens of bytes, not a block
// object with its strings), so a large diagram translates in little memory.
class Zellenbausteine
{
public:
    // The blocks of a document as they stand (unsaved changes included).
    static Zellenbausteine ausDokument(const DiagrammDokument &dokument);
    // Reads a ".qz1" file with the checks and messages of reading it into a
    // document (Zellendatei::lesen, without pictures), keeping only the
    // records. Throws QzError.
    static Zellenbausteine lesen(const QString &pfad);

    // The path of the file the blocks came from (the document's path).
    const QString &pfad() const { return m_pfad; }
    int anzahl() const { return int(m_bausteine.size()); }

    QStringView name(int i) const { return text(m_bausteine[size_t(i)].name); }
    const QString &funktionsaufruf(int i) const { return m_funktionen[size_t(m_bausteine[size_t(i)].funktion)]; }
    int index(int i) const { return m_bausteine[size_t(i)].index; }
    int parameternummer(int i) const { return m_bausteine[size_t(i)].parameternummer; }
    int eingangszahl(int i) const { return m_bausteine[size_t(i)].eingangszahl; }
    // The source named by input 'eingang' (1 to eingangszahl) of block i.
    QStringView eingangQuelle(int i, int eingang) const
    {
        return text(m_quellen[size_t(m_bausteine[size_t(i)].ersterEingang + eingang - 1)]);
    }
    // The number of all inputs of all blocks.
    int eingaenge() const { return int(m_quellen.size()); }

    // The document the records were taken from, or null for a file: two
    // blocks of one key (renamed directly) resolve as the document does.
    const DiagrammDokument *dokument() const { return m_dokument; }
    // The name of the document's memo (empty: none or unnamed). In a file
    // the memo was taken after every block of its name, so the name finds
    // the memo and no block.
    const QString &memoName() const { return m_memoName; }

private:
    // A text in m_zeichen.
    struct Text
    {
        int anfang = 0;
        int laenge = 0;
    };
    struct Baustein
    {
        Text name;
        int funktion = 0; // in m_funktionen
        int index = 0;
        int parameternummer = 0;
        int eingangszahl = 0;
        int ersterEingang = 0; // in m_quellen
    };

    QStringView text(Text t) const { return QStringView(m_zeichen.data() + t.anfang, t.laenge); }
    Text ablegen(const QString &text);
    class Aufbau;

    QString m_pfad;
    // Every name and source, one after the other: a few bytes a block, and a
    // walk over the blocks reads memory in order.
    std::vector<char16_t> m_zeichen;
    std::vector<Baustein> m_bausteine;
    std::vector<Text> m_quellen;
    std::vector<QString> m_funktionen; // each function once
    const DiagrammDokument *m_dokument = nullptr;
    QString m_memoName;
};
