#pragma once

#include "core/menu/parametertypen.h"
#include "core/translator/befund.h"
#include "core/translator/zeilenherkunft.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class AskUser;
class DokumentBefehle;
class DokumentQuelle;
class Kompilerprozess;
class Meldungsfenster;
class Meldungsherkunft;
class Meldungsmuster;
class MenueModell;
class Projekt;
class QListWidget;
class QPushButton;
class Schleifenfehler;
class SettingsStore;

// The translator window "Formsortieren": a list box with the lines of the
// last translation run, exactly as they were written to the output file. The
// run is its FormShow; "Übersetzen" shows it, "Kompilieren" runs without it
// and then starts the compiler, whose output goes into the "Meldungen" panel.
// "Projekt prüfen" lists every problem of the project there.
class TFormsortieren : public QDialog
{
    Q_OBJECT
public:
    // settings: the work directory, the output file, the function directory
    // and the compiler; projekt and menue: the open project and its menu,
    // which the run translates; typen: the parameter types the run uses, the
    // parameter types window's list, as the menu editor's tables use it;
    // quelle: the cells' documents (the open windows', else read from the
    // files without a window, let go after each run); dokumente: the
    // windows in which a loop is shown; meldungen: the panel for the findings
    // and the compiler's output; programDirectory: where the settings and the
    // parameter types file lie, which the output may not replace.
    TFormsortieren(const SettingsStore &settings, AskUser &ask, const Projekt &projekt, MenueModell &menue,
                   const Parametertypenliste &typen, DokumentQuelle &quelle, DokumentBefehle &dokumente,
                   Meldungsfenster &meldungen, const QString &programDirectory, QWidget *parent = nullptr);
    ~TFormsortieren() override;

    QListWidget *ListBox1 = nullptr;
    QPushButton *AusgabeOeffnenButton = nullptr; // "Ausgabe öffnen"

    // The translation run over the open project. The project check comes
    // first: its findings go into the panel, which is cleared before; with an
    // error the run stops there (the panel shown, no message box) and false
    // is returned. Else the lines go into the list and into Ausgabedatei, the
    // caption becomes Ausgabedatei, and the origin of every line is kept. A
    // failure of the run itself is shown in a message and leaves the output
    // file and the caption as they were, the list with the lines appended
    // until then; false then.
    bool FormShow();
    // "Übersetzen": runs, then places the window 20/50 pixels from the main
    // window's corner and shows it modally (without blocking); a run that
    // stopped before its first line (the project check found errors) shows no
    // window and hides one left open.
    void ActionUebersetzenExecute();
    // "Kompilieren": runs without the window, then starts Kompiler with the
    // arguments Kompilerquelle and the words of Kompilerparameter, without a
    // shell and without waiting; the panel shows the command line, the
    // output as it arrives (a line naming a line of the output file leads to
    // its origin) and the end. A failed run starts nothing. While the compiler
    // runs, it asks whether to stop it instead.
    void ActionKompilierenExecute();
    // "Projekt prüfen": every finding of the project check into the panel,
    // with a summary line.
    void ActionProjektPruefenExecute();

    // The origin of every line of the last successful run's output.
    const Herkunftskarte &herkunft() const { return m_herkunft; }
    Kompilerprozess &kompiler() const { return *m_kompiler; }

signals:
    // "Ausgabe öffnen": the output file (Ausgabedatei) is to be shown read-only.
    void ausgabeOeffnenGewuenscht(const QString &pfad);

private:
    Befunde pruefen();
    void befundeZeigen(const Befunde &befunde);
    void zeilenZeigen(const QStringList &zeilen);
    void schleifeZeigen(const Schleifenfehler &fehler);
    void kompilerzeile(const QString &text, bool fehlerkanal);

    const SettingsStore &m_settings;
    AskUser &m_ask;
    const Projekt &m_projekt;
    MenueModell &m_menue;
    const Parametertypenliste &m_typen;
    DokumentQuelle &m_quelle;
    DokumentBefehle &m_dokumente;
    Meldungsfenster &m_meldungen;
    QString m_programDirectory;
    Herkunftskarte m_herkunft;
    QString m_ausgabe; // the output file of the last successful run
    Kompilerprozess *m_kompiler = nullptr;
    std::unique_ptr<Meldungsmuster> m_muster; // of the running compiler
    std::unique_ptr<Meldungsherkunft> m_meldungsherkunft; // where its messages lead
};
