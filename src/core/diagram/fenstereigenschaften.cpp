/*
 * Defines the window's design title, help file and the fixed list of events in their stored order,
 * with each event's design handler name.
 */
#include "core/diagram/fenstereigenschaften.h"

const QString FensterEigenschaften::Designtitel = QStringLiteral("Untergeordnetes MDI");
const QString FensterEigenschaften::Designhilfedatei =
    QStringLiteral("C:\\Programme\\QZRereridizireze\\Hilfe\\MYFIRST.HLP");

const QStringList FensterEigenschaften::Ereignisse = {
    QStringLiteral("OnClick"),     QStringLiteral("OnClose"),   QStringLiteral("OnCloseQuery"),
    QStringLiteral("OnDragOver"),  QStringLiteral("OnKeyDown"), QStringLiteral("OnKeyUp"),
    QStringLiteral("OnMouseMove"), QStringLiteral("OnMouseUp"), QStringLiteral("OnPaint"),
    QStringLiteral("OnResize"),
};

// Drops the first two characters whatever they are.
QString FensterEigenschaften::designHandler(const QString &event)
{
    // "OnCloseQuery" -> "FormCloseQuery"
    return QStringLiteral("Form") + event.mid(2);
}

// Every event assigned its design handler; FensterEigenschaften::ereignisse starts from this map.
QMap<QString, QString> FensterEigenschaften::designEreignisse()
{
    QMap<QString, QString> events;
    for (const QString &event : Ereignisse)
        events.insert(event, designHandler(event));
    return events;
}
