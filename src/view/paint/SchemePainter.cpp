#include "SchemePainter.h"

#include "BoxGrid.h"
#include "LevelPictures.h"
#include "PixelCanvas.h"
#include "ShapeSprites.h"
#include "model/Kinds.h"
#include "session/Editor.h"
#include "view/WirePlan.h"

#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace korvane {

namespace {
using Wide = PixelCanvas::Wide;

constexpr QRgb kBlack = 0xff000000u;
constexpr QRgb kWhite = 0xffffffffu;
constexpr QRgb kTeal = 0xff008080u;  // the selected element
constexpr QRgb kGreen = 0xff008000u; // the element the connections editor edits
constexpr QRgb kOlive = 0xff808000u; // its wires

constexpr int kOutlineWidth = 3;
constexpr int kNegationWidth = 2;

const QString kZero = QStringLiteral("0");
const QString kOne = QStringLiteral("1");

// Where one painting goes: pixels are written to the canvas; what cannot be copied as a
// sprite is drawn in place with `painter`, whose coordinates are schematic pixels too. Without
// a canvas everything is drawn with the painter, as shapes a vector device keeps.
struct Scene {
    PixelCanvas* canvas;
    QRect clip;
    QPainter& painter;
    ShapeSprites& sprites;
};

// True when the box left..right, top..bottom (inclusive) meets the clip.
bool touches(const Scene& sc, Wide left, Wide top, Wide right, Wide bottom) {
    return left <= sc.clip.right() && right >= sc.clip.left() && top <= sc.clip.bottom() &&
           bottom >= sc.clip.top();
}

// Fills left..right, top..bottom (inclusive) with an opaque colour.
void fill(Scene& sc, Wide left, Wide top, Wide right, Wide bottom, QRgb colour) {
    if (sc.canvas) {
        sc.canvas->fill(left, top, right, bottom, colour);
        return;
    }
    left = std::max<Wide>(left, sc.clip.left());
    top = std::max<Wide>(top, sc.clip.top());
    right = std::min<Wide>(right, sc.clip.right());
    bottom = std::min<Wide>(bottom, sc.clip.bottom());
    if (left > right || top > bottom)
        return;
    sc.painter.fillRect(QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
                              QPoint(static_cast<int>(right), static_cast<int>(bottom))),
                        QColor::fromRgb(colour));
}

// Black text on an opaque white cell whose top-left corner is (left, top).
void drawText(Scene& sc, Wide left, Wide top, const QString& text) {
    const int w = sc.sprites.textWidth(text);
    const int h = sc.sprites.textHeight();
    if (!touches(sc, left, top, left + w - 1, top + h - 1))
        return;
    if (const QImage* cell = sc.canvas ? sc.sprites.textCell(text) : nullptr) {
        sc.canvas->blitOpaque(*cell, left, top); // the cell is opaque white
        return;
    }
    fill(sc, left, top, left + w - 1, top + h - 1, kWhite);
    sc.painter.setPen(Qt::black);
    sc.painter.drawText(QPoint(static_cast<int>(left), static_cast<int>(top + sc.sprites.ascent())),
                        text);
}

// The four sides of the box (x, y)-(x + w, y + h), each three pixels wide, centred on it.
void drawOutline(Scene& sc, Wide x, Wide y, Wide w, Wide h, QRgb colour) {
    const Wide half = kOutlineWidth / 2;
    if (!touches(sc, x - half, y - half, x + w + half, y + h + half))
        return;
    fill(sc, x - half, y - half, x + w + half, y + half, colour);
    fill(sc, x - half, y + h - half, x + w + half, y + h + half, colour);
    fill(sc, x - half, y - half, x + half, y + h + half, colour);
    fill(sc, x + w - half, y - half, x + w + half, y + h + half, colour);
}

