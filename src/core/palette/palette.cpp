/*
 * Holds the palette model: the pages in tab order, the active page, and a QUndoStack that carries
 * the user's edits. Edit methods do not touch pages directly. They copy the current state into a
 * Seitenstand or Vorlagenstand, change the copy and push a Palettenschritte command, whose redo
 * and undo hand a state back to seitenstandSetzen or vorlagenstandSetzen. Stream reading (leeren
 * and the appending methods) changes the model directly and pushes no step. pruefeNeuenNamen keeps
 * non-empty names unique across pages and templates together, and signals report every page or
 * template that enters or leaves.
 */
#include "core/palette/palette.h"

#include "core/diagram/komponentenname.h"
#include "core/diagram/tkomponente.h"
#include "core/palette/palettenschritte.h"
#include "core/palette/paletteseite.h"
#include "core/text/qzerror.h"

#include <QSet>
#include <QUndoStack>

const QString Palette::Designname = QStringLiteral("PageControl1");
const QString Palette::Seitenmenue = QStringLiteral("MainForm.PopupMenu2");

Palette::Palette(QObject *parent) : QObject(parent), m_stapel(std::make_unique<QUndoStack>())
{
    setObjectName(Designname);
    // Clean means unchanged, so geaendertChanged gets the inverse each time the clean state flips,
    // for example on a push after saving or on an undo back to the saved index.
    connect(m_stapel.get(), &QUndoStack::cleanChanged, this, [this](bool clean) { emit geaendertChanged(!clean); });
}

Palette::~Palette()
{
    // The steps (and the pages and templates out of the palette they hold)
    // go before the pages, and nothing is announced any more.
    m_stapel->blockSignals(true);
    m_stapel.reset();
}

void Palette::ausfuehren(QUndoCommand *befehl)
{
    // QUndoStack::push runs the command's redo at once, so the model has changed when this
    // returns. A command with a matching id may merge into the previous one instead of being
    // added.
    m_stapel->push(befehl);
}

bool Palette::geaendert() const
{
    return !m_stapel->isClean();
}

void Palette::gespeichert()
{
    // Marks the current stack index as the saved state. geaendert turns true again on any push or
    // undo away from it.
    m_stapel->setClean();
}

void Palette::setGeometry(int left, int top, int width, int height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
}

void Palette::setAktiveSeite(PaletteSeite *seite)
{
    // Does nothing for the page that is already active or for a page not in the list. nullptr is
    // accepted and clears the active page.
    if (seite == m_aktiveSeite || (seite && !m_seiten.contains(seite)))
        return;
    m_aktiveSeite = seite;
    emit aktiveSeiteGeaendert(seite);
}

PaletteSeite *Palette::findSeite(const QString &name) const
{
    // Empty names are never found, so the nameless pages that neueSeite creates cannot be looked
    // up by name.
    if (name.isEmpty())
        return nullptr;
    for (PaletteSeite *seite : m_seiten)
        if (Komponentenname::gleich(seite->name(), name))
            return seite;
    return nullptr;
}

bool Palette::nameVergeben(const QString &name) const
{
    // An empty name never counts as taken, so any number of pages or templates may be nameless.
    if (name.isEmpty())
        return false;
    for (const PaletteSeite *seite : m_seiten) {
        if (Komponentenname::gleich(seite->name(), name))
            return true;
        for (const TKomponente *vorlage : seite->vorlagen())
            if (Komponentenname::gleich(vorlage->name(), name))
                return true;
    }
    return false;
}

void Palette::pruefeNeuenNamen(const QObject *object, const QString &name) const
{
    // Validity is checked first, so an invalid name throws before the duplicate check.
    Komponentenname::pruefeGueltig(name);
    const auto *vorlage = qobject_cast<const TKomponente *>(object);
    // 'object' is the page or template being renamed, or nullptr for a new one. A template's name
    // comes from TKomponente::name, anything else's from objectName.
    const QString alt = vorlage ? vorlage->name() : object ? object->objectName() : QString();
    // The object's own current name (as Komponentenname::gleich compares) is not a conflict, so a
    // rename that keeps the name, or only changes it in ways gleich ignores, passes.
    const bool eigenerName = object && Komponentenname::gleich(alt, name);
    if (!eigenerName && nameVergeben(name))
        throw QzError(Komponentenname::doppeltMeldung(name));
}

