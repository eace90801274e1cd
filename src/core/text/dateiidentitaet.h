#pragma once

#include <QString>
#include <QStringList>

// Telling whether an output would land on a file that is being read. Files
// are compared by identity (device and inode), so a symbolic link, a hard
// link or another spelling of the same path counts as the same file.

// The first of 'eingaben' that is the same file as 'ausgabe'; empty when none
// is (also when 'ausgabe' does not exist yet).
QString gleicheEingabe(const QString &ausgabe, const QStringList &eingaben);

// Whether 'a' and 'b' name the same file: the same file by identity, or, for
// names not in use yet, the same name in the same directory (so two outputs
// that do not exist yet are told apart as well).
bool gleicheDatei(const QString &a, const QString &b);

// "Die Ausgabe %1 ist dieselbe Datei wie die Eingabe %2; es wird nichts
// geschrieben."
QString ausgabeIstEingabeMeldung(const QString &ausgabe, const QString &eingabe);

// Throws QzError with ausgabeIstEingabeMeldung() when 'ausgabe' is one of
// 'eingaben'.
void eingabenSchuetzen(const QString &ausgabe, const QStringList &eingaben);