// A white ellipse in the box (left, top)-(right, bottom), outlined `width` pixels wide through
// the pixel centres of the box's edges.
void drawEllipse(Scene& sc, Wide left, Wide top, Wide right, Wide bottom, int width, QRgb colour) {
    const int pad = ShapeSprites::ellipsePad(width);
    if (!touches(sc, left - pad, top - pad, right + pad, bottom + pad))
        return;
    const Wide w = right - left;
    const Wide h = bottom - top;
    const bool small = sc.canvas && w > 0 && h > 0 && w <= INT_MAX && h <= INT_MAX;
    if (const QImage* sprite =
            small ? sc.sprites.ellipse(static_cast<int>(w), static_cast<int>(h), width, colour)
                  : nullptr) {
        sc.canvas->blit(*sprite, left - pad, top - pad);
        return;
    }
    sc.painter.setPen(QPen(QColor::fromRgb(colour), width));
    sc.painter.setBrush(Qt::white);
    sc.painter.drawEllipse(QRectF(static_cast<double>(left) + 0.5, static_cast<double>(top) + 0.5,
                                  static_cast<double>(w), static_cast<double>(h)));
}

// The top-left corner of the level text of an input or output point.
std::pair<Wide, Wide> levelTextAt(const elProp& e, ElementKind kind, const ShapeSprites& sprites,
                                  const QString& text) {
    const Wide x = e.x, y = e.y, w = e.width, h = e.height;
    if (kind == ElementKind::Input)
        return {x + w / 2 - sprites.textWidth(text) / 2 + 1, y + h / 2 - sprites.textHeight() / 2};
    return {x + 10, y + 5};
}

void drawShape(Scene& sc, const elProp& e, ElementKind kind, QRgb colour) {
    const Wide x = e.x, y = e.y, w = e.width, h = e.height;
    switch (kind) {
    case ElementKind::Input: {
        drawEllipse(sc, x, y, x + w, y + h, kOutlineWidth, colour);
        const QString& text = e.active ? kOne : kZero;
        const auto [left, top] = levelTextAt(e, kind, sc.sprites, text);
        drawText(sc, left, top, text);
        break;
    }
    case ElementKind::Output: {
        drawOutline(sc, x, y, w, h, colour);
        const QString& text = e.value ? kOne : kZero;
        const auto [left, top] = levelTextAt(e, kind, sc.sprites, text);
        drawText(sc, left, top, text);
        break;
    }
    case ElementKind::Other:
        return;
    default: { // a gate: its outline with its kind's symbol
        drawOutline(sc, x, y, w, h, colour);
        const QString& symbol = kindInfo(kind).symbol;
        // The wider symbol of the XOR gate starts further left.
        if (!symbol.isEmpty())
            drawText(sc, x + (kind == ElementKind::Xor ? 6 : 10), y + 4, symbol);
        break;
    }
    }
    const KindInfo& k = kindInfo(kind);
    if (k.negatedOutput || (k.takesNegation && e.inverted)) {
        const Wide r = (h / 4) / 2;
        drawEllipse(sc, x + w - r, y + h / 2 - r, x + w + r, y + h / 2 + r, kNegationWidth, colour);
    }
}

// The wires of one element: one pixel wide, both ends of every segment included, all in one
// colour. Nothing else is drawn between them, so overlapping vertical segments (the costly
// ones) are merged and each of their pixels written once; the slanted segment of a close pair
// is drawn as a line.
class WireBatch {
public:
    explicit WireBatch(Scene& sc) : sc_(sc) {}

    void add(const Polyline& line, QRgb colour) {
        for (int n = 1; n < line.count; ++n) {
            const QPoint a = line.points[n - 1];
            const QPoint b = line.points[n];
            if (a.y() == b.y())
                fill(sc_, std::min(a.x(), b.x()), a.y(), std::max(a.x(), b.x()), a.y(), colour);
            else if (a.x() == b.x())
                columns_.push_back({a.x(), std::min(a.y(), b.y()), std::max(a.y(), b.y())});
            else
                slanted_.push_back({a, b});
        }
    }

    void draw(QRgb colour) {
        Scene& sc = sc_;
        flush(columns_, [&](Wide x, Wide from, Wide to) { fill(sc, x, from, x, to, colour); });
        for (const auto& [a, b] : slanted_) {
            if (!touches(sc, std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
                         std::max(a.y(), b.y())))
                continue;
            const Wide dx = Wide{b.x()} - a.x();
            const Wide dy = Wide{b.y()} - a.y();
            const Wide limit = sc.canvas ? sc.canvas->lineSpanLimit() : 0;
            if (std::abs(dx) < limit && std::abs(dy) < limit) {
                sc.canvas->line(a.x(), a.y(), b.x(), b.y(), colour);
                continue;
            }
            sc.painter.setPen(QPen(QColor::fromRgb(colour), 1, Qt::SolidLine, Qt::SquareCap));
            sc.painter.drawLine(a, b);
        }
        slanted_.clear();
    }

private:
    struct Span {
        int line; // the row of a horizontal span, the column of a vertical one
        int from;
        int to;
        bool operator<(const Span& o) const {
            return line != o.line ? line < o.line : from < o.from;
        }
    };

