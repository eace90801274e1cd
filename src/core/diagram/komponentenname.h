#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <array>

// Names of the objects of a document or of the palette. A name is an
// identifier (ASCII letters, digits and underscores, not starting with a
// digit) or empty; non-empty names are unique within their owner, compared
// without regard to case.
namespace Komponentenname {

bool istGueltig(const QString &name);

// Throws QzError("'%s' ist kein gültiger Komponentenname") for a name that is
// not an identifier.
void pruefeGueltig(const QString &name);

// "Eine Komponente mit der Bezeichnung %s existiert bereits"
QString doppeltMeldung(const QString &name);

// Names are compared as the owner looks them up: without regard to case.
bool gleich(const QString &a, const QString &b);
// The key under which a name is looked up (case-folded).
QString schluessel(const QString &name);
// The same key written into 'key', whose space is reused: for an ASCII name
// (every identifier) no allocation once the buffer is large enough.
void schluesselSetzen(QStringView name, QString &key);

// A key as the key of a hash table: the case-folded name, whose first seven
// characters and length are packed into two words. A key of up to seven
// characters (most names: "id42") is those words alone: compared and hashed
// without a string of its own (hashed as 16 bytes: on some processors Qt's
// hash of fewer than 16 bytes takes ten times as long as that of 16, 128
// against 12 ns on our build hosts). A longer key compares its words first.
class Schluessel
{
public:
    Schluessel() = default;
    // 'gefaltet' is a key already (see schluessel()).
    explicit Schluessel(const QString &gefaltet);
    // The key of 'name'; an ASCII name takes no allocation once the space of
    // a long key is large enough.
    void setzen(QStringView name);

    bool isEmpty() const { return laenge() == 0; }
    // n for the key "id<n>" (decimal, no leading zero, n >= 1), else 0.
    int idNummer() const;

    friend bool operator==(const Schluessel &a, const Schluessel &b) noexcept
    {
        return a.m_worte == b.m_worte && (a.kurz() || a.m_lang == b.m_lang);
    }
    friend size_t qHash(const Schluessel &schluessel, size_t seed) noexcept;

private:
    static constexpr int KurzeLaenge = 7;
    void packen(QStringView text);
    // The length sits in the top of the second word, 8 for every longer key.
    int laenge() const { return int(m_worte[1] >> 48); }
    bool kurz() const { return laenge() <= KurzeLaenge; }

    std::array<quint64, 2> m_worte{};
    QString m_lang; // the whole key, for a longer one only
};

// How an owner filed an object under its name. The key stays when the object
// leaves the index, so that filing it again reuses the key's space.
struct Eintrag
{
    Schluessel schluessel;
    int idNummer = 0;
    bool abgelegt = false;
};

} // namespace Komponentenname
