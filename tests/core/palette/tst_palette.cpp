/*
 * Tests the component palette: its pages, the templates on each page, and how selecting, deleting,
 * renaming and reordering them work. New templates stand in one row 34 pixels apart, and deleting
 * one moves the rest up to close the gap. Names must be unique across every page and template,
 * ignoring case. Deleting or clearing pages keeps the active page valid, so signal handlers never
 * see a page that is going away as the active one.
 */
#include "core/palette/palette.h"
#include "core/palette/paletteseite.h"
#include "core/text/qzerror.h"

#include <QSignalSpy>
#include <QtTest>

#include "errortext.h"

namespace {

// Collects the left edge of each template on the page, in list order, to check their row layout.
QList<int> lefts(const PaletteSeite *seite)
{
    QList<int> result;
    for (const TKomponente *vorlage : seite->vorlagen())
        result << vorlage->left();
    return result;
}

// Collects the page names in the order the palette holds them; pages without a name give an empty
// string.
QStringList pageNames(const Palette &palette)
{
    QStringList result;
    for (const PaletteSeite *seite : palette.seiten())
        result << seite->name();
    return result;
}


} // namespace

class TstPalette : public QObject
{
    Q_OBJECT
private slots:
    void designValues()
    {
        Palette palette;
        // These fixed values are what a fresh palette must report before any page exists.
        QCOMPARE(palette.name(), QStringLiteral("PageControl1"));
        QCOMPARE(palette.popupMenu(), QStringLiteral("MainForm.PopupMenu2"));
        QCOMPARE(palette.tabHeight(), 16);
        QCOMPARE(palette.tabOrder(), 2);
        QCOMPARE(palette.align(), QStringLiteral("alClient"));
        QVERIFY(palette.seiten().isEmpty());
        QCOMPARE(palette.aktiveSeite(), nullptr);
        QCOMPARE(palette.neueVorlage(), nullptr);
        // With no page at all, deleting reports KeineSeite and changes nothing.
        QCOMPARE(palette.seiteLoeschen(), Palette::Seitenloeschung::KeineSeite);
    }

    void newTemplatesStandInOneRowAndDeletionClosesGaps()
    {
        Palette palette;
        PaletteSeite *seite = palette.neueSeite();
        // The first new page becomes the active one, and the new templates below go onto it.
        QCOMPARE(palette.aktiveSeite(), seite);
        TKomponente *a = palette.neueVorlage();
        TKomponente *b = palette.neueVorlage();
        TKomponente *c = palette.neueVorlage();
        // Each template is 34 wide, so they stand at 0, 34 and 68; tag counts the templates on the
        // page.
        QCOMPARE(lefts(seite), (QList<int>{0, 34, 68}));
        QCOMPARE(seite->tag(), 3);
        QCOMPARE(c->width(), 34);
        QCOMPARE(c->height(), 34);
        QCOMPARE(c->viasice(), 0.0);
        QCOMPARE(c->popupMenu(), QStringLiteral("MainForm.PopupMenu3"));
        QVERIFY(c->showHint());
        // Only the newest template is selected.
        QVERIFY(c->ausgewaehlt() && !a->ausgewaehlt() && !b->ausgewaehlt());

        palette.vorlageGedrueckt(b);
        QCOMPARE(seite->ausgewaehlteVorlage(), b);
        QSignalSpy removed(&palette, &Palette::vorlageEntfernt);
        // Only the selected template b is removed, and a signal is sent for it.
        QCOMPARE(palette.vorlagenLoeschen(), 1);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(seite->vorlagen(), (QList<TKomponente *>{a, c}));
        // c moves left from 68 to 34 to close the gap, so the next new template lands at 68 again.
        QCOMPARE(lefts(seite), (QList<int>{0, 34}));
        QCOMPARE(seite->tag(), 2);
        QCOMPARE(palette.neueVorlage()->left(), 68);

        // A page that still holds templates is not deleted; the caller is told why.
        QCOMPARE(palette.seiteLoeschen(), Palette::Seitenloeschung::EnthaeltKomponenten);
        QCOMPARE(palette.seiten().size(), 1);
        // The list is copied because each deletion changes the page's own list during the loop.
        const QList<TKomponente *> alle = seite->vorlagen(); // the page's list changes in the loop
        for (TKomponente *vorlage : alle) {
            palette.vorlageGedrueckt(vorlage);
            palette.vorlagenLoeschen();
        }
        QCOMPARE(seite->tag(), 0);
        // Once tag is 0 the page is empty and can be deleted, which leaves no active page.
        QCOMPARE(palette.seiteLoeschen(), Palette::Seitenloeschung::Geloescht);
        QVERIFY(palette.seiten().isEmpty());
        QCOMPARE(palette.aktiveSeite(), nullptr);
    }