    template <class Fill> static void flush(std::vector<Span>& spans, Fill&& fill) {
        std::sort(spans.begin(), spans.end());
        for (size_t n = 0; n < spans.size();) {
            Span merged = spans[n++];
            while (n < spans.size() && spans[n].line == merged.line &&
                   Wide{spans[n].from} <= Wide{merged.to} + 1)
                merged.to = std::max(merged.to, spans[n++].to);
            fill(merged.line, merged.from, merged.to);
        }
        spans.clear();
    }

    Scene& sc_;
    std::vector<Span> columns_;
    std::vector<std::pair<QPoint, QPoint>> slanted_;
};

} // namespace

// Every wire of a table routed once, with the box of its points, by source slot in drawing
// order; the kind of every slot; and grids over the wires and over the shapes for finding
// what may touch a small clip. Valid while the table and the wire style stay the same.
struct RoutedWires {
    using Box = BoxGrid::Box;
    std::vector<Polyline> lines;
    std::vector<Box> boxes;
    std::vector<int> source;                   // the slot each wire leaves
    std::array<int, kMaxElements + 1> first{}; // wires of slot i: first[i] .. first[i + 1] - 1
    std::array<ElementKind, kMaxElements> kinds{};
    BoxGrid wireGrid; // tagged by wire

    explicit RoutedWires(const Editor& s) {
        WirePlan plan(s);
        for (int i = 0; i < kMaxElements; ++i) {
            first[i] = static_cast<int>(lines.size());
            kinds[i] = plan.kind(i);
            if (!s.elements[i].used || !s.elements[i].hasOutput)
                continue;
            plan.forEachWire(i, [&](int, int, const Polyline& line) {
                Box box{line.points[0].x(), line.points[0].y(), line.points[0].x(),
                        line.points[0].y()};
                for (int n = 1; n < line.count; ++n) {
                    box.left = std::min<Wide>(box.left, line.points[n].x());
                    box.top = std::min<Wide>(box.top, line.points[n].y());
                    box.right = std::max<Wide>(box.right, line.points[n].x());
                    box.bottom = std::max<Wide>(box.bottom, line.points[n].y());
                    const QPoint a = line.points[n - 1], b = line.points[n];
                    wireGrid.add(static_cast<int>(lines.size()),
                                 {std::min(a.x(), b.x()), std::min(a.y(), b.y()),
                                  std::max(a.x(), b.x()), std::max(a.y(), b.y())});
                }
                lines.push_back(line);
                boxes.push_back(box);
                source.push_back(i);
            });
        }
        first[kMaxElements] = static_cast<int>(lines.size());
    }

