#pragma once

#include <QString>

// The user's own copy of the example workspace. On the first start of a user
// without settings, the example workspace is copied once into the user's data
// directory and verzeichnisse.txt is written there, pointing into that copy, so
// the palette saved at close and the user's projects never touch the files the
// editor was installed with. A later start finds the settings and keeps them.

// The folder of the copied workspace below the data directory.
inline constexpr const char *kBenutzerArbeitsordner = "Arbeit";

// Sets the data directory up when it holds no verzeichnisse.txt yet; returns
// the directory whose verzeichnisse.txt the editor is to read (the data
// directory). Throws QzError with a German text when a directory or file
// cannot be created; what was copied before stays.
QString benutzerbereichEinrichten(const QString &datenverzeichnis, const QString &beispielverzeichnis);

// The editor's data directory for this user, whichever program of the editor
// asks (qzc included): where the settings and the workspace copy lie when no
// verzeichnisse.txt lies beside the program.
QString benutzerdatenverzeichnis();

// The directory whose verzeichnisse.txt the editor reads: the program's own
// when one lies there, else the user's data directory. Sets nothing up.
QString einstellungsverzeichnisFinden(const QString &programmverzeichnis);
