/*
 * Tests which context menu items the editor offers and what each item's tag runs, using a fake
 * window that counts refreshes and records dialogs, clipboard text and the editor's showing. A
 * slot of -1 asks for the empty-space menu. Tag 1 is the input switch, tags 2 to 7 are the element
 * commands, and tags 100 to 106 are the add commands. Element commands act on
 * session.contextMenuId and never on the selection.
 */
#include "app/Commands.h"
#include "model/AddElements.h"
#include "model/Kinds.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"
#include "support/LastRecord.h"

#include <gtest/gtest.h>

using namespace korvane;

namespace {
// Each test starts with an empty editor on a fresh FakeUi, whose counters and lists begin empty.
struct ContextMenu : ::testing::Test {
    test::FakeUi ui;
    StandaloneEditor s{ui};

    int add(AddKind kind) { return addElement(s, kind); }
};

// A separator is caption "-" with tag 0.
const MenuItemSpec kSeparator{"-", "", 0};

// The element menu after its optional first item: Соединения, clipboard, rename and delete, and
// properties, with tags 2 to 7 in order.
std::vector<MenuItemSpec> elementItemsAfterSwitch() {
    return {
        {"Соединения", "Ctrl+Q", 2}, kSeparator, {"Вырезать", "Ctrl+X", 3},
        {"Копировать", "Ctrl+C", 4}, kSeparator, {"Переименовать", "Ctrl+R", 5},
        {"Удалить", "Ctrl+Del", 6},  kSeparator, {"Свойства", "", 7},
    };
}
} // namespace

TEST_F(ContextMenu, ElementMenuStartsWithTheSwitchOnlyForInputPoints) {
    struct Case {
        AddKind kind;
        bool active;
        QString first; // "" when the menu starts with "Соединения"
    };
    // Only input points start with the switch, and its caption follows their current state.
    const std::vector<Case> cases = {
        {AddKind::Input, false, "Активировать"},
        {AddKind::Input, true, "Деактивировать"},
        {AddKind::Output, false, ""},
        {AddKind::Output, true, ""},
        {AddKind::And2, false, ""},
        {AddKind::Not, true, ""},
    };
    for (const Case& c : cases) {
        const int slot = add(c.kind);
        // The state is set directly through the document so that no command runs.
        s.document.edit(slot).active = c.active;
        std::vector<MenuItemSpec> expected;
        // The switch always carries tag 1.
        if (!c.first.isEmpty())
            expected.push_back({c.first, "", 1});
        for (const MenuItemSpec& item : elementItemsAfterSwitch())
            expected.push_back(item);
        EXPECT_EQ(contextMenuItems(s, slot), expected) << s.elements[slot].name.toStdString();
    }
}

TEST_F(ContextMenu, EmptySpaceMenuOffersTheAddCommands) {
    const std::vector<MenuItemSpec> expected = {
        {"Точка входа", "Shift+Ctrl+I", 100},
        {"Точка выхода", "Shift+Ctrl+O", 101},
        kSeparator,
        {"Элемент 2-И", "Shift+Ctrl+A", 102},
        {"Элемент 2-ИЛИ", "Shift+Ctrl+R", 103},
        {"Элемент НЕ", "Shift+Ctrl+N", 104},
        kSeparator,
        {"Мастер подготовки", "Ctrl+M", 105},
        {"Последний добавленный", "Ctrl+D", 106},
    };
    // Slot -1 asks for the empty-space menu.
    EXPECT_EQ(contextMenuItems(s, -1), expected);
}

TEST_F(ContextMenu, EveryTagClosesThePopupState) {
    // This includes 0, the separators' tag, and 42, which no item carries.
    for (int tag : {0, 1, 2, 5, 7, 42, 100, 105, 106}) {
        s.session.popupOpen = true;
        runContextItem(s, tag);
        EXPECT_FALSE(s.session.popupOpen) << tag;
    }
}

TEST_F(ContextMenu, SwitchFlipsOnlyInputPointsAndRecordsNothing) {
    const int input = add(AddKind::Input);
    const int gate = add(AddKind::And2);
    // The position is kept to show that switching adds no undo step.
    const int pos = s.history.position();

    s.session.contextMenuId = input;
    runContextItem(s, 1);
    EXPECT_TRUE(s.elements[input].active);
    runContextItem(s, 1);
    EXPECT_FALSE(s.elements[input].active);

    s.session.contextMenuId = gate;
    // On a gate, tag 1 leaves the element inactive.
    runContextItem(s, 1);
    EXPECT_FALSE(s.elements[gate].active);
    EXPECT_EQ(s.history.position(), pos);
}

TEST_F(ContextMenu, ElementCommandsActOnTheRightClickedElementNotTheSelection) {
    add(AddKind::Input);
    const int gate = add(AddKind::Or2);
    // The selection is deliberately different from the right-clicked element.
    s.session.selectedIndex = 0;
    s.session.contextMenuId = gate;
    const int refreshes = ui.refreshCount;

    runContextItem(s, 2); // Соединения
    EXPECT_EQ(s.session.connectionsElement, gate);
    EXPECT_EQ(ui.refreshCount, refreshes + 1);
    EXPECT_EQ(ui.editorShows, 1);

    runContextItem(s, 5); // Переименовать
    EXPECT_EQ(ui.renameRequests, std::vector<int>{gate});
    EXPECT_EQ(ui.refreshCount, refreshes + 2); // after the dialog closes

    runContextItem(s, 7); // Свойства
    EXPECT_EQ(ui.propertiesShown, std::vector<int>{gate});
    // Opening properties for the gate leaves the selection where it was.
    EXPECT_EQ(s.session.selectedIndex, 0);
}

