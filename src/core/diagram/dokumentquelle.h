#pragma once

#include <QString>

class DiagrammDokument;
class Zellenbausteine;

// Gives "the document for this path" to whoever works on cells without owning
// their windows (menu parameter numbers, the translation run, the project
// check). The editor answers with its open window's document (unsaved changes
// included), else, as the user asked, with one read from the file without a
// window or with a window it opens; qzc answers with a document read from the
// file and kept for the run. A BASIC cell is a document with a text memo.
class DokumentQuelle
{
public:
    virtual ~DokumentQuelle() = default;

    // The document of the cell file 'pfad' (a full path). Throws QzError with
    // the German message when the file cannot be read; never returns null. The
    // document stays owned by the source and valid until the source is
    // destroyed, vergessen() is called or the document's window closes.
    virtual DiagrammDokument &dokument(const QString &pfad) = 0;

    // The blocks of the diagram cell 'pfad' as the translation reads them:
    // by default taken from dokument(); a source that reads files may read
    // them without making a document. Throws QzError as dokument() does.
    virtual Zellenbausteine bausteine(const QString &pfad);

    // Lets go of the documents read from files for the requests so far (a
    // window's document stays): the next request reads the file again. A run
    // calls it when it is done, so that the next one sees the files as they
    // are then.
    virtual void vergessen() {}
};
