#pragma once

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/tkomponente.h"
#include "core/palette/paletteseite.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QUndoCommand;
class QUndoStack;

// The palette of component templates (the page control "PageControl1"): its
// stored properties, its pages in tab order, the active page and the page and
// template commands. Pages and templates share one owner, so their non-empty
// names are unique across the whole palette (compared without regard to case).
// No widgets: the palette strip shows this model and listens to its signals.
//
// The user's edits (pages and templates added, deleted, renamed and moved, a
// template's properties) are steps on the palette's undo stack
// (Palettenschritte); "changed" is the stack's clean state. Reading the file
// (leeren and the stream's appending) is no step and starts a new history.
class Palette : public QObject
{
    Q_OBJECT
public:
    static const QString Designname; // "PageControl1"
    static const QString Seitenmenue; // "MainForm.PopupMenu2"

    explicit Palette(QObject *parent = nullptr);
    ~Palette() override;

    QString name() const { return objectName(); }
    void setName(const QString &name) { setObjectName(name); }

    // Stored properties of the page control, with the design values.
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setGeometry(int left, int top, int width, int height);
    void setWidth(int width) { setGeometry(m_left, m_top, width, m_height); }
    QString align() const { return m_align; } // "alClient"
    void setAlign(const QString &identifier) { m_align = identifier; }
    QString popupMenu() const { return m_popupMenu; }
    void setPopupMenu(const QString &reference) { m_popupMenu = reference; }
    int tabHeight() const { return m_tabHeight; }
    void setTabHeight(int height) { m_tabHeight = height; }
    int tabOrder() const { return m_tabOrder; }
    void setTabOrder(int order) { m_tabOrder = order; }

    const QList<PaletteSeite *> &seiten() const { return m_seiten; }
    PaletteSeite *aktiveSeite() const { return m_aktiveSeite; }
    void setAktiveSeite(PaletteSeite *seite);
    PaletteSeite *findSeite(const QString &name) const;

    // True when a page or template has this non-empty name.
    bool nameVergeben(const QString &name) const;

    // Removes every page with its templates (before loading); the undo history
    // starts anew and the palette counts as unchanged.
    void leeren();

    // Appends a page (stream reading). Throws QzError for a name that is no
    // identifier or is taken. The first page of an empty palette becomes the
    // active page.
    PaletteSeite *seiteAnhaengen(const QString &name);
    // Appends a page built outside (stream reading) with its templates, after
    // checking its name and theirs against the palette and each other.
    PaletteSeite *seiteAufnehmen(std::unique_ptr<PaletteSeite> seite);
    // "Seite neu": a page titled "Neue Seite" with an empty name and Tag 0,
    // appended last. The active page stays (an empty palette gets it as its
    // active page).
    PaletteSeite *neueSeite();
    enum class Seitenloeschung { KeineSeite, Geloescht, EnthaeltKomponenten };
    // "Seite Löschen" on the active page: refused while its Tag is not 0 (the
    // window shows "Die Seite enthält noch Komponenten"). The page that takes
    // its place, else the one before it, becomes active.
    Seitenloeschung seiteLoeschen();
    // Rename dialog "OK": name and title := text. Throws QzError (and changes
    // nothing) for a name that is no identifier or that another page or
    // template has.
    void seiteUmbenennen(PaletteSeite *seite, const QString &text);
    // Moves a page to tab position 'position'; the pages between shift by one.
    void seiteVerschieben(PaletteSeite *seite, int position);
    // Move dialog "OK": for each line from the top at position v, every page
    // whose name equals the line exactly is moved to position v.
    void seitenOrdnen(const QStringList &zeilen);

