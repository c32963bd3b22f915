#include "app/Application.h"
#include "app/Forms.h"
#include "app/MainWindow.h"
#include "dialogs/ConnectionsForm.h"
#include "model/AddElements.h"
#include "session/Editor.h"
#include "support/LastRecord.h"
#include "support/RecordingQtUi.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

using namespace korvane;

namespace {
QStringList entries(const QListWidget* list) {
    QStringList out;
    for (int row = 0; row < list->count(); ++row)
        out << list->item(row)->text();
    return out;
}

QStringList entries(const QComboBox* box) {
    QStringList out;
    for (int row = 0; row < box->count(); ++row)
        out << box->itemText(row);
    return out;
}

// Clicks the entry with this text, as the user would.
void choose(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list->scrollToItem(found.constFirst());
    const QPoint at = list->visualItemRect(found.constFirst()).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &e);
    }
    ASSERT_EQ(list->selectedItems().size(), 1);
    ASSERT_EQ(list->selectedItems().constFirst()->text(), text);
}

// Picks an entry of the chooser, as the user would.
void pick(QComboBox* box, const QString& text) {
    const int row = box->findText(text);
    ASSERT_GE(row, 0) << text.toStdString();
    box->setCurrentIndex(row);
    emit box->activated(row);
}

struct ConnectionsEditor : ::testing::Test {
    test::RecordingQtUi ui;
    Application app{ui};
    Editor& s = app.editor;

    int add(AddKind kind) { return addElement(s, kind); }
    // "Соединения" from the main menu for the selected element.
    void openFor(int slot) {
        s.session.selectedIndex = slot;
        s.EnableSelectionCommands(true);
        Form1->menuItem("N28")->trigger();
        QApplication::processEvents();
    }
    QString title(int slot) const {
        const elProp& e = s.elements[slot];
        return e.name + (e.type == "InputType"    ? " (Точка входа)"
                         : e.type == "OutputType" ? " (Точка выхода)"
                         : e.type == "NotType"    ? " (НЕ)"
                                                  : QString(" (%1-И)").arg(e.inputCount));
    }
    const test::FakeUi::Shown* lastMessage() const {
        return ui.fake.shown.empty() ? nullptr : &ui.fake.shown.back();
    }

    void TearDown() override { Form5->hide(); }
};
} // namespace

