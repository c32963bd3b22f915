/*
 * Holds the fixed table of menu commands, the main-menu layout and the two context-menu name
 * lists, and finds commands by objectName or context tag. The layout and the context lists name
 * commands only by objectName, and that name is resolved through commandNamed whenever a menu is
 * built. Every such name must therefore match an entry of kCommands. contextMenuItems turns the
 * list chosen by the slot into captions, shortcuts and tags. runContextItem maps a chosen tag back
 * to its command and then always ends the popup state.
 */
#include "Commands.h"

#include "edit/Clipboard.h"
#include "edit/ElementCommands.h"
#include "edit/UndoRedo.h"
#include "files/DocumentCommands.h"
#include "model/AddElements.h"
#include "model/Kinds.h"
#include "session/Editor.h"
#include "view/ContextMenu.h"
#include "view/Zoom.h"
#include "view/paint/PictureExport.h"

#include <array>
#include <span>
#include <string_view>

namespace korvane {

namespace {
// Gives one function per AddKind, so the kind is fixed at compile time and the function fits
// Command::run's plain function-pointer type.
template <AddKind kind> void add(Editor& s) {
    addElement(s, kind);
}

// Entries with a runOnElement are element commands, and the rest run through run. Both lookups
// return the first match. The input switch is the only entry without an objectName, so
// commandNamed("") finds it. Most entries keep contextTag 0.
const std::vector<Command> kCommands = {
    // Файл
    {.objectName = "N6", .caption = "Новый", .shortcut = "Ctrl+N", .run = newDocument},
    {.objectName = "N7", .caption = "Открыть...", .shortcut = "Ctrl+O", .run = openDocument},
    {.objectName = "N9", .caption = "Сохранить...", .shortcut = "Ctrl+S", .run = saveDocument},
    {.objectName = "N40",
     .caption = "Сохранить как...",
     .shortcut = "Shift+Ctrl+S",
     .run = saveDocumentAs},
    {.objectName = "N12",
     .caption = "Выход",
     .shortcut = "Alt+F4",
     .run = [](Editor& s) { s.views.closeMainWindow(); }},
    // Правка
    {.objectName = "N13", .caption = "Отмена", .shortcut = "Ctrl+Z", .run = undo},
    {.objectName = "N14", .caption = "Повтор", .shortcut = "Ctrl+Y", .run = redo},
    {.objectName = "N20",
     .caption = "Вырезать",
     .shortcut = "Ctrl+X",
     .contextTag = 3,
     .runOnElement = cutElement},
    {.objectName = "N24",
     .caption = "Копировать",
     .shortcut = "Ctrl+C",
     .contextTag = 4,
     .runOnElement = copyElement},
    {.objectName = "N25", .caption = "Вставить", .shortcut = "Ctrl+V", .run = pasteElement},
    {.objectName = "N32",
     .caption = "Переименовать",
     .shortcut = "Ctrl+R",
     .contextTag = 5,
     .runOnElement = renameElement},
    {.objectName = "Удалить",
     .caption = "Удалить",
     .shortcut = "Ctrl+Del",
     .contextTag = 6,
     .runOnElement = deleteElement},
    {.objectName = "N28",
     .caption = "Соединения",
     .shortcut = "Ctrl+Q",
     .contextTag = 2,
     .runOnElement = editConnections},
    {.objectName = "N27",
     .caption = "Свойства",
     .contextTag = 7,
     .runOnElement = showElementProperties},
    // The element menu's switch of an input point
    {.caption = "Активировать",
     .activeCaption = "Деактивировать",
     .contextTag = 1,
     .runOnElement = switchInputPoint},
    // Элементы
    {.objectName = "N15",
     .caption = "Мастер подготовки",
     .shortcut = "Ctrl+M",
     .contextTag = 105,
     .run = [](Editor& s) { addFromWizard(s); }},
    {.objectName = "N22",
     .caption = "Точка входа",
     .shortcut = "Shift+Ctrl+I",
     .contextTag = 100,
     .run = add<AddKind::Input>},
    {.objectName = "N23",
     .caption = "Точка выхода",
     .shortcut = "Shift+Ctrl+O",
     .contextTag = 101,
     .run = add<AddKind::Output>},
    {.objectName = "N17",
     .caption = "Элемент 2-И",
     .shortcut = "Shift+Ctrl+A",
     .contextTag = 102,
     .run = add<AddKind::And2>},
    {.objectName = "N18",
     .caption = "Элемент 2-ИЛИ",
     .shortcut = "Shift+Ctrl+R",
     .contextTag = 103,
     .run = add<AddKind::Or2>},
    {.objectName = "N19",
     .caption = "Элемент НЕ",
     .shortcut = "Shift+Ctrl+N",
     .contextTag = 104,
     .run = add<AddKind::Not>},
    {.objectName = "N31",
     .caption = "Последний добавленный",
     .shortcut = "Ctrl+D",
     .contextTag = 106,
     .run = [](Editor& s) { repeatLastAdded(s); }},
    // Вид; the plus key also answers as "=" when Shift is not held.
    {.objectName = "N34",
     .caption = "Увеличить масштаб",
     .shortcut = "Ctrl++",
     .alternateShortcut = "Ctrl+=",
     .run = zoomIn},
    {.objectName = "N35",
     .caption = "Уменьшить масштаб",
     .shortcut = "Ctrl+-",
     .tag = 2,
     .run = zoomOut},
    // The wiring styles: the tag is the style.
    {.objectName = "N38",
     .caption = "Прямые",
     .tag = 1,
     .checkable = true,
     .run = [](Editor& s) { setConnectionStyle(s, 1); }},
    {.objectName = "N39",
     .caption = "Схема",
     .tag = 2,
     .checkable = true,
     .run = [](Editor& s) { setConnectionStyle(s, 2); }},
    {.objectName = "N42", .caption = "Сохранить схему как картинку", .run = savePicture},
    // Справка
    {.objectName = "N5",
     .caption = "О программе",
     .shortcut = "F1",
     .run = [](Editor& s) { s.views.showAbout(); }},
};

// A command reference in the layout, resolved by MainWindow::fillMenu through commandNamed.
MenuEntry item(const char* name) {
    return {.kind = MenuEntry::Kind::Command, .name = name};
}

// The hint becomes the separator's status tip in MainWindow::fillMenu. It is empty unless given.
MenuEntry separator(const char* name, const char* hint = "") {
    return {.kind = MenuEntry::Kind::Separator, .name = name, .hint = hint};
}

// A menu or submenu that MainWindow::fillMenu fills recursively, in the order its entries are
// given.
MenuEntry menu(const char* name, const char* caption, std::vector<MenuEntry> entries) {
    return {.kind = MenuEntry::Kind::Menu,
            .name = name,
            .caption = caption,
            .entries = std::move(entries)};
}

// The context menus by the objectNames of their commands ("" is the input switch, "-" a
// separator).
constexpr std::array kElementMenu = {"",  "N28", "-",       "N20", "N24",
                                     "-", "N32", "Удалить", "-",   "N27"};
// Used for any negative slot. It holds the add commands, separated from the wizard and "repeat
// last" by "-".
constexpr std::array kEmptySpaceMenu = {"N22", "N23", "-", "N17", "N18", "N19", "-", "N15", "N31"};
} // namespace

const std::vector<Command>& commandTable() {
    return kCommands;
}

// Uses a linear scan, converting each UTF-8 objectName before comparing, since some names such as
// "Удалить" are not ASCII. Returns nullptr when nothing matches.
const Command* commandNamed(const QString& objectName) {
    for (const Command& c : kCommands)
        if (QString::fromUtf8(c.objectName) == objectName)
            return &c;
    return nullptr;
}

// Tag 0 is refused before the scan. Without this check it would match the first entry with no
// context tag, "Новый", and a separator's tag would create a new document.
const Command* commandWithContextTag(int contextTag) {
    if (contextTag == 0)
        return nullptr;
    for (const Command& c : kCommands)
        if (c.contextTag == contextTag)
            return &c;
    return nullptr;
}

// Built once, on the first call, as a function-local static. Every item name must be some
// command's objectName, because fillMenu dereferences the lookup unchecked.
const std::vector<MenuEntry>& mainMenuLayout() {
    static const std::vector<MenuEntry> layout = {
        menu("N1", "Файл",
             {item("N6"), separator("N10"), item("N7"), item("N9"), item("N40"), separator("N11"),
              item("N12")}),
        menu("N3", "Правка",
             {item("N13"), item("N14"), separator("N2"), item("N20"), item("N24"), item("N25"),
              separator("N26"), item("N32"), item("Удалить"), separator("N29"), item("N28"),
              item("N27")}),
        menu("N8", "Элементы",
             {item("N15"), separator("N21", "-"), item("N22"), item("N23"), separator("N16"),
              item("N17"), item("N18"), item("N19"), separator("N30"), item("N31")}),
        menu("N33", "Вид",
             {item("N34"), item("N35"), separator("N36"),
              menu("N37", "Тип связи", {item("N38"), item("N39")}), separator("N41"), item("N42")}),
        menu("N4", "Справка", {item("N5")}),
    };
    return layout;
}

// A slot of 0 or more picks the element menu; -1 or any other negative slot picks the empty-space
// menu.
std::vector<MenuItemSpec> contextMenuItems(const Editor& s, int slot) {
    const std::span<const char* const> names = slot >= 0
                                                   ? std::span<const char* const>(kElementMenu)
                                                   : std::span<const char* const>(kEmptySpaceMenu);
    std::vector<MenuItemSpec> items;
    for (const char* name : names) {
        if (std::string_view(name) == "-") {
            // A separator gets caption "-" and tag 0, which popupContextMenu recognises and
            // runContextItem ignores.
            items.push_back({QStringLiteral("-"), QString(), 0});
            continue;
        }
        // Each listed name must exist in kCommands, because the pointer is dereferenced without a
        // null check.
        const Command& c = *commandNamed(QString::fromUtf8(name));
        QString caption = QString::fromUtf8(c.caption);
        // The switch is recognised by its function pointer. For a gate it is left out, so the
        // element menu then begins with "N28". For an active input point it reads
        // "Деактивировать".
        if (c.runOnElement == switchInputPoint) { // input points only
            const elProp& e = s.elements[slot];
            if (kindInfo(e.type).port != Port::In)
                continue;
            if (e.active)
                caption = QString::fromUtf8(c.activeCaption);
        }
        // The tag carried is the contextTag, which runContextItem maps back to the command.
        items.push_back({caption, QString::fromUtf8(c.shortcut), c.contextTag});
    }
    return items;
}

// Element commands receive session.contextMenuId, the element that was right-clicked, not the
// selected one. An unknown tag or tag 0 runs nothing, yet contextCommandDone still runs.
void runContextItem(Editor& s, int tag) {
    if (const Command* c = commandWithContextTag(tag)) {
        if (c->runOnElement)
            c->runOnElement(s, s.session.contextMenuId);
        else
            c->run(s);
    }
    contextCommandDone(s);
}

} // namespace korvane