void Palette::entferneSeite(PaletteSeite *seite)
{
    // The signals go out while the page and its templates are still alive and listed, so listeners
    // can still read them.
    for (TKomponente *vorlage : seite->vorlagen())
        emit vorlageEntfernt(vorlage);
    emit seiteEntfernt(seite);
    m_seiten.removeOne(seite);
    delete seite;
}

void Palette::leeren()
{
    // The steps hold pages and templates: they go first.
    m_stapel->clear();
    // Recorded before clearing, so the signals below fire only when something really changed.
    const bool hatteSeiten = !m_seiten.isEmpty();
    const bool hatteAktive = m_aktiveSeite != nullptr;
    // Cleared first: the removal handlers must never reach a page that goes.
    m_aktiveSeite = nullptr;
    // Pages are removed from the end, one by one, through entferneSeite, so each gets its removal
    // signals.
    while (!m_seiten.isEmpty())
        entferneSeite(m_seiten.constLast());
    if (hatteAktive)
        emit aktiveSeiteGeaendert(nullptr);
    if (hatteSeiten)
        emit seitenGeaendert();
}

PaletteSeite *Palette::seiteAnhaengen(const QString &name)
{
    auto seite = std::make_unique<PaletteSeite>();
    seite->setObjectName(name);
    // The name is checked inside seiteAufnehmen, which throws before the page joins the palette.
    return seiteAufnehmen(std::move(seite));
}

PaletteSeite *Palette::seiteAufnehmen(std::unique_ptr<PaletteSeite> seite)
{
    // Holds the names of the incoming page and its templates, which are not in the palette yet, so
    // duplicates among them throw too.
    QSet<QString> neu;
    auto pruefe = [&](const QString &name) {
        pruefeNeuenNamen(nullptr, name);
        // Empty names pass the palette check above and are not collected, so several nameless
        // templates may come in together.
        if (name.isEmpty())
            return;
        const QString key = Komponentenname::schluessel(name);
        if (neu.contains(key))
            throw QzError(Komponentenname::doppeltMeldung(name));
        neu.insert(key);
    };
    pruefe(seite->name());
    for (const TKomponente *vorlage : seite->vorlagen())
        pruefe(vorlage->name());
    // Released only after every name passed. On a throw the unique_ptr still owns the page and
    // deletes it, and the palette is unchanged.
    PaletteSeite *result = seite.release();
    result->setParent(this);
    m_seiten.append(result);
    emit seitenGeaendert();
    for (TKomponente *vorlage : result->vorlagen())
        emit vorlageHinzugefuegt(vorlage);
    // The first page added to a palette without an active page becomes the active page.
    if (!m_aktiveSeite)
        setAktiveSeite(result);
    return result;
}

PaletteSeite *Palette::neueSeite()
{
    // Created without a parent. The step owns the page until seitenstandSetzen takes it in, and
    // deletes it if it is undone and then discarded.
    auto *seite = new PaletteSeite;
    seite->setCaption(PaletteSeite::NeuerTitel);
    Seitenstand ziel = seitenstand();
    ziel.seiten.append(seite);
    if (!ziel.aktiv)
        ziel.aktiv = seite;
    ausfuehren(Palettenschritte::seiten(*this, QStringLiteral("Seite neu"), ziel));
    return seite;
}

