#pragma once

#include "ElProp.h"
#include "Ui.h"
#include "document/History.h"

#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <random>

namespace korvane {

// The whole document and the main window's process-wide state: the element table, the edit
// history, the fields shared with the dialogs and the main unit's globals, each with its
// initial value. Every part of the program reads and writes these fields directly, on the
// user-interface thread.
class State {
public:
    explicit State(Ui& ui);
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    Ui& ui;

    // --- main window fields ---
    History history;
    std::array<elProp, kMaxElements> elements;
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

    // Pseudo-random generator for identifiers, seeded once from the high-resolution clock.
    std::mt19937 random;

    // --- element table, history and selection commands ---
    int usedCount() const;
    void EnableSelectionCommands(bool enable);
    void setCaption(const QString& text);
    void RefreshConnections() { ui.refreshConnections(); }

    // --- element operations ---
    int findFreeSlot();
    QString makeElementId();
    QString uniqueName(const QString& proposed) const;
    int nextNameNumber(const QString& prefix) const;
    int findElementById(const QString& id) const;
    int elementSize(const QString& type, bool wantWidth) const;
    int placeAtPointer(int size, bool horizontal);
    // Gives a new element the size of its kind at the current scale and places it at the
    // pointer, as every command that adds an element does.
    void sizeAndPlaceAtPointer(elProp& e);
    bool nameInUse(const QString& name) const;
};

} // namespace korvane
