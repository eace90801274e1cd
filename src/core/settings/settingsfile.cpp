/*
 * Reads and writes the twelve-line settings file through a SettingsStore. Loading decodes the
 * 8-bit bytes, splits them at any line break and feeds the lines in file order to the eight
 * fields, the two flags, the backup count and the backup directory. Saving joins the same values
 * in that order and replaces the file atomically, so einstellungenBytes and EinstellungenAusBytes
 * must keep one line order.
 */
#include "core/settings/settingsfile.h"

#include "core/settings/settingsstore.h"
#include "core/text/ansi.h"
#include "core/text/fileguard.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// Eight fields plus four fixed lines; it is used only to reserve the list.
constexpr int kLineCount = 12;

QString flagText(bool on)
{
    return on ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

// Only the exact upper-case word sets a flag.
bool flagValue(const QString &line)
{
    return line == QLatin1String("TRUE");
}

int wholeNumber(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Both checks must pass: " 12 " gives 12. "" and "1e3" fail the pattern and throw.
    // "99999999999" matches the pattern, but toInt overflows and sets ok to false, so it throws
    // too.
    if (!decimal.match(text).hasMatch() || !ok)
        throw QzError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    return value;
}

} // namespace

QString settingsFilePath(const QString &programDirectory)
{
    QString dir = QDir::toNativeSeparators(programDirectory);
    const QChar sep = QDir::separator();
    // The directory is taken without its trailing separator, except for a root.
    while (dir.size() > 1 && dir.endsWith(sep) && !dir.endsWith(QStringLiteral(":") + sep))
        dir.chop(1);
    if (!dir.endsWith(sep))
        dir += sep;
    return dir + QStringLiteral("verzeichnisse.txt");
}

void EinstellungenLaden(SettingsStore &store, const QString &path)
{
    const QByteArray bytes = readFileBytes(path);
    guardRead(path, [&] { EinstellungenAusBytes(store, bytes); });
}

void EinstellungenAusBytes(SettingsStore &store, const QByteArray &bytes)
{
    const QStringList lines = splitTextLinesAtAnyBreak(fromAnsi(bytes));
    auto line = [&lines](int number) { return number <= lines.size() ? lines.at(number - 1) : QString(); };
    for (int i = 0; i < SettingsStore::FieldCount; ++i)
        store.setValue(static_cast<SettingsStore::Field>(i), line(i + 1));
    store.setReserveflag(flagValue(line(9)));
    store.setAutomatischeDatensicherung(flagValue(line(10)));
    // The count is parsed before it is stored as text, so " +07" is stored as "7". A throw here
    // leaves the backup directory and the open directories unchanged.
    store.setBackupzahlText(QString::number(wholeNumber(line(11))));
    store.setBackupverzeichnis(line(12));
    // Reached only when every line was read without a throw.
    store.setDocumentOpenDirectory(store.arbeitsverzeichnis());
    store.setProjectOpenDirectory(store.arbeitsverzeichnis());
}

void EinstellungenSpeichern(SettingsStore &store, const QString &path)
{
    replaceFileAtomically(path, einstellungenBytes(store));
    // Runs only when replaceFileAtomically returned without throwing.
    store.setDocumentOpenDirectory(store.arbeitsverzeichnis());
}

QByteArray einstellungenBytes(const SettingsStore &store)
{
    QStringList lines;
    lines.reserve(kLineCount);
    for (int i = 0; i < SettingsStore::FieldCount; ++i)
        lines << store.value(static_cast<SettingsStore::Field>(i));
    lines << flagText(store.reserveflag()) << flagText(store.automatischeDatensicherung())
          << store.backupzahlText() << store.backupverzeichnis();
    return joinTextLines(lines);
}