TEST_F(ConnectionsEditor, WindowAndControlsAsDesigned) {
    EXPECT_EQ(Form5->windowTitle(), "Редактор связей");
    EXPECT_EQ(Form5->size(), QSize(659, 423));
    EXPECT_TRUE(Form5->windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(Form5->isModal());
    struct Control {
        const char* name;
        QRect client; // width 0: natural size
        const char* caption;
    };
    const std::vector<Control> controls = {
        {"GroupBox1", {8, 8, 647, 305}, "Элемент"},
        {"ComboBox1", {24, 32, 616, 21}, ""},
        {"Label1", {24, 72, 0, 0}, "Вход:"},
        {"ListBox1", {24, 91, 305, 89}, ""},
        {"Button1", {75, 186, 75, 25}, "<-"},
        {"Button3", {208, 186, 75, 25}, "->"},
        {"Label3", {24, 217, 0, 0}, "Подключенные:"},
        {"ListBox3", {24, 233, 305, 65}, ""},
        {"Label2", {335, 72, 0, 0}, "Выход:"},
        {"ListBox2", {335, 91, 305, 89}, ""},
        {"Button4", {386, 186, 75, 25}, "<-"},
        {"Button5", {519, 186, 75, 25}, "->"},
        {"ListBox4", {335, 233, 305, 65}, ""},
        {"Button2", {278, 319, 107, 25}, "&OK"},
        {"GroupBox2", {8, 350, 647, 67}, "Прозрачность"},
        {"TrackBar1", {24, 373, 616, 30}, ""},
    };
    for (const Control& c : controls) {
        const auto* w = Form5->findChild<QWidget*>(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->mapTo(Form5, QPoint(0, 0)), c.client.topLeft()) << c.name;
        if (c.client.width() > 0) {
            EXPECT_EQ(w->size(), c.client.size()) << c.name;
        }
        QString caption;
        if (auto* b = qobject_cast<const QPushButton*>(w))
            caption = b->text();
        else if (auto* l = qobject_cast<const QLabel*>(w))
            caption = l->text();
        else if (auto* g = qobject_cast<const QGroupBox*>(w))
            caption = g->title();
        EXPECT_EQ(caption, QString::fromUtf8(c.caption)) << c.name;
    }
    EXPECT_TRUE(Form5->Button2->isDefault());
    EXPECT_EQ(Form5->TrackBar1->minimum(), 120);
    EXPECT_EQ(Form5->TrackBar1->maximum(), 255);
    EXPECT_EQ(Form5->TrackBar1->value(), 120);
    EXPECT_FALSE(Form5->ComboBox1->isEditable());
}

TEST_F(ConnectionsEditor, OpensAtTheTopLeftCornerForTheSelectedElement) {
    const int in = add(AddKind::Input);
    const int gate = add(AddKind::And2);
    openFor(gate);
    ASSERT_TRUE(Form5->isVisible());
    EXPECT_EQ(Form5->frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(Form5->ComboBox1->currentText(), title(gate));
    EXPECT_EQ(s.session.connectionsHighlight, gate);
    EXPECT_EQ(entries(Form5->ComboBox1), (QStringList{title(gate), title(in)}));
    EXPECT_TRUE(ui.views.connectionsEditorShowing());
}

TEST_F(ConnectionsEditor, NothingSelectedNothingOpens) {
    add(AddKind::And2);
    s.EnableSelectionCommands(false);
    Form1->menuItem("N28")->trigger();
    EXPECT_FALSE(Form5->isVisible());
}

TEST_F(ConnectionsEditor, WiringAGateThroughTheArrowButtons) {
    const int in1 = add(AddKind::Input);
    const int in2 = add(AddKind::Input);
    const int gate = add(AddKind::And2);
    const int out = add(AddKind::Output);
    const int inv = add(AddKind::Not);
    openFor(gate);
    TForm5& f = *Form5;

    EXPECT_EQ(entries(f.ListBox1), (QStringList{title(in1), title(in2), title(inv)}));
    EXPECT_EQ(entries(f.ListBox2), (QStringList{title(inv), title(out)}));
    EXPECT_TRUE(entries(f.ListBox3).isEmpty());
    EXPECT_TRUE(entries(f.ListBox4).isEmpty());

    choose(f.ListBox1, title(in1));
    f.Button3->click();
    choose(f.ListBox1, title(in2));
    f.Button3->click();
    EXPECT_EQ(entries(f.ListBox1), QStringList{title(inv)});
    EXPECT_EQ(entries(f.ListBox3), (QStringList{title(in1), title(in2)}));
    EXPECT_EQ(s.elements[gate].inputs[0], s.elements[in1].id);
    EXPECT_EQ(s.elements[gate].inputs[1], s.elements[in2].id);
    EXPECT_EQ(s.elements[in1].outputs[0], s.elements[gate].id);
    EXPECT_EQ(
        test::lastRecord(s.history),
        HistoryRecord(WireRecord{WireEdit::ConnectInput, s.elements[gate].id, s.elements[in2].id}));

    // Both inputs are taken: the third driver is refused and nothing is recorded.
    const int pos = s.history.position();
    choose(f.ListBox1, title(inv));
    f.Button3->click();
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, "Все входы заняты!");
    EXPECT_EQ(lastMessage()->owner, Window::Connections);
    EXPECT_EQ(lastMessage()->icon, Icon::Warning);
    EXPECT_EQ(lastMessage()->kind, test::FakeUi::Shown::Kind::Message);
    EXPECT_EQ(s.history.position(), pos);
    EXPECT_EQ(entries(f.ListBox3).size(), 2);

    // The load on the right.
    choose(f.ListBox2, title(out));
    f.Button5->click();
    EXPECT_EQ(entries(f.ListBox4), QStringList{title(out)});
    EXPECT_EQ(entries(f.ListBox2), QStringList{title(inv)});
    EXPECT_EQ(s.elements[out].inputs[0], s.elements[gate].id);

    // Disconnecting the first driver shifts the second down to input 1.
    choose(f.ListBox3, title(in1));
    f.Button1->click();
    EXPECT_EQ(entries(f.ListBox3), QStringList{title(in2)});
    EXPECT_EQ(entries(f.ListBox1), (QStringList{title(in1), title(inv)}));
    EXPECT_EQ(s.elements[gate].inputs[0], s.elements[in2].id);
    EXPECT_TRUE(s.elements[gate].inputs[1].isEmpty());

    choose(f.ListBox4, title(out));
    f.Button4->click();
    EXPECT_TRUE(entries(f.ListBox4).isEmpty());
    EXPECT_TRUE(s.elements[out].inputs[0].isEmpty());
    EXPECT_EQ(test::lastRecord(s.history),
              HistoryRecord(
                  WireRecord{WireEdit::DisconnectOutput, s.elements[gate].id, s.elements[out].id}));
}

TEST_F(ConnectionsEditor, ALoadWithoutAFreeInputIsRefused) {
    const int a = add(AddKind::Not);
    const int b = add(AddKind::Not);
    const int out = add(AddKind::Output);
    openFor(a);
    choose(Form5->ListBox2, title(out));
    Form5->Button5->click();
    pick(Form5->ComboBox1, title(b));
    EXPECT_EQ(s.session.connectionsHighlight, b);
    choose(Form5->ListBox2, title(out));
    Form5->Button5->click();
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, "Все входы у этого элемента заняты!");
    EXPECT_EQ(lastMessage()->owner, Window::Connections);
    EXPECT_EQ(s.elements[out].inputs[0], s.elements[a].id);
    EXPECT_TRUE(s.elements[b].outputs[0].isEmpty());
}

