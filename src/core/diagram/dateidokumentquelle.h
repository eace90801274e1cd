#pragma once

#include "core/diagram/dokumentquelle.h"

#include <QHash>
#include <QString>

#include <memory>

// The documents of cell files for a run without windows (qzc, the
// translation): each file is read once, without pictures, and kept for the
// run, so changes made to it (parameter numbers) are seen by later requests
// and can be written back with speichern().
class DateiDokumentQuelle : public DokumentQuelle
{
public:
    DateiDokumentQuelle();
    ~DateiDokumentQuelle() override;

    // Throws QzError: "Datei %s kann nicht geöffnet werden" for a missing
    // file, the reader's message for a damaged one, and a message for a name
    // that is no cell file.
    DiagrammDokument &dokument(const QString &pfad) override;
    // A file whose document was not asked for is read into records only,
    // and not kept: no block object is made.
    Zellenbausteine bausteine(const QString &pfad) override;

    // Writes every document that was changed since it was read; throws the
    // first failure.
    void speichern();

private:
    static QString schluesselVon(const QString &pfad);
    // Throws the message of a missing cell file.
    static void vorhandenPruefen(const QString &pfad);

    QHash<QString, std::shared_ptr<DiagrammDokument>> m_dokumente; // by absolute path
};