Palette::Seitenloeschung Palette::seiteLoeschen()
{
    PaletteSeite *seite = m_aktiveSeite;
    if (!seite)
        return Seitenloeschung::KeineSeite;
    // Tag rises by one for each template that neueVorlage adds and falls in vorlagenLoeschen, so a
    // non-zero Tag refuses the deletion.
    if (seite->tag() != 0)
        return Seitenloeschung::EnthaeltKomponenten;
    Seitenstand ziel = seitenstand();
    const qsizetype at = ziel.seiten.indexOf(seite);
    ziel.seiten.removeAt(at);
    // The page now at the same index becomes active, or the last one when the deleted page was
    // last. With pages A, B and C, deleting B (index 1) activates C, and deleting C (index 2)
    // activates B. Deleting the only page leaves nullptr.
    ziel.aktiv = ziel.seiten.isEmpty() ? nullptr : ziel.seiten.at(std::min(at, ziel.seiten.size() - 1));
    ausfuehren(Palettenschritte::seiten(*this, QString::fromUtf8("Seite löschen"), ziel));
    return Seitenloeschung::Geloescht;
}

void Palette::seiteUmbenennen(PaletteSeite *seite, const QString &text)
{
    pruefeNeuenNamen(seite, text);
    // The check runs first, so an invalid name throws even when nothing would change. A step is
    // pushed only when the name or the title differs.
    if (seite->name() != text || seite->caption() != text)
        ausfuehren(Palettenschritte::seitenname(*this, seite, text));
}

// Called by the page steps on redo and undo. Pages leave with their signals first, then the new
// order is taken, then arrivals are announced, and finally the active page is set.
void Palette::seitenstandSetzen(const Seitenstand &stand)
{
    const QList<PaletteSeite *> alt = m_seiten;
    PaletteSeite *altAktiv = m_aktiveSeite;
    // The removal handlers must never reach a page that goes.
    if (!stand.seiten.contains(m_aktiveSeite))
        m_aktiveSeite = nullptr;
    for (PaletteSeite *seite : alt) {
        if (stand.seiten.contains(seite))
            continue;
        for (TKomponente *vorlage : seite->vorlagen())
            emit vorlageEntfernt(vorlage);
        emit seiteEntfernt(seite);
        m_seiten.removeOne(seite);
        // Detached so that deleting the palette does not delete the page. From now on the step
        // that left it out owns it.
        seite->setParent(nullptr);
    }
    // The list is replaced wholesale, which sets both membership and tab order.
    m_seiten = stand.seiten;
    for (PaletteSeite *seite : std::as_const(m_seiten)) {
        if (!alt.contains(seite))
            seite->setParent(this);
    }
    emit seitenGeaendert();
    for (PaletteSeite *seite : std::as_const(m_seiten)) {
        if (alt.contains(seite))
            continue;
        for (TKomponente *vorlage : seite->vorlagen())
            emit vorlageHinzugefuegt(vorlage);
    }
    m_aktiveSeite = stand.aktiv;
    if (m_aktiveSeite != altAktiv)
        emit aktiveSeiteGeaendert(m_aktiveSeite);
}

void Palette::seiteVerschieben(PaletteSeite *seite, int position)
{
    const qsizetype from = m_seiten.indexOf(seite);
    // Invalid positions and moves in place push no step.
    if (from < 0 || position < 0 || position >= m_seiten.size() || from == position)
        return;
    Seitenstand ziel = seitenstand();
    // QList::move shifts the pages in between: [A,B,C,D] with A moved to 2 gives [B,C,A,D].
    ziel.seiten.move(from, position);
    ausfuehren(Palettenschritte::seiten(*this, QStringLiteral("Seite verschieben"), ziel));
}

void Palette::seitenOrdnen(const QStringList &zeilen)
{
    Seitenstand ziel = seitenstand();
    QList<PaletteSeite *> &seiten = ziel.seiten;
    // Example: with pages [A,B,C] and lines ["C","A"], v=0 moves C from 2 to 0, giving [C,A,B];
    // v=1 finds A already at 1. Lines beyond the page count are ignored by the v < size guard.
    // Names are compared with ==, so case matters here.
    for (qsizetype v = 0; v < zeilen.size(); ++v) {
        // The pages are visited by index while they move, as the tab order
        // changes under the loop.
        for (qsizetype i = 0; i < seiten.size(); ++i)
            if (v < seiten.size() && seiten.at(i)->name() == zeilen.at(v))
                seiten.move(i, v);
    }
    // When the order is unchanged, no step is pushed but seitenGeaendert still goes out.
    if (seiten != m_seiten)
        ausfuehren(Palettenschritte::seiten(*this, QStringLiteral("Seite verschieben"), ziel));
    else
        emit seitenGeaendert();
}