    // Appends a template to a page (stream reading); Tag is not touched, as
    // the file stores it. Throws QzError for a taken or invalid name.
    TKomponente *vorlageAnhaengen(PaletteSeite *seite, const QString &name);
    // "Komponente neu" on the active page: a template at Tag x 34, Tag + 1,
    // 34 x 34, _Viasice 0, hint shown, the template menu; it becomes the only
    // selected template of its page (the others' hints back to their
    // descriptions). Returns nullptr when there is no page.
    TKomponente *neueVorlage();
    // "Komponente löschen": destroys the selected templates of the active
    // page, last first, Tag - 1 for each, and lays out the rest from the left
    // (left = position x width). Returns the number destroyed.
    int vorlagenLoeschen();
    // Renames a template; throws QzError as seiteUmbenennen does. Calls with
    // the same non-empty bearbeitung in a row (typing) make one step.
    void vorlageUmbenennen(TKomponente *vorlage, const QString &name, const QString &bearbeitung = QString());
    // A property of a template (the properties window). Calls with the same
    // non-empty bearbeitung for the same field in a row (typing) make one step.
    using Eigenschaft = DiagrammDokument::Eigenschaft;
    void vorlageSetzen(TKomponente *vorlage, Eigenschaft eigenschaft, const QVariant &wert, int slot = 0,
                       const QString &bearbeitung = QString());
    // "Bild ändern": the picture file name and the picture, one step.
    void vorlagenbildSetzen(TKomponente *vorlage, const QString &bitmapdatei, const QImage &bild);

    QUndoStack &undoStack() const { return *m_stapel; }
    // False at the read or saved state.
    bool geaendert() const;
    // The palette was written to its file: this state is the unchanged one.
    void gespeichert();

    // The pages in tab order and the active page, as a step keeps them.
    struct Seitenstand
    {
        QList<PaletteSeite *> seiten;
        PaletteSeite *aktiv = nullptr;
    };
    // One page's templates in drawing order with what the template commands
    // change of them, and the page's Tag.
    struct Vorlagenstand
    {
        struct Vorlage
        {
            TKomponente *vorlage = nullptr;
            int left = 0;
            bool ausgewaehlt = false;
            QString hint;
        };
        PaletteSeite *seite = nullptr;
        int tag = 0;
        QList<Vorlage> vorlagen;
    };
    // A press on a template: toggle, then it alone is selected on its page; the
    // selected templates' hints go back to their descriptions.
    void vorlageGedrueckt(TKomponente *vorlage);
    // The page that holds a template, or nullptr.
    PaletteSeite *seiteVon(const TKomponente *vorlage) const;

signals:
    // Pages added, removed, renamed or reordered.
    void seitenGeaendert();
    void aktiveSeiteGeaendert(PaletteSeite *seite);
    // A page is about to leave the palette (destroyed, or kept by an undo
    // step), after vorlageEntfernt for its templates.
    void seiteEntfernt(PaletteSeite *seite);
    // A template is about to leave the palette (views drop what shows it).
    void vorlageEntfernt(TKomponente *vorlage);
    void vorlageHinzugefuegt(TKomponente *vorlage);
    // A template's properties or name changed by a step (views show it anew).
    void vorlageGeaendert(TKomponente *vorlage);
    void geaendertChanged(bool geaendert);

private:
    friend class Palettenschritte;
    Seitenstand seitenstand() const { return {m_seiten, m_aktiveSeite}; }
    void seitenstandSetzen(const Seitenstand &stand);
    static Vorlagenstand vorlagenstand(PaletteSeite *seite);
    void vorlagenstandSetzen(const Vorlagenstand &stand);
    void ausfuehren(QUndoCommand *befehl);

    void pruefeNeuenNamen(const QObject *object, const QString &name) const;
    void waehleAllein(PaletteSeite *seite, TKomponente *vorlage);
    void entferneSeite(PaletteSeite *seite);

    int m_tag = 0;
    int m_left = 0;
    int m_top = 0;
    int m_width = 1000;
    int m_height = 60;
    QString m_align = QStringLiteral("alClient");
    QString m_popupMenu = Seitenmenue;
    int m_tabHeight = 16;
    int m_tabOrder = 2;
    QList<PaletteSeite *> m_seiten;
    PaletteSeite *m_aktiveSeite = nullptr;
    std::unique_ptr<QUndoStack> m_stapel;
};
