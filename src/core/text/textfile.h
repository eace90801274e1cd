#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

// Reading and writing the 8-bit text files of the editor. Every function throws
// QzError with a German message when the file system fails.

// Lines of a Windows-1252 text file; lines may end in CR LF or LF, and a last
// line without line end counts as a line.
QStringList readTextLines(const QString &path);

// Writes each line followed by CR LF (the last one included), replacing the
// file atomically.
void writeTextLines(const QString &path, const QStringList &lines);

// The whole content of a file as bytes.
QByteArray readFileBytes(const QString &path);

// Replaces the file with the bytes through a temporary file and a rename, so a
// failed write leaves the old file whole.
void replaceFileAtomically(const QString &path, const QByteArray &bytes);

// The same for content written piece by piece: 'schreiben' writes into the
// new file (unbuffered: write it in large pieces) and answers whether every
// write was taken whole. Nothing of the content needs to stand in memory as
// a whole.
void replaceFileAtomically(const QString &path, const std::function<bool(QIODevice &)> &schreiben);

// Makes target a copy of source by writing a new file and renaming it over
// target, so a copy that fails leaves an existing target whole. Throws the
// read errors of source and the write errors of target.
void copyFileAtomically(const QString &source, const QString &target);

// Splits text into lines the way readTextLines does, and joins lines with CR LF
// after each.
QStringList splitTextLines(const QString &text);
// Lines as the old line reader of the settings file takes them: a line ends at
// CR LF, at LF and at a lone CR, so no CR is left in a line.
QStringList splitTextLinesAtAnyBreak(const QString &text);
QByteArray joinTextLines(const QStringList &lines);
