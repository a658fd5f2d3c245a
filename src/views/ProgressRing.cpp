#include "views/ProgressRing.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

ProgressRing::ProgressRing(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &ProgressRing::changed, this, [this] { update(); });
}

void ProgressRing::paint(QPainter* painter)
{
    // In the item's units: a finer texture (set from QML, as the window scales the whole UI) scales the painter.
    const double stroke = stroke_;
    const QRectF box = QRectF(0, 0, width(), height()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(trackColor_, stroke));
    painter->drawEllipse(box);
    const double part = std::clamp(fraction_, 0.0, 1.0);
    if (part <= 0)
        return;
    QPen arc(color_, stroke);
    arc.setCapStyle(Qt::RoundCap);
    painter->setPen(arc);
    // Qt counts sixteenths of a degree, anticlockwise from three o'clock.
    painter->drawArc(box, 90 * 16, -static_cast<int>(part * 360 * 16));
}
