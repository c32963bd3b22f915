/*
 * Drives the rename and properties dialogs through the main window's menu and the element context
 * menu, as a user would. It checks what reaches the editor's element table, its history and the
 * recorded message boxes. Each test builds a fresh Application over a RecordingQtUi, picks an
 * element by slot and sets up a WhenShown driver that acts on the dialog once it appears. The
 * driver acts while the trigger call is still running, so it must exist before the menu item
 * fires. runs() then proves the driver acted, so checks placed inside it cannot pass by never
 * running.
 */
#include "app/Application.h"
#include "app/Commands.h"
#include "app/MainWindow.h"
#include "dialogs/ConnectionsEditor.h"
#include "dialogs/PropertiesDialog.h"
#include "dialogs/RenameDialog.h"
#include "model/AddElements.h"
#include "model/Kinds.h"
#include "session/Editor.h"
#include "support/LastRecord.h"
#include "support/RecordingQtUi.h"
#include "support/WhenShown.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

using namespace korvane;

namespace {
// Members initialize in declaration order: ui must exist before app takes it, and window and s are
// read from app only once it is built.
struct Dialogs : ::testing::Test {
    test::RecordingQtUi ui;
    Application app{ui};
    MainWindow* window = app.mainWindow();
    Editor& s = app.editor;

    // Returns the slot the new element went into, which the tests then pass to select and rename.
    int add(AddKind kind) { return addElement(s, kind); }
    void select(int slot) {
        // Sets the selection by slot and enables the selection commands, so that menu items such
        // as rename and properties act on that slot.
        s.session.selectedIndex = slot;
        s.EnableSelectionCommands(true);
    }
    // "Переименовать" for the selected element, typing `typed` and pressing OK; `check` runs
    // while the dialog is still open after OK.
    void rename(int slot, const QString& typed, const std::function<void()>& check = {}) {
        select(slot);
        // The refusal cases rely on check running inside the driver, before it returns, while the
        // dialog is still shown.
        const test::WhenShown<RenameDialog> user("Form2", [&](RenameDialog& dialog) {
            dialog.nameEdit->setText(typed);
            dialog.okButton->click();
            if (check)
                check();
        });
        window->menuItem("N32")->trigger();
        // Exactly one showing: none would mean the checks in the lambda never ran.
        EXPECT_EQ(user.runs(), 1);
        // Even when a refused OK leaves the dialog open, it must be hidden by the time the menu
        // call returns.
        EXPECT_FALSE(window->renameDialog()->isVisible());
    }
};
} // namespace

TEST_F(Dialogs, RenameDialogAsDesigned) {
    // Compares the built dialog with its designed title, size, captions and default button,
    // without showing it.
    EXPECT_EQ(window->renameDialog()->windowTitle(), "Переименовать элемент");
    EXPECT_EQ(window->renameDialog()->size(), QSize(297, 87));
    EXPECT_EQ(window->renameDialog()->nameLabel->text(), "Имя элемента:");
    EXPECT_EQ(window->renameDialog()->okButton->text(), "&OK");
    EXPECT_TRUE(window->renameDialog()->okButton->isDefault());
    EXPECT_EQ(window->renameDialog()->cancelButton->text(), "О&тмена");
    // Besides the member pointers checked above, the child widgets must also carry these object
    // names.
    for (const char* name : {"Label1", "Edit1", "Button1", "Button2"})
        EXPECT_NE(window->renameDialog()->findChild<QWidget*>(name), nullptr) << name;
}

TEST_F(Dialogs, RenameStoresTheTrimmedNameAndRecordsIt) {
    const int in = add(AddKind::Input);
    add(AddKind::And2);
    // Set inside the driver: on showing, the edit must hold the focus with the current name,
    // InputPoint1, fully selected.
    bool selectedOnShow = false;
    select(in);
    const test::WhenShown<RenameDialog> user("Form2", [&](RenameDialog& dialog) {
        selectedOnShow = dialog.focusWidget() == dialog.nameEdit &&
                         dialog.nameEdit->selectedText() == "InputPoint1";
        // Spaces and a tab on both sides are trimmed, so " \t Lamp  " is stored as "Lamp".
        dialog.nameEdit->setText(" \t Lamp  ");
        dialog.okButton->click();
    });
    window->menuItem("N32")->trigger();
    EXPECT_TRUE(selectedOnShow);
    EXPECT_EQ(s.elements[in].name, "Lamp");
    // The history gets one record pairing the slot with the name before and after the rename.
    EXPECT_EQ(test::lastRecord(s.history), HistoryRecord(RenameRecord{in, "InputPoint1", "Lamp"}));
    // Accepted input shows no message box.
    EXPECT_TRUE(ui.fake.shown.empty());
}

