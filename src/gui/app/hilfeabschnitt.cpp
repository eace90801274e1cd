/*
 * Finds the manual section for a widget by walking from the widget up through its parents and
 * testing each level against one table. A row matches either by class name or, when flagged as a
 * part of the main window, by object name inside a window whose class is TMainForm. The same table
 * also yields the list of distinct sections. Separately, handbuchOrte builds the candidate paths
 * of the manual's index page.
 */
#include "gui/app/hilfeabschnitt.h"

#include <QDir>
#include <QStringList>
#include <QWidget>

namespace {

// One table row, which links a class or object name to the anchor of a manual section.
struct Zuordnung
{
    const char *name; // class name, or object name of a part of the main window
    // The anchor returned when this row matches.
    const char *abschnitt;
    // When true, name is compared with the widget's objectName, and only inside a window of class
    // TMainForm. When false, it is compared with the widget's class name.
    bool teilDesHauptfensters = false;
};

// Classes and object names of the windows and panels, each with its section.
constexpr Zuordnung kZuordnungen[] = {
    {"CodeEditor", "basictexte"},
    {"Suchleiste", "basictexte"},
    {"Textansicht", "basictexte"},
    {"TMDIChild", "diagramme"},
    {"TFormKomponentenEigenschaften", "eigenschaften"},
    {"TFormPaletteKomponentenEigenschaften", "palette"},
    {"TFormBildauswahl", "eigenschaften"},
    {"TFormFunktionsauswahl", "eigenschaften"},
    {"TFormDateiauswahl", "projekte"},
    {"TSeiteumbenennen", "palette"},
    {"TFormPaletteSeiteverschieben", "palette"},
    {"PageControl1", "palette", true},
    {"Panel1", "projekte", true},
    {"TFormsortieren", "uebersetzen"},
    {"TFormMenue", "menueeditor"},
    {"TFormParametertypen", "parametertypen"},
    {"TFormBackup", "sicherung"},
    {"TFormBackupWiederherstellen", "sicherung"},
    {"TFormBackupVerzeichnis", "sicherung"},
    {"TVerzeichniseinstellung", "einstellungen"},
};

} // namespace

QString hilfeAbschnitt(const QWidget *widget)
{
    // The innermost widget is tested first, so the nearest match wins. For example, a CodeEditor
    // inside a TMDIChild gives "basictexte", not "diagramme".
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QString className = QString::fromLatin1(w->metaObject()->className());
        for (const Zuordnung &z : kZuordnungen) {
            const QString name = QString::fromLatin1(z.name);
            const bool teilPasst = z.teilDesHauptfensters && w->objectName() == name
                                   && QLatin1String(w->window()->metaObject()->className()) == QLatin1String("TMainForm");
            // A flagged row never matches by class name, so "Panel1" and "PageControl1" only match
            // as object names.
            if ((!z.teilDesHauptfensters && className == name) || teilPasst)
                return QString::fromLatin1(z.abschnitt);
        }
    }
    // Also the result for a null widget, since the loop then never runs.
    return QStringLiteral("start");
}

QStringList hilfeAbschnitte()
{
    // "start" comes first because it is hilfeAbschnitt's fallback. The rest follow table order
    // without repeats: the second and third "basictexte" rows add nothing.
    QStringList abschnitte{QStringLiteral("start")};
    for (const Zuordnung &z : kZuordnungen) {
        if (!abschnitte.contains(QString::fromLatin1(z.abschnitt)))
            abschnitte << QString::fromLatin1(z.abschnitt);
    }
    return abschnitte;
}

QStringList handbuchOrte(const QString &programDirectory)
{
    QStringList orte;
    // cleanPath resolves the "..". A program directory "/opt/qz/bin" gives
    // "/opt/qz/share/qzedit/handbuch/index.html".
    orte << QDir::cleanPath(programDirectory + QStringLiteral("/../share/qzedit/handbuch/index.html"));
#ifdef QZ_HANDBUCH_QUELLE
    // This relies on string-literal concatenation, so the macro must expand to a string literal.
    orte << QStringLiteral(QZ_HANDBUCH_QUELLE "/index.html");
#endif
    return orte;
}