TEST_F(ConnectionsEditor, AStaleEntryAsksForARestartAndChangesNothing) {
    const int in = add(AddKind::Input);
    const int gate = add(AddKind::And2);
    openFor(gate);
    choose(Form5->ListBox1, title(in));
    s.document.edit(in).name = "Renamed"; // behind the editor's back, as a loaded document would
    const int pos = s.history.position();
    Form5->Button3->click();
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, "Ошибка! Перезапустите программу.");
    EXPECT_EQ(lastMessage()->owner, Window::Connections);
    EXPECT_EQ(lastMessage()->icon, Icon::Warning);
    EXPECT_EQ(s.history.position(), pos);
    EXPECT_TRUE(s.elements[gate].inputs[0].isEmpty());
}

TEST_F(ConnectionsEditor, ArrowsWithoutAChosenEntryDoNothing) {
    add(AddKind::Input);
    const int gate = add(AddKind::And2);
    openFor(gate);
    const int pos = s.history.position();
    for (QPushButton* b : {Form5->Button1, Form5->Button3, Form5->Button4, Form5->Button5})
        b->click();
    EXPECT_EQ(s.history.position(), pos);
    EXPECT_TRUE(ui.fake.shown.empty());
}

TEST_F(ConnectionsEditor, PointsHaveOneSideOnly) {
    const int in = add(AddKind::Input);
    const int out = add(AddKind::Output);
    add(AddKind::And2);
    openFor(in);
    EXPECT_FALSE(Form5->ListBox1->isEnabled());
    EXPECT_EQ(Form5->ListBox1->count(), 0);
    EXPECT_TRUE(Form5->ListBox2->isEnabled());
    Form5->Button3->click();
    EXPECT_TRUE(ui.fake.shown.empty());

    pick(Form5->ComboBox1, title(out));
    EXPECT_TRUE(Form5->ListBox1->isEnabled());
    EXPECT_FALSE(Form5->ListBox2->isEnabled());
    EXPECT_EQ(Form5->ListBox2->count(), 0);
}

TEST_F(ConnectionsEditor, ALoadIsStillOfferedAsADriver) {
    const int a = add(AddKind::And2);
    const int b = add(AddKind::And2);
    openFor(a);
    choose(Form5->ListBox2, title(b));
    Form5->Button5->click();
    EXPECT_EQ(entries(Form5->ListBox4), QStringList{title(b)});
    EXPECT_TRUE(entries(Form5->ListBox2).isEmpty());
    EXPECT_EQ(entries(Form5->ListBox1), QStringList{title(b)}); // a loop of two is allowed
}

TEST_F(ConnectionsEditor, ListsAreSortedAlphabetically) {
    for (const char* name : {"beta", "Alpha", "gamma", "Delta"}) {
        const int slot = add(AddKind::Input);
        s.document.edit(slot).name = name;
    }
    const int gate = add(AddKind::And2);
    openFor(gate);
    EXPECT_EQ(entries(Form5->ListBox1),
              (QStringList{"Alpha (Точка входа)", "beta (Точка входа)", "Delta (Точка входа)",
                           "gamma (Точка входа)"}));
    EXPECT_EQ(entries(Form5->ComboBox1),
              (QStringList{"Alpha (Точка входа)", "AndElement1 (2-И)", "beta (Точка входа)",
                           "Delta (Точка входа)", "gamma (Точка входа)"}));
}

TEST_F(ConnectionsEditor, RefreshCallersBringBackTheRequestedElement) {
    const int a = add(AddKind::And2);
    const int b = add(AddKind::Or2);
    openFor(a);
    pick(Form5->ComboBox1, "OrElement1 (2-ИЛИ)");
    EXPECT_EQ(s.session.connectionsHighlight, b);

    Form1->menuItem("N22")->trigger(); // an add refreshes the open editor
    EXPECT_EQ(Form5->ComboBox1->count(), 3);
    EXPECT_EQ(Form5->ComboBox1->currentText(), title(a));
    EXPECT_EQ(s.session.connectionsHighlight, a);

    // Wiring B keeps B current; undo while the editor shows brings A back.
    pick(Form5->ComboBox1, "OrElement1 (2-ИЛИ)");
    choose(Form5->ListBox1, "InputPoint1 (Точка входа)");
    Form5->Button3->click();
    EXPECT_EQ(Form5->ComboBox1->currentText(), "OrElement1 (2-ИЛИ)");
    EXPECT_EQ(entries(Form5->ListBox3), QStringList{"InputPoint1 (Точка входа)"});
    Form1->menuItem("N13")->trigger();
    EXPECT_TRUE(s.elements[b].inputs[0].isEmpty());
    EXPECT_EQ(Form5->ComboBox1->currentText(), title(a));
    EXPECT_EQ(s.session.connectionsHighlight, a);
}