TEST_F(Dialogs, RenameRefusalsKeepTheDialogOpen) {
    const int a = add(AddKind::Input);
    add(AddKind::Input);                 // InputPoint2, in use
    const int gone = add(AddKind::And2); // AndElement1, deleted below
    // Marking the slot unused frees it without clearing its name, which the second case relies on.
    s.document.edit(gone).used = false;
    struct Case {
        QString typed, message;
    };
    const std::vector<Case> cases = {
        {"InputPoint2", "Уже есть такое имя!"},
        {"AndElement1", "Уже есть такое имя!"}, // still held by the free slot
        {"", "Ошибка. Введите имя!"},
        {"   \t ", "Ошибка. Введите имя!"},
    };
    for (const Case& c : cases) {
        // Cleared each round so that shown holds only this attempt's message.
        ui.fake.shown.clear();
        const int pos = s.history.position();
        rename(a, c.typed, [&] {
            EXPECT_TRUE(window->renameDialog()->isVisible()) << c.typed.toStdString();
            // The refused text stays in the edit as typed, untrimmed, so the user can correct it
            // in place.
            EXPECT_EQ(window->renameDialog()->nameEdit->text(), c.typed); // as typed
        });
        ASSERT_EQ(ui.fake.shown.size(), 1u) << c.typed.toStdString();
        EXPECT_EQ(ui.fake.shown[0].text, c.message);
        // Warnings are owned by the rename window and carry the warning icon.
        EXPECT_EQ(ui.fake.shown[0].owner, Window::Rename);
        EXPECT_EQ(ui.fake.shown[0].icon, Icon::Warning);
        // A refusal changes neither the name nor the history position.
        EXPECT_EQ(s.elements[a].name, "InputPoint1");
        EXPECT_EQ(s.history.position(), pos);
    }
}

TEST_F(Dialogs, KeepingTheNameIsAcceptedAndRecorded) {
    const int a = add(AddKind::Or2);
    const int pos = s.history.position();
    // Typing the current name is no clash with itself: it is accepted and still pushed as a rename
    // from OrElement1 to OrElement1.
    rename(a, "OrElement1");
    EXPECT_EQ(s.history.position(), pos + 1);
    EXPECT_EQ(s.history.at(pos), HistoryRecord(RenameRecord{a, "OrElement1", "OrElement1"}));
    EXPECT_TRUE(ui.fake.shown.empty());
}

TEST_F(Dialogs, CancelChangesNothing) {
    const int a = add(AddKind::Not);
    const int pos = s.history.position();
    select(a);
    const test::WhenShown<RenameDialog> user("Form2", [](RenameDialog& dialog) {
        dialog.nameEdit->setText("Other");
        dialog.cancelButton->click();
    });
    window->menuItem("N32")->trigger();
    EXPECT_EQ(user.runs(), 1); // else nothing would change either
    EXPECT_EQ(s.elements[a].name, "NotElement1");
    EXPECT_EQ(s.history.position(), pos);
}

TEST_F(Dialogs, RenameWorksOnTheSlotItWasOpenedFor) {
    // A loaded file may hold two elements of one name: the one asked for is renamed.
    const int first = add(AddKind::Input);
    const int second = add(AddKind::Input);
    // Forces a duplicate that the add path would not create; both slots now read InputPoint1.
    s.document.edit(second).name = s.elements[first].name;
    // The context menu acts on contextMenuId, not on the selection.
    s.session.contextMenuId = second;
    const test::WhenShown<RenameDialog> user("Form2", [](RenameDialog& dialog) {
        EXPECT_EQ(dialog.nameEdit->text(), "InputPoint1");
        dialog.nameEdit->setText("Second");
        dialog.okButton->click();
    });
    // Context item 5 opens rename for that slot; the dialog shows InputPoint1 either way, so only
    // the checks below tell which element changed.
    runContextItem(s, 5);
    EXPECT_EQ(s.elements[first].name, "InputPoint1");
    EXPECT_EQ(s.elements[second].name, "Second");
}

