#include "skins/TintedIcons.h"

#include <QColor>
#include <QPainter>
#include <QSvgRenderer>

QImage TintedIcons::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    const QString name = id.section('/', 0, 0);
    const QColor colour(QLatin1Char('#') + id.section('/', 1, 1));
    QSvgRenderer svg(QStringLiteral(":/assets/icons/%1.svg").arg(name));
    if (!svg.isValid() || !colour.isValid())
        return {};
    QSize target = svg.defaultSize();
    if (requestedSize.width() > 0 && requestedSize.height() > 0)
        target = requestedSize;
    else if (requestedSize.width() > 0)
        target = QSize(requestedSize.width(), requestedSize.width() * target.height() / std::max(1, target.width()));
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    // Keep the drawing's coverage, take the colour: antialiased edges stay smooth.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colour);
    painter.end();
    if (size)
        *size = target;
    return image;
}
