#pragma once

#include "gui/palette/paletteseitewidget.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class AskUser;
class Palette;
class PaletteSeite;
class QAction;
class QMenu;
class QPoint;
class QTabWidget;
class SettingsStore;
class TFormPaletteKomponentenEigenschaften;
class TFormPaletteSeiteverschieben;
class TKomponente;
class TSeiteumbenennen;
class VorlageWidget;

// The main window's commands on the palette: the entries of the page menu,
// the template menu and "Einstellungen", and the two context menus.
struct PaletteBefehle
{
    QAction *seiteNeu = nullptr;
    QAction *seiteLoeschen = nullptr;
    QAction *seiteUmbenennen = nullptr;
    QAction *seiteVerschieben = nullptr;
    QAction *seiteKomponenteNeu = nullptr;
    QAction *vorlageKomponenteNeu = nullptr;
    QAction *vorlageKomponenteLoeschen = nullptr;
    QAction *vorlageKomponenteEigenschaften = nullptr;
    QAction *paletteSpeichern = nullptr;
    QAction *paletteVerwerfen = nullptr;
    QMenu *seitenMenue = nullptr;   // "PopupMenu2"
    QMenu *vorlagenMenue = nullptr; // "PopupMenu3"
};

// The palette's own dialogs.
struct PaletteDialoge
{
    TSeiteumbenennen &umbenennen;
    TFormPaletteSeiteverschieben &verschieben;
    TFormPaletteKomponentenEigenschaften &eigenschaften;
};

// The component palette of the main window: it owns the palette model, shows
// it in the page control "PageControl1" (one tab per page, the templates on
// it), carries the page and template commands of the two context menus and the
// "Einstellungen" menu, and loads and saves the palette file. A double click on
// a template asks for a copy in the active document window.
class PaletteController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kStartbreite = 1000; // the page control's width after the start-up load
    static constexpr int kStreifenhoehe = 60; // height of the page control
    static constexpr int kTabhoehe = 16;

    // settings: the work directory (the palette file) and the picture
    // directory; seiten: the main window's page control, whose window is the
    // parent of the messages.
    PaletteController(const SettingsStore &settings, AskUser &ask, QTabWidget &seiten, const PaletteBefehle &befehle,
                      const PaletteDialoge &dialoge, QObject *parent = nullptr);
    ~PaletteController() override;

    Palette &palette() { return *m_palette; }
    const Palette &palette() const { return *m_palette; }

    // Arbeitsverzeichnis + separator + "Palette.dfm", appended as it stands.
    QString paletteDatei() const;

    // Removes every page and reads the palette file of the work directory,
    // which becomes the file the palette belongs to. A failure is shown and
    // the pages read before it stay; false then. At start-up the page
    // control's width becomes 1000 after a successful read. Without a work
    // directory nothing is read and the palette belongs to no file.
    bool laden(bool beimStart);
    // Writes the palette to the file it was loaded from (not to the work
    // directory as it may have been changed since) through a temporary file;
    // a failure is shown ("Datei %s kann nicht erstellt werden") and false
    // returned. A palette that belongs to no file is not written.
    bool speichern();
    QString geladeneDatei() const { return m_datei; }

    // The page and template commands.
    void seiteNeu();
    void seiteLoeschen();
    void seiteUmbenennen();
    void seiteVerschieben();
    void komponenteNeu();
    void komponenteLoeschen();
    void komponenteEigenschaften();

    // The widgets that show a page or a template, nullptr when none does.
    PaletteSeiteWidget *seitenWidget(const PaletteSeite *seite) const;
    VorlageWidget *vorlagenWidget(const TKomponente *vorlage) const;

signals:
    // A double click on a template: a copy is to go into the active document
    // window.
    void vorlagePlatzieren(const TKomponente &vorlage);

private:
    void befehleVerbinden();
    void befehleAktualisieren();
    void seitenAbgleichen();
    void aktiveSeiteAnzeigen();
    void seiteEntfernt(PaletteSeite *seite);
    void tabGewechselt(int index);
    void vorlageVerbinden(VorlageWidget *widget);
    void vorlageGedrueckt(TKomponente *vorlage);
    void vorlageKontextmenue(TKomponente *vorlage, const QPoint &globalPos);
    void vorlageDoppelklick(TKomponente *vorlage);
    void eigenschaftsdialogAktualisieren();
    bool unlesbareDateiSichern();

    const SettingsStore &m_settings;
    AskUser &m_ask;
    PaletteBefehle m_befehle;
    PaletteDialoge m_dialoge;
    QTabWidget *m_tabs = nullptr;
    Palette *m_palette = nullptr;
    QHash<const PaletteSeite *, QPointer<PaletteSeiteWidget>> m_seitenWidgets;
    bool m_abgleich = false; // the tabs are being brought in line with the model
    // The palette file exists but could not be read completely: the next save
    // first keeps it as Palette.dfm.bak, so the templates after the error are
    // not lost by writing the partial palette over it.
    bool m_dateiUnlesbar = false;
    QString m_datei; // the file the palette was loaded from; empty: none
};
