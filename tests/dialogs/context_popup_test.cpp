/*
 * Tests the context menu that ui.views.popupContextMenu opens for an element slot or for empty
 * space (-1). The menu's actions are compared with the specs from contextMenuItems, and their
 * captions and shortcuts with the main window's own actions. The tests also check that choosing an
 * item runs its command and clears popupOpen. popup() arms a WhenShown hook for QMenu before
 * opening the menu, so the callback sees the open menu, and it expects the callback to run exactly
 * once.
 */
#include "app/Application.h"
#include "app/Commands.h"
#include "app/MainWindow.h"
#include "model/AddElements.h"
#include "session/Editor.h"
#include "support/RecordingQtUi.h"
#include "support/WhenShown.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace korvane;

namespace {
struct ContextPopup : ::testing::Test {
    test::RecordingQtUi ui;
    Application app{ui};
    MainWindow* window = app.mainWindow();
    Editor& s = app.editor;

    // Pops up the menu of `slot` (-1: empty space) as the right click would; `user` sees the
    // open menu and may choose.
    void popup(int slot, const std::function<void(QMenu&)>& user) {
        const test::WhenShown<QMenu> driver(user);
        ui.views.popupContextMenu(slot, QPoint(30, 40));
        EXPECT_EQ(driver.runs(), 1);
    }

    // The item is chosen from the keyboard, with setActiveAction and Return. A missing caption is
    // a non-fatal failure, so the test goes on.
    static void choose(QMenu& menu, const QString& caption) {
        for (QAction* a : menu.actions()) {
            if (a->text() == caption) {
                menu.setActiveAction(a);
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(&menu, &enter);
                return;
            }
        }
        ADD_FAILURE() << "no item " << caption.toStdString();
    }
};
} // namespace

TEST_F(ContextPopup, ShowsTheItemsWithTheirShortcutTextsAndTags) {
    const int in = addElement(s, AddKind::Input);
    const std::vector<MenuItemSpec> items = contextMenuItems(s, in);
    popup(in, [&](QMenu& menu) {
        // While the menu is open, popupOpen is set and the hover timer is stopped. A spec
        // captioned "-" is a separator, and the tag is kept in each action's data.
        EXPECT_EQ(menu.objectName(), "pmElements");
        EXPECT_TRUE(s.session.popupOpen);
        EXPECT_FALSE(window->hoverTimer()->isActive());
        const QList<QAction*> actions = menu.actions();
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(items.size()));
        for (qsizetype i = 0; i < actions.size(); ++i) {
            const MenuItemSpec& item = items[static_cast<size_t>(i)];
            if (item.caption == "-") {
                EXPECT_TRUE(actions[i]->isSeparator()) << i;
                continue;
            }
            EXPECT_EQ(actions[i]->text(), item.caption);
            EXPECT_EQ(actions[i]->data().toInt(), item.tag);
            EXPECT_EQ(actions[i]->shortcut(), QKeySequence(item.shortcut))
                << item.caption.toStdString();
        }
    });
    EXPECT_TRUE(s.session.popupOpen); // dismissed without a command: stays set until the next press
}

TEST_F(ContextPopup, ItemsShowTheCaptionsAndKeysOfTheMainMenuItems) {
    const int in = addElement(s, AddKind::Input);
    s.document.edit(in).active = true;
    int matched = 0;
    for (int slot : {-1, in}) {
        for (const MenuItemSpec& item : contextMenuItems(s, slot)) {
            if (item.caption == "-" || item.tag == 1) // the input switch has no main-menu item
                continue;
            const QList<QAction*> same = window->findChildren<QAction*>(Qt::FindDirectChildrenOnly);
            const auto main = std::find_if(same.begin(), same.end(),
                                           [&](QAction* a) { return a->text() == item.caption; });
            ASSERT_NE(main, same.end()) << item.caption.toStdString();
            // Each spec's shortcut text is parsed in portable form and must equal the shortcut of
            // the main-window action with the same caption.
            EXPECT_EQ(QKeySequence(item.shortcut, QKeySequence::PortableText), (*main)->shortcut())
                << item.caption.toStdString();
            ++matched;
        }
    }
    // 7 items from the empty-space menu and 6 from the input's menu must each find their main-menu
    // twin.
    EXPECT_EQ(matched, 7 + 6);
    // These check that the text forms used in specs parse to the same keys as the modifier
    // combinations.
    EXPECT_EQ(QKeySequence(QStringLiteral("Shift+Ctrl+I")),
              QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_I));
    EXPECT_EQ(QKeySequence(QStringLiteral("Ctrl+Del")), QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

TEST_F(ContextPopup, AChoiceRunsItsCommand) {
    const int in = addElement(s, AddKind::Input);
    // contextMenuId names the element the chosen command acts on.
    s.session.contextMenuId = in;
    popup(in, [](QMenu& menu) { choose(menu, "Активировать"); });
    EXPECT_TRUE(s.elements[in].active);
    EXPECT_FALSE(s.session.popupOpen);

    popup(-1, [](QMenu& menu) { choose(menu, "Элемент 2-ИЛИ"); });
    // The empty-space menu adds an OR element, which lands in slot 1 as "OrElement1".
    EXPECT_EQ(s.elements[1].name, "OrElement1");
}
