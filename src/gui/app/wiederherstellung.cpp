#include "gui/app/wiederherstellung.h"

#include "core/diagram/diagrammdokument.h"
#include "core/diagram/diagramstream.h"
#include "core/diagram/zellendatei.h"
#include "core/menu/menuebaumdatei.h"
#include "core/menu/menuedateien.h"
#include "core/menu/menueeintragsdatei.h"
#include "core/menu/menuemodell.h"
#include "core/project/projekt.h"
#include "core/project/projektdatei.h"
#include "core/text/qzerror.h"
#include "core/text/textfile.h"
#include "gui/diagram/dokumentbefehle.h"
#include "gui/diagram/tmdichild.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kDokument = QStringLiteral("dokument");
const QString kMenue = QStringLiteral("menue");
const QString kProjekt = QStringLiteral("projekt");
const QStringList kMenueEndungen{QStringLiteral(".QZ3"), QStringLiteral(".QZ4")};

} // namespace

Wiederherstellung::Wiederherstellung(const QString &wurzel, DokumentBefehle &dokumente, MenueModell &menue,
                                     Projekt &projekt, std::function<bool()> projektGeaendert, QObject *parent)
    : QObject(parent), m_bereich(wurzel), m_wurzel(wurzel), m_dokumente(dokumente), m_menue(menue),
      m_projektModell(projekt), m_projektGeaendert(std::move(projektGeaendert))
{
    m_timer.setInterval(kIntervall);
    connect(&m_timer, &QTimer::timeout, this, &Wiederherstellung::sichern);
    connect(&dokumente, &DokumentBefehle::fensterErzeugt, this, &Wiederherstellung::fensterErzeugt);
    connect(&dokumente, &DokumentBefehle::dokumentGeschrieben, this,
            [this](TMDIChild *window) { entfernen(m_kennungen.value(window)); });
}

bool Wiederherstellung::starten(QString *fehler)
{
    try {
        m_bereich.oeffnen();
    } catch (const QzError &error) {
        if (fehler)
            *fehler = error.message();
        return false;
    }
    m_timer.start();
    return true;
}

void Wiederherstellung::fensterErzeugt(TMDIChild *window)
{
    m_kennungen.insert(window, kDokument + QString::number(m_naechsteNummer++));
    // Closed without saving: its state goes with it.
    connect(window, &QObject::destroyed, this, [this, window] { entfernen(m_kennungen.take(window)); });
}

void Wiederherstellung::entfernen(const QString &kennung)
{
    if (kennung.isEmpty() || m_beendet)
        return;
    m_geschrieben.remove(kennung);
    if (m_bereich.offen())
        m_bereich.entfernen(kennung);
}

QByteArray Wiederherstellung::fingerabdruck(const QByteArray &a, const QByteArray &b)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(a.size()));
    hash.addData(a);
    hash.addData(b);
    return hash.result();
}

void Wiederherstellung::sichern()
{
    if (!m_bereich.offen() || m_beendet)
        return;
    for (TMDIChild *window : m_dokumente.dokumente()) {
        const QString kennung = m_kennungen.value(window);
        if (kennung.isEmpty())
            continue;
        if (window->geaendert())
            dokumentSichern(window);
        else if (m_geschrieben.contains(kennung))
            entfernen(kennung);
    }
    menueSichern();
    projektSichern();
}

// A state that cannot be written (disk full) is tried again at the next tick;
// the document itself is untouched.
bool Wiederherstellung::dokumentSichern(TMDIChild *window)
{
    const QString kennung = m_kennungen.value(window);
    window->memoUebernehmen();
    DiagrammDokument &dok = window->dokument();
    const QByteArray text = dok.memo() ? joinTextLines(dok.memo()->lines()) : QByteArray();
    const QByteArray abdruck = fingerabdruck(diagramBytes(dok), text);
    if (m_geschrieben.value(kennung) == abdruck)
        return true;
    const bool basic = Zellendatei::art(dok.pfad()) == Zellendatei::Art::Basic || (dok.pfad().isEmpty() && dok.istText());
    const QString kopie = kennung + (basic ? QStringLiteral(".bas") : QStringLiteral(".QZ1"));
    QStringList dateien{kopie};
    if (basic)
        dateien << Zellendatei::begleitdatei(kopie);
    try {
        Zellendatei::schreiben(dok, m_bereich.pfad(kopie));
        const QString original = window->unbenannt() ? QString() : dok.pfad();
        m_bereich.eintragen({kennung, kDokument, original, window->titel(), kopie, QDateTime::currentDateTimeUtc()},
                            dateien);
    } catch (const QzError &) {
        return false;
    }
    m_geschrieben.insert(kennung, abdruck);
    return true;
}

void Wiederherstellung::menueSichern()
{
    const QString projekt = m_projektModell.pfad();
    if (!m_menue.geaendert() || projekt.isEmpty()) {
        if (m_geschrieben.contains(kMenue))
            entfernen(kMenue);
        return;
    }
    const QByteArray baum = baumdateiBytes(m_menue);
    const QByteArray eintraege = eintragsdateiBytes(m_menue);
    const QByteArray abdruck = fingerabdruck(baum, eintraege);
    if (m_geschrieben.value(kMenue) == abdruck)
        return;
    const QString kopie = kMenue + QStringLiteral(".QZP");
    const QStringList dateien{menueDateiname(kopie, QStringLiteral(".QZ3")), menueDateiname(kopie, QStringLiteral(".QZ4"))};
    try {
        replaceFileAtomically(m_bereich.pfad(dateien.at(0)), baum);
        replaceFileAtomically(m_bereich.pfad(dateien.at(1)), eintraege);
        m_bereich.eintragen({kMenue, kMenue, projekt, menueDateiname(projekt, QStringLiteral(".QZ3")), kopie,
                             QDateTime::currentDateTimeUtc()},
                            dateien);
    } catch (const QzError &) {
        return;
    }
    m_geschrieben.insert(kMenue, abdruck);
}