    // The grid over the parts of every used slot's shape as `sprites` measure its texts
    // (outline sides, ellipses, texts), tagged by slot; `font` names those sprites.
    const BoxGrid& shapeGrid(const Editor& s, const ShapeSprites& sprites, std::uint64_t font) {
        if (shapeGrid_ && shapeFont_ == font)
            return *shapeGrid_;
        shapeGrid_ = std::make_unique<BoxGrid>();
        shapeFont_ = font;
        for (int i = 0; i < kMaxElements; ++i)
            if (s.elements[i].used)
                addShape(*shapeGrid_, i, s.elements[i], kinds[i], sprites);
        return *shapeGrid_;
    }

private:
    static Box ordered(Wide x0, Wide y0, Wide x1, Wide y1) {
        return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    }
    static void addText(BoxGrid& grid, int slot, const ShapeSprites& sprites, Wide left, Wide top,
                        const QString& text) {
        const QRect b = sprites.textBox(text);
        grid.add(slot, ordered(left + b.left(), top + b.top(), left + b.right(), top + b.bottom()));
    }
    // Everything drawShape may draw, as boxes.
    static void addShape(BoxGrid& grid, int slot, const elProp& e, ElementKind kind,
                         const ShapeSprites& sprites) {
        const Wide x = e.x, y = e.y, w = e.width, h = e.height;
        if (kind == ElementKind::Other)
            return;
        if (kind == ElementKind::Input) {
            const Wide pad = ShapeSprites::ellipsePad(kOutlineWidth);
            const Box b = ordered(x, y, x + w, y + h);
            grid.add(slot, {b.left - pad, b.top - pad, b.right + pad, b.bottom + pad});
        } else {
            const Wide half = kOutlineWidth / 2;
            grid.add(slot, ordered(x - half, y - half, x + w + half, y + half));
            grid.add(slot, ordered(x - half, y + h - half, x + w + half, y + h + half));
            grid.add(slot, ordered(x - half, y - half, x + half, y + h + half));
            grid.add(slot, ordered(x + w - half, y - half, x + w + half, y + h + half));
        }
        if (kind == ElementKind::Input || kind == ElementKind::Output) {
            for (const QString* text : {&kZero, &kOne}) {
                const auto [left, top] = levelTextAt(e, kind, sprites, *text);
                addText(grid, slot, sprites, left, top, *text);
            }
        } else if (const QString& symbol = kindInfo(kind).symbol; !symbol.isEmpty()) {
            addText(grid, slot, sprites, x + (kind == ElementKind::Xor ? 6 : 10), y + 4, symbol);
        }
        const KindInfo& k = kindInfo(kind);
        if (k.negatedOutput || (k.takesNegation && e.inverted)) {
            const Wide r = (h / 4) / 2;
            const Wide pad = ShapeSprites::ellipsePad(kNegationWidth);
            const Box b = ordered(x + w - r, y + h / 2 - r, x + w + r, y + h / 2 + r);
            grid.add(slot, {b.left - pad, b.top - pad, b.right + pad, b.bottom + pad});
        }
    }

    std::unique_ptr<BoxGrid> shapeGrid_;
    std::uint64_t shapeFont_ = 0;
};

