/*
 * Runs "qzc simulate". It first checks the call, then reads the scenario and the simulation
 * settings, then translates the project in memory and starts a Simulator. Zeilenausgabe turns the
 * simulator's state after each Durchlauf into rows of text, csv or JSON. It must be checked with
 * pruefen() and opened with anfang() before the first row, and closed with ende() on every way
 * out. ohneSzenario drives a fixed number of Durchläufe, while mitSzenario hands the rows to
 * szenarioAusfuehren through callbacks.
 */
#include "cli/simulierenbefehl.h"

#include "cli/befehlszeile.h"
#include "cli/konsole.h"
#include "cli/projekteinstellungen.h"

#include "core/diagram/dateidokumentquelle.h"
#include "core/simulation/ausdruckstext.h"
#include "core/simulation/einstellungsdatei.h"
#include "core/simulation/simulator.h"
#include "core/simulation/szenario.h"
#include "core/simulation/szenariolauf.h"
#include "core/text/lesbar.h"
#include "core/text/qzerror.h"
#include "core/translator/projektmenue.h"
#include "core/translator/uebersetzungslauf.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

constexpr int kFehler = 1;
constexpr int kAufruf = 2;

const char kAufrufText[] = "qzc simulate PROJEKT.QZP [--settings DATEI] [--types DATEI] "
                           "[--simulation DATEI] [--script SZENARIO] [--cycles N] "
                           "[--trace AUSDRUCK[,AUSDRUCK...]] [--format text|csv|json]";

// A whole, finite time below 1e15 prints as an integer, so 250.0 gives "250". Anything else, such
// as 12.5 or an infinity, uses 'g' with 15 digits. The bound keeps the qint64 conversion exact.
QString zeitText(double ms)
{
    if (std::isfinite(ms) && ms == std::floor(ms) && std::abs(ms) < 1e15)
        return QString::number(qint64(ms));
    return QString::number(ms, 'g', 15);
}

