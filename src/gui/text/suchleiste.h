#pragma once

#include "core/basic/textsuche.h"

#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// The bar under a text that finds, replaces and goes to a line in it:
// "Suchen..." shows the find row, "Ersetzen..." the replace row below it,
// "Gehe zu Zeile..." the line row. The two options stand at the end of the
// find row where the bar is wide enough, else in a row under it. Escape hides
// it and gives the text the focus again. Replacing is refused in a read-only
// text.
class Suchleiste : public QWidget
{
    Q_OBJECT
public:
    explicit Suchleiste(QPlainTextEdit &editor, QWidget *parent = nullptr);

    void suchenZeigen();
    void ersetzenZeigen();
    void zeileZeigen();

    // Select the next / previous match; false when there is none (the bar
    // says so). With no search text yet they show the find row instead.
    bool weiterSuchen();
    bool rueckwaertsSuchen();
    // Replaces the selected match and selects the next one; with no match
    // selected it only finds the next.
    bool ersetzen();
    // Every match replaced in one undo step; the number replaced.
    int alleErsetzen();
    // Goes to the line in the line row.
    void geheZuZeile();

    QLineEdit *suchtext() const { return m_suchtext; }
    QLineEdit *ersatztext() const { return m_ersatztext; }
    QCheckBox *grossKlein() const { return m_grossKlein; }
    QCheckBox *ganzesWort() const { return m_ganzesWort; }
    QSpinBox *zeile() const { return m_zeile; }
    QString meldung() const;
    Suchoptionen optionen() const;

signals:
    void sichtbarkeitGeaendert();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void zeigen(bool ersetzenZeile, bool zeilenZeile);
    bool finden(bool rueckwaerts);
    void melden(const QString &text);
    // The options into the find row or into their own row, by the width.
    void anordnen();

    QPlainTextEdit &m_editor;
    QWidget *m_suchzeile = nullptr;
    QHBoxLayout *m_suchLayout = nullptr;
    QWidget *m_optionenzeile = nullptr;
    QHBoxLayout *m_optionenLayout = nullptr;
    bool m_zeilenZeigen = false;
    QWidget *m_ersetzzeile = nullptr;
    QWidget *m_zeilenzeile = nullptr;
    QLineEdit *m_suchtext = nullptr;
    QLineEdit *m_ersatztext = nullptr;
    QCheckBox *m_grossKlein = nullptr;
    QCheckBox *m_ganzesWort = nullptr;
    QSpinBox *m_zeile = nullptr;
    QLabel *m_meldung = nullptr;
    QPushButton *m_ersetzen = nullptr;
    QPushButton *m_alleErsetzen = nullptr;
};