namespace {
// What may touch the clip of a painting, when it is known: the slots whose shapes and the
// wires that may touch it, both ascending. Without it every slot and wire is tested.
struct Nearby {
    const std::vector<int>* shapes = nullptr;
    const std::vector<int>* wires = nullptr;
};

// Paints the scene's clip; `routed`, when given, holds the wires of this table. Painting
// starts at slot `from`: the slots below it and the background are left as they are, which
// is right only where a shape of slot `from` covers the whole clip.
void paintElements(const Editor& s, Scene& sc, bool editorShowing, const RoutedWires* routed,
                   Nearby nearby = {}, int from = 0) {
    if (from == 0)
        fill(sc, sc.clip.left(), sc.clip.top(), sc.clip.right(), sc.clip.bottom(), kWhite);
    std::optional<WirePlan> plan;
    if (!routed)
        plan.emplace(s);
    WireBatch batch(sc);
    const auto paintSlot = [&](int i, bool shape, auto&& eachWire) {
        const elProp& e = s.elements[i];
        const bool edited = editorShowing && i == s.session.connectionsHighlight;
        QRgb colour = kBlack;
        if (edited)
            colour = kGreen;
        else if (!editorShowing && i == s.session.selectedIndex)
            colour = kTeal;
        if (shape)
            drawShape(sc, e, routed ? routed->kinds[i] : plan->kind(i), colour);
        if (!e.hasOutput)
            return;
        const QRgb wire = edited ? kOlive : kBlack;
        eachWire([&](const Polyline& line) { batch.add(line, wire); });
        batch.draw(wire);
    };
    const auto ifTouching = [&](int n, auto&& add) {
        const RoutedWires::Box& b = routed->boxes[n];
        if (touches(sc, b.left, b.top, b.right, b.bottom))
            add(routed->lines[n]);
    };
    if (routed && nearby.shapes && nearby.wires) {
        // Both lists merged by slot.
        const std::vector<int>& shapes = *nearby.shapes;
        const std::vector<int>& wires = *nearby.wires;
        size_t sn = static_cast<size_t>(std::lower_bound(shapes.begin(), shapes.end(), from) -
                                        shapes.begin());
        size_t wn = static_cast<size_t>(
            std::lower_bound(wires.begin(), wires.end(), routed->first[from]) - wires.begin());
        while (sn < shapes.size() || wn < wires.size()) {
            const int i = std::min(sn < shapes.size() ? shapes[sn] : kMaxElements,
                                   wn < wires.size() ? routed->source[wires[wn]] : kMaxElements);
            const bool shape = sn < shapes.size() && shapes[sn] == i;
            sn += shape ? 1 : 0;
            paintSlot(i, shape, [&](auto&& add) {
                for (; wn < wires.size() && routed->source[wires[wn]] == i; ++wn)
                    ifTouching(wires[wn], add);
            });
        }
        return;
    }
    size_t nearNext = 0;
    for (int i = from; i < kMaxElements; ++i) {
        if (!s.elements[i].used)
            continue;
        paintSlot(i, true, [&](auto&& add) {
            if (nearby.wires) {
                const std::vector<int>& wires = *nearby.wires;
                for (; nearNext < wires.size() && wires[nearNext] < routed->first[i + 1];
                     ++nearNext)
                    if (wires[nearNext] >= routed->first[i])
                        ifTouching(wires[nearNext], add);
            } else if (routed) {
                for (int n = routed->first[i]; n < routed->first[i + 1]; ++n)
                    ifTouching(n, add);
            } else {
                plan->forEachWire(i, [&](int, int, const Polyline& line) { add(line); });
            }
        });
    }
}

// The sprites of one painting, or of many paintings in the same font at the same resolution.
class SpriteCache {
public:
    // True when get() would return the sprites it holds.
    bool holds(const QFont& font, const QImage& device) const {
        return sprites_ && font_ == font && ratio_ == wholeRatio(device.devicePixelRatio()) &&
               dpmX_ == device.dotsPerMeterX() && dpmY_ == device.dotsPerMeterY();
    }
    ShapeSprites& get(const QFont& font, const QImage& device) {
        if (!holds(font, device)) {
            const int ratio = wholeRatio(device.devicePixelRatio());
            sprites_ = std::make_unique<ShapeSprites>(font, device);
            ++serial_;
            font_ = font;
            ratio_ = ratio;
            dpmX_ = device.dotsPerMeterX();
            dpmY_ = device.dotsPerMeterY();
        }
        return *sprites_;
    }
    // Changes whenever get() makes new sprites.
    std::uint64_t serial() const { return serial_; }
    // The sprites of the last painting when it used this font, else null.
    const ShapeSprites* last(const QFont& font) const {
        return sprites_ && font_ == font ? sprites_.get() : nullptr;
    }

private:
    std::unique_ptr<ShapeSprites> sprites_;
    QFont font_;
    int ratio_ = 0;
    int dpmX_ = 0;
    int dpmY_ = 0;
    std::uint64_t serial_ = 0;
};

// What a painting may reuse from earlier ones; either may be missing.
struct Reuse {
    RoutedWires* routed = nullptr;
    SpriteCache* sprites = nullptr;
};

// The cell of the level text that the used input or output point `slot` shows: opaque, it
// hides everything drawn before it. Null for any other slot or far beyond any view.
QRect shownLevelCell(const Editor& s, const RoutedWires& routed, const ShapeSprites& sprites,
                     int slot) {
    const ElementKind kind = routed.kinds[slot];
    if (kind != ElementKind::Input && kind != ElementKind::Output)
        return {};
    const elProp& e = s.elements[slot];
    const QString& text = (kind == ElementKind::Input ? e.active : e.value) ? kOne : kZero;
    const auto [left, top] = levelTextAt(e, kind, sprites, text);
    if (std::max(std::abs(left), std::abs(top)) > (1 << 28))
        return {};
    const int w = sprites.textWidth(text), h = sprites.textHeight();
    if (w <= 0 || h <= 0)
        return {};
    return QRect(static_cast<int>(left), static_cast<int>(top), w, h);
}

// One painting on a canvas of `image`, a piece at a time, each piece clipped on the canvas
// and on the painter alike.
class PiecePainter {
public:
    PiecePainter(const Editor& s, QImage& image, QPoint origin, QPainter& painter,
                 bool editorShowing, ShapeSprites& sprites, RoutedWires* routed,
                 std::uint64_t spritesSerial)
        : s_(s), image_(image), origin_(origin), painter_(painter), editorShowing_(editorShowing),
          sprites_(sprites), routed_(routed),
          shapes_(routed ? &routed->shapeGrid(s, sprites, spritesSerial) : nullptr) {}

