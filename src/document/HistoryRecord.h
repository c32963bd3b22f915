#pragma once

#include "model/ElProp.h"

#include <QPoint>
#include <QString>
#include <optional>
#include <variant>

namespace korvane {

// One undoable edit, kept as data: undo and redo read its fields, nothing is parsed back.

// An element was added into `slot`. Undo frees the slot and keeps the element aside, so that
// redo brings back this element even when an undone deletion has reused the slot meanwhile.
struct AddRecord {
    int slot = -1;
    std::optional<elProp> setAside;

    friend bool operator==(const AddRecord&, const AddRecord&) = default;
};

struct RenameRecord {
    int slot = -1;
    QString before;
    QString after;

    friend bool operator==(const RenameRecord&, const RenameRecord&) = default;
};

struct MoveRecord {
    int slot = -1;
    QPoint from;
    QPoint to;

    friend bool operator==(const MoveRecord&, const MoveRecord&) = default;
};

// The element deleted from `slot` as it was, its wire lists included. Undo brings it back
// into that slot (the lowest free one when it is taken) with the size of the scale then in
// force, no level, and its wires to the partners that still exist.
struct DeleteRecord {
    int slot = -1;
    elProp element;

    friend bool operator==(const DeleteRecord&, const DeleteRecord&) = default;
};

// A command of the connections editor on its current element and a partner, both by id.
enum class WireEdit { ConnectInput, DisconnectInput, ConnectOutput, DisconnectOutput };

struct WireRecord {
    WireEdit edit = WireEdit::ConnectInput;
    QString current;
    QString partner;

    friend bool operator==(const WireRecord&, const WireRecord&) = default;
};

using HistoryRecord = std::variant<AddRecord, RenameRecord, MoveRecord, DeleteRecord, WireRecord>;

} // namespace korvane
