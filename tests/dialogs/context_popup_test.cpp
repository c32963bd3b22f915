#include "app/Application.h"
#include "app/Forms.h"
#include "app/MainWindow.h"
#include "model/AddElements.h"
#include "model/State.h"
#include "support/RecordingQtUi.h"
#include "view/ContextMenu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace korvane;

namespace {
struct ContextPopup : ::testing::Test {
    test::RecordingQtUi ui;
    Application app{ui};
    State& s = app.state;

    // Pops up `items` as the right click would; `user` sees the open menu and may choose.
    void popup(const std::vector<MenuItemSpec>& items, const std::function<void(QMenu&)>& user) {
        bool ran = false;
        QTimer::singleShot(0, Form1, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            ran = true;
            user(*menu);
            if (menu->isVisible())
                menu->close();
        });
        ui.views.popupContextMenu(items, QPoint(30, 40));
        EXPECT_TRUE(ran);
    }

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
    const std::vector<MenuItemSpec> items = elementMenu(s, in);
    popup(items, [&](QMenu& menu) {
        EXPECT_EQ(menu.objectName(), "pmElements");
        EXPECT_TRUE(s.popupOpen);
        EXPECT_FALSE(Form1->showInfo()->isActive());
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
    EXPECT_TRUE(s.popupOpen); // dismissed without a command: stays set until the next press
}

TEST_F(ContextPopup, ShortcutTextsParseToTheMainMenuKeys) {
    for (const MenuItemSpec& item : emptySpaceMenu()) {
        if (item.shortcut.isEmpty())
            continue;
        EXPECT_FALSE(QKeySequence(item.shortcut).isEmpty()) << item.shortcut.toStdString();
    }
    EXPECT_EQ(QKeySequence(QStringLiteral("Shift+Ctrl+I")),
              QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_I));
    EXPECT_EQ(QKeySequence(QStringLiteral("Ctrl+Del")), QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

TEST_F(ContextPopup, AChoiceRunsItsCommand) {
    const int in = addElement(s, AddKind::Input);
    s.contextMenuId = in;
    popup(elementMenu(s, in), [](QMenu& menu) { choose(menu, "Активировать"); });
    EXPECT_TRUE(s.elements[in].active);
    EXPECT_FALSE(s.popupOpen);

    popup(emptySpaceMenu(), [](QMenu& menu) { choose(menu, "Элемент 2-ИЛИ"); });
    EXPECT_EQ(s.elements[1].name, "OrElement1");
}
