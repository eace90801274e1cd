#pragma once

#include <QString>

class MenueModell;

// The menu file of a project: the project path with its extension replaced by
// 'endung' (".QZ3" or ".QZ4"), or with 'endung' appended when the file name
// has no extension ("Noname" -> "Noname.QZ3").
QString menueDateiname(const QString &projektpfad, const QString &endung);

// Loads the menu of the project:
// - a tree file (.QZ3) that exists replaces the tree; without the node list
//   the tree is empty; when it is missing the tree stays as it is;
// - an entry file (.QZ4) that exists gives record k to the node with index k;
//   extra records are ignored.
// Nodes read from the tree file without a record own an entry of start
// values whose description is the node's text. Both files are read before the
// model is touched, so a file that cannot be opened or a malformed tree file
// (QzError thrown) leaves the model unchanged. An entry file with fewer
// complete records than nodes is applied as far as it goes and then reported:
// QzError "Lesen über das Dateiende hinaus" with the path. Afterwards the
// model counts as modified unless both files gave everything it holds; with
// neither file present nothing changes.
void menueLaden(MenueModell &modell, const QString &projektpfad);

// Saves the tree and the entries into the project's .QZ3 and .QZ4 together
// (dateienGemeinsamErsetzen): a failure leaves both old files as they were and
// throws QzError naming the file. Clears the modified flag on success.
void menueSpeichern(MenueModell &modell, const QString &projektpfad);

// The German message for an entry file with fewer records than nodes.
QString eintragsdateiZuKurzMessage(const QString &pfad);
