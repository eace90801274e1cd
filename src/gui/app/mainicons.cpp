#include "gui/app/mainicons.h"

#include <QFile>

// The resource lives in the static library qzgui and must be registered by hand.
static void initMainIconResources()
{
    Q_INIT_RESOURCE(qzgui);
}

QIcon mainIcon(int index)
{
    static const bool registered = (initMainIconResources(), true);
    Q_UNUSED(registered);
    const QString path = QStringLiteral(":/icons/img%1.png").arg(index);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}
