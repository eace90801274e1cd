#pragma once

#include "core/diagram/dokumentquelle.h"

#include <map>
#include <memory>

// The documents of a qzc run: each cell file read once from disk and kept for
// the run, a diagram (.qz1) as its components, a BASIC file (.bas) as a text
// memo with the file's lines. Pictures are not loaded.
class DateiDokumente : public DokumentQuelle
{
public:
    DateiDokumente();
    ~DateiDokumente() override;
    DiagramDocument &dokument(const QString &pfad) override;

private:
    std::map<QString, std::unique_ptr<DiagramDocument>> m_dokumente;
};
