#pragma once

#include <QString>
#include <exception>

// An error whose German text is shown to the user as it stands (message box in
// the editor, stderr in qzc). File formats, settings and models throw it; the
// command that started the work catches it and shows message().
class QzError : public std::exception
{
public:
    // What failed, for code that must tell errors apart (never by their text).
    enum class Art {
        Allgemein,
        NichtErstellbar, // a file could not be created ("Datei %s kann nicht erstellt werden")
        // a FIFO, device, directory, ... where a file was to be written
        // ("%s ist keine reguläre Datei")
        KeineRegulaereDatei,
        // writing the output failed while a file was being read (a dump on
        // a full standard output): passed on as it stands, never taken for a
        // fault of the file being read
        Ausgabefehler,
    };

    explicit QzError(QString message, Art art = Art::Allgemein)
        : m_message(std::move(message)), m_utf8(m_message.toUtf8()), m_art(art)
    {
    }
    const QString &message() const noexcept { return m_message; }
    Art art() const noexcept { return m_art; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
    Art m_art = Art::Allgemein;
};
