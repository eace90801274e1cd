/*
 * Reads and writes a project's simulation settings, one "KEY = VALUE" line at a time. Leser
 * handles lines in order: it strips comments, rejects repeated keys and dispatches on the key to
 * the parsers for pins, times and whole numbers. Each bad line throws QzError with the file name
 * and line number, and ergebnis is taken once all lines are fed. simulationseinstellungenZeilen
 * writes the settings back in a fixed order, in forms these parsers accept.
 */
#include "core/simulation/einstellungsdatei.h"

#include "core/text/qzerror.h"
#include "core/text/textfile.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace {

const QRegularExpression &pinMuster()
{
    // Compiled once. It matches "pin" or "port", a port letter a to d and a bit 0 to 7, in any
    // case.
    static const QRegularExpression muster(QStringLiteral("^(pin|port)([a-d])\\.([0-7])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return muster;
}

// "PINA.0" -> "Pina.0"; empty when the text is no pin (or, with 'nurEingang',
// no input pin).
QString pinNormal(const QString &text, bool nurEingang)
{
    const QRegularExpressionMatch treffer = pinMuster().match(text);
    if (!treffer.hasMatch())
        return {};
    const QString art = treffer.captured(1).toLower();
    if (nurEingang && art != QLatin1String("pin"))
        return {};
    // "PORTB.3" gives "Portb.3" and "pind.7" gives "Pind.7", so the same pin always has the same
    // spelling when compared.
    return (art == QLatin1String("pin") ? QStringLiteral("Pin") : QStringLiteral("Port")) +
           treffer.captured(2).toLower() + QLatin1Char('.') + treffer.captured(3);
}

QString zahlText(double wert)
{
    // Whole values below 1e15 are written without a fraction, so 1.0 gives "1" and 0.5 gives
    // "0.5". The decimal point is one that millisekunden reads back.
    return wert == std::floor(wert) && std::abs(wert) < 1e15 ? QString::number(qint64(wert))
                                                             : QString::number(wert, 'g', 15);
}

// A whole positive number, with or without dots between groups of three
// digits ("10.000.000"); -1 when it is none.
qint64 ganzzahl(const QString &text)
{
    // "10.000.000" matches and gives 10000000; "1.00" and "10.0000" do not. Digits beyond the
    // range of qint64 fail toLongLong and give -1.
    static const QRegularExpression muster(QStringLiteral("^(\\d+|\\d{1,3}(\\.\\d{3})+)$"));
    if (!muster.match(text).hasMatch())
        return -1;
    bool ok = false;
    const qint64 wert = QString(text).remove(QLatin1Char('.')).toLongLong(&ok);
    return ok ? wert : -1;
}

// Milliseconds of "1 ms", "0,5 s", "2" (ms); -1 when the text is no time.
double millisekunden(const QString &text)
{
    static const QRegularExpression muster(QStringLiteral("^(\\d+(?:[.,]\\d+)?)\\s*(ms|s)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch treffer = muster.match(text);
    if (!treffer.hasMatch())
        return -1;
    const double wert = QString(treffer.captured(1)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    // "0,5 s" gives 500 and "2" gives 2, since a missing unit means milliseconds. A value too
    // large to be finite gives -1.
    const double ms = treffer.captured(2).compare(QLatin1String("s"), Qt::CaseInsensitive) == 0 ? wert * 1000 : wert;
    return std::isfinite(ms) ? ms : -1;
}

// Returns the field for a key's name in any case ("ESC", "Plus"), or null when the name is no key.
QString *tastenpin(Simulationseinstellungen &einstellungen, const QString &taste)
{
    const QString name = taste.toLower();
    if (name == QLatin1String("esc"))
        return &einstellungen.tasteEsc;
    if (name == QLatin1String("ok"))
        return &einstellungen.tasteOk;
    if (name == QLatin1String("minus"))
        return &einstellungen.tasteMinus;
    if (name == QLatin1String("plus"))
        return &einstellungen.tastePlus;
    return nullptr;
}

class Leser
{
public:
    explicit Leser(const QString &dateiname) : m_dateiname(dateiname) {}

    void zeile(int nummer, const QString &roh)
    {
        m_nummer = nummer;
        // Everything after the first "'" is dropped, even inside a value, and blank lines are
        // ignored.
        const QString text = roh.section(QLatin1Char('\''), 0, 0).trimmed();
        if (text.isEmpty())
            return;
        const qsizetype gleich = text.indexOf(QLatin1Char('='));
        if (gleich < 0)
            fehler(QString::fromUtf8("»%1« ist keine Einstellung (SCHLÜSSEL = WERT)").arg(text));
        // simplified() collapses inner blanks, so "Taste   ESC" and "Taste ESC" are one key. The
        // first word is the kind of setting and the rest names what it is for.
        const QString schluessel = text.left(gleich).simplified();
        const QString wert = text.mid(gleich + 1).trimmed();
        const QString art = schluessel.section(QLatin1Char(' '), 0, 0).toLower();
        const QString was = schluessel.section(QLatin1Char(' '), 1);
        const QString merkmal = schluessel.toLower();
        // Name lines are left out here because each names a different pin; name() checks their
        // repeats.
        if (art != QLatin1String("name")) {
            if (m_gesehen.contains(merkmal))
                fehler(QString::fromUtf8("»%1« steht schon in Zeile %2").arg(schluessel).arg(m_gesehen.value(merkmal)));
            m_gesehen.insert(merkmal, nummer);
        }
        // "Taste" with an unknown key name is not matched here and ends as an unknown setting.
        if (art == QLatin1String("taste") && tastenpin(m_einstellungen, was)) {
            const QString pin = pinNormal(wert, true);
            if (pin.isEmpty())
                fehler(QString::fromUtf8("»%1« ist kein Eingangspin (Pina.0 bis Pind.7)").arg(wert));
            *tastenpin(m_einstellungen, was) = pin;
        } else if (merkmal == QLatin1String("durchlaufzeit")) {
            const double ms = millisekunden(wert);
            if (ms < 0)
                fehler(QString::fromUtf8("»%1« ist keine Zeit (z. B. 1 ms oder 0,5 s)").arg(wert));
            m_einstellungen.durchlaufzeitMs = ms;
        } else if (merkmal == QLatin1String("anweisungsgrenze") || merkmal == QLatin1String("aufruftiefe")) {
            const qint64 zahl = ganzzahl(wert);
            const bool tiefe = merkmal == QLatin1String("aufruftiefe");
            // Anweisungsgrenze has no upper bound; Aufruftiefe must be 1 to 100000.
            if (zahl < 1 || (tiefe && zahl > 100000))
                fehler(QString::fromUtf8("»%1« ist keine erlaubte Zahl (%2)")
                           .arg(wert, tiefe ? QStringLiteral("1 bis 100000") : QStringLiteral("ab 1")));
            if (tiefe)
                m_einstellungen.aufruftiefe = int(zahl);
            else
                m_einstellungen.anweisungsgrenze = zahl;
        } else if (art == QLatin1String("name") && !was.isEmpty()) {
            name(was, wert);
        } else {
            fehler(QString::fromUtf8("Unbekannte Einstellung »%1«").arg(schluessel));
        }
    }

    Simulationseinstellungen ergebnis() const { return m_einstellungen; }

private:
    // Adds a user name for a pin or port bit. A name must be unique regardless of case, and each
    // pin may have only one name.
    void name(const QString &pinText, const QString &name)
    {
        static const QRegularExpression bezeichner(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        const QString pin = pinNormal(pinText, false);
        if (pin.isEmpty())
            fehler(QString::fromUtf8("»%1« ist kein Pin (Pina.0 bis Pind.7, Porta.0 bis Portd.7)").arg(pinText));
        if (!bezeichner.match(name).hasMatch())
            fehler(QString::fromUtf8("»%1« ist kein Name (Buchstaben, Ziffern und _, vorne ein Buchstabe)").arg(name));
        for (const auto &[vorhandenerPin, vorhandenerName] : std::as_const(m_einstellungen.pinnamen)) {
            if (vorhandenerName.compare(name, Qt::CaseInsensitive) == 0)
                fehler(QString::fromUtf8("Der Name »%1« ist schon %2 gegeben").arg(name, vorhandenerPin));
            if (vorhandenerPin == pin)
                fehler(QString::fromUtf8("%1 hat schon den Namen »%2«").arg(pin, vorhandenerName));
        }
        m_einstellungen.pinnamen.append({pin, name});
    }

    [[noreturn]] void fehler(const QString &text) const
    {
        // Messages read like "Beispiel.simulation Zeile 3: …", using the line number last passed
        // to zeile.
        throw QzError(QStringLiteral("%1 Zeile %2: %3").arg(m_dateiname).arg(m_nummer).arg(text));
    }

    QString m_dateiname;
    int m_nummer = 0;
    QHash<QString, int> m_gesehen;
    Simulationseinstellungen m_einstellungen;
};

} // namespace

QString simulationseinstellungsdatei(const QString &projektpfad)
{
    const QFileInfo projekt(projektpfad);
    // "dir/Beispiel.QZP" gives "dir/Beispiel.simulation"; only the last extension is replaced.
    return projekt.path() + QLatin1Char('/') + projekt.completeBaseName() + QStringLiteral(".simulation");
}

Simulationseinstellungen simulationseinstellungenAusZeilen(const QStringList &zeilen, const QString &dateiname)
{
    Leser leser(dateiname);
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        leser.zeile(int(i + 1), zeilen.at(i));
    return leser.ergebnis();
}

Simulationseinstellungen simulationseinstellungenLesen(const QString &pfad)
{
    const QFileInfo datei(pfad);
    // A missing file gives the defaults, but a dangling link is still passed on to be read.
    if (!datei.exists() && !datei.isSymLink())
        return {};
    return simulationseinstellungenAusZeilen(readTextLines(pfad), datei.fileName());
}

QStringList simulationseinstellungenZeilen(const Simulationseinstellungen &einstellungen)
{
    // The comment line comes first, then each setting in a fixed order, then one Name line per pin
    // name in the order they were added.
    QStringList zeilen{
        QStringLiteral("' Simulationseinstellungen"),
        QStringLiteral("Taste ESC = ") + einstellungen.tasteEsc,
        QStringLiteral("Taste OK = ") + einstellungen.tasteOk,
        QStringLiteral("Taste Minus = ") + einstellungen.tasteMinus,
        QStringLiteral("Taste Plus = ") + einstellungen.tastePlus,
        QStringLiteral("Durchlaufzeit = %1 ms").arg(zahlText(einstellungen.durchlaufzeitMs)),
        QStringLiteral("Anweisungsgrenze = %1").arg(einstellungen.anweisungsgrenze),
        QStringLiteral("Aufruftiefe = %1").arg(einstellungen.aufruftiefe),
    };
    for (const auto &[pin, name] : einstellungen.pinnamen)
        zeilen << QStringLiteral("Name %1 = %2").arg(pin, name);
    return zeilen;
}

void simulationseinstellungenSchreiben(const QString &pfad, const Simulationseinstellungen &einstellungen)
{
    writeTextLines(pfad, simulationseinstellungenZeilen(einstellungen));
}