    // Paints `piece`. Where the shown level text of a point covers part of it, that part is
    // painted from the point's slot on and the rest piece by piece the same way: a changed
    // level costs its text and what is drawn over it, not everything beneath.
    void paint(const QRect& piece, int below = kMaxElements, int depth = 0) {
        std::vector<int> shapes, wires;
        Nearby nearby;
        if (routed_ && shapes_->near(piece, shapes) && routed_->wireGrid.near(piece, wires))
            nearby = {&shapes, &wires};
        int cover = -1;
        QRect cell;
        constexpr int kDeepest = 6; // beyond, the pieces would cost more than they save
        if (routed_ && depth < kDeepest) {
            const auto tryCover = [&](int slot) {
                const QRect c = shownLevelCell(s_, *routed_, sprites_, slot);
                if (c.intersects(piece)) {
                    cover = slot;
                    cell = c;
                }
                return cover >= 0;
            };
            if (nearby.shapes) {
                for (auto it = shapes.rbegin(); it != shapes.rend() && cover < 0; ++it)
                    if (*it < below)
                        tryCover(*it);
            } else {
                for (int slot = below - 1; slot >= 0 && cover < 0; --slot)
                    if (s_.elements[slot].used)
                        tryCover(slot);
            }
        }
        if (cover < 0) {
            paintFrom(piece, 0, nearby);
            return;
        }
        const QRect covered = piece & cell;
        paintFrom(covered, cover, nearby);
        // The rest: the bands above and below the cell, then left and right of it.
        const QRect rest[] = {
            QRect(QPoint(piece.left(), piece.top()), QPoint(piece.right(), covered.top() - 1)),
            QRect(QPoint(piece.left(), covered.bottom() + 1),
                  QPoint(piece.right(), piece.bottom())),
            QRect(QPoint(piece.left(), covered.top()),
                  QPoint(covered.left() - 1, covered.bottom())),
            QRect(QPoint(covered.right() + 1, covered.top()),
                  QPoint(piece.right(), covered.bottom())),
        };
        for (const QRect& r : rest)
            if (r.isValid())
                paint(r, cover, depth + 1);
    }

private:
    void paintFrom(const QRect& piece, int from, Nearby nearby) {
        PixelCanvas canvas(image_, origin_, piece, wholeRatio(image_.devicePixelRatio()));
        if (canvas.clip().isEmpty())
            return;
        painter_.save();
        painter_.setClipRect(piece, Qt::IntersectClip);
        Scene scene{&canvas, canvas.clip(), painter_, sprites_};
        paintElements(s_, scene, editorShowing_, routed_, nearby, from);
        painter_.restore();
    }

    const Editor& s_;
    QImage& image_;
    QPoint origin_;
    QPainter& painter_;
    bool editorShowing_;
    ShapeSprites& sprites_;
    RoutedWires* routed_;
    const BoxGrid* shapes_;
};

// Paints into `image`, whose top-left pixel shows schematic pixel `origin` and whose device
// pixel ratio is a whole number; `painter` is active on it and maps schematic pixels to it.
void paintInto(const Editor& s, QImage& image, QPoint origin, QPainter& painter,
               const QRect& target, bool editorShowing, const QFont& font, Reuse reuse) {
    SpriteCache local;
    SpriteCache& cache = reuse.sprites ? *reuse.sprites : local;
    ShapeSprites& sprites = cache.get(font, image);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setFont(sprites.font());
    PiecePainter(s, image, origin, painter, editorShowing, sprites,
                 reuse.sprites ? reuse.routed : nullptr, cache.serial())
        .paint(target);
    painter.restore();
}

// The image the painter's pixels end up in, when they can be written to it directly: a 32-bit
// image at a whole number of image pixels per schematic pixel, moved by whole schematic
// pixels and not clipped by the caller. On a widget this is the window's backing store, which
// the widget's painter is redirected to.
QImage* directImage(QPainter& p, QPoint* origin) {
    QPaintEngine* engine = p.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (device == nullptr || device->devType() != QInternal::Image || p.hasClipping())
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const int ratio = wholeRatio(image->devicePixelRatio());
    if ((image->format() != QImage::Format_RGB32 &&
         image->format() != QImage::Format_ARGB32_Premultiplied) ||
        image->devicePixelRatio() != ratio || image->width() % ratio != 0 ||
        image->height() % ratio != 0)
        return nullptr;
    // The device transform includes the image's ratio and a widget's place in its window.
    const QTransform t = p.deviceTransform();
    const qreal x = t.dx() / ratio;
    const qreal y = t.dy() / ratio;
    if (t.type() > QTransform::TxScale || t.m11() != ratio || t.m22() != ratio ||
        x != std::floor(x) || y != std::floor(y))
        return nullptr;
    *origin = QPoint(-static_cast<int>(x), -static_cast<int>(y));
    return image;
}

// The same, also open to painting over all of `target`: a widget may paint only inside the
// region it was asked to paint.
QImage* directImage(QPainter& p, const QRect& target, QPoint* origin) {
    QImage* image = directImage(p, origin);
    if (image == nullptr)
        return nullptr;
    const QRegion allowed = p.paintEngine()->systemClip();
    if (!allowed.isEmpty() && !(QRegion(p.deviceTransform().mapRect(target)) - allowed).isEmpty())
        return nullptr;
    return image;
}
} // namespace

