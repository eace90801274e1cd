#include "core/palette/palette.h"

#include "core/diagram/komponentenname.h"
#include "core/diagram/tkomponente.h"
#include "core/palette/paletteseite.h"
#include "core/text/qzerror.h"

#include <QSet>

const QString Palette::Designname = QStringLiteral("PageControl1");
const QString Palette::Seitenmenue = QStringLiteral("MainForm.PopupMenu2");

Palette::Palette(QObject *parent) : QObject(parent)
{
    setObjectName(Designname);
}

Palette::~Palette() = default;

void Palette::setGeometry(int left, int top, int width, int height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
}

void Palette::setAktiveSeite(PaletteSeite *seite)
{
    if (seite == m_aktiveSeite || (seite && !m_seiten.contains(seite)))
        return;
    m_aktiveSeite = seite;
    emit aktiveSeiteGeaendert(seite);
}

PaletteSeite *Palette::findSeite(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    for (PaletteSeite *seite : m_seiten)
        if (Komponentenname::gleich(seite->name(), name))
            return seite;
    return nullptr;
}

bool Palette::nameVergeben(const QString &name) const
{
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
    Komponentenname::pruefeGueltig(name);
    const auto *vorlage = qobject_cast<const TKomponente *>(object);
    const QString alt = vorlage ? vorlage->name() : object ? object->objectName() : QString();
    const bool eigenerName = object && Komponentenname::gleich(alt, name);
    if (!eigenerName && nameVergeben(name))
        throw QzError(Komponentenname::doppeltMeldung(name));
}

void Palette::entferneSeite(PaletteSeite *seite)
{
    for (TKomponente *vorlage : seite->vorlagen())
        emit vorlageEntfernt(vorlage);
    emit seiteEntfernt(seite);
    m_seiten.removeOne(seite);
    delete seite;
}

void Palette::leeren()
{
    const bool hatteSeiten = !m_seiten.isEmpty();
    const bool hatteAktive = m_aktiveSeite != nullptr;
    // Cleared first: the removal handlers must never reach a page that goes.
    m_aktiveSeite = nullptr;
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
    return seiteAufnehmen(std::move(seite));
}

PaletteSeite *Palette::seiteAufnehmen(std::unique_ptr<PaletteSeite> seite)
{
    QSet<QString> neu;
    auto pruefe = [&](const QString &name) {
        pruefeNeuenNamen(nullptr, name);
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
    PaletteSeite *result = seite.release();
    result->setParent(this);
    m_seiten.append(result);
    emit seitenGeaendert();
    for (TKomponente *vorlage : result->vorlagen())
        emit vorlageHinzugefuegt(vorlage);
    if (!m_aktiveSeite)
        setAktiveSeite(result);
    return result;
}

PaletteSeite *Palette::neueSeite()
{
    PaletteSeite *seite = seiteAnhaengen(QString());
    seite->setCaption(PaletteSeite::NeuerTitel);
    return seite;
}

Palette::Seitenloeschung Palette::seiteLoeschen()
{
    PaletteSeite *seite = m_aktiveSeite;
    if (!seite)
        return Seitenloeschung::KeineSeite;
    if (seite->tag() != 0)
        return Seitenloeschung::EnthaeltKomponenten;
    const qsizetype at = m_seiten.indexOf(seite);
    m_aktiveSeite = nullptr; // the removal handlers must not see the going page
    entferneSeite(seite);
    m_aktiveSeite = m_seiten.isEmpty() ? nullptr : m_seiten.at(std::min(at, m_seiten.size() - 1));
    emit seitenGeaendert();
    emit aktiveSeiteGeaendert(m_aktiveSeite);
    return Seitenloeschung::Geloescht;
}

void Palette::seiteUmbenennen(PaletteSeite *seite, const QString &text)
{
    pruefeNeuenNamen(seite, text);
    seite->setObjectName(text);
    seite->setCaption(text);
    emit seitenGeaendert();
}

void Palette::seiteVerschieben(PaletteSeite *seite, int position)
{
    const qsizetype from = m_seiten.indexOf(seite);
    if (from < 0 || position < 0 || position >= m_seiten.size() || from == position)
        return;
    m_seiten.move(from, position);
    emit seitenGeaendert();
}

void Palette::seitenOrdnen(const QStringList &zeilen)
{
    for (qsizetype v = 0; v < zeilen.size(); ++v) {
        // The pages are visited by index while they move, as the tab order
        // changes under the loop.
        for (qsizetype i = 0; i < m_seiten.size(); ++i)
            if (v < m_seiten.size() && m_seiten.at(i)->name() == zeilen.at(v))
                m_seiten.move(i, v);
    }
    emit seitenGeaendert();
}

TKomponente *Palette::vorlageAnhaengen(PaletteSeite *seite, const QString &name)
{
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
    TKomponente *vorlage = vorlageAnhaengen(seite, QString());
    vorlage->setLeft(seite->tag() * vorlage->width());
    seite->setTag(seite->tag() + 1);
    vorlage->setHeight(TKomponente::VorlagenGroesse);
    vorlage->setWidth(TKomponente::VorlagenGroesse);
    vorlage->setViasice(0.0);
    vorlage->setShowHint(true);
    vorlage->setPopupMenu(TKomponente::VorlagenMenue);
    waehleAllein(seite, vorlage);
    return vorlage;
}

int Palette::vorlagenLoeschen()
{
    PaletteSeite *seite = m_aktiveSeite;
    if (!seite)
        return 0;
    int geloescht = 0;
    for (qsizetype i = seite->m_vorlagen.size() - 1; i >= 0; --i) {
        TKomponente *vorlage = seite->m_vorlagen.at(i);
        if (!vorlage->ausgewaehlt())
            continue;
        emit vorlageEntfernt(vorlage);
        seite->m_vorlagen.removeAt(i);
        delete vorlage;
        seite->setTag(seite->tag() - 1);
        ++geloescht;
    }
    for (qsizetype k = 0; k < seite->m_vorlagen.size(); ++k) {
        TKomponente *vorlage = seite->m_vorlagen.at(k);
        vorlage->setLeft(int(k) * vorlage->width());
    }
    emit seite->vorlagenGeaendert();
    return geloescht;
}

void Palette::vorlageUmbenennen(TKomponente *vorlage, const QString &name)
{
    pruefeNeuenNamen(vorlage, name);
    vorlage->setName(name);
}

void Palette::vorlageGedrueckt(TKomponente *vorlage)
{
    PaletteSeite *seite = seiteVon(vorlage);
    if (!seite)
        return;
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
