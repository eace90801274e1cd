/*
 * Builds the German texts shown for file failures. Each function inserts the path into a fixed
 * text with QString::arg.
 */
#include "core/text/fileerrors.h"

QString cannotOpenMessage(const QString &path)
{
    return QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(path);
}

QString cannotCreateMessage(const QString &path)
{
    return QStringLiteral("Datei %1 kann nicht erstellt werden").arg(path);
}

QString fileErrorMessage(QFileDevice::FileError error, const QString &path)
{
    // NoError gives an empty string, and five codes have their own text. Every other enumerator is
    // listed too, so the switch covers the whole enum and those codes fall to the general message
    // below.
    switch (error) {
    case QFileDevice::NoError:
        return QString();
    case QFileDevice::ReadError:
        return QStringLiteral("Lesefehler in Datei %1").arg(path);
    case QFileDevice::WriteError:
        return QStringLiteral("Schreibfehler in Datei %1 (Datenträger voll?)").arg(path);
    case QFileDevice::OpenError:
        return cannotOpenMessage(path);
    case QFileDevice::PermissionsError:
        return QStringLiteral("Dateizugriff verweigert: %1").arg(path);
    case QFileDevice::RenameError:
        return QStringLiteral("Datei %1 kann nicht ersetzt werden").arg(path);
    case QFileDevice::ResizeError:
    case QFileDevice::PositionError:
    case QFileDevice::FatalError:
    case QFileDevice::ResourceError:
    case QFileDevice::AbortError:
    case QFileDevice::TimeOutError:
    case QFileDevice::UnspecifiedError:
    case QFileDevice::RemoveError:
    case QFileDevice::CopyError:
        break;
    }
    // For example, fileErrorMessage(CopyError, "a.txt") gives "Ein-/Ausgabefehler bei Datei
    // a.txt".
    return QStringLiteral("Ein-/Ausgabefehler bei Datei %1").arg(path);
}

QString notRegularFileMessage(const QString &path)
{
    return QStringLiteral("%1 ist keine reguläre Datei").arg(path);
}

QString outOfMemoryReadingMessage(const QString &path)
{
    return QStringLiteral("Nicht genügend Arbeitsspeicher zum Lesen von %1").arg(path);
}

QString outOfMemoryWritingMessage(const QString &path)
{
    return QStringLiteral("Nicht genügend Arbeitsspeicher zum Schreiben von %1").arg(path);
}

QString readFailedMessage(const QString &path)
{
    return QStringLiteral("Datei %1 kann nicht gelesen werden").arg(path);
}

QString writeFailedMessage(const QString &path)
{
    return QStringLiteral("Datei %1 kann nicht geschrieben werden").arg(path);
}