TKomponente *Palette::vorlageAnhaengen(PaletteSeite *seite, const QString &name)
{
    // Stream reading only: the template is added directly, as a child of the page, with no step
    // and without touching Tag.
    pruefeNeuenNamen(nullptr, name);
    auto *vorlage = new TKomponente(seite);
    vorlage->setName(name);
    seite->m_vorlagen.append(vorlage);
    emit vorlageHinzugefuegt(vorlage);
    emit seite->vorlagenGeaendert();
    return vorlage;
}

void Palette::waehleAllein(PaletteSeite *seite, TKomponente *vorlage)
{
    // Every other selected template is deselected. Each template that was selected, 'vorlage'
    // included, gets its description back as its hint before 'vorlage' is selected.
    for (TKomponente *andere : seite->vorlagen()) {
        if (!andere->ausgewaehlt())
            continue;
        if (andere != vorlage)
            andere->setAusgewaehlt(false);
        andere->setHint(andere->beschreibung());
    }
    vorlage->setAusgewaehlt(true);
}

TKomponente *Palette::neueVorlage()
{
    PaletteSeite *seite = m_aktiveSeite;
    if (!seite)
        return nullptr;
    // Created without a parent. The step owns it until vorlagenstandSetzen puts it on the page.
    auto *vorlage = new TKomponente;
    // Left is the page's Tag times the template's width before setWidth, which places the new
    // template after the ones counted by Tag.
    vorlage->setLeft(seite->tag() * vorlage->width());
    vorlage->setHeight(TKomponente::VorlagenGroesse);
    vorlage->setWidth(TKomponente::VorlagenGroesse);
    vorlage->setViasice(0.0);
    vorlage->setShowHint(true);
    vorlage->setPopupMenu(TKomponente::VorlagenMenue);
    // It alone is selected on its page; the others' hints go back to their
    // descriptions.
    Vorlagenstand ziel = vorlagenstand(seite);
    // Works on the snapshot, so the deselection and hint resets become part of the same undoable
    // step.
    for (Vorlagenstand::Vorlage &andere : ziel.vorlagen) {
        if (!andere.ausgewaehlt)
            continue;
        andere.ausgewaehlt = false;
        andere.hint = andere.vorlage->beschreibung();
    }
    ziel.vorlagen.append({vorlage, vorlage->left(), true, vorlage->hint()});
    // Tag counts up with each new template, which seiteLoeschen relies on.
    ziel.tag = seite->tag() + 1;
    ausfuehren(Palettenschritte::vorlagen(*this, QStringLiteral("Komponente neu"), ziel));
    return vorlage;
}

int Palette::vorlagenLoeschen()
{
    PaletteSeite *seite = m_aktiveSeite;
    if (!seite)
        return 0;
    Vorlagenstand ziel = vorlagenstand(seite);
    int geloescht = 0;
    // The loop runs backwards, so removeAt never shifts an index still to be visited. Each removal
    // lowers Tag by one.
    for (qsizetype i = ziel.vorlagen.size() - 1; i >= 0; --i) {
        if (!ziel.vorlagen.at(i).ausgewaehlt)
            continue;
        ziel.vorlagen.removeAt(i);
        --ziel.tag;
        ++geloescht;
    }
    // The rest close the gaps from the left.
    bool verschoben = false;
    for (qsizetype k = 0; k < ziel.vorlagen.size(); ++k) {
        Vorlagenstand::Vorlage &rest = ziel.vorlagen[k];
        // Example: the remaining templates, each 34 wide, get left 0, 34 and 68 by their position
        // in the list.
        const int left = int(k) * rest.vorlage->width();
        verschoben = verschoben || rest.left != left;
        rest.left = left;
    }
    // A step is pushed only when a template is removed or moves, so with nothing selected the undo
    // history stays untouched.
    if (geloescht > 0 || verschoben)
        ausfuehren(Palettenschritte::vorlagen(*this, QString::fromUtf8("Komponente löschen"), ziel));
    return geloescht;
}

