/*
 * Checks the main window that Application builds against its design. This covers the items enabled
 * at start, the timers, the dialogs' captions and sizes, and the menu tree with its object names,
 * captions and shortcuts. It also covers the single check mark between the two wiring styles and
 * the Russian texts of Qt's standard buttons. Items are found with menuItem by object name, and a
 * menu is compared as flat "name|caption|shortcut" lines.
 */
#include "app/Application.h"
#include "app/MainWindow.h"
#include "dialogs/AboutBox.h"
#include "dialogs/ConnectionsEditor.h"
#include "dialogs/ElementWizard.h"
#include "dialogs/PropertiesDialog.h"
#include "dialogs/RenameDialog.h"
#include "support/RecordingQtUi.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QTimer>
#include <gtest/gtest.h>

using namespace korvane;

namespace {
// The window is built but not shown; tests that need sizes show it themselves.
struct MainWindowTest : ::testing::Test {
    test::RecordingQtUi ui;
    Application app{ui};
    MainWindow* window = app.mainWindow();
};

// Flattens a menu into "name|caption|shortcut" lines, separators as "name|-|".
void collect(const QMenu* menu, QStringList& out) {
    // Depth first: a submenu's lines follow its own entry at once, so the list reads in menu
    // order.
    for (QAction* a : menu->actions()) {
        const QString caption = a->isSeparator() ? QStringLiteral("-") : a->text();
        out << QStringLiteral("%1|%2|%3")
                   .arg(a->objectName(), caption,
                        a->shortcut().toString(QKeySequence::PortableText));
        if (a->menu())
            collect(a->menu(), out);
    }
}
} // namespace

TEST_F(MainWindowTest, StartUpState) {
    EXPECT_EQ(window->windowTitle(), "Korvane");
    EXPECT_EQ(app.editor.document.usedCount(), 0);
    EXPECT_EQ(app.editor.session.selectedIndex, -1);
    // These are cut, copy, delete, properties, Соединения and rename, which stay disabled while
    // nothing is selected.
    for (const char* name : {"N20", "N24", "Удалить", "N27", "N28", "N32"})
        EXPECT_FALSE(window->menuItem(QString::fromUtf8(name))->isEnabled()) << name;
    for (const char* name : {"N6", "N13", "N25", "N22", "N34"})
        EXPECT_TRUE(window->menuItem(QString::fromUtf8(name))->isEnabled()) << name;
    window->show();
    QApplication::processEvents();
    // The designed client area is used, since the default offscreen screen holds it.
    EXPECT_EQ(window->centralWidget()->size(), QSize(708, 613));
    EXPECT_EQ(window->drawTimer()->interval(), 50);
    EXPECT_TRUE(window->drawTimer()->isActive());
    EXPECT_EQ(window->hoverTimer()->interval(), 500);
    EXPECT_EQ(window->linkLabel()->toolTip(), "Открыть сайт");
    EXPECT_EQ(window->findChild<QScrollArea*>("ScrollBox1"), window->scrollBox());
    EXPECT_NE(window->findChild<QWidget*>("Image1"), nullptr);
}

TEST_F(MainWindowTest, SixWindowsWithTheirCaptionsAndSizes) {
    struct Win {
        QWidget* w;
        const char* caption;
        QSize size;
    };
    const std::vector<Win> wins = {
        {window->renameDialog(), "Переименовать элемент", {297, 87}},
        {window->propertiesDialog(), "Свойства элемента", {290, 265}},
        {window->wizard(), "Мастер подготовки", {335, 253}},
        {window->connectionsEditor(), "Редактор связей", {659, 423}},
        {window->aboutBox(), "О программе...", {275, 147}},
    };
    // Each dialog exists from the start but is hidden.
    for (const Win& w : wins) {
        ASSERT_NE(w.w, nullptr);
        EXPECT_EQ(w.w->windowTitle(), QString::fromUtf8(w.caption));
        EXPECT_EQ(w.w->size(), w.size) << w.caption;
        EXPECT_FALSE(w.w->isVisible());
    }
}

