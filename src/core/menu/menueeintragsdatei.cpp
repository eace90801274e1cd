/*
 * Converts menu entries to and from the fixed 464-byte records of the entry file and renders them
 * as dump text. eintragBytes and eintragLesen handle one record field by field, using kOffset to
 * find each field. eintragsdateiBytes joins the records of all model nodes in pre-order.
 * eintraegeLesen splits bytes back into whole records and reports the leftover tail, which callers
 * can turn into unvollstaendigerEintragMessage.
 */
#include "core/menu/menueeintragsdatei.h"

#include "core/menu/menuemodell.h"
#include "core/stream/streamdump.h"
#include "core/stream/streamvalue.h"
#include "core/text/ansi.h"

#include <QtEndian>

#include <array>
#include <cstring>

namespace {

// Offsets of the sixteen fields in field order.
constexpr std::array<int, kMenueFeldAnzahl> kOffset = {0, 33, 66, 99, 132, 388, 424, 428,
                                                       432, 436, 440, 444, 448, 452, 456, 460};

// The loops below rely on MenueFeld's enumerators running from 0 to kMenueFeldAnzahl-1 in the same
// order as kOffset.
constexpr MenueFeld feld(int i) { return MenueFeld(i); }

} // namespace

QByteArray eintragBytes(const Menueeintrag &eintrag)
{
    // The record starts zero-filled, so text bytes beyond a field's length and the three unused
    // bytes at 421 stay 0.
    QByteArray out(kEintragsgroesse, '\0');
    char *d = out.data();
    for (int i = 0; i < kMenueFeldAnzahl; ++i) {
        char *ziel = d + kOffset[size_t(i)];
        if (istTextfeld(feld(i))) {
            // Cutting after the ANSI conversion makes the length byte count encoded bytes and
            // keeps the text within the field's room.
            const QByteArray text = toAnsi(eintrag.text(feld(i))).left(maximalLaenge(feld(i)));
            ziel[0] = char(text.size());
            std::memcpy(ziel + 1, text.constData(), size_t(text.size()));
        } else {
            qToLittleEndian(eintrag.zahl(feld(i)), ziel);
        }
    }
    return out;
}

Menueeintrag eintragLesen(const char *daten)
{
    Menueeintrag eintrag;
    for (int i = 0; i < kMenueFeldAnzahl; ++i) {
        const char *quelle = daten + kOffset[size_t(i)];
        if (istTextfeld(feld(i))) {
            // The length byte is read unsigned and clamped to the field's maximum, so a stored 200
            // never reads past the field into the next one.
            const int laenge = qMin(int(quint8(quelle[0])), maximalLaenge(feld(i)));
            eintrag.setText(feld(i), fromAnsi(quelle + 1, laenge));
        } else {
            eintrag.setZahl(feld(i), qFromLittleEndian<qint32>(quelle));
        }
    }
    return eintrag;
}

QByteArray eintragsdateiBytes(const MenueModell &modell)
{
    QByteArray out;
    for (const MenueKnoten *knoten : modell.vorordnung())
        out += eintragBytes(knoten->eintrag());
    return out;
}

QList<Menueeintrag> eintraegeLesen(const QByteArray &daten, qsizetype *rest)
{
    QList<Menueeintrag> eintraege;
    // Integer division drops a trailing partial record: 1000 bytes give 2 records (928 bytes) and
    // a rest of 72.
    const qsizetype anzahl = daten.size() / kEintragsgroesse;
    eintraege.reserve(anzahl);
    for (qsizetype k = 0; k < anzahl; ++k)
        eintraege.append(eintragLesen(daten.constData() + k * kEintragsgroesse));
    if (rest)
        *rest = daten.size() % kEintragsgroesse;
    return eintraege;
}

QString dumpEintraege(const QList<Menueeintrag> &eintraege)
{
    QString out;
    for (qsizetype k = 0; k < eintraege.size(); ++k) {
        out += QStringLiteral("object %1: Menueeintrag\n").arg(k);
        for (int i = 0; i < kMenueFeldAnzahl; ++i) {
            const StreamValue wert = istTextfeld(feld(i)) ? StreamValue::string(eintraege[k].text(feld(i)))
                                                         : StreamValue::integer(eintraege[k].zahl(feld(i)));
            out += QLatin1String("  ") + feldname(feld(i)) + QLatin1String(" = ") + dumpStreamValue(wert, 2)
                   + QLatin1Char('\n');
        }
        out += QLatin1String("end\n");
    }
    return out;
}

QString unvollstaendigerEintragMessage(const QString &pfad, qsizetype rest)
{
    return QStringLiteral("Datei %1: unvollständiger Menüeintrag am Dateiende (%2 Bytes statt %3)")
        .arg(pfad)
        .arg(rest)
        .arg(kEintragsgroesse);
}
