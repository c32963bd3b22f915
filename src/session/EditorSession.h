#pragma once

#include "model/ElProp.h"
#include "model/PlatformServices.h"

#include <QPoint>
#include <QString>
#include <memory>
#include <optional>

namespace korvane {

// An element pulled with the left button, from the press to the release.
struct Drag {
    bool active = false; // the button went down on an element
    bool moved = false;
    int slot = 0;
    QPoint grabOffset{0, 0}; // the pointer's offset from the element's top-left corner
    // Where the element was when the button went down, for the history.
    int startSlot = 0;
    int startX = 0;
    int startY = 0;
    // Where it is now.
    int x = 0;
    int y = 0;
};

// The element under the resting pointer, for the balloon.
struct HoverTarget {
    int slot = 0;
    QPoint point{0, 0};
};

// The document's file: its name, format and the hold that keeps other programs from
// changing it while it is open.
struct OpenFile {
    QString name;
    int format = 0; // 0 none, 1 binary .kvb, 2 text .kvs
    std::unique_ptr<FileHold> hold;
    // The file as it was when the hold was last taken (after opening or saving it), so that
    // a file put in its place or changed since is not overwritten unasked.
    std::optional<FileIdentity> identity;
};

// What the user is doing with the document in this editor, apart from the document itself:
// selection, dragging, hover, popups, zoom, wire style, the connections editor's element and
// the open file. Used on the user-interface thread.
class EditorSession {
public:
    static inline const QString programName = QStringLiteral("Korvane");

    int selectedIndex = -1;
    bool selectionCommandsEnabled = false;
    Drag drag;
    HoverTarget hover;
    int contextMenuId = 0;
    bool popupOpen = false;
    bool ctrlDown = false;

    // Zoom and the element sizes at that scale.
    double scale = 1.0;
    int pointWidth = 25;
    int pointHeight = 25;
    int gateWidth = 25;
    int gateHeight = 40;

    elProp lastAdded; // the element the last add command placed
    // The connections editor's element and the element it highlights.
    int connectionsElement = 0;
    int connectionsHighlight = 0;
    int alpha = 0;
    int connectionStyle = 2; // 1 = straight wires, anything else = schematic wires

    OpenFile file;
    QString caption = programName;
    bool settingsErrorReported = false; // a failed settings write is reported once per start

    // The width or height of an element of this kind at the current scale.
    int elementSize(const QString& type, bool wantWidth) const;
};

} // namespace korvane
