#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QString>
#include <deque>
#include <vector>

namespace korvane {

// Small pictures that recur all over a schematic, drawn once per painting with QPainter and
// then copied pixel for pixel: the opaque text cells and the outlined white ellipses. Drawing
// without antialiasing is the same at every whole-pixel offset, so a copy looks exactly like
// drawing in place. Sprites have the device's whole pixel ratio: at ratio 2 they are drawn at
// twice the resolution, not enlarged.
class ShapeSprites {
public:
    // Text in `font`, measured and drawn at the resolution of `device`, whose device pixel
    // ratio is a whole number.
    ShapeSprites(const QFont& font, const QImage& device);

    const QFont& font() const { return font_; }
    // Width of a text in the font; measured once per text.
    int textWidth(const QString& text) const;
    int textHeight() const { return height_; }
    int ascent() const { return ascent_; }

    // Where a text's cell and ink lie, relative to the cell's top-left corner.
    QRect textBox(const QString& text) const;

    // Black text on its white cell (text width x text height). Null when some ink of the text
    // falls outside the cell, which then has to be drawn in place.
    const QImage* textCell(const QString& text);

    // The padding around an ellipse's box in its sprite.
    static int ellipsePad(int penWidth) { return penWidth + 1; }
    // A white ellipse in a box of size w x h with an outline of `penWidth` through the pixel
    // centres of the box's edges, placed at (box left - pad, box top - pad). Null for boxes
    // too large or empty to keep as a picture.
    const QImage* ellipse(int w, int h, int penWidth, QRgb colour);

private:
    struct Text {
        QString text;
        QImage cell; // null: ink leaves the cell
    };
    struct Ellipse {
        int w, h, penWidth;
        QRgb colour;
        QImage sprite;
    };

    struct Width {
        QString text;
        int width;
    };

    QFont font_;
    QFontMetrics metrics_;
    int height_;
    int ascent_;
    mutable std::vector<Width> widths_;
    int ratio_; // image pixels per schematic pixel
    int dotsPerMeterX_;
    int dotsPerMeterY_;
    std::deque<Text> texts_; // a deque keeps returned pointers valid
    std::deque<Ellipse> ellipses_;
};

} // namespace korvane
