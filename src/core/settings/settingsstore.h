#pragma once

#include <QObject>
#include <QString>

// The directory and program settings of the editor and the three backup
// settings kept in the same file. One instance lives as long as the editor; the
// directory settings dialog edits it field by field, so every change is in
// effect at once for every reader, saved or not.
class SettingsStore : public QObject
{
    Q_OBJECT
public:
    // The eight text settings, in the order of their lines in verzeichnisse.txt.
    enum Field {
        Arbeitsverzeichnis,
        Ausgabedatei,
        Kompiler,
        Kompilerquelle,
        Bildverzeichnis,
        Kompilerparameter,
        Funktionsverzeichnis,
        Bildeditor,
        FieldCount
    };

    explicit SettingsStore(QObject *parent = nullptr);

    QString value(Field field) const { return m_values[field]; }
    void setValue(Field field, const QString &text);

    QString arbeitsverzeichnis() const { return value(Arbeitsverzeichnis); }
    QString ausgabedatei() const { return value(Ausgabedatei); }
    QString kompiler() const { return value(Kompiler); }
    QString kompilerquelle() const { return value(Kompilerquelle); }
    QString bildverzeichnis() const { return value(Bildverzeichnis); }
    QString kompilerparameter() const { return value(Kompilerparameter); }
    QString funktionsverzeichnis() const { return value(Funktionsverzeichnis); }
    QString bildeditor() const { return value(Bildeditor); }

    bool reserveflag() const { return m_reserveflag; }
    void setReserveflag(bool on);
    bool automatischeDatensicherung() const { return m_automatischeDatensicherung; }
    void setAutomatischeDatensicherung(bool on);
    // The backup count as the text of the backup window's number field.
    QString backupzahlText() const { return m_backupzahlText; }
    void setBackupzahlText(const QString &text);
    // The number in that text; one beyond the range of int counts as the
    // nearest end of it, anything that is no whole number as 0.
    int backupzahl() const;
    QString backupverzeichnis() const { return m_backupverzeichnis; }
    void setBackupverzeichnis(const QString &text);

    // Initial directories of the document open dialog and of the project open
    // dialog, kept in step with Arbeitsverzeichnis when the settings are read
    // and (the first one) when they are saved.
    QString documentOpenDirectory() const { return m_documentOpenDirectory; }
    void setDocumentOpenDirectory(const QString &dir) { m_documentOpenDirectory = dir; }
    QString projectOpenDirectory() const { return m_projectOpenDirectory; }
    void setProjectOpenDirectory(const QString &dir) { m_projectOpenDirectory = dir; }

    // The user's own pattern for the compiler's messages (a regular expression
    // with a group (?<zeile>...)); empty: the usual forms only. Not part of
    // verzeichnisse.txt, whose twelve lines stay as they are: the editor keeps
    // it in the user's settings.
    QString meldungsmuster() const { return m_meldungsmuster; }
    void setMeldungsmuster(const QString &muster) { m_meldungsmuster = muster; }

signals:
    void changed();

private:
    QString m_values[FieldCount];
    bool m_reserveflag = false;
    bool m_automatischeDatensicherung = false;
    QString m_backupzahlText = QStringLiteral("3");
    QString m_backupverzeichnis;
    QString m_documentOpenDirectory;
    QString m_projectOpenDirectory;
    QString m_meldungsmuster;
};
