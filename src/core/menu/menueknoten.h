#pragma once

#include "core/menu/menueeintrag.h"

#include <QString>

#include <memory>
#include <vector>

// The four image values of a node in the tree file. New nodes have 0, 0, -1,
// -1; nodes read from a file keep the values read and write them back.
struct KnotenBilder
{
    qint32 bild = 0;
    qint32 auswahlbild = 0;
    qint32 statusbild = -1;
    qint32 overlay = -1;
    friend bool operator==(const KnotenBilder &, const KnotenBilder &) = default;
};

// Position and size of the tree view, kept in the tree file.
struct Baumansicht
{
    qint32 left = 0;
    qint32 top = 257;
    qint32 width = 612;
    qint32 height = 187;
    friend bool operator==(const Baumansicht &, const Baumansicht &) = default;
};

// One node of the menu tree: the text the tree shows, the entry it owns, its
// image values and its children in order. A node is also the handle the
// window and the code generation pass to the model (MenueModell); its address
// stays the same while it is moved. Only the model changes a node.
class MenueKnoten
{
public:
    MenueKnoten() = default;
    MenueKnoten(const MenueKnoten &) = delete;
    MenueKnoten &operator=(const MenueKnoten &) = delete;

    const QString &text() const { return m_text; }
    const Menueeintrag &eintrag() const { return m_eintrag; }
    const KnotenBilder &bilder() const { return m_bilder; }
    MenueKnoten *elternknoten() const { return m_eltern; }
    int kinderzahl() const { return int(m_kinder.size()); }
    MenueKnoten *kind(int zeile) const { return m_kinder[size_t(zeile)].get(); }

    // Builders for readers (before the node is handed to the model).
    void setText(const QString &text); // cut to 255 characters, the tree file's limit
    void setEintrag(const Menueeintrag &eintrag) { m_eintrag = eintrag; }
    void setBilder(const KnotenBilder &bilder) { m_bilder = bilder; }
    MenueKnoten *kindAnhaengen(std::unique_ptr<MenueKnoten> kind);

    // The longest node text the tree file can hold.
    static constexpr int kMaximaleTextlaenge = 255;

private:
    friend class MenueModell;

    QString m_text;
    Menueeintrag m_eintrag;
    KnotenBilder m_bilder;
    MenueKnoten *m_eltern = nullptr; // nullptr for a top-level node
    // The node's position among its siblings, kept by whoever inserts, removes
    // or moves nodes, so finding a node's row never searches its siblings.
    int m_zeile = 0;
    bool m_gesammelt = false; // changed while the model collects announcements
    std::vector<std::unique_ptr<MenueKnoten>> m_kinder;
};

// The top-level nodes of a menu tree, in order.
using MenueKnotenListe = std::vector<std::unique_ptr<MenueKnoten>>;