QFont schemeFont(double scale) {
    QFont f = QGuiApplication::font();
    f.setPointSize(std::max(1, static_cast<int>(std::trunc(8.0 * scale))));
    return f;
}

void paintSchemeVectors(const Editor& s, QPainter& p, const QRect& target) {
    if (target.isEmpty())
        return;
    const QImage metricsDevice(1, 1, QImage::Format_RGB32); // the resolution of a picture
    ShapeSprites sprites(pictureFont(schemeFont(s.session.scale)), metricsDevice);
    p.save();
    p.setClipRect(target, Qt::IntersectClip);
    p.setBackgroundMode(Qt::TransparentMode);
    p.setFont(sprites.font());
    Scene scene{nullptr, target, p, sprites};
    paintElements(s, scene, false, nullptr);
    p.restore();
}

QFont pictureFont(QFont font) {
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

namespace {
void paintWithFont(const Editor& s, QPainter& p, const QRect& target, bool editorShowing,
                   const QFont& font, Reuse reuse = {}) {
    if (target.isEmpty())
        return;
    QPoint origin;
    if (QImage* image = directImage(p, target, &origin)) {
        paintInto(s, *image, origin, p, target, editorShowing, font, reuse);
        return;
    }
    // Any other device: paint the target into a picture of its size at the device's
    // resolution, then copy it over. The picture's memory is kept for the next painting.
    const int ratio = wholeRatio(p.device() ? p.device()->devicePixelRatio() : 1.0);
    const QSize size = target.size() * ratio;
    thread_local std::vector<std::uint32_t> memory;
    memory.resize(std::max(memory.size(), static_cast<size_t>(size.width()) * size.height()));
    QImage buffer(reinterpret_cast<uchar*>(memory.data()), size.width(), size.height(),
                  static_cast<qsizetype>(size.width()) * 4, QImage::Format_RGB32);
    buffer.setDevicePixelRatio(ratio);
    {
        QPainter bp(&buffer);
        bp.translate(-target.topLeft());
        paintInto(s, buffer, target.topLeft(), bp, target, editorShowing, font, reuse);
    }
    p.drawImage(target.topLeft(), buffer);
}
} // namespace

void paintScheme(const Editor& s, QPainter& p, const QRect& target, bool editorShowing) {
    paintWithFont(s, p, target, editorShowing, schemeFont(s.session.scale));
}

void paintPicture(const Editor& s, QPainter& p, const QRect& target) {
    paintWithFont(s, p, target, false, pictureFont(schemeFont(s.session.scale)));
}

namespace {
// The box of `slot`'s level text at either level, or nothing when it lies far beyond any view.
std::optional<QRect> levelCell(const elProp& e, ElementKind kind, const ShapeSprites& sprites) {
    QRect cell;
    for (const QString* text : {&kZero, &kOne}) {
        const auto [left, top] = levelTextAt(e, kind, sprites, *text);
        const QRect box = sprites.textBox(*text);
        if (std::max(std::abs(left), std::abs(top)) > (1 << 28))
            return std::nullopt;
        cell |= box.translated(static_cast<int>(left), static_cast<int>(top));
    }
    return cell;
}

// The level texts of the used input and output points in slot order, as `sprites` paint them;
// texts far beyond any view are left out.
std::vector<LevelPictures::Text> levelTexts(const Editor& s, const RoutedWires& routed,
                                            ShapeSprites& sprites) {
    std::vector<LevelPictures::Text> texts;
    const bool cellsOpaque =
        sprites.textCell(kZero) != nullptr && sprites.textCell(kOne) != nullptr;
    for (int slot = 0; slot < kMaxElements; ++slot) {
        const ElementKind kind = routed.kinds[slot];
        if (!s.elements[slot].used || (kind != ElementKind::Input && kind != ElementKind::Output))
            continue;
        const std::optional<QRect> box = levelCell(s.elements[slot], kind, sprites);
        if (!box)
            continue;
        std::array<QRect, 2> cells;
        for (int level = 0; level < 2; ++level) {
            const QString& text = level ? kOne : kZero;
            const auto [left, top] = levelTextAt(s.elements[slot], kind, sprites, text);
            cells[level] = QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
                                 QSize(sprites.textWidth(text), sprites.textHeight()));
        }
        const bool opaque = cellsOpaque && cells[0] == cells[1] && !cells[0].isEmpty();
        texts.push_back({slot, opaque ? cells[0] : *box, opaque});
    }
    return texts;
}
} // namespace

