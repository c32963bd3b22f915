#include "app/Application.h"
#include "app/Commands.h"
#include "app/Forms.h"
#include "app/MainWindow.h"
#include "dialogs/ConnectionsForm.h"
#include "dialogs/PropForm.h"
#include "dialogs/RenameForm.h"
#include "model/AddElements.h"
#include "model/Kinds.h"
#include "session/Editor.h"
#include "support/LastRecord.h"
#include "support/RecordingQtUi.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace korvane;

namespace {
// Acts on a modal dialog once its loop runs; a dialog the user left open is cancelled.
void whileShown(QDialog* dialog, const std::function<void()>& user, bool* ran = nullptr) {
    QTimer::singleShot(0, dialog, [=] {
        if (ran)
            *ran = true;
        user();
        if (dialog->isVisible())
            dialog->reject();
    });
}

struct Dialogs : ::testing::Test {
    test::RecordingQtUi ui;
    Application app{ui};
    Editor& s = app.editor;

    int add(AddKind kind) { return addElement(s, kind); }
    void select(int slot) {
        s.session.selectedIndex = slot;
        s.EnableSelectionCommands(true);
    }
    // "Переименовать" for the selected element, typing `typed` and pressing OK; `check` runs
    // while the dialog is still open after OK.
    void rename(int slot, const QString& typed, const std::function<void()>& check = {}) {
        select(slot);
        whileShown(Form2, [&] {
            Form2->Edit1->setText(typed);
            Form2->Button1->click();
            if (check)
                check();
        });
        Form1->menuItem("N32")->trigger();
        EXPECT_FALSE(Form2->isVisible());
    }
};
} // namespace

TEST_F(Dialogs, RenameDialogAsDesigned) {
    EXPECT_EQ(Form2->windowTitle(), "Переименовать элемент");
    EXPECT_EQ(Form2->size(), QSize(297, 87));
    EXPECT_EQ(Form2->Label1->text(), "Имя элемента:");
    EXPECT_EQ(Form2->Button1->text(), "&OK");
    EXPECT_TRUE(Form2->Button1->isDefault());
    EXPECT_EQ(Form2->Button2->text(), "О&тмена");
    for (const char* name : {"Label1", "Edit1", "Button1", "Button2"})
        EXPECT_NE(Form2->findChild<QWidget*>(name), nullptr) << name;
}

TEST_F(Dialogs, RenameStoresTheTrimmedNameAndRecordsIt) {
    const int in = add(AddKind::Input);
    add(AddKind::And2);
    bool selectedOnShow = false;
    select(in);
    whileShown(Form2, [&] {
        selectedOnShow =
            Form2->focusWidget() == Form2->Edit1 && Form2->Edit1->selectedText() == "InputPoint1";
        EXPECT_EQ(renameIndex, in);
        Form2->Edit1->setText(" \t Lamp  ");
        Form2->Button1->click();
    });
    Form1->menuItem("N32")->trigger();
    EXPECT_TRUE(selectedOnShow);
    EXPECT_EQ(s.elements[in].name, "Lamp");
    EXPECT_EQ(test::lastRecord(s.history), HistoryRecord(RenameRecord{in, "InputPoint1", "Lamp"}));
    EXPECT_TRUE(ui.fake.shown.empty());
}

TEST_F(Dialogs, RenameRefusalsKeepTheDialogOpen) {
    const int a = add(AddKind::Input);
    add(AddKind::Input);                 // InputPoint2, in use
    const int gone = add(AddKind::And2); // AndElement1, deleted below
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
        ui.fake.shown.clear();
        const int pos = s.history.position();
        rename(a, c.typed, [&] {
            EXPECT_TRUE(Form2->isVisible()) << c.typed.toStdString();
            EXPECT_EQ(Form2->Edit1->text(), c.typed); // as typed
        });
        ASSERT_EQ(ui.fake.shown.size(), 1u) << c.typed.toStdString();
        EXPECT_EQ(ui.fake.shown[0].text, c.message);
        EXPECT_EQ(ui.fake.shown[0].owner, Window::Rename);
        EXPECT_EQ(ui.fake.shown[0].icon, Icon::Warning);
        EXPECT_EQ(s.elements[a].name, "InputPoint1");
        EXPECT_EQ(s.history.position(), pos);
    }
}

TEST_F(Dialogs, KeepingTheNameIsAcceptedAndRecorded) {
    const int a = add(AddKind::Or2);
    const int pos = s.history.position();
    rename(a, "OrElement1");
    EXPECT_EQ(s.history.position(), pos + 1);
    EXPECT_EQ(s.history.at(pos), HistoryRecord(RenameRecord{a, "OrElement1", "OrElement1"}));
    EXPECT_TRUE(ui.fake.shown.empty());
}

