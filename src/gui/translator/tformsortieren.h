#pragma once

#include "core/menu/parametertypen.h"
#include "gui/common/programlauncher.h"

#include <QDialog>
#include <QStringList>

class QListWidget;
class Schleifenfehler;
struct Editor;

// The translator window "Formsortieren": a list box with the lines of the
// last translation run, exactly as they were written to the output file. The
// run is its FormShow; "Übersetzen" shows it, "Kompilieren" runs without it
// and then starts the compiler.
class TFormsortieren : public QDialog
{
    Q_OBJECT
public:
    explicit TFormsortieren(Editor &editor, QWidget *parent = nullptr);

    QListWidget *ListBox1 = nullptr;
    // Starts the compiler; tests put a recorder in its place.
    ProgramLauncher launcher = detachedProgramLauncher();
    // The parameter types a run uses: the parameter types window's list, as
    // the menu editor's tables use it (unset: none, every type number 0).
    std::function<Parametertypenliste()> parametertypen;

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

private:
    void zeilenZeigen(const QStringList &zeilen);
    void schleifeZeigen(const Schleifenfehler &fehler);

    Editor &m_editor;
};
