#pragma once

#include <QByteArray>
#include <QString>

class SettingsStore;

// verzeichnisse.txt: twelve lines of 8-bit text, each ended by CR LF, no keys:
// the eight settings, Reserveflag, AutomatischeDatensicherung ("TRUE"/"FALSE"),
// the backup count as decimal text, the backup directory.

// The file's path in the directory of the editor's program file.
QString settingsFilePath(const QString &programDirectory);

// Reads the file into the store line by line. On a failure (missing file, line
// 11 not a whole number) it stops there and throws QzError: what was read
// before stays, the rest keeps its value. A line missing at the end reads as
// empty text. Only after a complete read are the initial directories of the
// open dialogs set to Arbeitsverzeichnis.
void EinstellungenLaden(SettingsStore &store, const QString &path);
// The same from the bytes of the file. A line ends at CR LF, at LF or at a
// lone CR, as in the files of the old editor.
void EinstellungenAusBytes(SettingsStore &store, const QByteArray &bytes);

// Writes all twelve lines, replacing the file atomically; throws QzError when it
// cannot. After a successful write the document open dialog's initial
// directory follows Arbeitsverzeichnis.
void EinstellungenSpeichern(SettingsStore &store, const QString &path);
// The bytes EinstellungenSpeichern writes.
QByteArray einstellungenBytes(const SettingsStore &store);
