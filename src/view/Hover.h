#pragma once

#include <QPoint>
#include <QString>

namespace korvane {

class State;
struct elProp;

// Pointer movement over the image when no drag is in progress and no popup is open.
void hoverTrack(State& s, int x, int y, QPoint screen);
// The hover timer's handler: builds and shows the balloon once.
void ShowInfoTimer(State& s);
QString balloonDescription(const elProp& e);

} // namespace korvane