Palette::Vorlagenstand Palette::vorlagenstand(PaletteSeite *seite)
{
    // A snapshot of the page's current templates in drawing order. Steps store it as the state
    // before the change.
    Vorlagenstand stand{seite, seite->tag(), {}};
    for (TKomponente *vorlage : seite->vorlagen())
        stand.vorlagen.append({vorlage, vorlage->left(), vorlage->ausgewaehlt(), vorlage->hint()});
    return stand;
}

// Called by the template steps on redo and undo. Templates that leave are announced and detached,
// the list is replaced, newcomers are parented to the page, and every template's position,
// selection and hint are restored. Arrivals are announced only after that.
void Palette::vorlagenstandSetzen(const Vorlagenstand &stand)
{
    PaletteSeite *seite = stand.seite;
    const QList<TKomponente *> alt = seite->m_vorlagen;
    QList<TKomponente *> neu;
    for (const Vorlagenstand::Vorlage &v : stand.vorlagen)
        neu.append(v.vorlage);
    for (TKomponente *vorlage : alt) {
        if (neu.contains(vorlage))
            continue;
        emit vorlageEntfernt(vorlage);
        // Detached so that the page does not delete it. The step that left it out owns it from now
        // on.
        vorlage->setParent(nullptr);
    }
    seite->m_vorlagen = neu;
    for (const Vorlagenstand::Vorlage &v : stand.vorlagen) {
        if (!alt.contains(v.vorlage))
            v.vorlage->setParent(seite);
        v.vorlage->setLeft(v.left);
        v.vorlage->setAusgewaehlt(v.ausgewaehlt);
        v.vorlage->setHint(v.hint);
    }
    seite->setTag(stand.tag);
    for (TKomponente *vorlage : std::as_const(neu)) {
        if (!alt.contains(vorlage))
            emit vorlageHinzugefuegt(vorlage);
    }
    emit seite->vorlagenGeaendert();
}

void Palette::vorlageUmbenennen(TKomponente *vorlage, const QString &name, const QString &bearbeitung)
{
    pruefeNeuenNamen(vorlage, name);
    if (vorlage->name() != name)
        ausfuehren(Palettenschritte::vorlagenname(*this, vorlage, name, bearbeitung));
}

void Palette::vorlageSetzen(TKomponente *vorlage, Eigenschaft eigenschaft, const QVariant &wert, int slot,
                            const QString &bearbeitung)
{
    // Setting a value equal to the current one pushes no step. Comparing by the QVariant read from
    // the template avoids empty steps while typing.
    if (!vorlage || DiagrammDokument::eigenschaft(*vorlage, eigenschaft, slot) == wert)
        return;
    ausfuehren(Palettenschritte::wert(*this, vorlage, {{eigenschaft, slot, wert}}, bearbeitung));
}

void Palette::vorlagenbildSetzen(TKomponente *vorlage, const QString &bitmapdatei, const QImage &bild)
{
    if (!vorlage)
        return;
    // Both values go into one command so that one undo restores the file name and the picture
    // together. The empty bearbeitung keeps it from ever merging.
    ausfuehren(Palettenschritte::wert(
        *this, vorlage,
        {{Eigenschaft::Bitmapdatei, 0, bitmapdatei}, {Eigenschaft::Bild, 0, QVariant::fromValue(bild)}}, QString()));
}

void Palette::vorlageGedrueckt(TKomponente *vorlage)
{
    PaletteSeite *seite = seiteVon(vorlage);
    if (!seite)
        return;
    // Selection by a press is set directly and is not a step on the undo stack.
    vorlage->setAusgewaehlt(!vorlage->ausgewaehlt());
    waehleAllein(seite, vorlage);
}

PaletteSeite *Palette::seiteVon(const TKomponente *vorlage) const
{
    for (PaletteSeite *seite : m_seiten)
        if (seite->vorlagen().contains(const_cast<TKomponente *>(vorlage)))
            return seite;
    return nullptr;
}