TEST_F(MainWindowTest, MenuMatchesTheDesign) {
    const QStringList expected = {
        "N1|Файл|",
        "N6|Новый|Ctrl+N",
        "N10|-|",
        "N7|Открыть...|Ctrl+O",
        "N9|Сохранить...|Ctrl+S",
        "N40|Сохранить как...|Ctrl+Shift+S",
        "N11|-|",
        "N12|Выход|Alt+F4",
        "N3|Правка|",
        "N13|Отмена|Ctrl+Z",
        "N14|Повтор|Ctrl+Y",
        "N2|-|",
        "N20|Вырезать|Ctrl+X",
        "N24|Копировать|Ctrl+C",
        "N25|Вставить|Ctrl+V",
        "N26|-|",
        "N32|Переименовать|Ctrl+R",
        "Удалить|Удалить|Ctrl+Del",
        "N29|-|",
        "N28|Соединения|Ctrl+Q",
        "N27|Свойства|",
        "N8|Элементы|",
        "N15|Мастер подготовки|Ctrl+M",
        "N21|-|",
        "N22|Точка входа|Ctrl+Shift+I",
        "N23|Точка выхода|Ctrl+Shift+O",
        "N16|-|",
        "N17|Элемент 2-И|Ctrl+Shift+A",
        "N18|Элемент 2-ИЛИ|Ctrl+Shift+R",
        "N19|Элемент НЕ|Ctrl+Shift+N",
        "N30|-|",
        "N31|Последний добавленный|Ctrl+D",
        "N33|Вид|",
        "N34|Увеличить масштаб|Ctrl++",
        "N35|Уменьшить масштаб|Ctrl+-",
        "N36|-|",
        "N37|Тип связи|",
        "N38|Прямые|",
        "N39|Схема|",
        "N41|-|",
        "N42|Сохранить схему как картинку|",
        "N4|Справка|",
        "N5|О программе|F1",
    };
    QStringList actual;
    // A top-level item gives "name|caption|" with no shortcut, followed by its flattened menu.
    for (QAction* top : window->menuBar()->actions()) {
        actual << QStringLiteral("%1|%2|").arg(top->objectName(), top->text());
        collect(top->menu(), actual);
    }
    EXPECT_EQ(actual, expected);

    EXPECT_EQ(window->menuItem("N35")->data().toInt(), 2);
    // The style items carry the numbers that session.connectionStyle takes: 1 for straight and 2
    // for schematic.
    EXPECT_EQ(window->menuItem("N38")->data().toInt(), 1);
    EXPECT_EQ(window->menuItem("N39")->data().toInt(), 2);
    // Schematic wiring is checked at start.
    EXPECT_TRUE(window->menuItem("N39")->isChecked());
    EXPECT_FALSE(window->menuItem("N38")->isChecked());
}

TEST_F(MainWindowTest, AddCommandsFromTheMenuAndSelectionItemsFollow) {
    // Slots fill from 0, so the input point takes slot 0 and the 2-И element takes slot 1.
    window->menuItem("N22")->trigger();
    window->menuItem("N17")->trigger();
    EXPECT_EQ(app.editor.document.usedCount(), 2);
    EXPECT_EQ(app.editor.elements[1].name, "AndElement1");
    app.editor.session.selectedIndex = 1;
    app.editor.EnableSelectionCommands(true);
    EXPECT_TRUE(window->menuItem("N28")->isEnabled());
}

TEST_F(MainWindowTest, WiringStyleItemsCarryOneCheckMark) {
    QAction* straight = window->menuItem("N38");
    QAction* scheme = window->menuItem("N39");
    // Each item is chosen twice in a row, so choosing the checked item is also tested.
    const struct {
        QAction* chosen;
        int style;
    } steps[] = {{straight, 1}, {straight, 1}, {scheme, 2}, {scheme, 2}, {straight, 1}};
    for (const auto& step : steps) {
        step.chosen->trigger(); // choosing the checked item again keeps its mark
        EXPECT_EQ(app.editor.session.connectionStyle, step.style);
        EXPECT_EQ(straight->isChecked(), step.style == 1);
        EXPECT_EQ(scheme->isChecked(), step.style == 2);
    }
    // A stored style other than 1 or 2 draws schematic wires and checks "Схема".
    for (const int stored : {1, 7, 2}) {
        window->setConnectionStyleChecks(stored);
        EXPECT_EQ(straight->isChecked(), stored == 1) << stored;
        EXPECT_EQ(scheme->isChecked(), stored != 1) << stored;
    }
}

TEST_F(MainWindowTest, RussianTranslationIsLoaded) {
    // Mnemonic ampersands are removed before the texts are compared.
    installRussianTranslation();
    QMessageBox box(QMessageBox::Question, "Korvane", "?",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), "Да");
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), "Нет");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&'), "Отмена");
}
