#include "ContextMenu.h"

#include "model/State.h"

namespace korvane {

std::vector<MenuItemSpec> elementMenu(const State&, int) {
    return {};
}
std::vector<MenuItemSpec> emptySpaceMenu() {
    return {};
}
void openContextMenu(State&, int, int, QPoint) {}
void pmElementsPopup(State& s) {
    s.popupOpen = true;
}
void MenuItemOnClick(State& s, int) {
    s.popupOpen = false;
}

} // namespace korvane