    void newPageStandsLastAndKeepsTheActivePage()
    {
        Palette palette;
        PaletteSeite *a = palette.seiteAnhaengen("A");
        palette.seiteAnhaengen("B");
        palette.setAktiveSeite(a);
        // A new page is added last and does not take over from the active page a.
        PaletteSeite *neu = palette.neueSeite();
        QCOMPARE(neu->caption(), QStringLiteral("Neue Seite"));
        QCOMPARE(neu->name(), QString());
        QCOMPARE(neu->tag(), 0);
        QCOMPARE(palette.seiten().last(), neu);
        QCOMPARE(palette.aktiveSeite(), a);
        palette.neueSeite(); // two pages without a name are allowed
        QCOMPARE(palette.seiten().size(), 4);
        // Deleting the active page activates the page taking its place.
        QCOMPARE(palette.seiteLoeschen(), Palette::Seitenloeschung::Geloescht);
        QCOMPARE(palette.aktiveSeite()->name(), QStringLiteral("B"));
    }

    void selectionIsPerPage()
    {
        Palette palette;
        PaletteSeite *a = palette.neueSeite();
        PaletteSeite *b = palette.neueSeite();
        TKomponente *a1 = palette.neueVorlage();
        TKomponente *a2 = palette.neueVorlage();
        palette.setAktiveSeite(b);
        TKomponente *b1 = palette.neueVorlage();
        a1->setBeschreibung("erste");
        a1->setHint("alt");
        // a1 is on a page that is not active, yet pressing it selects it there while page b keeps
        // b1 selected; the hint is then expected to read the description.
        palette.vorlageGedrueckt(a1);
        QCOMPARE(a->ausgewaehlteVorlage(), a1);
        QVERIFY(!a2->ausgewaehlt());
        QVERIFY(b1->ausgewaehlt());
        QCOMPARE(a1->hint(), QStringLiteral("erste"));
        palette.vorlageGedrueckt(a1); // a pressed template always ends selected
        QVERIFY(a1->ausgewaehlt());
        QCOMPARE(b->ausgewaehlteVorlage(), b1);
    }

    void namesAreUniqueAcrossPagesAndTemplates_data()
    {
        QTest::addColumn<bool>("page"); // rename the page, else the template
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("page free") << true << "Logik" << QString();
        QTest::newRow("page empty") << true << "" << QString();
        // Renaming a page to its own name in another case is allowed, since it only clashes with
        // itself.
        QTest::newRow("page own name other case") << true << "seite1" << QString();
        QTest::newRow("page as template") << true << "Und"
                                          << QStringLiteral("Eine Komponente mit der Bezeichnung Und existiert bereits");
        QTest::newRow("page as other page") << true << "SEITE2"
                                            << QStringLiteral("Eine Komponente mit der Bezeichnung SEITE2 existiert bereits");
        // A name may not start with a digit.
        QTest::newRow("page digit first") << true << "1Seite" << QStringLiteral("'1Seite' ist kein gültiger Komponentenname");
        QTest::newRow("template as page") << false << "Seite2"
                                          << QStringLiteral("Eine Komponente mit der Bezeichnung Seite2 existiert bereits");
        QTest::newRow("template free") << false << "Oder" << QString();
    }
    void namesAreUniqueAcrossPagesAndTemplates()
    {
        QFETCH(bool, page);
        QFETCH(QString, name);
        QFETCH(QString, message);
        Palette palette;
        // Seite1 gets a caption that differs from its name, so the test can see whether a rename
        // also sets the caption.
        PaletteSeite *seite1 = palette.seiteAnhaengen("Seite1");
        seite1->setCaption("Titel");
        PaletteSeite *seite2 = palette.seiteAnhaengen("Seite2");
        palette.vorlageAnhaengen(seite2, "Und");
        TKomponente *ohneName = palette.vorlageAnhaengen(seite1, "");
        if (page) {
            QCOMPARE(errorText([&] { palette.seiteUmbenennen(seite1, name); }), message);
            // On error the old name and caption stay; on success both take the new name.
            QCOMPARE(seite1->name(), message.isEmpty() ? name : QStringLiteral("Seite1"));
            QCOMPARE(seite1->caption(), message.isEmpty() ? name : QStringLiteral("Titel"));
        } else {
            QCOMPARE(errorText([&] { palette.vorlageUmbenennen(ohneName, name); }), message);
            QCOMPARE(ohneName->name(), message.isEmpty() ? name : QString());
        }
    }

