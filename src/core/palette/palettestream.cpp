/*
 * Converts a palette to the stream object tree and back. Writing builds a root object from the
 * palette's properties, with one child per page and, under each page, one child per template from
 * KomponenteStream. Reading clears the palette and drives a PaletteSink through the component
 * stream reader. Each page is built whole in a PageSink outside the palette and handed to
 * Palette::seiteAufnehmen when its object ends. References that may name objects read later, the
 * active page and the popup menu, are kept as read and resolved in finishRead, after the shared
 * Lesekontext has resolved its own.
 */
#include "core/palette/palettestream.h"

#include "core/diagram/diagramstream.h"
#include "core/diagram/ignorierteeigenschaften.h"
#include "core/diagram/komponentestream.h"
#include "core/diagram/toolkitidents.h"
#include "core/palette/palette.h"
#include "core/palette/paletteseite.h"
#include "core/stream/streamerrors.h"
#include "core/stream/streamreader.h"
#include "core/stream/streamwriter.h"
#include "core/text/qzerror.h"

#include <optional>

namespace {

const QString SeitenKlassenname = QStringLiteral("TTabSheet");

// Class names match without regard to case, so a file spelling the class in another case still
// reads.
bool isClass(const StreamObjectHeader &header, const QString &className)
{
    return header.className.compare(className, Qt::CaseInsensitive) == 0;
}

StreamObject pageObject(const PaletteSeite &seite)
{
    StreamObject object;
    object.className = SeitenKlassenname;
    object.name = seite.name();
    // A zero Tag and an empty Caption are left out; reading leaves them at their defaults (0 and
    // empty), so they come back unchanged.
    if (seite.tag() != 0)
        object.add("Tag", StreamValue::integer(seite.tag()));
    if (!seite.caption().isEmpty())
        object.add("Caption", StreamValue::string(seite.caption()));
    for (const TKomponente *vorlage : seite.vorlagen())
        object.children.append(KomponenteStream::schreiben(*vorlage));
    return object;
}

// Builds a page outside the palette; the palette takes it when it is complete.
class PageSink : public StreamSink
{
public:
    // The page gets its name now, before any property or template, and belongs to no palette until
    // entnehmen hands it over.
    PageSink(const QString &name, KomponenteStream::Lesekontext &kontext)
        : m_seite(std::make_unique<PaletteSeite>()), m_kontext(kontext)
    {
        m_seite->setObjectName(name);
    }

    void setProperty(const QString &name, const StreamValue &value) override
    {
        if (name == QLatin1String("Tag"))
            m_seite->setTag(value.toInt32());
        else if (name == QLatin1String("Caption"))
            m_seite->setCaption(value.toString());
        else if (!IgnorierteEigenschaften::seite(name))
            throw QzError(propertyDoesNotExistMessage());
    }

    std::unique_ptr<StreamSink> beginChild(const StreamObjectHeader &header) override
    {
        // Only template objects become children; for any other class no sink is made.
        if (!isClass(header, KomponenteStream::Klassenname))
            return nullptr;
        return std::make_unique<KomponenteStream::Sink>(header.name, m_kontext);
    }

    void endChild(std::unique_ptr<StreamSink> child) override
    {
        // The cast relies on each child sink coming from beginChild above, which only makes
        // KomponenteStream::Sink.
        m_seite->vorlageAnfuegen(static_cast<KomponenteStream::Sink &>(*child).entnehmen());
    }

    std::unique_ptr<PaletteSeite> entnehmen() { return std::move(m_seite); }

private:
    std::unique_ptr<PaletteSeite> m_seite;
    KomponenteStream::Lesekontext &m_kontext;
};

class PaletteSink : public StreamSink
{
public:
    // The Lesekontext is passed by reference to every PageSink and template sink of this read, so
    // it collects references across all pages.
    PaletteSink(Palette &palette, QString pictureDir, QStringList existingRootNames)
        : m_palette(palette), m_existingRootNames(std::move(existingRootNames)), m_kontext(std::move(pictureDir))
    {
    }

    void beginRoot(const StreamObjectHeader &header) override
    {
        // The file's root name goes through uniqueRootName with the names already in use, so the
        // palette's name depends on them as well as on the file.
        m_palette.setName(uniqueRootName(header.name, m_existingRootNames));
    }

