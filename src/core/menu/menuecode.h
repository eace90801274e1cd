#pragma once

#include "core/menu/parametertypen.h"

#include <QString>
#include <QStringList>

class DokumentQuelle;
class MenueModell;

// Code generation of the menu: numbers, key targets, parameter numbers and the
// BASIC data tables. All work on the model in its current state and walk the
// nodes in pre-order (index k). The translation run calls, at its start,
// MenueNeuNummerieren, TastenZuordnen and Parameternummeruebernehmen in this
// order, and at its end MenueDatenErstellen.

// MenueNr of the node with index k becomes k + 1.
void MenueNeuNummerieren(MenueModell &modell);

// Key targets from the current MenueNr (run MenueNeuNummerieren first); "own"
// is the node's own MenueNr:
//   TasteESC   the parent's MenueNr; own for a top-level node
//   TasteOK    the first child's; own without children
//   TastePlus  the next sibling's; own for the last of its level
//   TasteMinus the previous sibling's; own for the first of its level
void TastenZuordnen(MenueModell &modell);

// Writes each entry's MenueNr as _Parameternummer into its diagram component
// and as the entry's ParameterNr. For every node with a non-empty Modul that
// names a cell file (".qz1" or ".bas") arbeitsverzeichnis + Modul that exists
// as a regular file (appended directly; the directory setting ends with a
// separator), the document comes from 'quelle'; every component named exactly
// Komponente (letter case included) gets the number, and the entry's
// ParameterNr follows. Entries without Modul, with a missing file or a file
// that is no cell, or without such a component keep their ParameterNr. A
// QzError of the source (a diagram that cannot be read) ends the operation
// and is passed on.
// The documents are neither saved nor marked as changed here.
void Parameternummeruebernehmen(MenueModell &modell, const QString &arbeitsverzeichnis, DokumentQuelle &quelle);

// The eleven BASIC Data tables P_Zeile1, P_Zeile2, P_Parametertyp, P_ESC,
// P_OK, P_Minus, P_Plus, P_Maximalwert, P_Minimalwert, P_Schrittweite,
// P_Vorgabewert; each is " ", its label, the filler item and one line per
// entry, so a menu of n entries gives 11 * (n + 3) lines. Throws the QzError
// of ParametertypToInteger, and a QzError naming the entry (its MenueNr k + 1
// and Beschreibung) when the first 16 characters of a Zeile1 or Zeile2 hold
// a line break; no result then.
QStringList MenueDatenErstellen(const MenueModell &modell, const Parametertypenliste &typen);

// For every line MenueDatenErstellen gives, in order: the pre-order index k of
// the entry the line stands for, or -1 for the tables' blank, label and filler
// lines.
QList<qsizetype> menueDatenEintraege(const MenueModell &modell);