    void movePagesByTheListOfNames()
    {
        Palette palette;
        for (const char *name : {"A", "B", "C"})
            palette.seiteAnhaengen(name);
        // Each line names the page that should stand at that line's position: C moves to 0, A to 1
        // and B to 2.
        palette.seitenOrdnen({"C", "A", "B"});
        QCOMPARE(pageNames(palette), (QStringList{"C", "A", "B"}));

        // A page without a name matches no line and only shifts.
        PaletteSeite *neu = palette.neueSeite();
        palette.seiteVerschieben(neu, 0);
        QCOMPARE(pageNames(palette), (QStringList{"", "C", "A", "B"}));
        palette.seitenOrdnen({"Neue Seite", "A", "B", "C"});
        QCOMPARE(pageNames(palette), (QStringList{"", "A", "B", "C"}));
        palette.seitenOrdnen({"X", "Y", "Z", "B", "A"}); // lines beyond the pages are skipped
        QCOMPARE(pageNames(palette), (QStringList{"", "A", "C", "B"}));
    }

    void clearingRemovesEveryPage()
    {
        Palette palette;
        palette.neueSeite();
        palette.neueVorlage();
        QSignalSpy templates(&palette, &Palette::vorlageEntfernt);
        QSignalSpy pages(&palette, &Palette::seiteEntfernt);
        palette.leeren();
        // Clearing reports the one template and the one page as removed.
        QCOMPARE(templates.count(), 1);
        QCOMPARE(pages.count(), 1);
        QVERIFY(palette.seiten().isEmpty());
        QCOMPARE(palette.aktiveSeite(), nullptr);
    }

    // While a page goes, handlers of the removal signals never see it (or a
    // page freed before it) as the active page.
    void removalSignalsNeverSeeAGoingPageActive_data()
    {
        QTest::addColumn<bool>("alle"); // leeren(), else seiteLoeschen()
        QTest::newRow("clearing") << true;
        QTest::newRow("deleting the active page") << false;
    }
    void removalSignalsNeverSeeAGoingPageActive()
    {
        QFETCH(bool, alle);
        Palette palette;
        palette.neueSeite();
        palette.neueVorlage();
        palette.neueSeite();
        // The last page has no templates, so seiteLoeschen() may delete it; the first page keeps a
        // template so that clearing removes one too.
        palette.setAktiveSeite(palette.seiten().constLast()); // empty: it can be deleted
        QList<const PaletteSeite *> weg;
        QStringList fehler;
        // Fails whenever the active page is one already reported removed or is no longer in the
        // palette's list.
        const auto pruefen = [&] {
            const PaletteSeite *aktiv = palette.aktiveSeite();
            if (aktiv && (weg.contains(aktiv) || !palette.seiten().contains(aktiv)))
                fehler << QStringLiteral("aktive Seite ist entfernt");
        };
        connect(&palette, &Palette::vorlageEntfernt, this, pruefen);
        connect(&palette, &Palette::seiteEntfernt, this, [&](PaletteSeite *seite) {
            weg << seite;
            pruefen();
        });
        connect(&palette, &Palette::aktiveSeiteGeaendert, this, pruefen);
        QSignalSpy aktiv(&palette, &Palette::aktiveSeiteGeaendert);
        if (alle)
            palette.leeren();
        else
            QCOMPARE(palette.seiteLoeschen(), Palette::Seitenloeschung::Geloescht);
        QCOMPARE(fehler, QStringList());
        // Either way the active page changes exactly once: to none after clearing, or to the
        // remaining first page.
        QCOMPARE(aktiv.count(), 1);
        QCOMPARE(palette.aktiveSeite(), alle ? nullptr : palette.seiten().constFirst());
    }
};

QTEST_GUILESS_MAIN(TstPalette)
#include "tst_palette.moc"
