#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// One scroll bar of the document window as stored: whether the contents follow
// the thumb while it is dragged, and the scroll position.
struct ScrollBarEigenschaften
{
    bool tracking = true;
    int position = 0;

    friend bool operator==(const ScrollBarEigenschaften &, const ScrollBarEigenschaften &) = default;
};

// The stored properties of a document window (TMDIChild), with the values of
// the window's design. The window widget copies its geometry, title, scroll
// positions and state in here before the document is written, and takes them
// from here after a document was read.
struct FensterEigenschaften
{
    enum class WindowState { Normal, Minimized, Maximized };

    static constexpr int clBtnFace = int(0xFF00000Fu); // the system's button face colour
    static const QString Designtitel;                 // "Untergeordnetes MDI"
    static const QString Designhilfedatei;            // "C:\Programme\...\MYFIRST.HLP"
    // The events in their stored order and the handlers the design assigns:
    // OnClick = FormClick, OnClose = FormClose, ..., OnResize = FormResize.
    static const QStringList Ereignisse;
    static QString designHandler(const QString &event);

    // The index, in the window's list of owned objects, of the pending wire
    // source; 0 when none. Managed by DiagrammDokument.
    int tag = 0;
    int left = 0;
    int top = 0;
    int width = 400;
    int height = 300;
    QString hint;
    int helpContext = 1000;
    ScrollBarEigenschaften horzScrollBar;
    ScrollBarEigenschaften vertScrollBar;
    QString activeControl; // the name of the focused child ("Memo1"), empty: none
    QString caption = Designtitel;
    int color = clBtnFace;
    bool parentFont = true;
    QString formStyle = QStringLiteral("fsMDIChild");
    QString helpFile = Designhilfedatei;
    bool oldCreateOrder = true;
    QString position = QStringLiteral("poDefault");
    bool showHint = true;
    bool visible = true;
    WindowState windowState = WindowState::Normal;
    QMap<QString, QString> ereignisse = designEreignisse(); // event -> handler; absent: unassigned
    int pixelsPerInch = 96;
    int textHeight = 13;

    static QMap<QString, QString> designEreignisse();
    friend bool operator==(const FensterEigenschaften &, const FensterEigenschaften &) = default;
};
