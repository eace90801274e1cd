#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The text memo of a document window ("Memo1"): the BASIC text of a .bas
// document and the layout its .qz2 companion stores. The widget that shows the
// text keeps lines() up to date before the document is written.
class TextMemo : public QObject
{
    Q_OBJECT
public:
    // In the order of the toolkit's identifiers alNone ... alCustom.
    enum class Align { None, Top, Bottom, Left, Right, Client, Custom };

    static const QString StandardName;      // "Memo1"
    static const QString ChangeHandlerName; // "Memo1Change"

    // The memo of the window's design: at 0, 0, 185 x 89, text "Memo1", both
    // scroll bars, hidden, change handler assigned.
    explicit TextMemo(QObject *parent = nullptr);

    QString name() const { return objectName(); }
    void setName(const QString &name) { setObjectName(name); }

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setGeometry(int left, int top, int width, int height);

    Align align() const { return m_align; }
    void setAlign(Align align);
    // Shows the memo filling the client area (after a .bas file was loaded or
    // saved).
    void zeigeImClientbereich();

    QStringList lines() const { return m_lines; }
    void setLines(const QStringList &lines);

    // "ssNone", "ssHorizontal", "ssVertical" or "ssBoth".
    QString scrollBars() const { return m_scrollBars; }
    void setScrollBars(const QString &identifier) { m_scrollBars = identifier; }
    int tabOrder() const { return m_tabOrder; }
    void setTabOrder(int order) { m_tabOrder = order; }
    bool visible() const { return m_visible; }
    void setVisible(bool on);
    // The handler assigned to OnChange; empty while detached.
    QString onChange() const { return m_onChange; }
    void setOnChange(const QString &handler) { m_onChange = handler; }

signals:
    // Layout, visibility or lines changed through the model.
    void changed();

private:
    int m_tag = 0;
    int m_left = 0;
    int m_top = 0;
    int m_width = 185;
    int m_height = 89;
    Align m_align = Align::None;
    QStringList m_lines{StandardName};
    QString m_scrollBars = QStringLiteral("ssBoth");
    int m_tabOrder = 0;
    bool m_visible = false;
    QString m_onChange = ChangeHandlerName;
};