struct SchemeView::Cache {
    std::uint64_t elements = 0;
    bool straight = false;
    std::unique_ptr<RoutedWires> routed;
    SpriteCache sprites;
    LevelPictures levels;
};

SchemeView::SchemeView() : cache_(std::make_unique<Cache>()) {}
SchemeView::~SchemeView() = default;

void SchemeView::paint(const Editor& s, QPainter& p, const QRegion& region, bool editorShowing) {
    Cache& c = *cache_;
    const std::uint64_t elements = s.document.drawingGeneration();
    const bool straight = s.session.connectionStyle == 1;
    if (!c.routed || c.elements != elements || c.straight != straight) {
        c.routed = std::make_unique<RoutedWires>(s);
        c.elements = elements;
        c.straight = straight;
    }
    const QFont font = schemeFont(s.session.scale);
    // Level texts painted before are copied back; the rest of the region is painted.
    QPoint origin;
    QImage* image = directImage(p, &origin);
    if (image && !c.sprites.holds(font, *image))
        image = nullptr; // the first painting in this font or on this screen
    QRegion rest = region;
    if (image) {
        const LevelPictures::Geometry geometry{elements, c.sprites.serial()};
        if (!c.levels.holds(geometry))
            c.levels.use(geometry, levelTexts(s, *c.routed, c.sprites.get(font, *image)));
        c.levels.use(LevelPictures::Look{editorShowing ? -1 : s.session.selectedIndex,
                                         editorShowing ? s.session.connectionsHighlight : -1,
                                         straight, image->format()});
        rest = c.levels.copyBack(s, region, *image, origin);
    }
    for (const QRect& r : rest)
        paintWithFont(s, p, r, editorShowing, font, {c.routed.get(), &c.sprites});
    if (image)
        c.levels.take(s, *image, origin);
}

std::optional<QRegion> SchemeView::levelRegion(const Editor& s, const std::vector<int>& points,
                                               const QRect& within) const {
    const Cache& c = *cache_;
    const ShapeSprites* sprites = c.sprites.last(schemeFont(s.session.scale));
    if (sprites == nullptr)
        return std::nullopt;
    const bool known = c.levels.holds({s.document.drawingGeneration(), c.sprites.serial()});
    std::vector<QRegion> parts;
    parts.reserve(points.size());
    for (int slot : points) {
        if (slot < 0 || slot >= kMaxElements || !s.elements[slot].used)
            return std::nullopt;
        if (const QRegion* changed = known ? c.levels.changedBy(slot) : nullptr) {
            if (changed->boundingRect().intersects(within))
                parts.push_back(*changed);
            continue;
        }
        const elProp& e = s.elements[slot];
        const ElementKind kind = kindOf(e.type);
        if (kind != ElementKind::Input && kind != ElementKind::Output)
            return std::nullopt;
        const std::optional<QRect> cell = levelCell(e, kind, *sprites);
        if (!cell)
            return std::nullopt;
        if (cell->intersects(within))
            parts.push_back(*cell);
    }
    // United in pairs, then pairs of pairs: each union merges regions of like size, where
    // adding them one by one to a growing region takes time in the square of their number.
    for (std::size_t step = 1; step < parts.size(); step *= 2)
        for (std::size_t n = 0; n + step < parts.size(); n += 2 * step)
            parts[n] += parts[n + step];
    return parts.empty() ? QRegion() : parts.front();
}

} // namespace korvane
