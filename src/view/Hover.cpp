#include "Hover.h"

#include "Selection.h"
#include "model/Kinds.h"
#include "model/State.h"
#include "model/TextValues.h"

namespace korvane {

void hoverTrack(State& s, int x, int y, QPoint screen) {
    const int hit = hitTest(s, x, y);
    if (hit < 0) {
        s.views.setHoverTimerRunning(false);
        s.views.hideBalloon();
        return;
    }
    s.hoverIndex = hit;
    s.hoverPoint = screen;
    s.views.setHoverTimerRunning(true); // a running timer keeps its 500 ms
}

QString balloonDescription(const elProp& e) {
    const KindInfo& k = kindInfo(e.type);
    QString text = kindText(k, e.inputCount, e.inverted);
    if (k.kind != ElementKind::Other && !k.isPoint())
        text = QStringLiteral("Элемент ") + text + k.balloonNote;
    return text + QStringLiteral("\nЗначение: ") + flag(levelOf(e)) + QLatin1Char('\n');
}

QString balloonTitle(const QString& name) {
    if (name.size() <= kBalloonNameLength)
        return name;
    qsizetype keep = kBalloonNameLength - 1;
    if (name.at(keep - 1).isHighSurrogate()) // never half a character
        --keep;
    return name.left(keep) + QChar(0x2026);
}

void showHoverBalloon(State& s) {
    s.views.setHoverTimerRunning(false); // one shot
    if (s.hoverIndex < 0 || s.hoverIndex >= kMaxElements || !s.elements[s.hoverIndex].used)
        return;
    const elProp& e = s.elements[s.hoverIndex];
    s.views.showBalloon(QPoint(s.hoverPoint.x(), s.hoverPoint.y() + 5), balloonTitle(e.name),
                        balloonDescription(e));
}

} // namespace korvane
