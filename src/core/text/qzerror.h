#pragma once

#include <QString>
#include <exception>

// An error whose German text is shown to the user as it stands (message box in
// the editor, stderr in qzc). File formats, settings and models throw it; the
// command that started the work catches it and shows message().
class QzError : public std::exception
{
public:
    explicit QzError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