TEST_F(Dialogs, RenameFromTheContextMenuRefreshesTheEditor) {
    const int a = add(AddKind::And2);
    const int b = add(AddKind::Input);
    select(a);
    window->menuItem("N28")->trigger(); // the editor shows AndElement1
    s.session.contextMenuId = b;
    const test::WhenShown<RenameDialog> user("Form2", [](RenameDialog& dialog) {
        EXPECT_EQ(dialog.nameEdit->text(), "InputPoint1");
        dialog.nameEdit->setText("Switch");
        dialog.okButton->click();
    });
    runContextItem(s, 5);
    EXPECT_EQ(s.elements[b].name, "Switch");
    // The editor's chooser lists the new name with its kind in brackets, yet keeps AndElement1 as
    // the current entry instead of moving to the renamed one.
    EXPECT_GE(window->connectionsEditor()->elementChooser->findText("Switch (Точка входа)"), 0);
    EXPECT_EQ(window->connectionsEditor()->elementChooser->currentText(), "AndElement1 (2-И)");
    window->connectionsEditor()->hide();
}

TEST_F(Dialogs, PropertiesDialogAsDesigned) {
    EXPECT_EQ(window->propertiesDialog()->windowTitle(), "Свойства элемента");
    EXPECT_EQ(window->propertiesDialog()->size(), QSize(290, 265));
    // The frame group box has an empty title.
    EXPECT_TRUE(window->propertiesDialog()->frame->title().isEmpty());
    EXPECT_TRUE(window->propertiesDialog()->nameEdit->isReadOnly());
    // The value labels hold placeholder text until the dialog is filled for an element.
    const std::vector<std::pair<QLabel*, const char*>> labels = {
        {window->propertiesDialog()->nameLabel, "Имя элемента:"},
        {window->propertiesDialog()->kindLabel, "Тип элемента:"},
        {window->propertiesDialog()->kindText, "___"},
        {window->propertiesDialog()->countLabel, "Количество входов:"},
        {window->propertiesDialog()->countText, "___"},
        {window->propertiesDialog()->outputLabel, "Есть выход:"},
        {window->propertiesDialog()->outputText, "______"},
    };
    for (const auto& [label, text] : labels)
        EXPECT_EQ(label->text(), QString::fromUtf8(text));
    EXPECT_EQ(window->propertiesDialog()->okButton->text(), "&OK");
}

TEST_F(Dialogs, PropertiesShowNameKindCountAndOutput) {
    struct Case {
        QString type;
        int inputCount;
        bool inverted, hasOutput;
        QString kind, count, output;
    };
    // The kind text joins the input count to the gate name, so AND with 2 inputs reads "2-И",
    // while points show their name alone. The inverted OR still reads "3-ИЛИ", so inversion does
    // not enter the text. The output row reads Да or Нет from hasOutput.
    const std::vector<Case> cases = {
        {AndType, 2, false, true, "2-И", "2", "Да"},
        {OrType, 3, true, true, "3-ИЛИ", "3", "Да"},
        {NotType, 1, false, true, "1-НЕ", "1", "Да"},
        {XorType, 4, false, true, "4-ИСКЛ. ИЛИ", "4", "Да"},
        {OutputType, 1, false, false, "Точка выхода", "1", "Нет"},
        {InputType, 0, false, true, "Точка входа", "0", "Да"},
    };
    // One slot is reused, and each case overwrites its type, count, flags and name through edit.
    const int slot = add(AddKind::And2);
    for (const Case& c : cases) {
        elProp& e = s.document.edit(slot);
        e.type = c.type;
        e.inputCount = c.inputCount;
        e.inverted = c.inverted;
        e.hasOutput = c.hasOutput;
        // A distinct name per case shows that each case's edit reached the dialog.
        e.name = "Part " + c.type;
        select(slot);
        QStringList seen;
        const test::WhenShown<PropertiesDialog> user("Form3", [&](PropertiesDialog& dialog) {
            seen << dialog.nameEdit->text() << dialog.kindText->text() << dialog.countText->text()
                 << dialog.outputText->text();
            dialog.okButton->click();
            // OK hides the dialog before the driver returns.
            EXPECT_FALSE(dialog.isVisible());
        });
        window->menuItem("N27")->trigger();
        EXPECT_EQ(user.runs(), 1);
        EXPECT_EQ(seen, (QStringList{e.name, c.kind, c.count, c.output})) << c.type.toStdString();
    }
}

TEST_F(Dialogs, PropertiesFromTheContextMenuShowTheRightClickedElement) {
    add(AddKind::Input);
    const int gate = add(AddKind::Or2);
    // Slot 0 stays selected while the context menu targets the OR gate.
    select(0);
    s.session.contextMenuId = gate;
    QString shown;
    const test::WhenShown<PropertiesDialog> user(
        "Form3", [&](PropertiesDialog& dialog) { shown = dialog.nameEdit->text(); });
    // Context item 7 opens properties for contextMenuId; the selection must still be slot 0
    // afterwards.
    runContextItem(s, 7);
    EXPECT_EQ(shown, "OrElement1");
    EXPECT_EQ(s.session.selectedIndex, 0);
}
