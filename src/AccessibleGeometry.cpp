#include "AccessibleGeometry.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <private/qaccessiblequickitem_p.h>
#include <private/qquickitem_p.h>

#include <utility>

namespace {

// Qt Quick's item interface with the scene's scale applied to its size.
class DrawnQuickItem : public QAccessibleQuickItem {
public:
    using QAccessibleQuickItem::QAccessibleQuickItem;

    QRect rect() const override
    {
        QQuickItem* shown = item();
        const QRect own = QAccessibleQuickItem::rect();
        if (!shown->window() || own.isEmpty())
            return own;
        // The unscaled size may come from the item's implicit size: scale what Qt Quick reports.
        const QRectF drawn = shown->mapRectToScene(QRectF(0, 0, own.width(), own.height()));
        return QRect(shown->window()->mapToGlobal(drawn.topLeft().toPoint()), drawn.size().toSize());
    }
};

// Consulted before Qt Quick's own factory, for the same objects it would make an interface for.
QAccessibleInterface* drawnItemFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String("QQuickItem"))
        return nullptr;
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item || !QQuickItemPrivate::get(item)->isAccessible)
        return nullptr;
    return new DrawnQuickItem(item);
}

} // namespace

void reportDrawnAccessibleGeometry()
{
    static bool installed = false;
    if (!std::exchange(installed, true))
        QAccessible::installFactory(drawnItemFactory);
}
