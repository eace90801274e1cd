#pragma once

#include <QList>
#include <QString>

class DiagrammDokument;
class DokumentQuelle;
struct Zelle;

// Finds blocks by their name, function file (_Funktionsaufruf) or
// description: every block with a field that contains the text, letter case
// ignored. A block is one hit, named by the first field that matched.
namespace Blocksuche {

enum class Feld { Name, Funktion, Beschreibung };

struct Treffer
{
    QString pfad;      // the cell file (empty: a document without a file)
    QString zelle;     // the cell's name in the project, empty for the active diagram
    QString komponente; // the block's name
    Feld feld = Feld::Name;
    QString text;      // the field that matched
    bool operator==(const Treffer &) const = default;
};

// The German name of a field, as the hit list shows it.
QString feldname(Feld feld);

// The blocks of one document in drawing order (bottom-most first); an empty
// text finds nothing.
QList<Treffer> suchen(const DiagrammDokument &dokument, const QString &text);

struct Projektsuche
{
    QList<Treffer> treffer; // cells in project order, blocks as above
    QStringList fehler;     // one message per cell that could not be read
};
// Every cell of a project that is a diagram: the file arbeitsverzeichnis +
// datei through the source (an open window's document with its unsaved
// changes, else the file). BASIC text cells have no blocks; a cell whose
// file cannot be read is reported and skipped.
Projektsuche suchen(const QList<Zelle> &zellen, const QString &arbeitsverzeichnis, DokumentQuelle &quelle,
                    const QString &text);

} // namespace Blocksuche
