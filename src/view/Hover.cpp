/*
 * Drives the hover balloon. Movement over an element records its slot and screen point and starts
 * the timer, while movement elsewhere stops the timer and hides the balloon. The timer's handler
 * then shows the recorded element's title and description once. The title cuts long names without
 * splitting a surrogate pair.
 */
#include "Hover.h"

#include "Selection.h"
#include "model/Kinds.h"
#include "model/TextValues.h"
#include "session/Editor.h"

namespace korvane {

void hoverTrack(Editor& s, int x, int y, QPoint screen) {
    const int hit = hitTest(s, x, y);
    if (hit < 0) {
        s.views.setHoverTimerRunning(false);
        s.views.hideBalloon();
        return;
    }
    s.session.hover.slot = hit;
    s.session.hover.point = screen;
    s.views.setHoverTimerRunning(true); // a running timer keeps its 500 ms
}

QString balloonDescription(const elProp& e) {
    const KindInfo& k = kindInfo(e.type);
    QString text = kindText(k, e.inputCount, e.inverted);
    // Only kinds that are neither Other nor a point get the element prefix and the kind's note.
    if (k.kind != ElementKind::Other && !k.isPoint())
        text = QStringLiteral("Элемент ") + text + k.balloonNote;
    return text + QStringLiteral("\nЗначение: ") + flag(levelOf(e)) + QLatin1Char('\n');
}

QString balloonTitle(const QString& name) {
    if (name.size() <= kBalloonNameLength)
        return name;
    // Keeping 199 characters lets the ellipsis bring the total to 200. When the last kept unit is
    // a high surrogate it is dropped too, leaving 198 plus the ellipsis.
    qsizetype keep = kBalloonNameLength - 1;
    if (name.at(keep - 1).isHighSurrogate()) // never half a character
        --keep;
    return name.left(keep) + QChar(0x2026);
}

void showHoverBalloon(Editor& s) {
    s.views.setHoverTimerRunning(false); // one shot
    // The slot was recorded when the pointer moved, so it is checked again before use, because the
    // timer fires later.
    if (s.session.hover.slot < 0 || s.session.hover.slot >= kMaxElements ||
        !s.elements[s.session.hover.slot].used)
        return;
    const elProp& e = s.elements[s.session.hover.slot];
    // The balloon sits 5 pixels below the recorded pointer position.
    s.views.showBalloon(QPoint(s.session.hover.point.x(), s.session.hover.point.y() + 5),
                        balloonTitle(e.name), balloonDescription(e));
}

} // namespace korvane