TEST_F(Dialogs, CancelChangesNothing) {
    const int a = add(AddKind::Not);
    const int pos = s.history.position();
    select(a);
    whileShown(Form2, [] {
        Form2->Edit1->setText("Other");
        Form2->Button2->click();
    });
    Form1->menuItem("N32")->trigger();
    EXPECT_EQ(s.elements[a].name, "NotElement1");
    EXPECT_EQ(s.history.position(), pos);
}

TEST_F(Dialogs, ANameNoSlotBearsClosesTheDialogAtOnce) {
    add(AddKind::Input);
    bool userHadToClose = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        userHadToClose = true;
        Form2->reject();
    });
    guard.start(3000);
    ui.views.runRenameDialog("Nobody");
    EXPECT_FALSE(userHadToClose);
    EXPECT_EQ(renameIndex, -1);
    EXPECT_FALSE(Form2->isVisible());
}

TEST_F(Dialogs, RenameFromTheContextMenuRefreshesTheEditor) {
    const int a = add(AddKind::And2);
    const int b = add(AddKind::Input);
    select(a);
    Form1->menuItem("N28")->trigger(); // the editor shows AndElement1
    s.session.contextMenuId = b;
    whileShown(Form2, [] {
        EXPECT_EQ(Form2->Edit1->text(), "InputPoint1");
        Form2->Edit1->setText("Switch");
        Form2->Button1->click();
    });
    runContextItem(s, 5);
    EXPECT_EQ(s.elements[b].name, "Switch");
    EXPECT_GE(Form5->ComboBox1->findText("Switch (Точка входа)"), 0);
    EXPECT_EQ(Form5->ComboBox1->currentText(), "AndElement1 (2-И)");
    Form5->hide();
}

TEST_F(Dialogs, PropertiesDialogAsDesigned) {
    EXPECT_EQ(Form3->windowTitle(), "Свойства элемента");
    EXPECT_EQ(Form3->size(), QSize(290, 265));
    EXPECT_TRUE(Form3->GroupBox1->title().isEmpty());
    EXPECT_TRUE(Form3->Edit1->isReadOnly());
    const std::vector<std::pair<QLabel*, const char*>> labels = {
        {Form3->Label1, "Имя элемента:"}, {Form3->Label2, "Тип элемента:"},
        {Form3->Label3, "___"},           {Form3->Label4, "Количество входов:"},
        {Form3->Label5, "___"},           {Form3->Label6, "Есть выход:"},
        {Form3->Label7, "______"},
    };
    for (const auto& [label, text] : labels)
        EXPECT_EQ(label->text(), QString::fromUtf8(text));
    EXPECT_EQ(Form3->Button1->text(), "&OK");
}

TEST_F(Dialogs, PropertiesShowNameKindCountAndOutput) {
    struct Case {
        QString type;
        int inputCount;
        bool inverted, hasOutput;
        QString kind, count, output;
    };
    const std::vector<Case> cases = {
        {AndType, 2, false, true, "2-И", "2", "Да"},
        {OrType, 3, true, true, "3-ИЛИ", "3", "Да"},
        {NotType, 1, false, true, "1-НЕ", "1", "Да"},
        {XorType, 4, false, true, "4-ИСКЛ. ИЛИ", "4", "Да"},
        {OutputType, 1, false, false, "Точка выхода", "1", "Нет"},
        {InputType, 0, false, true, "Точка входа", "0", "Да"},
    };
    const int slot = add(AddKind::And2);
    for (const Case& c : cases) {
        elProp& e = s.document.edit(slot);
        e.type = c.type;
        e.inputCount = c.inputCount;
        e.inverted = c.inverted;
        e.hasOutput = c.hasOutput;
        e.name = "Part " + c.type;
        select(slot);
        bool ran = false;
        QStringList seen;
        whileShown(
            Form3,
            [&] {
                seen << Form3->Edit1->text() << Form3->Label3->text() << Form3->Label5->text()
                     << Form3->Label7->text();
                Form3->Button1->click();
                EXPECT_FALSE(Form3->isVisible());
            },
            &ran);
        Form1->menuItem("N27")->trigger();
        EXPECT_TRUE(ran);
        EXPECT_EQ(seen, (QStringList{e.name, c.kind, c.count, c.output})) << c.type.toStdString();
    }
}

TEST_F(Dialogs, PropertiesFromTheContextMenuShowTheRightClickedElement) {
    add(AddKind::Input);
    const int gate = add(AddKind::Or2);
    select(0);
    s.session.contextMenuId = gate;
    QString shown;
    whileShown(Form3, [&] { shown = Form3->Edit1->text(); });
    runContextItem(s, 7);
    EXPECT_EQ(shown, "OrElement1");
    EXPECT_EQ(s.session.selectedIndex, 0);
}
