#pragma once

#include "ElProp.h"
#include "Seam.h"
#include "document/Document.h"

#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

namespace korvane {

// The main window's process-wide state around the document (which it owns, on the heap):
// the fields shared with the dialogs and the main unit's globals, each with its initial
// value, used on the user-interface thread. The element table is read through `elements` and
// written through `document`.
class State {
public:
    explicit State(const Seam& seam);
    State(const State&) = delete;
    State& operator=(const State&) = delete;

private:
    std::unique_ptr<Document> document_; // on the heap: the table is large

public:
    Prompts& prompts;
    PlatformServices& platform;
    ViewHooks& views;
    Document& document;
    const Document::Elements& elements; // the table, read-only: writes go through `document`
    History& history;

    // --- main window fields ---
    elProp wizardElement;
    int connectionsElement = 0;
    int alpha = 0;
    int connectionsHighlight = 0;

    // --- globals of the main unit ---
    int hoverIndex = 0;
    QPoint hoverPoint{0, 0};
    bool dragging = false;
    bool dragMoved = false;
    int dragIndex = 0;
    QPoint grabOffset{0, 0};
    int contextMenuId = 0;
    int dragStartIndex = 0;
    int dragStartX = 0;
    int dragStartY = 0;
    int dragX = 0;
    int dragY = 0;
    elProp lastAdded;
    int pointWidth = 25;
    int pointHeight = 25;
    int gateWidth = 25;
    int gateHeight = 40;
    double scale = 1.0;
    QString programName = QStringLiteral("Korvane");
    std::unique_ptr<FileHold> documentStream; // hold on the current document file
    int selectedIndex = -1;
    bool popupOpen = false;
    bool ctrlDown = false;
    int connectionStyle = 2;            // 1 = straight wires, anything else = schematic wires
    bool settingsErrorReported = false; // a failed settings write is reported once per start
    QString fileName;
    int fileFormat = 0; // 0 none, 1 binary .kvb, 2 text .kvs

    // --- main window layout (client pixels) kept by layoutWindow ---
    int scrollBoxWidth = 705;
    int scrollBoxHeight = 537;
    int imageLeft = 3; // Image1 inside ScrollBox1
    int imageTop = 3;
    int imageWidth = 695;
    int imageHeight = 527;
    int labelWidth = 692;
    int labelTop = 543;
    bool selectionCommandsEnabled = false;
    QString caption = programName;

    // --- element table, history and selection commands ---
    void EnableSelectionCommands(bool enable);
    void setCaption(const QString& text);
    void RefreshConnections() { views.refreshConnections(); }

    // --- element operations ---
    int elementSize(const QString& type, bool wantWidth) const;
    int placeAtPointer(int size, bool horizontal);
    // Gives a new element the size of its kind at the current scale and places it at the
    // pointer, as every command that adds an element does.
    void sizeAndPlaceAtPointer(elProp& e);
};

} // namespace korvane
