/*
 * Reads and writes whole files, as bytes or as Windows-1252 text lines. Reads go through
 * readFileBytes, which refuses anything that is not a regular file. Writes go through
 * replaceFileAtomically, which resolves links with ersetzungsziel and writes through QSaveFile, so
 * the target changes only at commit. guardRead and guardWrite turn allocation failures and other
 * standard exceptions into QzError.
 */
#include "core/text/textfile.h"

#include "core/text/ansi.h"
#include "core/text/ersetzungsziel.h"
#include "core/text/fileerrors.h"
#include "core/text/fileguard.h"
#include "core/text/qzerror.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QByteArray readFileBytes(const QString &path)
{
    // A device, a pipe or a directory would block or never end.
    const QFileInfo info(path);
    // A path that does not exist passes this check and then fails at open with the cannot-open
    // message.
    if (info.exists() && !info.isFile())
        throw QzError(notRegularFileMessage(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QzError(cannotOpenMessage(path));
    QByteArray bytes = guardRead(path, [&file] { return file.readAll(); });
    // readAll returns whatever it got, so only the device error shows whether reading stopped
    // early.
    if (file.error() != QFileDevice::NoError)
        throw QzError(fileErrorMessage(QFileDevice::ReadError, path));
    return bytes;
}

void replaceFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(ersetzungsziel(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw QzError(cannotCreateMessage(path), QzError::Art::NichtErstellbar);
    // A short count means the write was cut off. cancelWriting drops the temporary file, so the
    // target stays untouched. NoError is mapped to WriteError so the message is never empty.
    if (file.write(bytes) != bytes.size()) {
        const auto error = file.error();
        file.cancelWriting();
        throw QzError(fileErrorMessage(error == QFileDevice::NoError ? QFileDevice::WriteError : error, path));
    }
    // commit moves the written file over the target; when it fails, the old file stays.
    if (!file.commit())
        throw QzError(fileErrorMessage(file.error() == QFileDevice::NoError ? QFileDevice::WriteError : file.error(), path));
}

void replaceFileAtomically(const QString &path, const std::function<bool(QIODevice &)> &schreiben)
{
    QSaveFile file(ersetzungsziel(path));
    // Unbuffered, so that a write cut short (a full disk, a file-size limit)
    // shows in the count the writer checks.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw QzError(cannotCreateMessage(path), QzError::Art::NichtErstellbar);
    // The writer reports any failed write by returning false, and the same cleanup as above
    // follows.
    if (!schreiben(file)) {
        const auto error = file.error();
        file.cancelWriting();
        throw QzError(fileErrorMessage(error == QFileDevice::NoError ? QFileDevice::WriteError : error, path));
    }
    if (!file.commit())
        throw QzError(fileErrorMessage(file.error() == QFileDevice::NoError ? QFileDevice::WriteError : file.error(), path));
}

void copyFileAtomically(const QString &source, const QString &target)
{
    replaceFileAtomically(target, readFileBytes(source));
}

QStringList splitTextLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        // Only \n ends a line, and a \r directly before it is dropped. A final line without a
        // break is kept, while a trailing break adds no empty line. For example, "a\r\nb\n" gives
        // ["a","b"] and "a\rb" gives ["a\rb"].
        if (text.at(i) == QLatin1Char('\n')) {
            qsizetype end = i;
            if (end > start && text.at(end - 1) == QLatin1Char('\r'))
                --end;
            lines.append(text.mid(start, end - start));
            start = i + 1;
        }
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

QStringList splitTextLinesAtAnyBreak(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar ch = text.at(i);
        if (ch != QLatin1Char('\n') && ch != QLatin1Char('\r'))
            continue;
        lines.append(text.mid(start, i - start));
        // Here \n, \r and \r\n each end a line; "a\rb\n\nc" gives ["a","b","","c"].
        if (ch == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

QByteArray joinTextLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        // Every line, the last one too, ends in CRLF, so an empty list gives no bytes. Characters
        // outside the code page become '?'.
        bytes += toAnsi(line);
        bytes += "\r\n";
    }
    return bytes;
}

QStringList readTextLines(const QString &path)
{
    const QByteArray bytes = readFileBytes(path);
    return guardRead(path, [&bytes] { return splitTextLines(fromAnsi(bytes)); });
}

void writeTextLines(const QString &path, const QStringList &lines)
{
    replaceFileAtomically(path, guardWrite(path, [&lines] { return joinTextLines(lines); }));
}
