// The layering of the sources, read from their #include lines: the core
// library never reaches up into the windows or the tools, the subsystem
// folders of the window layer never include the start-up folder (which wires
// them), and neither folders nor headers include each other in a circle.
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <functional>

namespace {

using Graph = QHash<QString, QSet<QString>>;

// path relative to src/ -> the project headers it includes ("core/text/x.h").
QHash<QString, QStringList> includesOfSources()
{
    const QString wurzel = QStringLiteral(QZ_SOURCE_DIR "/src/");
    static const QRegularExpression includeZeile(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                                 QRegularExpression::MultilineOption);
    QHash<QString, QStringList> ergebnis;
    QDirIterator it(wurzel, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        QFile datei(pfad);
        if (!datei.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(datei.readAll());
        QStringList includes;
        for (const QRegularExpressionMatch &m : includeZeile.globalMatch(text))
            includes << m.captured(1);
        ergebnis.insert(pfad.mid(wurzel.size()), includes);
    }
    return ergebnis;
}

QString ordner(const QString &pfad)
{
    return pfad.left(pfad.lastIndexOf(QLatin1Char('/')));
}

// Every circle found by a depth-first walk, each as "a -> b -> a"; empty: none.
QStringList kreise(const Graph &graph)
{
    QStringList gefunden;
    QHash<QString, int> zustand; // 1: on the path, 2: done
    QStringList pfad;
    std::function<void(const QString &)> besuchen = [&](const QString &knoten) {
        zustand.insert(knoten, 1);
        pfad << knoten;
        QStringList nachfolger(graph.value(knoten).cbegin(), graph.value(knoten).cend());
        nachfolger.sort();
        for (const QString &n : nachfolger) {
            if (zustand.value(n) == 1)
                gefunden << (pfad.mid(pfad.indexOf(n)) << n).join(QStringLiteral(" -> "));
            else if (zustand.value(n) == 0)
                besuchen(n);
        }
        pfad.removeLast();
        zustand.insert(knoten, 2);
    };
    QStringList knoten = graph.keys();
    knoten.sort();
    for (const QString &k : knoten)
        if (zustand.value(k) == 0)
            besuchen(k);
    return gefunden;
}

} // namespace

class TstIncluderegeln : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_quellen = includesOfSources();
        QVERIFY2(m_quellen.size() > 100, "the sources were not found");
        QVERIFY(m_quellen.contains(QStringLiteral("gui/app/editoraufbau.cpp")));
    }

    // The circle finder itself: a circle of three, a self-free chain, a
    // circle behind a chain.
    void kreisfinder()
    {
        QCOMPARE(kreise(Graph{{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}), QStringList{"a -> b -> c -> a"});
        QCOMPARE(kreise(Graph{{"a", {"b", "c"}}, {"b", {"c"}}}), QStringList{});
        QCOMPARE(kreise(Graph{{"x", {"y"}}, {"y", {"z"}}, {"z", {"y"}}}), QStringList{"y -> z -> y"});
    }

    // The core library and the start-up folder: who may include whom.
    void schichten()
    {
        QStringList verstoesse;
        for (auto it = m_quellen.cbegin(); it != m_quellen.cend(); ++it) {
            const QString &datei = it.key();
            for (const QString &ziel : it.value()) {
                if (datei.startsWith(QLatin1String("core/")) && !ziel.startsWith(QLatin1String("core/"))
                    && m_quellen.contains(ziel))
                    verstoesse << datei + " includes " + ziel;
                if (datei.startsWith(QLatin1String("gui/")) && !datei.startsWith(QLatin1String("gui/app/"))
                    && (ziel.startsWith(QLatin1String("gui/app/")) || ziel.startsWith(QLatin1String("app/"))))
                    verstoesse << datei + " includes " + ziel;
            }
        }
        verstoesse.sort();
        QVERIFY2(verstoesse.isEmpty(), qPrintable(verstoesse.join(QLatin1Char('\n'))));
    }

    // No two folders include each other, also over a detour, and no header
    // includes itself over other headers.
    void keineKreise()
    {
        Graph ordnergraph;
        Graph kopfgraph;
        for (auto it = m_quellen.cbegin(); it != m_quellen.cend(); ++it) {
            for (const QString &ziel : it.value()) {
                if (!m_quellen.contains(ziel))
                    continue;
                if (ordner(it.key()) != ordner(ziel))
                    ordnergraph[ordner(it.key())].insert(ordner(ziel));
                if (it.key().endsWith(QLatin1String(".h")))
                    kopfgraph[it.key()].insert(ziel);
            }
        }
        const QStringList gefunden = kreise(ordnergraph) + kreise(kopfgraph);
        QVERIFY2(gefunden.isEmpty(), qPrintable(gefunden.join(QLatin1Char('\n'))));
    }

private:
    QHash<QString, QStringList> m_quellen;
};

QTEST_GUILESS_MAIN(TstIncluderegeln)
#include "tst_includeregeln.moc"
