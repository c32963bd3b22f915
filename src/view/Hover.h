#pragma once

#include <QPoint>
#include <QString>

namespace korvane {

class Editor;
struct elProp;

// Pointer movement over the image when no drag is in progress and no popup is open.
void hoverTrack(Editor& s, int x, int y, QPoint screen);
// The hover timer's handler: builds and shows the balloon once.
void showHoverBalloon(Editor& s);
QString balloonDescription(const elProp& e);

// The longest name the balloon shows whole; laying out a name of millions of characters
// would freeze the editor.
constexpr qsizetype kBalloonNameLength = 200;
// The name as the balloon's title: a longer one is cut to kBalloonNameLength characters
// ending with "…".
QString balloonTitle(const QString& name);

} // namespace korvane
