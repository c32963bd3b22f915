/*
 * Renders the program's scalable picture into a transparent square image of physical pixels, then
 * marks the result with the device pixel ratio so it draws at `side` logical pixels.
 */
#include "ProgramIcon.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace korvane {

QPixmap programIcon(int side, qreal ratio) {
    // Rounded up: side 16 at ratio 1.25 gives 20 pixels.
    const int pixels = static_cast<int>(std::ceil(side * ratio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer picture(QStringLiteral(":/korvane/korvane.svg"));
    QPainter painter(&image);
    picture.render(&painter, QRectF(0, 0, pixels, pixels));
    painter.end();
    QPixmap icon = QPixmap::fromImage(image);
    icon.setDevicePixelRatio(ratio);
    return icon;
}

} // namespace korvane
