#pragma once

#include <QPixmap>

namespace korvane {

// The program's icon drawn from its scalable picture, `side` x `side` logical pixels, at the
// device pixel ratio `ratio`: as sharp as the text beside it on a scaled screen.
QPixmap programIcon(int side, qreal ratio);

} // namespace korvane
