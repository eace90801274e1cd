#include "core/project/projekt.h"
#include "core/project/projektdatei.h"
#include "core/text/textfile.h"

#include "dateigrenze.h"
#include "errortext.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

Zelle zelle(const QString &name, const QString &beschreibung = QString(), const QString &datei = QString())
{
    return Zelle{name, beschreibung, datei};
}

QStringList namen(const QList<Projekt::Knoten *> &knoten)
{
    QStringList liste;
    for (const Projekt::Knoten *k : knoten)
        liste << k->zelle.name;
    return liste;
}

// A project A, B, C, D at the top level.
void vierZellen(Projekt &projekt)
{
    projekt.setzen({zelle("A"), zelle("B"), zelle("C"), zelle("D")});
}

} // namespace

class TstProjekt : public QObject
{
    Q_OBJECT
private slots:
    void dateiLesen_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<Zelle>>("erwartet");
        QTest::newRow("leer") << QByteArray() << QList<Zelle>{};
        QTest::newRow("zwei Zellen")
            << QByteArray("Main\r\n_Main.bas\r\nMain\r\nAmpel steuern\r\nAmpel.QZ1\r\nAmpel\r\n")
            << QList<Zelle>{zelle("Main", "Main", "_Main.bas"), zelle("Ampel", "Ampel steuern", "Ampel.QZ1")};
        QTest::newRow("letzte Gruppe nur eine Zeile")
            << QByteArray("M\r\n_Main.bas\r\nMain\r\nRest\r\n")
            << QList<Zelle>{zelle("Main", "M", "_Main.bas"), zelle("", "Rest", "")};
        QTest::newRow("letzte Gruppe zwei Zeilen ohne Zeilenende")
            << QByteArray("Rest\r\nx.bas") << QList<Zelle>{zelle("", "Rest", "x.bas")};
        QTest::newRow("Leerzeile am Ende gibt eine leere Zelle")
            << QByteArray("M\r\n_Main.bas\r\nMain\r\n\r\n")
            << QList<Zelle>{zelle("Main", "M", "_Main.bas"), zelle("", "", "")};
        QTest::newRow("Umlaute in 8 Bit") << QByteArray("Gr\xfc\xdf" "e\r\n\xc4.QZ1\r\n\xd6l\r\n")
                                          << QList<Zelle>{zelle(QString::fromUtf8("Öl"), QString::fromUtf8("Grüße"),
                                                                QString::fromUtf8("Ä.QZ1"))};
    }

    void dateiLesen()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<Zelle>, erwartet);
        QTemporaryDir dir;
        const QString pfad = dir.filePath("p.QZP");
        replaceFileAtomically(pfad, bytes);
        QCOMPARE(projektLesen(pfad), erwartet);
    }

    void schreibenUndWiederLesen()
    {
        QTemporaryDir dir;
        const QString pfad = dir.filePath("p.QZP");
        const QList<Zelle> zellen{zelle("Main", "Main", "_Main.bas"), zelle(QString::fromUtf8("Tür"), "", "T.QZ1")};
        projektSchreiben(pfad, zellen);
        QCOMPARE(readFileBytes(pfad), QByteArray("Main\r\n_Main.bas\r\nMain\r\n\r\nT.QZ1\r\nT\xfcr\r\n"));
        QCOMPARE(projektLesen(pfad), zellen);
    }

    void fehlendeDateiMeldetSich()
    {
        QTemporaryDir dir;
        const QString pfad = dir.filePath("fehlt.QZP");
        QCOMPARE(errorText([&] { projektLesen(pfad); }),
                 QString::fromUtf8("Datei %1 kann nicht geöffnet werden").arg(pfad));
    }

    void fehlgeschlagenesSchreibenLaesstAlteDatei()
    {
        QTemporaryDir dir;
        const QString pfad = dir.filePath("p.QZP");
        projektSchreiben(pfad, {zelle("alt", "alt", "alt.bas")});
        const QByteArray vorher = readFileBytes(pfad);
        QList<Zelle> viele;
        for (int i = 0; i < 200; ++i)
            viele << zelle(QString("Zelle %1").arg(i), "eine lange Beschreibung", "datei.QZ1");
        QString meldung;
        {
            Dateigrenze grenze(64);
            meldung = errorText([&] { projektSchreiben(pfad, viele); });
        }
        QVERIFY(!meldung.isEmpty());
        QCOMPARE(readFileBytes(pfad), vorher);
    }

    void projektreihenfolgeIstTiefeZuerst()
    {
        Projekt projekt;
        vierZellen(projekt);
        const auto oben = projekt.oberste();
        QVERIFY(projekt.unterordnen(oben[3], oben[0])); // D under A
        QVERIFY(projekt.unterordnen(oben[2], oben[3])); // C under D
        QCOMPARE(namen(projekt.oberste()), QStringList({"A", "B"}));
        QCOMPARE(namen(projekt.reihenfolge()), QStringList({"A", "D", "C", "B"}));
        QCOMPARE(projekt.anzahl(), 4);

        // Saved in project order, read back flat in the same order.
        QTemporaryDir dir;
        const QString pfad = dir.filePath("p.QZP");
        projektSchreiben(pfad, projekt.zellen());
        Projekt gelesen;
        gelesen.setzen(projektLesen(pfad));
        QCOMPARE(namen(gelesen.oberste()), QStringList({"A", "D", "C", "B"}));
    }

    void ablegen_data()
    {
        // Moves of a cell onto another in the project A, B, C, D where D was
        // first put under B; the result in project order with each cell's
        // parent ("-" for the top level).
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("gezogen");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<bool>("bewegt");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("auf Zelle: letztes Kind") << "unter" << "A" << "B" << true
                                                  << QStringList{"B-", "DB", "AB", "C-"};
        QTest::newRow("auf sich selbst") << "unter" << "B" << "B" << false << QStringList{"A-", "B-", "DB", "C-"};
        QTest::newRow("in die eigenen Kinder") << "unter" << "B" << "D" << false
                                                << QStringList{"A-", "B-", "DB", "C-"};
        QTest::newRow("Kind ans Ende") << "ende" << "D" << "" << true << QStringList{"A-", "B-", "C-", "D-"};
        QTest::newRow("mit Kindern ans Ende") << "ende" << "B" << "" << true << QStringList{"A-", "C-", "B-", "DB"};
        QTest::newRow("davor auf oberer Ebene") << "davor" << "C" << "A" << true
                                                 << QStringList{"C-", "A-", "B-", "DB"};
        QTest::newRow("davor auf Ebene des Kindes") << "davor" << "A" << "D" << true
                                                     << QStringList{"B-", "AB", "DB", "C-"};
        QTest::newRow("davor sich selbst") << "davor" << "C" << "C" << false << QStringList{"A-", "B-", "DB", "C-"};
        QTest::newRow("Eltern vor eigenes Kind") << "davor" << "B" << "D" << false
                                                  << QStringList{"A-", "B-", "DB", "C-"};
    }

    void ablegen()
    {
        QFETCH(QString, art);
        QFETCH(QString, gezogen);
        QFETCH(QString, ziel);
        QFETCH(bool, bewegt);
        QFETCH(QStringList, erwartet);
        Projekt projekt;
        vierZellen(projekt);
        auto finde = [&](const QString &name) -> Projekt::Knoten * {
            for (Projekt::Knoten *k : projekt.reihenfolge()) {
                if (k->zelle.name == name)
                    return k;
            }
            return nullptr;
        };
        QVERIFY(projekt.unterordnen(finde("D"), finde("B")));
        QSignalSpy spy(&projekt, &Projekt::geaendert);
        bool ergebnis = false;
        if (art == "unter")
            ergebnis = projekt.unterordnen(finde(gezogen), finde(ziel));
        else if (art == "ende")
            ergebnis = projekt.ansEnde(finde(gezogen));
        else
            ergebnis = projekt.davorEinfuegen(finde(gezogen), finde(ziel));
        QCOMPARE(ergebnis, bewegt);
        QCOMPARE(spy.count(), bewegt ? 1 : 0);
        QStringList ist;
        for (const Projekt::Knoten *k : projekt.reihenfolge()) {
            const bool oben = !k->eltern->eltern;
            ist << k->zelle.name + (oben ? QString("-") : k->eltern->zelle.name);
        }
        QCOMPARE(ist, erwartet);
    }

    void entfernenWaehltNachbarn_data()
    {
        // Project A, B (with children X, Y), C; remove one, expect the
        // neighbour and what is left.
        QTest::addColumn<QString>("entfernt");
        QTest::addColumn<QString>("nachbar");
        QTest::addColumn<QStringList>("rest");
        QTest::newRow("nächste auf gleicher Ebene") << "A" << "B" << QStringList{"B", "X", "Y", "C"};
        QTest::newRow("mit Kindern") << "B" << "C" << QStringList{"A", "C"};
        QTest::newRow("letztes Kind: Eltern") << "Y" << "B" << QStringList{"A", "B", "X", "C"};
        QTest::newRow("erstes Kind: nächstes Kind") << "X" << "Y" << QStringList{"A", "B", "Y", "C"};
        QTest::newRow("letzte oben: vorherige") << "C" << "B" << QStringList{"A", "B", "X", "Y"};
    }

    void entfernenWaehltNachbarn()
    {
        QFETCH(QString, entfernt);
        QFETCH(QString, nachbar);
        QFETCH(QStringList, rest);
        Projekt projekt;
        projekt.setzen({zelle("A"), zelle("B"), zelle("X"), zelle("Y"), zelle("C")});
        const auto oben = projekt.oberste();
        projekt.unterordnen(oben[2], oben[1]);
        projekt.unterordnen(oben[3], oben[1]);
        Projekt::Knoten *ziel = nullptr;
        for (Projekt::Knoten *k : projekt.reihenfolge()) {
            if (k->zelle.name == entfernt)
                ziel = k;
        }
        Projekt::Knoten *neu = projekt.entfernen(ziel);
        QVERIFY(neu);
        QCOMPARE(neu->zelle.name, nachbar);
        QCOMPARE(namen(projekt.reihenfolge()), rest);
    }

    void einzigeZelleEntfernenLaesstNichts()
    {
        Projekt projekt;
        Projekt::Knoten *k = projekt.anhaengen(zelle("Main", "Main", "_Main.bas"));
        QCOMPARE(projekt.entfernen(k), nullptr);
        QVERIFY(projekt.leer());
        QCOMPARE(projekt.entfernen(nullptr), nullptr);
    }
};

QTEST_GUILESS_MAIN(TstProjekt)
#include "tst_projekt.moc"
