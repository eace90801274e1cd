#pragma once

#include "gui/common/programlauncher.h"

#include <QDialog>

class FileListBox;
class QPushButton;
class SettingsStore;

// The common part of the three modal pickers that choose one file of one
// directory: the file list, "Bearbeiten" (open the selected file in an external
// program), "abbrechen" and "übernehmen", and the result `Auswahl`: the full path
// of the chosen file, empty when nothing was chosen. Closing the window by its
// close box (or Escape) leaves `Auswahl` as it is.
class FilePickerDialog : public QDialog
{
    Q_OBJECT
public:
    QString Auswahl;

    FileListBox *FileListBox1 = nullptr;
    QPushButton *Button1 = nullptr; // "abbrechen"
    QPushButton *Button2 = nullptr; // "übernehmen"
    QPushButton *Button3 = nullptr; // "Bearbeiten"

    // Starts the external program of "Bearbeiten"; tests replace it.
    ProgramLauncher launcher = detachedProgramLauncher();

    // Prepares the picker for a properties dialog: re-reads the list in the
    // directory and, when the directory followed directly by currentName names an
    // existing file, selects it, previews it and presets `Auswahl` with its path;
    // otherwise `Auswahl` is empty.
    void prepare(const QString &directory, const QString &currentName);
    // Places the picker 10 pixels right of and 20 below the caller's top left
    // corner, prepares it, shows it modally and returns the file-name part of
    // `Auswahl` (empty when nothing was chosen).
    QString choose(QWidget *caller, const QString &directory, const QString &currentName);

    void Button1Click();
    void Button2Click();
    void Button3Click();

protected:
    FilePickerDialog(const SettingsStore &settings, const QString &title, const QString &mask, QWidget *parent);

    // The program that "Bearbeiten" starts, read from the settings at that moment.
    virtual QString programToStart() const = 0;
    // Loads a file into the preview; the file picker has none.
    virtual void loadPreview(const QString &path);
    // Lays out the list and the buttons: "Bearbeiten" at the top left, the list
    // below it, "abbrechen" and "übernehmen" below the list, and the preview, if
    // any, to the right; the list is at least listWidth wide.
    void layOut(int listWidth, int listHeight, QWidget *preview);

    const SettingsStore &m_settings;

private:
    void FileListBox1Click();
    void FileListBox1Enter();
};