void Wiederherstellung::projektSichern()
{
    const QString original = m_projektModell.pfad();
    if (!m_projektGeaendert() || original.isEmpty()) {
        if (m_geschrieben.contains(kProjekt))
            entfernen(kProjekt);
        return;
    }
    const QList<Zelle> zellen = m_projektModell.zellen();
    const QByteArray abdruck = fingerabdruck(joinTextLines(projektZeilen(zellen)));
    if (m_geschrieben.value(kProjekt) == abdruck)
        return;
    const QString kopie = kProjekt + QStringLiteral(".QZP");
    try {
        projektSchreiben(m_bereich.pfad(kopie), zellen);
        m_bereich.eintragen({kProjekt, kProjekt, original, original, kopie, QDateTime::currentDateTimeUtc()}, {kopie});
    } catch (const QzError &) {
        return;
    }
    m_geschrieben.insert(kProjekt, abdruck);
}

void Wiederherstellung::menueGespeichert()
{
    entfernen(kMenue);
}

void Wiederherstellung::projektGespeichert()
{
    entfernen(kProjekt);
}

void Wiederherstellung::beenden()
{
    m_timer.stop();
    m_beendet = true;
    m_bereich.aufraeumen();
}

QString Wiederherstellung::anbieten(const Frage &frage)
{
    QList<Wiederherstellungsbereich::Rest> reste = Wiederherstellungsbereich::liegengebliebene(m_wurzel);
    if (reste.isEmpty())
        return QString();
    QList<Sicherungseintrag> alle;
    for (const Wiederherstellungsbereich::Rest &rest : reste)
        alle << rest.eintraege;
    if (!frage(alle)) {
        for (Wiederherstellungsbereich::Rest &rest : reste)
            Wiederherstellungsbereich::verwerfen(rest);
        return QString();
    }
    QStringList fehler;
    for (Wiederherstellungsbereich::Rest &rest : reste) {
        for (const Sicherungseintrag &e : rest.eintraege) {
            const QString kopie = rest.ordner + QLatin1Char('/') + e.kopie;
            if (e.art == kMenue || e.art == kProjekt) {
                // Kept in this editor's folder until its project is open.
                const QString ablage = e.art == kMenue ? ausstehendAblegen(kopie, kMenueEndungen, &fehler)
                                                       : ausstehendAblegen(kopie, {QString()}, &fehler);
                if (ablage.isEmpty())
                    continue;
                (e.art == kMenue ? m_ausstehendesMenue : m_ausstehendeZellen) = ablage;
                m_ausstehendesProjekt = e.original;
                continue;
            }
            QString meldung;
            TMDIChild *window = m_dokumente.dokumentLesen(kopie, &meldung);
            if (!window)
                continue;
            if (!meldung.isEmpty())
                fehler << meldung;
            DiagrammDokument &dok = window->dokument();
            if (e.original.isEmpty()) {
                dok.setUnbenannt(true);
                window->setTitel(e.titel);
            } else {
                dok.setUnbenannt(false);
                dok.setPfad(e.original);
                window->setTitel(e.original);
            }
            dok.setGeaendert(true);
        }
        Wiederherstellungsbereich::verwerfen(rest);
    }
    if (!fehler.isEmpty())
        emit this->fehler(fehler.join(QLatin1Char('\n')));
    sichern(); // the restored states are this editor's now
    return m_ausstehendesProjekt;
}

// Copies a restored copy (its files: kopie with each of 'endungen', an empty
// one for kopie itself) into this editor's folder; the path of the copy
// there, empty when it could not be made.
QString Wiederherstellung::ausstehendAblegen(const QString &kopie, const QStringList &endungen, QStringList *fehler)
{
    if (!m_bereich.offen())
        return QString();
    const QString ziel = m_bereich.pfad(QStringLiteral("wiederhergestellt-") + QFileInfo(kopie).fileName());
    try {
        for (const QString &endung : endungen) {
            const auto datei = [&endung](const QString &pfad) {
                return endung.isEmpty() ? pfad : menueDateiname(pfad, endung);
            };
            copyFileAtomically(datei(kopie), datei(ziel));
        }
    } catch (const QzError &error) {
        *fehler << error.message();
        return QString();
    }
    return ziel;
}

void Wiederherstellung::projektGeoeffnet(const QString &pfad)
{
    if (m_ausstehendesProjekt.isEmpty() || QFileInfo(pfad) != QFileInfo(m_ausstehendesProjekt))
        return;
    m_ausstehendesProjekt.clear();
    if (const QString kopie = std::exchange(m_ausstehendeZellen, QString()); !kopie.isEmpty()) {
        try {
            m_projektModell.setzen(projektLesen(kopie));
        } catch (const QzError &error) {
            emit fehler(error.message());
        }
        QFile::remove(kopie);
    }
    if (const QString kopie = std::exchange(m_ausstehendesMenue, QString()); !kopie.isEmpty()) {
        try {
            menueLaden(m_menue, kopie);
        } catch (const QzError &error) {
            emit fehler(error.message());
        }
        m_menue.setGeaendert(true);
        emit menueWiederhergestellt();
        for (const QString &endung : kMenueEndungen)
            QFile::remove(menueDateiname(kopie, endung));
    }
    sichern();
}
