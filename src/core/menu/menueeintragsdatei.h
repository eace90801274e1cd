#pragma once

#include "core/menu/menueeintrag.h"

#include <QByteArray>
#include <QList>
#include <QString>

class MenueModell;

// The entry file (.QZ4): one record of 464 bytes per node, in pre-order, no
// header. A text field is a length byte and room for its maximum number of
// characters (unused bytes 0); integers are signed 32-bit little-endian.
//   0 Beschreibung (33)  33 Zeile1 (33)  66 Zeile2 (33)  99 Komponente (33)
//   132 Modul (256)  388 Typ (33)  421 unused (3)  424 Maximalwert  428 Minimalwert
//   432 Schrittweite  436 Vorgabewert  440 MenueNr  444 ParameterNr
//   448 TasteESC  452 TasteOK  456 TastePlus  460 TasteMinus
constexpr qsizetype kEintragsgroesse = 464;

QByteArray eintragBytes(const Menueeintrag &eintrag);
// The record at 'daten' (kEintragsgroesse bytes). A length byte above the
// field's maximum is taken as the maximum.
Menueeintrag eintragLesen(const char *daten);

// The entries of all nodes of the model, in pre-order.
QByteArray eintragsdateiBytes(const MenueModell &modell);

// The complete records of an entry file's bytes; 'rest' receives the number
// of bytes after the last complete record (0 for a well-formed file).
QList<Menueeintrag> eintraegeLesen(const QByteArray &daten, qsizetype *rest = nullptr);

// "qzc dump" of an entry file: one block per complete record,
//   object 0: Menueeintrag
//     Beschreibung = 'Heizung'
//     ...
//     TasteMinus = 1
//   end
// with strings and integers written as in the component stream dump.
QString dumpEintraege(const QList<Menueeintrag> &eintraege);

// The German message for an entry file whose length is no multiple of the
// record size.
QString unvollstaendigerEintragMessage(const QString &pfad, qsizetype rest);