    void setProperty(const QString &name, const StreamValue &value) override
    {
        Palette &p = m_palette;
        if (name == QLatin1String("Tag"))
            p.setTag(value.toInt32());
        else if (name == QLatin1String("Left"))
            p.setGeometry(value.toInt32(), p.top(), p.width(), p.height());
        else if (name == QLatin1String("Top"))
            p.setGeometry(p.left(), value.toInt32(), p.width(), p.height());
        else if (name == QLatin1String("Width"))
            p.setGeometry(p.left(), p.top(), value.toInt32(), p.height());
        else if (name == QLatin1String("Height"))
            p.setGeometry(p.left(), p.top(), p.width(), value.toInt32());
        else if (name == QLatin1String("ActivePage"))
            m_activePage = value.toIdentifier();
        else if (name == QLatin1String("Align"))
            p.setAlign(ToolkitIdents::enumFrom(value, ToolkitIdents::alignValues()));
        else if (name == QLatin1String("PopupMenu"))
            m_popupMenu = value.toIdentifier();
        else if (name == QLatin1String("TabHeight"))
            p.setTabHeight(value.toInt32());
        else if (name == QLatin1String("TabOrder"))
            p.setTabOrder(value.toInt32());
        else if (!IgnorierteEigenschaften::seitensteuerung(name))
            throw QzError(propertyDoesNotExistMessage());
    }

    std::unique_ptr<StreamSink> beginChild(const StreamObjectHeader &header) override
    {
        if (!isClass(header, SeitenKlassenname))
            return nullptr;
        return std::make_unique<PageSink>(header.name, m_kontext);
    }

    void endChild(std::unique_ptr<StreamSink> child) override
    {
        // The page is complete here, with all its templates, when the palette takes it.
        m_palette.seiteAufnehmen(static_cast<PageSink &>(*child).entnehmen());
    }

    void finishRead() override
    {
        // References collected while the templates were read are resolved only once all pages are
        // in.
        m_kontext.aufloesen();
        if (m_popupMenu)
            m_palette.setPopupMenu(KomponenteStream::menueAufloesen(*m_popupMenu));
        // A name that findSeite doesn't match leaves the active page as it was.
        if (PaletteSeite *seite = m_palette.findSeite(m_activePage))
            m_palette.setAktiveSeite(seite);
    }

private:
    Palette &m_palette;
    QStringList m_existingRootNames;
    KomponenteStream::Lesekontext m_kontext;
    QString m_activePage;
    std::optional<QString> m_popupMenu; // as read, resolved at the end
};

} // namespace

StreamObject paletteStreamObject(const Palette &palette)
{
    StreamObject root;
    root.className = PaletteKlassenname;
    root.name = palette.name();
    if (palette.tag() != 0)
        root.add("Tag", StreamValue::integer(palette.tag()));
    root.add("Left", StreamValue::integer(palette.left()));
    root.add("Top", StreamValue::integer(palette.top()));
    root.add("Width", StreamValue::integer(palette.width()));
    root.add("Height", StreamValue::integer(palette.height()));
    // ActivePage is written only for an active page with a non-empty name, as it is stored as an
    // identifier.
    if (palette.aktiveSeite() && !palette.aktiveSeite()->name().isEmpty())
        root.add("ActivePage", StreamValue::identifier(palette.aktiveSeite()->name()));
    // Align is written only when it differs from alNone; Left, Top, Width, Height and TabOrder are
    // written every time.
    if (palette.align() != QLatin1String("alNone"))
        root.add("Align", StreamValue::identifier(palette.align()));
    if (!palette.popupMenu().isEmpty())
        root.add("PopupMenu", StreamValue::identifier(palette.popupMenu()));
    if (palette.tabHeight() != 0)
        root.add("TabHeight", StreamValue::integer(palette.tabHeight()));
    root.add("TabOrder", StreamValue::integer(palette.tabOrder()));
    for (const PaletteSeite *seite : palette.seiten())
        root.children.append(pageObject(*seite));
    return root;
}

QByteArray paletteBytes(const Palette &palette)
{
    return componentStreamBytes(paletteStreamObject(palette));
}

void writePaletteFile(const QString &path, const Palette &palette)
{
    writeComponentFile(path, paletteStreamObject(palette));
}

void readPaletteBytes(const QByteArray &bytes, Palette &palette, const QString &pictureDir,
                      const QStringList &existingRootNames)
{
    // Both readers take the same steps: clear, then a fresh sink whose existing names decide the
    // root name.
    palette.leeren();
    PaletteSink sink(palette, pictureDir, existingRootNames);
    readComponentStream(bytes, sink);
}

void readPaletteFile(const QString &path, Palette &palette, const QString &pictureDir,
                     const QStringList &existingRootNames)
{
    palette.leeren();
    PaletteSink sink(palette, pictureDir, existingRootNames);
    readComponentFile(path, sink);
}