TEST_F(ConnectionsEditor, AnElementNoLongerInUseLeavesTheChooserEmpty) {
    const int in = add(AddKind::Input);
    const int gate = add(AddKind::And2);
    openFor(gate);
    s.document.edit(gate).used = false;
    Form5->RefreshConnections();
    EXPECT_EQ(Form5->ComboBox1->currentIndex(), -1);
    EXPECT_EQ(entries(Form5->ComboBox1), QStringList{title(in)});
    EXPECT_EQ(entries(Form5->ListBox1), QStringList{title(in)}); // kept as it was
    choose(Form5->ListBox1, title(in));
    Form5->Button3->click(); // the current element is gone: nothing happens
    EXPECT_TRUE(ui.fake.shown.empty());
}

TEST_F(ConnectionsEditor, OpacityFollowsTheSliderAndIsClampedOnRefresh) {
    const int gate = add(AddKind::And2);
    s.session.alpha = 50;
    openFor(gate);
    EXPECT_EQ(Form5->TrackBar1->value(), 120);
    EXPECT_EQ(s.session.alpha, 120);
    EXPECT_DOUBLE_EQ(Form5->windowOpacity(), 120 / 255.0);

    Form5->TrackBar1->setValue(200);
    EXPECT_EQ(s.session.alpha, 200);
    EXPECT_DOUBLE_EQ(Form5->windowOpacity(), 200 / 255.0);

    s.session.alpha = 255;
    Form5->RefreshConnections();
    EXPECT_DOUBLE_EQ(Form5->windowOpacity(), 1.0);
}

TEST_F(ConnectionsEditor, EnterHidesTheEditorAndEscapeDoesNot) {
    const int gate = add(AddKind::And2);
    openFor(gate);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(Form5, &esc);
    EXPECT_TRUE(Form5->isVisible());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(Form5, &enter);
    EXPECT_FALSE(Form5->isVisible());
    EXPECT_FALSE(ui.views.connectionsEditorShowing());
}

TEST_F(ConnectionsEditor, KeyReleasedOnTheWindowItselfShowsItsCode) {
    const int gate = add(AddKind::And2);
    openFor(gate);
    Form5->ListBox1->setFocus();
    QKeyEvent inList(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(Form5->ListBox1, &inList);
    EXPECT_TRUE(ui.fake.shown.empty());

    if (QWidget* focus = Form5->focusWidget())
        focus->clearFocus();
    ASSERT_EQ(Form5->focusWidget(), nullptr);
    QKeyEvent onWindow(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(Form5, &onWindow);
    ASSERT_EQ(ui.fake.shown.size(), 1u);
    EXPECT_EQ(ui.fake.shown[0].kind, test::FakeUi::Shown::Kind::Plain);
    EXPECT_EQ(ui.fake.shown[0].text, "65");

    QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(Form5, &repeated);
    EXPECT_EQ(ui.fake.shown.size(), 1u);
}

TEST_F(ConnectionsEditor, AClickOnTheSchematicRetargetsTheEditor) {
    const int a = add(AddKind::And2);
    const int b = add(AddKind::Or2);
    s.document.edit(a).x = 40;
    s.document.edit(a).y = 40;
    s.document.edit(b).x = 200;
    s.document.edit(b).y = 120;
    openFor(a);
    ASSERT_EQ(Form5->ComboBox1->currentText(), title(a));

    const QPoint at(s.elements[b].x + 10, s.elements[b].y + 20);
    QWidget* image = Form1->findChild<QWidget*>("Image1");
    ASSERT_NE(image, nullptr);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, image->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(image, &e);
    }
    EXPECT_EQ(s.session.connectionsElement, b);
    EXPECT_EQ(s.session.connectionsHighlight, b);
    EXPECT_EQ(Form5->ComboBox1->currentText(), "OrElement1 (2-ИЛИ)");
    EXPECT_EQ(s.session.selectedIndex, -1); // nothing becomes selected while the editor shows
    EXPECT_EQ(s.history.position(), 2);     // a click is not a move
}