// A field is quoted only when it holds a comma, a quote or a newline. Inner quotes are doubled, so
// a"b becomes "a""b".
QString csvFeld(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// A value in a csv row: a number as it is, a truth as 1 or 0, a text as it is.
QString csvWert(const QVariant &wert)
{
    // Truths are tested first and give 1 or 0. Texts are quoted through csvFeld, and every other
    // value is written as simulationswertText formats it.
    if (wert.typeId() == QMetaType::Bool)
        return wert.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (wert.typeId() == QMetaType::QString)
        return csvFeld(wert.toString());
    return simulationswertText(wert);
}

// The rows of a run, one per Durchlauf: the number of the Durchlauf, the
// virtual time and the value of every traced expression.
class Zeilenausgabe
{
public:
    enum class Format { Text, Csv, Json };

    // Only a reference to the simulator is kept, so the simulator must outlive this object.
    Zeilenausgabe(const Simulator &simulator, Format format, const QStringList &ausdruecke)
        : m_sim(simulator), m_format(format), m_ausdruecke(ausdruecke)
    {
    }

    // The first expression that cannot be evaluated now, with the reason.
    QString pruefen() const
    {
        QString fehler;
        // The loop stops at the first expression that fails, because the condition checks that
        // fehler is still empty.
        for (qsizetype i = 0; i < m_ausdruecke.size() && fehler.isEmpty(); ++i)
            wert(i, &fehler);
        return fehler;
    }

    void anfang()
    {
        // anfang sets this flag so that ende closes a JSON array only when one was opened.
        m_begonnen = true;
        if (m_format == Format::Csv) {
            // The csv header is Durchlauf, Zeit_ms and each trace expression as written, quoted
            // like any other field.
            QStringList kopf{QStringLiteral("Durchlauf"), QStringLiteral("Zeit_ms")};
            for (const QString &ausdruck : m_ausdruecke)
                kopf << csvFeld(ausdruck);
            ausgeben(kopf.join(QLatin1Char(',')).toUtf8() + '\n');
        } else if (m_format == Format::Json) {
            // Only the opening bracket is written here; each row adds its own separator in front
            // of itself.
            ausgeben("[");
        }
    }

    // False, with *fehler set, when an expression cannot be evaluated.
    bool zeile(QString *fehler)
    {
        QList<QVariant> werte;
        for (qsizetype i = 0; i < m_ausdruecke.size(); ++i) {
            // All values are evaluated before anything is written, so an expression that fails
            // leaves no half-written row.
            werte << wert(i, fehler);
            if (!werte.last().isValid())
                return false;
        }
        const QString zeit = zeitText(m_sim.virtuelleZeitMs());
        switch (m_format) {
        case Format::Text: {
            // For example: "Durchlauf 3, 250 ms: x = 1, y = 2". With no trace, only the number and
            // the time are printed.
            QString text = QStringLiteral("Durchlauf %1, %2 ms").arg(m_sim.durchlaeufe()).arg(zeit);
            for (qsizetype i = 0; i < werte.size(); ++i)
                text += (i == 0 ? QStringLiteral(": ") : QStringLiteral(", ")) + m_ausdruecke.at(i) +
                        QStringLiteral(" = ") + simulationswertText(werte.at(i));
            ausgeben(text.toUtf8() + '\n');
            // The program's terminal lines are shown only in the text format.
            terminalZeigen();
            break;
        }
        case Format::Csv: {
            QStringList felder{QString::number(m_sim.durchlaeufe()), zeit};
            for (const QVariant &wert : std::as_const(werte))
                felder << csvWert(wert);
            ausgeben(felder.join(QLatin1Char(',')).toUtf8() + '\n');
            break;
        }
        case Format::Json: {
            QJsonObject objekt;
            for (qsizetype i = 0; i < werte.size(); ++i)
                objekt.insert(m_ausdruecke.at(i), QJsonValue::fromVariant(werte.at(i)));
            // In JSON, zeit_ms is the raw double rather than the zeitText form.
            const QJsonObject zeile{{QStringLiteral("durchlauf"), m_sim.durchlaeufe()},
                                    {QStringLiteral("zeit_ms"), m_sim.virtuelleZeitMs()},
                                    {QStringLiteral("werte"), objekt}};
            // The first row starts with "\n" and later rows with ",\n", which keeps the array
            // valid after every row.
            ausgeben((m_zeilen == 0 ? QByteArray("\n") : QByteArray(",\n")) +
                     QJsonDocument(zeile).toJson(QJsonDocument::Compact));
            break;
        }
        }
        ++m_zeilen;
        return true;
    }

    void ende()
    {
        // An array without rows is closed as "[]\n"; otherwise the bracket goes on a line of its
        // own.
        if (m_format == Format::Json && m_begonnen)
            ausgeben(m_zeilen == 0 ? QByteArray("]\n") : QByteArray("\n]\n"));
        // The flush happens in every format, even when anfang was never called.
        ausgabeAbschliessen();
    }

    // A message that belongs to the rows: on standard output beside text rows,
    // on standard error where it would break csv or json.
    void hinweis(const QString &text)
    {
        if (m_format == Format::Text)
            ausgeben(text.toUtf8() + '\n');
        else
            melden(text);
    }

private:
    QVariant wert(qsizetype i, QString *fehler) const
    {
        QString grund;
        const QVariant ergebnis = m_sim.auswerten(m_ausdruecke.at(i), &grund);
        // An invalid QVariant means the expression cannot be evaluated now, and grund holds the
        // reason.
        if (!ergebnis.isValid())
            *fehler = QString::fromUtf8("--trace »%1«: %2").arg(m_ausdruecke.at(i), grund);
        return ergebnis;
    }

    // What the program printed since the last row.
    void terminalZeigen()
    {
        const QStringList terminal = m_sim.terminal();
        // m_terminalzeilen counts the lines already shown, so each row prints only the lines that
        // came after them.
        for (qsizetype i = m_terminalzeilen; i < terminal.size(); ++i)
            ausgeben((QStringLiteral("Terminal: ") + terminal.at(i)).toUtf8() + '\n');
        m_terminalzeilen = terminal.size();
    }

    const Simulator &m_sim;
    Format m_format;
    QStringList m_ausdruecke;
    bool m_begonnen = false;
    // This counts the rows written; zero decides the JSON separator and the form of the closing
    // bracket.
    qint64 m_zeilen = 0;
    qsizetype m_terminalzeilen = 0;
};

// The program of the project as qzc translate makes it, with the origin of
// every line. Throws QzError.
Simulationsprogramm programmUebersetzen(const QString &projekt, const QString &settings, const QString &types)
{
    // This reads the settings, cells, menu and types the same way the translate and check commands
    // do.
    Projektstand stand(projekt, projekteinstellungenLesen(settings, projekt), settings, types);
    Projektmenue menue(stand.menue, stand.einstellungen.arbeitsverzeichnis, stand.typen());
    DateiDokumentQuelle dokumente;
    Simulationsprogramm programm;
    // The origin of every line is collected into programm.herkunft. No list of inputs is passed
    // here, since nothing is written to a file.
    programm.zeilen = uebersetzen(
        {stand.zellen, stand.einstellungen.arbeitsverzeichnis, &dokumente, &menue, {}, nullptr, &programm.herkunft});
    programm.funktionsverzeichnis = stand.einstellungen.funktionsverzeichnis;
    return programm;
}

// Runs up to durchlaeufe Durchläufe; with 0 it prints no row and only closes the output. An error
// in the program gives 1, a trace that fails gives 2, and a program that ends gives 0.
int ohneSzenario(Simulator &simulator, Zeilenausgabe &ausgabe, qint64 durchlaeufe)
{
    for (qint64 n = 0; n < durchlaeufe; ++n) {
        const bool weiter = simulator.durchlauf();
        // The error is checked before the row, so a Durchlauf that failed prints no row.
        if (simulator.zustand() == Simulator::Zustand::Fehler) {
            ausgabe.ende();
            melden(simulator.fehler().text);
            return kFehler;
        }
        QString fehler;
        if (!ausgabe.zeile(&fehler)) {
            ausgabe.ende();
            melden(fehler);
            return kAufruf;
        }
        // The row for the last Durchlauf is still printed before the note that the program has
        // ended.
        if (!weiter) {
            ausgabe.hinweis(QString::fromUtf8("Das Programm ist beendet."));
            break;
        }
    }
    ausgabe.ende();
    return 0;
}

// When zeilen is false (a scenario without --trace), nachDurchlauf stays unset and no rows are
// printed; notes and messages are still passed on.
int mitSzenario(Simulator &simulator, Zeilenausgabe &ausgabe, const Szenario &szenario, bool zeilen)
{
    QString zeilenfehler;
    Szenarioberichte berichte;
    if (zeilen) {
        // A trace that cannot be evaluated stops the rows; the scenario runs on
        // and the call ends with status 2.
        berichte.nachDurchlauf = [&] {
            // After the first trace failure, every later row is skipped, but the scenario keeps
            // running.
            if (zeilenfehler.isEmpty())
                ausgabe.zeile(&zeilenfehler);
        };
    }
    berichte.zeige = [&](const QString &text) { ausgabe.hinweis(text); };
    berichte.meldung = [](const QString &text) { melden(text); };
    const Szenarioergebnis ergebnis = szenarioAusfuehren(simulator, szenario, berichte);
    ausgabe.ende();
    // A failed trace takes precedence over the scenario's outcome.
    if (!zeilenfehler.isEmpty()) {
        melden(zeilenfehler);
        return kAufruf;
    }
    switch (ergebnis.ausgang) {
    case Szenarioergebnis::Ausgang::Bestanden:
        return 0;
    case Szenarioergebnis::Ausgang::NichtErfuellt:
        melden(QString::fromUtf8("%1 Erwartung(en) nicht erfüllt.").arg(ergebnis.nichtErfuellt));
        return kFehler;
    case Szenarioergebnis::Ausgang::Programmfehler:
        // A program error returns 1 without a message of its own from this function.
        return kFehler;
    case Szenarioergebnis::Ausgang::Szenariofehler:
        return kAufruf;
    }
    // This is only reached for a value outside the enum's four cases.
    return kFehler;
}

} // namespace

