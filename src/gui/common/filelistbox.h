#pragma once

#include <QListWidget>

// A list of the files of one directory that match a mask, without
// subdirectories and without a way to change the directory. The mask holds one
// or more wildcard patterns separated by ';' and matches without regard to case,
// as the file names come from Windows.
class FileListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit FileListBox(QWidget *parent = nullptr);

    QString directory() const { return m_directory; }
    // Sets the directory and re-reads the list.
    void setDirectory(const QString &directory);
    QString mask() const { return m_mask; }
    // Sets the mask and re-reads the list.
    void setMask(const QString &mask);
    // Reads the directory again.
    void reread();

    // The selected file's name without directory, empty when none is selected.
    QString selectedName() const;
    // The selected file's full path, empty when none is selected.
    QString fileName() const;
    // The full path of a file name in the list's directory.
    QString fullPath(const QString &name) const;
    // Selects the file of that name (exact spelling first, then ignoring case);
    // clears the selection and returns false when the list does not hold it.
    bool selectName(const QString &name);

signals:
    // The user picked a line with the mouse or the keyboard.
    void fileClicked();
    // The list received the keyboard focus.
    void entered();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_directory;
    QString m_mask = QStringLiteral("*");
};
