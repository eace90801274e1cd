#pragma once

#include "core/menu/parametertypen.h"
#include "gui/common/programlauncher.h"

#include <QDialog>
#include <QStringList>

class AskUser;
class DokumentBefehle;
class DokumentQuelle;
class MenueModell;
class Projekt;
class QListWidget;
class QPushButton;
class Schleifenfehler;
class SettingsStore;

// The translator window "Formsortieren": a list box with the lines of the
// last translation run, exactly as they were written to the output file. The
// run is its FormShow; "Übersetzen" shows it, "Kompilieren" runs without it
// and then starts the compiler.
class TFormsortieren : public QDialog
{
    Q_OBJECT
public:
    // settings: the work directory, the output file and the compiler;
    // projekt and menue: the open project and its menu, which the run
    // translates; typen: the parameter types the run uses, the parameter types
    // window's list, as the menu editor's tables use it; quelle: the cells'
    // documents (the open windows' first); dokumente: the windows in which a
    // loop is shown; programDirectory: where the settings and the parameter
    // types file lie, which the output may not replace.
    TFormsortieren(const SettingsStore &settings, AskUser &ask, const Projekt &projekt, MenueModell &menue,
                   const Parametertypenliste &typen, DokumentQuelle &quelle, DokumentBefehle &dokumente,
                   const QString &programDirectory, QWidget *parent = nullptr);

    QListWidget *ListBox1 = nullptr;
    QPushButton *AusgabeOeffnenButton = nullptr; // "Ausgabe öffnen"
    // Starts the compiler; tests put a recorder in its place.
    ProgramLauncher launcher = detachedProgramLauncher();

    // The translation run over the open project: the lines into the list and
    // into Ausgabedatei, the caption set to Ausgabedatei. A failure is shown
    // and leaves the output file and the caption as they were, the list with
    // the lines appended until then; false then. A loop's blocks are selected
    // in their window, which comes to the front.
    bool FormShow();
    // "Übersetzen": places the window 20/50 pixels from the main window's
    // corner, shows it modally (without blocking) and runs.
    void ActionUebersetzenExecute();
    // "Kompilieren": runs without the window, then starts Kompiler with the
    // arguments Kompilerquelle and the words of Kompilerparameter, without a
    // shell and without waiting. A failed run starts nothing.
    void ActionKompilierenExecute();

signals:
    // The run goes through the cells in project order: the one at that
    // position is being translated (the project panel selects it).
    void zelleWaehlen(int position);
    // "Ausgabe öffnen": the output file (Ausgabedatei) is to be shown read-only.
    void ausgabeOeffnenGewuenscht(const QString &pfad);

private:
    void zeilenZeigen(const QStringList &zeilen);
    void schleifeZeigen(const Schleifenfehler &fehler);

    const SettingsStore &m_settings;
    AskUser &m_ask;
    const Projekt &m_projekt;
    MenueModell &m_menue;
    const Parametertypenliste &m_typen;
    DokumentQuelle &m_quelle;
    DokumentBefehle &m_dokumente;
    QString m_programDirectory;
};
