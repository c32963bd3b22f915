#pragma once

#include <QFont>
#include <QRect>
#include <QRegion>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace korvane {

class Editor;

// Paints the part `target` (image pixels) of the schematic: white background, every used
// element in slot order with its wires. The painter's origin is image pixel (0, 0).
// `editorShowing` selects the connections editor's green/olive highlight over the teal
// selection. Only the target is painted, so the schematic's full extent is never allocated.
void paintScheme(const Editor& s, QPainter& p, const QRect& target, bool editorShowing);

// The same painting for a picture: no connections editor highlight, and texts in
// pictureFont(), so that the picture does not depend on the screen it is made on.
void paintPicture(const Editor& s, QPainter& p, const QRect& target);

// The same painting with QPainter's shapes only (rectangles, ellipses, lines and text), for a
// vector device such as an SVG generator, without highlights, texts in pictureFont(). The device's
// resolution should be that of a picture (96 dots per inch) for the texts to take the picture's
// size.
void paintSchemeVectors(const Editor& s, QPainter& p, const QRect& target);

// The schematic as a view paints it again and again: the same painting as paintScheme, which
// keeps the routes of the wires and the pictures of texts and shapes between paintings for as
// long as the element table, the wire style and the scale they depend on stay the same.
class SchemeView {
public:
    SchemeView();
    ~SchemeView();
    SchemeView(const SchemeView&) = delete;
    SchemeView& operator=(const SchemeView&) = delete;

    // Paints each rectangle of `region` as paintScheme does.
    void paint(const Editor& s, QPainter& p, const QRegion& region, bool editorShowing);
    // The part of the view that a change of the levels of the used input or output points in
    // the slots `points` may change, as the last painting measured its font: their level texts
    // where no text painted after them may cover them, leaving out those whose bounds miss
    // `within` (the visible part: nothing else needs painting). Nothing when that painting was
    // in another font, or when any slot is not such a point.
    std::optional<QRegion> levelRegion(const Editor& s, const std::vector<int>& points,
                                       const QRect& within) const;

private:
    struct Cache;
    std::unique_ptr<Cache> cache_;
};

// The font of the element texts: the platform's default font at trunc(8 x scale) points.
QFont schemeFont(double scale);

// `font` as pictures draw it: hinted on the vertical axis only. Left to Qt, the hinting
// follows the screen (none at all while the screen is scaled), and with it every glyph.
QFont pictureFont(QFont font);

} // namespace korvane