int simulierenBefehl(const QStringList &argumente)
{
    QCommandLineParser parser;
    const QCommandLineOption settings =
        settingsOption(QString::fromUtf8("verzeichnisse.txt mit Arbeits- und Funktionsverzeichnis"));
    const QCommandLineOption types = typesOption();
    const QCommandLineOption simulation(
        QStringLiteral("simulation"),
        QString::fromUtf8("die Simulationseinstellungen; ohne sie PROJEKT.simulation, wenn es die Datei gibt"),
        QStringLiteral("DATEI"));
    const QCommandLineOption script(QStringLiteral("script"), QStringLiteral("das Szenario"),
                                    QStringLiteral("SZENARIO"));
    const QCommandLineOption cycles(QStringLiteral("cycles"), QString::fromUtf8("so viele Durchläufe ohne Szenario"),
                                    QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption trace(QStringLiteral("trace"), QString::fromUtf8("Ausdrücke für jede Zeile"),
                                   QStringLiteral("AUSDRUCK"));
    const QCommandLineOption format(QStringLiteral("format"), QStringLiteral("text, csv oder json"),
                                    QStringLiteral("FORMAT"), QStringLiteral("text"));
    parser.addOptions({settings, types, simulation, script, cycles, trace, format});
    parser.addPositionalArgument(QStringLiteral("PROJEKT"), QStringLiteral("die Projektdatei (.QZP)"));
    const QString aufruf = QString::fromUtf8(kAufrufText);
    // The call is parsed with one positional argument and the option name "trace" passed on; a
    // wrong call gives status 2.
    if (!befehlszeileLesen(parser, QStringLiteral("simulate"), argumente, 1, aufruf, {QStringLiteral("trace")}))
        return kAufruf;
    const QString art = parser.value(format);
    Zeilenausgabe::Format ausgabeformat = Zeilenausgabe::Format::Text;
    if (art == QLatin1String("csv"))
        ausgabeformat = Zeilenausgabe::Format::Csv;
    else if (art == QLatin1String("json"))
        ausgabeformat = Zeilenausgabe::Format::Json;
    else if (art != QLatin1String("text")) {
        melden(QString::fromUtf8("Unbekanntes Format »%1«.\nAufruf: %2").arg(lesbar(art), aufruf));
        return kAufruf;
    }
    bool zahl = false;
    // The default "1" means one Durchlauf when --cycles is missing. 0 is accepted, while "abc" or
    // "-1" are refused with status 2.
    const qint64 durchlaeufe = parser.value(cycles).toLongLong(&zahl);
    if (!zahl || durchlaeufe < 0) {
        melden(QString::fromUtf8("--cycles braucht eine Anzahl von Durchläufen, nicht '%1'.").arg(parser.value(cycles)));
        return kAufruf;
    }
    // isSet is used, so even "--cycles 1" together with --script is refused.
    if (parser.isSet(cycles) && parser.isSet(script)) {
        melden(QString::fromUtf8("--cycles und --script schließen einander aus: das Szenario sagt, wie lange es läuft."));
        return kAufruf;
    }
    QStringList ausdruecke;
    // Each --trace value may hold several expressions, and repeated --trace options add to the
    // list.
    for (const QString &wert : parser.values(trace))
        ausdruecke << ausdruckslisteTeilen(wert);
    // An empty piece in the list, such as the gap in "a,,b", makes the call wrong.
    if (ausdruecke.contains(QString())) {
        melden(QString::fromUtf8("--trace braucht Ausdrücke, durch Kommas getrennt.\nAufruf: %1").arg(aufruf));
        return kAufruf;
    }
    const QString projekt = QFileInfo(parser.positionalArguments().constFirst()).absoluteFilePath();

    // What the run needs besides the project: a wrong one is a wrong call.
    Szenario szenario;
    Simulationseinstellungen einstellungen;
    // The scenario and the settings are read before the translation, and if either cannot be read,
    // the status is 2.
    try {
        if (parser.isSet(script))
            szenario = szenarioLesen(parser.value(script));
        // Without --simulation, the file comes from simulationseinstellungsdatei(projekt).
        einstellungen = simulationseinstellungenLesen(parser.isSet(simulation) ? parser.value(simulation)
                                                                                : simulationseinstellungsdatei(projekt));
    } catch (const QzError &fehler) {
        melden(fehler.message());
        return kAufruf;
    }

    // From here on, a file that cannot be read or a translation that fails gives status 1.
    try {
        const Simulationsprogramm programm = programmUebersetzen(projekt, parser.value(settings), parser.value(types));
        Simulator simulator(programm, einstellungen);
        // The simulator can already be in the error state right after it is built, before any
        // Durchlauf has run.
        if (simulator.zustand() == Simulator::Zustand::Fehler) {
            melden(simulator.fehler().text);
            return kFehler;
        }
        Zeilenausgabe ausgabe(simulator, ausgabeformat, ausdruecke);
        // The traces are checked once against the fresh simulator, so a bad expression gives
        // status 2 before any row or bracket is printed.
        const QString traceFehler = ausgabe.pruefen();
        if (!traceFehler.isEmpty()) {
            melden(traceFehler);
            return kAufruf;
        }
        // Without a scenario, rows are always printed, even with no trace. With a scenario, rows
        // are printed only when there is a trace.
        const bool zeilen = !parser.isSet(script) || !ausdruecke.isEmpty();
        if (zeilen)
            ausgabe.anfang();
        return parser.isSet(script) ? mitSzenario(simulator, ausgabe, szenario, zeilen)
                                    : ohneSzenario(simulator, ausgabe, durchlaeufe);
    } catch (const QzError &fehler) {
        melden(fehler.message());
        return kFehler;
    }
}
