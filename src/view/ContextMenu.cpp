#include "ContextMenu.h"

#include "Selection.h"
#include "edit/Clipboard.h"
#include "model/AddElements.h"
#include "model/Kinds.h"
#include "model/State.h"

namespace korvane {

namespace {
MenuItemSpec separator() {
    return {QStringLiteral("-"), QString(), 0};
}

// The element menu's commands on contextMenuId; nothing when that slot is no longer in use.
void elementCommand(State& s, int tag) {
    const int slot = s.contextMenuId;
    if (!s.document.isUsedSlot(slot))
        return;
    const elProp& e = s.elements[slot];
    switch (tag) {
    case ContextTag::Activate:
        if (kindInfo(e.type).port == Port::In)
            s.document.setActive(slot, !e.active); // not recorded in the history
        break;
    case ContextTag::Connections:
        s.connectionsElement = slot;
        s.RefreshConnections();
        s.views.showConnectionsEditor();
        break;
    case ContextTag::Cut:
        CopyRemoveElement(s, slot, true, true);
        break;
    case ContextTag::Copy:
        CopyRemoveElement(s, slot, true, false);
        break;
    case ContextTag::Rename:
        s.views.runRenameDialog(e.name);
        s.RefreshConnections();
        break;
    case ContextTag::Delete:
        CopyRemoveElement(s, slot, false, true);
        break;
    case ContextTag::Properties:
        s.views.showProperties(slot);
        break;
    default:
        break;
    }
}
} // namespace

std::vector<MenuItemSpec> elementMenu(const State& s, int slot) {
    std::vector<MenuItemSpec> items;
    const elProp& e = s.elements[slot];
    if (kindInfo(e.type).port == Port::In)
        items.push_back(
            {e.active ? QStringLiteral("Деактивировать") : QStringLiteral("Активировать"),
             QString(), ContextTag::Activate});
    items.push_back(
        {QStringLiteral("Соединения"), QStringLiteral("Ctrl+Q"), ContextTag::Connections});
    items.push_back(separator());
    items.push_back({QStringLiteral("Вырезать"), QStringLiteral("Ctrl+X"), ContextTag::Cut});
    items.push_back({QStringLiteral("Копировать"), QStringLiteral("Ctrl+C"), ContextTag::Copy});
    items.push_back(separator());
    items.push_back(
        {QStringLiteral("Переименовать"), QStringLiteral("Ctrl+R"), ContextTag::Rename});
    items.push_back({QStringLiteral("Удалить"), QStringLiteral("Ctrl+Del"), ContextTag::Delete});
    items.push_back(separator());
    items.push_back({QStringLiteral("Свойства"), QString(), ContextTag::Properties});
    return items;
}

std::vector<MenuItemSpec> emptySpaceMenu() {
    return {
        {QStringLiteral("Точка входа"), QStringLiteral("Shift+Ctrl+I"), ContextTag::AddInput},
        {QStringLiteral("Точка выхода"), QStringLiteral("Shift+Ctrl+O"), ContextTag::AddOutput},
        separator(),
        {QStringLiteral("Элемент 2-И"), QStringLiteral("Shift+Ctrl+A"), ContextTag::AddAnd},
        {QStringLiteral("Элемент 2-ИЛИ"), QStringLiteral("Shift+Ctrl+R"), ContextTag::AddOr},
        {QStringLiteral("Элемент НЕ"), QStringLiteral("Shift+Ctrl+N"), ContextTag::AddNot},
        separator(),
        {QStringLiteral("Мастер подготовки"), QStringLiteral("Ctrl+M"), ContextTag::Wizard},
        {QStringLiteral("Последний добавленный"), QStringLiteral("Ctrl+D"), ContextTag::RepeatLast},
    };
}

void openContextMenu(State& s, int x, int y, QPoint screen) {
    const int hit = hitTest(s, x, y);
    if (hit >= 0)
        s.contextMenuId = hit;
    s.views.popupContextMenu(hit >= 0 ? elementMenu(s, hit) : emptySpaceMenu(), screen);
}

void contextMenuAboutToShow(State& s) {
    s.popupOpen = true;
    s.views.setHoverTimerRunning(false);
    s.views.hideBalloon();
}

void runContextItem(State& s, int tag) {
    switch (tag) {
    case ContextTag::AddInput:
        addElement(s, AddKind::Input);
        break;
    case ContextTag::AddOutput:
        addElement(s, AddKind::Output);
        break;
    case ContextTag::AddAnd:
        addElement(s, AddKind::And2);
        break;
    case ContextTag::AddOr:
        addElement(s, AddKind::Or2);
        break;
    case ContextTag::AddNot:
        addElement(s, AddKind::Not);
        break;
    case ContextTag::Wizard:
        addFromWizard(s);
        break;
    case ContextTag::RepeatLast:
        repeatLastAdded(s);
        break;
    default:
        elementCommand(s, tag);
        break;
    }
    s.popupOpen = false;
}

} // namespace korvane
