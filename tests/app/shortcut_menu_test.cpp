/*
 * Checks how shortcuts are written next to menu items: shortcutText turns a key sequence into
 * text, and ShortcutMenu reports through shownShortcut the text it shows for each of its actions.
 * The fixture builds an Application on a recording UI and takes its main window. The tests then
 * look items up by name in the main menu, or catch the element context menu when it is shown, and
 * compare the shown text with the expected one.
 */
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/ShortcutMenu.h"
#include "model/ViewHooks.h"
#include "support/RecordingQtUi.h"
#include "support/WhenShown.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace korvane;

// Some sequences are built with their modifiers in another order, yet the expected text always
// puts Shift, then Ctrl, then Alt. Chords are joined with ", ", and an empty sequence gives "".
TEST(ShortcutText, ModifiersComeShiftCtrlAlt) {
    const struct {
        QKeySequence sequence;
        const char* text;
    } cases[] = {
        {QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_I), "Shift+Ctrl+I"},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "Shift+Ctrl+S"},
        {QKeySequence(Qt::CTRL | Qt::Key_N), "Ctrl+N"},
        {QKeySequence(Qt::CTRL | Qt::Key_Delete), "Ctrl+Del"},
        {QKeySequence(Qt::ALT | Qt::Key_F4), "Alt+F4"},
        {QKeySequence(Qt::SHIFT | Qt::ALT | Qt::CTRL | Qt::Key_X), "Shift+Ctrl+Alt+X"},
        {QKeySequence(Qt::Key_F1), "F1"},
        {QKeySequence(Qt::CTRL | Qt::Key_K, Qt::CTRL | Qt::SHIFT | Qt::Key_C),
         "Ctrl+K, Shift+Ctrl+C"},
        {QKeySequence(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shortcutText(c.sequence), c.text) << c.text;
}

namespace {
// Members start in declaration order: ui must exist before app takes it, and app must exist before
// window is read from it.
struct Menus : ::testing::Test {
    test::RecordingQtUi ui;
    Application app{ui};
    MainWindow* window = app.mainWindow();

    // The text comes from whichever associated object is a ShortcutMenu; an action in none yields
    // a marker string, so a failing expectation prints it instead of crashing.
    static QString shown(const QAction* a) {
        for (QObject* o : a->associatedObjects())
            if (auto* menu = qobject_cast<ShortcutMenu*>(o))
                return menu->shownShortcut(a);
        return QStringLiteral("<not in a shortcut menu>");
    }
};
} // namespace

TEST_F(Menus, MainMenuShowsShortcutsAsWritten) {
    const struct {
        const char* item;
        const char* text;
    } cases[] = {
        {"N22", "Shift+Ctrl+I"},
        {"N23", "Shift+Ctrl+O"},
        {"N17", "Shift+Ctrl+A"},
        {"N18", "Shift+Ctrl+R"},
        {"N19", "Shift+Ctrl+N"},
        {"N40", "Shift+Ctrl+S"},
        {"N6", "Ctrl+N"},
        {"Удалить", "Ctrl+Del"},
        {"N12", "Alt+F4"},
        {"N5", "F1"},
        {"N27", ""},
    };
    for (const auto& c : cases) {
        const QAction* a = window->menuItem(QString::fromUtf8(c.item));
        ASSERT_NE(a, nullptr) << c.item;
        EXPECT_EQ(shown(a), QString::fromUtf8(c.text)) << c.item;
    }
    // The key itself stays Qt's: Shift+Ctrl+I still adds an input point.
    EXPECT_EQ(window->menuItem("N22")->shortcut(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_I));
}

TEST_F(Menus, ContextMenuShowsShortcutsAsWritten) {
    QStringList texts;
    // The callback runs when a ShortcutMenu named pmElements is shown, and collects
    // "text|shortcut" for each non-separator action.
    const test::WhenShown<ShortcutMenu> user("pmElements", [&](ShortcutMenu& menu) {
        for (const QAction* a : menu.actions())
            if (!a->isSeparator())
                texts << a->text() + '|' + menu.shownShortcut(a);
    });
    window->popupContextMenu(-1, QPoint(30, 40));
    // Exactly one showing is expected, so the collected texts come from a single menu.
    EXPECT_EQ(user.runs(), 1);
    EXPECT_TRUE(texts.contains("Точка входа|Shift+Ctrl+I")) << texts.join(';').toStdString();
    EXPECT_TRUE(texts.contains("Элемент НЕ|Shift+Ctrl+N")) << texts.join(';').toStdString();
}
