#pragma once

#include <QIdentityProxyModel>

class Dateitypen;
class QFileSystemModel;

// Sits between a file dialog and its file system model: sizes and dates in
// the editor's locale (the model itself takes the system's, "109 bytes" on a
// C locale), and the editor's own file types named as its MIME description
// names them, in place of what the desktop would guess from the first bytes.
class DateiDialogModell : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit DateiDialogModell(const Dateitypen &typen, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The columns of QFileSystemModel.
    enum Spalte { Name = 0, Groesse = 1, Typ = 2, Geaendert = 3 };

private:
    const Dateitypen &m_typen;
};

// The editor's file types, read once from the MIME description built into
// the program.
const Dateitypen &editorDateitypen();
