/*
 * Builds the small pictures a schematic repeats: opaque text cells and outlined white ellipses.
 * Each is drawn once with QPainter at the device's whole pixel ratio and then handed out by
 * pointer, and the deques that hold them keep those pointers valid as more are added. Text widths
 * are measured once and kept in a list that is searched by equality. A caller that gets null must
 * draw that text or ellipse in place.
 */
#include "ShapeSprites.h"

#include <QPainter>
#include <algorithm>

namespace korvane {

namespace {
// Image pixels; larger ellipses (only from damaged data) draw in place.
constexpr int kLargestSprite = 2048;

// A w x h sprite (schematic pixels) at `ratio` image pixels per schematic pixel.
QImage blank(int w, int h, int ratio, int dotsPerMeterX, int dotsPerMeterY, QRgb fill) {
    // Image pixels are schematic pixels times the ratio, so a 10 x 6 sprite at ratio 2 is 20 x 12.
    // The device pixel ratio set next lets a painter on the image keep using schematic pixels.
    QImage image(w * ratio, h * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.setDotsPerMeterX(dotsPerMeterX);
    image.setDotsPerMeterY(dotsPerMeterY);
    // Text cells are filled opaque white. Ellipse sprites are filled with 0, fully transparent in
    // premultiplied ARGB, so only the outline and the white interior cover what lies below.
    image.fill(fill);
    return image;
}
} // namespace

ShapeSprites::ShapeSprites(const QFont& font, const QImage& device)
    : font_(font), metrics_(font, &device), height_(metrics_.height()), ascent_(metrics_.ascent()),
      ratio_(std::max(1, qRound(device.devicePixelRatio()))),
      dotsPerMeterX_(device.dotsPerMeterX()), dotsPerMeterY_(device.dotsPerMeterY()) {}

int ShapeSprites::textWidth(const QString& text) const {
    // A linear search over the texts measured so far. The list is mutable so that this const
    // method can still fill it.
    for (const Width& w : widths_)
        if (w.text == text)
            return w.width;
    widths_.push_back({text, metrics_.horizontalAdvance(text)});
    return widths_.back().width;
}

QRect ShapeSprites::textBox(const QString& text) const {
    // A pixel of antialiasing on every side of the ink.
    const QRect ink = metrics_.boundingRect(text).translated(0, ascent()).adjusted(-1, -1, 1, 1);
    // The union of the advance box and the ink, so an overhanging glyph widens the box past the
    // advance.
    return QRect(0, 0, textWidth(text), textHeight()) | ink;
}

const QImage* ShapeSprites::textCell(const QString& text) {
    // A stored null is returned as well, so a text whose ink does not fit is only measured once.
    for (const Text& t : texts_)
        if (t.text == text)
            return t.cell.isNull() ? nullptr : &t.cell;
    const int w = textWidth(text);
    const int h = textHeight();
    Text entry{text, {}};
    // Ink plus a pixel of antialiasing on every side must stay inside the cell.
    const QRect ink = metrics_.tightBoundingRect(text).adjusted(-1, -1, 1, 1);
    // tightBoundingRect is relative to the baseline and the cell spans -ascent to height - ascent,
    // so this tests whether the ink fits. An empty text has width 0 and gets null.
    if (w > 0 && h > 0 && QRect(0, -ascent(), w, h).contains(ink)) {
        entry.cell = blank(w, h, ratio_, dotsPerMeterX_, dotsPerMeterY_, qRgb(255, 255, 255));
        QPainter p(&entry.cell);
        p.setFont(font_);
        p.setPen(Qt::black);
        p.drawText(QPoint(0, ascent()), text);
    }
    texts_.push_back(std::move(entry));
    return texts_.back().cell.isNull() ? nullptr : &texts_.back().cell;
}

const QImage* ShapeSprites::ellipse(int w, int h, int penWidth, QRgb colour) {
    // Dividing the limit rather than multiplying the size keeps the test free of overflow. At
    // ratio 2, a box more than 1024 schematic pixels wide or tall gets null.
    if (w <= 0 || h <= 0 || w > kLargestSprite / ratio_ || h > kLargestSprite / ratio_)
        return nullptr;
    for (const Ellipse& e : ellipses_)
        if (e.w == w && e.h == h && e.penWidth == penWidth && e.colour == colour)
            return &e.sprite;
    // With pen 2 the pad is 3, so a 40 x 20 box gets a 47 x 27 sprite. The extra pixel holds the
    // outline that passes through the centres of the right and bottom edge pixels.
    const int pad = ellipsePad(penWidth);
    QImage sprite =
        blank(w + 2 * pad + 1, h + 2 * pad + 1, ratio_, dotsPerMeterX_, dotsPerMeterY_, 0);
    {
        QPainter p(&sprite);
        // Without antialiasing, a copy of the sprite matches drawing in place at any whole-pixel
        // offset.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor::fromRgb(colour), penWidth));
        p.setBrush(Qt::white);
        // The half-pixel offset puts the outline through the pixel centres of the box's edges.
        p.drawEllipse(QRectF(pad + 0.5, pad + 0.5, w, h));
    }
    ellipses_.push_back({w, h, penWidth, colour, std::move(sprite)});
    return &ellipses_.back().sprite;
}

} // namespace korvane
