#pragma once

#include <QString>

#include <vector>

class DiagrammDokument;
class TKomponente;

// The blocks of a cell diagram as far as the translation reads them, as
// compact plain records in the document's owned order: name, function,
// _Index, _Parameternummer and the sources of the inputs. Read from a file
// they cost a small part of a whole block each, and no block object is kept.
class Zellenbausteine
{
public:
    struct Baustein
    {
        QString name;
        QString funktionsaufruf;
        int index = 0;
        int parameternummer = 0;
        int eingangszahl = 0;
        int ersterEingang = 0; // where its sources start among all sources
    };

    // The blocks of a document as they stand (unsaved changes included).
    static Zellenbausteine ausDokument(const DiagrammDokument &dokument);
    // Reads a ".qz1" file with the checks and messages of reading it into a
    // document (Zellendatei::lesen, without pictures), keeping only the
    // records. Throws QzError.
    static Zellenbausteine lesen(const QString &pfad);

    // The path of the file the blocks came from (the document's path).
    const QString &pfad() const { return m_pfad; }
    int anzahl() const { return int(m_bausteine.size()); }
    const Baustein &baustein(int i) const { return m_bausteine[size_t(i)]; }
    // The source named by input 'eingang' (1 to eingangszahl) of block i.
    const QString &eingangQuelle(int i, int eingang) const
    {
        return m_quellen[size_t(m_bausteine[size_t(i)].ersterEingang + eingang - 1)];
    }

    // The document the records were taken from, or null for a file: two
    // blocks of one key (renamed directly) resolve as the document does.
    const DiagrammDokument *dokument() const { return m_dokument; }
    // The name of the document's memo (empty: none or unnamed). A name held
    // by the memo finds no block (the memo was taken last).
    const QString &memoName() const { return m_memoName; }

private:
    void anhaengen(const TKomponente &komponente);

    QString m_pfad;
    std::vector<Baustein> m_bausteine;
    std::vector<QString> m_quellen;
    const DiagrammDokument *m_dokument = nullptr;
    QString m_memoName;
};