TEST_F(ContextMenu, ElementCommandsOnAFreedSlotDoNothing) {
    const int gate = add(AddKind::And2);
    // Clearing used frees the slot while contextMenuId still points at it.
    s.document.edit(gate).used = false;
    s.session.contextMenuId = gate;
    for (int tag : {1, 2, 5, 7})
        runContextItem(s, tag);
    EXPECT_EQ(ui.editorShows, 0);
    EXPECT_TRUE(ui.renameRequests.empty());
    EXPECT_TRUE(ui.propertiesShown.empty());
}

TEST_F(ContextMenu, MainMenuElementCommandsWithoutASelectionDoNothing) {
    const int in = add(AddKind::Input);
    const int pos = s.history.position();
    int elementCommands = 0;
    for (const Command& c : commandTable()) {
        if (!c.needsSelection())
            continue;
        ++elementCommands;
        // -1 is passed as the element.
        c.runOnElement(s, -1); // what the main menu runs with no element selected
    }
    EXPECT_EQ(elementCommands, 7); // the six selection commands and the input switch
    EXPECT_TRUE(s.elements[in].used);
    EXPECT_FALSE(s.elements[in].active);
    EXPECT_EQ(s.history.position(), pos);
    EXPECT_TRUE(ui.clipboard.isEmpty());
    EXPECT_EQ(ui.editorShows, 0);
    EXPECT_TRUE(ui.renameRequests.empty());
    EXPECT_TRUE(ui.propertiesShown.empty());
}

TEST_F(ContextMenu, EmptySpaceTagsRunTheAddCommands) {
    struct Case {
        int tag;
        QString name;
    };
    const std::vector<Case> cases = {
        {100, "InputPoint1"}, {101, "OutputPoint1"}, {102, "AndElement1"},
        {103, "OrElement1"},  {104, "NotElement1"},  {106, "NotElement2"}, // repeats the last
    };
    ui.cursor = QPoint(250, 300); // inside the window: the element goes where the pointer is
    for (const Case& c : cases) {
        const int before = s.document.usedCount();
        runContextItem(s, c.tag);
        ASSERT_EQ(s.document.usedCount(), before + 1) << c.tag;
        const int slot = before; // slots fill from 0
        EXPECT_EQ(s.elements[slot].name, c.name) << c.tag;
        // The element's width places it horizontally (true) and its height vertically (false)
        // around the pointer.
        EXPECT_EQ(s.elements[slot].x, s.placeAtPointer(s.elements[slot].width, true));
        EXPECT_EQ(s.elements[slot].y, s.placeAtPointer(s.elements[slot].height, false));
    }
}

TEST_F(ContextMenu, WizardTagRunsTheWizard) {
    ui.wizard = [this] {
        elProp w;
        w.type = XorType;
        w.name = XorPrefix;
        w.inputCount = 5;
        w.hasOutput = true;
        w.inverted = false;
        return w;
    };
    runContextItem(s, 105);
    ASSERT_TRUE(s.elements[0].used);
    EXPECT_EQ(s.elements[0].name, "XorElement1");
    EXPECT_EQ(s.elements[0].inputCount, 5);

    ui.wizard = nullptr; // cancelled
    runContextItem(s, 105);
    // After a cancelled wizard, only the first element stays.
    EXPECT_EQ(s.document.usedCount(), 1);
}

TEST_F(ContextMenu, ClipboardTagsCutCopyAndDeleteTheRightClickedElement) {
    const int selected = add(AddKind::Input);
    const int a = add(AddKind::And2);
    const int b = add(AddKind::Or2);
    s.session.selectedIndex = selected;
    // Enabling selection commands here lets the end of the test check that cut and delete kept
    // them enabled.
    s.EnableSelectionCommands(true);

    s.session.contextMenuId = a;
    runContextItem(s, 4); // Копировать
    // Copied text starts with a header line and then the element's name.
    EXPECT_TRUE(ui.clipboard.startsWith("KORVANEELEMENT\nAndElement1\n"));
    EXPECT_TRUE(s.elements[a].used);

    s.session.contextMenuId = b;
    runContextItem(s, 3); // Вырезать
    EXPECT_TRUE(ui.clipboard.startsWith("KORVANEELEMENT\nOrElement1\n"));
    EXPECT_FALSE(s.elements[b].used);
    // A cut leaves a DeleteRecord holding the removed element, so it can be undone.
    const auto* deleted = std::get_if<DeleteRecord>(&test::lastRecord(s.history));
    ASSERT_NE(deleted, nullptr);
    EXPECT_EQ(deleted->element.name, "OrElement1");

    s.session.contextMenuId = a;
    const QString clip = ui.clipboard;
    runContextItem(s, 6); // Удалить
    EXPECT_FALSE(s.elements[a].used);
    // Deleting does not touch the clipboard.
    EXPECT_EQ(ui.clipboard, clip);

    // The selected element, the selection index and the enabled selection commands are all
    // untouched by commands on other elements.
    EXPECT_TRUE(s.elements[selected].used);
    EXPECT_EQ(s.session.selectedIndex, selected);
    EXPECT_TRUE(ui.selectionEnabled);
}
