#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// The files opened last, newest first: projects and documents in one list of
// at most eight. A file opened again moves to the front; two names of one
// file (a link, "..", another spelling of the same path) count once. Kept in
// the user's settings, not in verzeichnisse.txt.
class ZuletztGeoeffnet
{
public:
    static constexpr int kHoechstzahl = 8;

    const QStringList &dateien() const { return m_dateien; }

    // Puts the file at the front (as its canonical path where it exists); a
    // menu file .QZ3 / .QZ4 as the project of its name, which opens it.
    void hinzufuegen(const QString &pfad);
    void entfernen(const QString &pfad);
    void leeren() { m_dateien.clear(); }

    // The list under the key "ZuletztGeoeffnet"; lesen keeps at most eight
    // distinct names and skips empty ones.
    void lesen(const QSettings &einstellungen);
    void schreiben(QSettings &einstellungen) const;

    // Whether the entry opens as the project (a .QZP) or as a document.
    static bool istProjekt(const QString &pfad);

private:
    static QString schluessel(const QString &pfad);
    QStringList m_dateien;
};
