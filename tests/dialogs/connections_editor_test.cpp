/*
 * Tests the connections editor, a non-modal tool window of the main window. It shows one element,
 * chosen in elementChooser, with candidate drivers and connected drivers on the left and candidate
 * loads and connected loads on the right. Its arrow buttons write wires into the Editor's elements
 * and history. The fixture adds elements with addElement, selects one and triggers "N28" to open
 * the editor. The titles the lists show are rebuilt by title() from each element's name and type.
 * Refusals are read back from the fake UI's list of shown messages, and history.position() proves
 * when nothing was recorded.
 */
#include "app/Application.h"
#include "app/MainWindow.h"
#include "dialogs/ConnectionsEditor.h"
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
// The texts are returned in row order, so comparing them with a literal list also checks the
// sorting.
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
        // The press carries LeftButton in its button state and the release carries NoButton, as in
        // a real click.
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

struct ConnectionsEditorTest : ::testing::Test {
    test::RecordingQtUi ui;
    Application app{ui};
    MainWindow* window = app.mainWindow();
    Editor& s = app.editor;

    // Returns the slot index of the new element in s.elements.
    int add(AddKind kind) { return addElement(s, kind); }
    // "Соединения" from the main menu for the selected element.
    void openFor(int slot) {
        // "N28" acts on the selected element, so a slot is selected and the selection commands are
        // enabled first. The event pass then lets the editor show.
        s.session.selectedIndex = slot;
        s.EnableSelectionCommands(true);
        window->menuItem("N28")->trigger();
        QApplication::processEvents();
    }
    // For example, an And2 named AndElement1 with two inputs gives "AndElement1 (2-И)".
    QString title(int slot) const {
        const elProp& e = s.elements[slot];
        return e.name + (e.type == "InputType"    ? " (Точка входа)"
                         : e.type == "OutputType" ? " (Точка выхода)"
                         : e.type == "NotType"    ? " (НЕ)"
                                                  : QString(" (%1-И)").arg(e.inputCount));
    }
    // Returns null while nothing has been shown, so the tests check it with ASSERT_NE before
    // reading fields.
    const test::FakeUi::Shown* lastMessage() const {
        return ui.fake.shown.empty() ? nullptr : &ui.fake.shown.back();
    }

    void TearDown() override { window->connectionsEditor()->hide(); }
};
} // namespace

TEST_F(ConnectionsEditorTest, WindowAndControlsAsDesigned) {
    EXPECT_EQ(window->connectionsEditor()->windowTitle(), "Редактор связей");
    EXPECT_EQ(window->connectionsEditor()->size(), QSize(659, 423));
    EXPECT_TRUE(window->connectionsEditor()->windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(window->connectionsEditor()->isModal());
    struct Control {
        const char* name;
        // Positions are mapped into the editor's own coordinates, so it does not matter which
        // group box a control sits in.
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
        const auto* w = window->connectionsEditor()->findChild<QWidget*>(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->mapTo(window->connectionsEditor(), QPoint(0, 0)), c.client.topLeft())
            << c.name;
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
        // Any widget that is not a button, label or group box is expected to have an empty
        // caption.
        EXPECT_EQ(caption, QString::fromUtf8(c.caption)) << c.name;
    }
    EXPECT_TRUE(window->connectionsEditor()->okButton->isDefault());
    // The slider runs from 120 to 255 and starts at its minimum.
    EXPECT_EQ(window->connectionsEditor()->opacitySlider->minimum(), 120);
    EXPECT_EQ(window->connectionsEditor()->opacitySlider->maximum(), 255);
    EXPECT_EQ(window->connectionsEditor()->opacitySlider->value(), 120);
    EXPECT_FALSE(window->connectionsEditor()->elementChooser->isEditable());
}

TEST_F(ConnectionsEditorTest, OpensAtTheTopLeftCornerForTheSelectedElement) {
    const int in = add(AddKind::Input);
    const int gate = add(AddKind::And2);
    openFor(gate);
    ASSERT_TRUE(window->connectionsEditor()->isVisible());
    EXPECT_EQ(window->connectionsEditor()->frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(window->connectionsEditor()->elementChooser->currentText(), title(gate));
    EXPECT_EQ(s.session.connectionsHighlight, gate);
    // The chooser is sorted, so "AndElement1 (2-И)" comes before the input point's title even
    // though the input was added first.
    EXPECT_EQ(entries(window->connectionsEditor()->elementChooser),
              (QStringList{title(gate), title(in)}));
    EXPECT_TRUE(ui.views.connectionsEditorShowing());
}

TEST_F(ConnectionsEditorTest, NothingSelectedNothingOpens) {
    add(AddKind::And2);
    s.EnableSelectionCommands(false);
    window->menuItem("N28")->trigger();
    EXPECT_FALSE(window->connectionsEditor()->isVisible());
}

TEST_F(ConnectionsEditorTest, WiringAGateThroughTheArrowButtons) {
    const int in1 = add(AddKind::Input);
    const int in2 = add(AddKind::Input);
    const int gate = add(AddKind::And2);
    const int out = add(AddKind::Output);
    const int inv = add(AddKind::Not);
    openFor(gate);
    ConnectionsEditor& f = *window->connectionsEditor();

    // The gate is offered neither as its own driver nor as its own load. The output appears only
    // as a load and the input points only as drivers.
    EXPECT_EQ(entries(f.driverCandidates), (QStringList{title(in1), title(in2), title(inv)}));
    EXPECT_EQ(entries(f.loadCandidates), (QStringList{title(inv), title(out)}));
    EXPECT_TRUE(entries(f.connectedDrivers).isEmpty());
    EXPECT_TRUE(entries(f.connectedLoads).isEmpty());

    choose(f.driverCandidates, title(in1));
    f.connectDriverButton->click();
    choose(f.driverCandidates, title(in2));
    f.connectDriverButton->click();
    EXPECT_EQ(entries(f.driverCandidates), QStringList{title(inv)});
    EXPECT_EQ(entries(f.connectedDrivers), (QStringList{title(in1), title(in2)}));
    // Drivers fill the gate's inputs in the order they are connected. Each driver's outputs[0]
    // holds the gate's id, and the last history record is the connection of in2.
    EXPECT_EQ(s.elements[gate].inputs[0], s.elements[in1].id);
    EXPECT_EQ(s.elements[gate].inputs[1], s.elements[in2].id);
    EXPECT_EQ(s.elements[in1].outputs[0], s.elements[gate].id);
    EXPECT_EQ(
        test::lastRecord(s.history),
        HistoryRecord(WireRecord{WireEdit::ConnectInput, s.elements[gate].id, s.elements[in2].id}));

    // Both inputs are taken: the third driver is refused and nothing is recorded.
    const int pos = s.history.position();
    choose(f.driverCandidates, title(inv));
    f.connectDriverButton->click();
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, "Все входы заняты!");
    // The warning is owned by the connections window, not by the main window.
    EXPECT_EQ(lastMessage()->owner, Window::Connections);
    EXPECT_EQ(lastMessage()->icon, Icon::Warning);
    EXPECT_EQ(lastMessage()->kind, test::FakeUi::Shown::Kind::Message);
    EXPECT_EQ(s.history.position(), pos);
    EXPECT_EQ(entries(f.connectedDrivers).size(), 2);

    // The load on the right.
    choose(f.loadCandidates, title(out));
    f.connectLoadButton->click();
    EXPECT_EQ(entries(f.connectedLoads), QStringList{title(out)});
    EXPECT_EQ(entries(f.loadCandidates), QStringList{title(inv)});
    EXPECT_EQ(s.elements[out].inputs[0], s.elements[gate].id);

    // Disconnecting the first driver shifts the second down to input 1.
    choose(f.connectedDrivers, title(in1));
    f.disconnectDriverButton->click();
    EXPECT_EQ(entries(f.connectedDrivers), QStringList{title(in2)});
    // in1 goes back among the candidates, in its sorted place.
    EXPECT_EQ(entries(f.driverCandidates), (QStringList{title(in1), title(inv)}));
    EXPECT_EQ(s.elements[gate].inputs[0], s.elements[in2].id);
    EXPECT_TRUE(s.elements[gate].inputs[1].isEmpty());

    choose(f.connectedLoads, title(out));
    f.disconnectLoadButton->click();
    EXPECT_TRUE(entries(f.connectedLoads).isEmpty());
    EXPECT_TRUE(s.elements[out].inputs[0].isEmpty());
    EXPECT_EQ(test::lastRecord(s.history),
              HistoryRecord(
                  WireRecord{WireEdit::DisconnectOutput, s.elements[gate].id, s.elements[out].id}));
}

// The output's only input is already driven by a, so trying to connect it from b is refused. out
// keeps a, and b's output stays empty.
TEST_F(ConnectionsEditorTest, ALoadWithoutAFreeInputIsRefused) {
    const int a = add(AddKind::Not);
    const int b = add(AddKind::Not);
    const int out = add(AddKind::Output);
    openFor(a);
    choose(window->connectionsEditor()->loadCandidates, title(out));
    window->connectionsEditor()->connectLoadButton->click();
    pick(window->connectionsEditor()->elementChooser, title(b));
    EXPECT_EQ(s.session.connectionsHighlight, b);
    choose(window->connectionsEditor()->loadCandidates, title(out));
    window->connectionsEditor()->connectLoadButton->click();
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, "Все входы у этого элемента заняты!");
    EXPECT_EQ(lastMessage()->owner, Window::Connections);
    EXPECT_EQ(s.elements[out].inputs[0], s.elements[a].id);
    EXPECT_TRUE(s.elements[b].outputs[0].isEmpty());
}

// The list still shows the old title after the rename, so the chosen entry no longer matches any
// element. The click shows the restart warning and changes nothing.
TEST_F(ConnectionsEditorTest, AStaleEntryAsksForARestartAndChangesNothing) {
    const int in = add(AddKind::Input);
    const int gate = add(AddKind::And2);
    openFor(gate);
    choose(window->connectionsEditor()->driverCandidates, title(in));
    s.document.edit(in).name = "Renamed"; // behind the editor's back, as a loaded document would
    const int pos = s.history.position();
    window->connectionsEditor()->connectDriverButton->click();
    ASSERT_NE(lastMessage(), nullptr);
    EXPECT_EQ(lastMessage()->text, "Ошибка! Перезапустите программу.");
    EXPECT_EQ(lastMessage()->owner, Window::Connections);
    EXPECT_EQ(lastMessage()->icon, Icon::Warning);
    EXPECT_EQ(s.history.position(), pos);
    EXPECT_TRUE(s.elements[gate].inputs[0].isEmpty());
}

// With no entry chosen in any list, none of the four buttons records history or shows a message.
TEST_F(ConnectionsEditorTest, ArrowsWithoutAChosenEntryDoNothing) {
    add(AddKind::Input);
    const int gate = add(AddKind::And2);
    openFor(gate);
    const int pos = s.history.position();
    for (QPushButton* b : {window->connectionsEditor()->disconnectDriverButton,
                           window->connectionsEditor()->connectDriverButton,
                           window->connectionsEditor()->disconnectLoadButton,
                           window->connectionsEditor()->connectLoadButton})
        b->click();
    EXPECT_EQ(s.history.position(), pos);
    EXPECT_TRUE(ui.fake.shown.empty());
}

// An input point has no driver side: that list is disabled and empty, and its arrow does nothing
// without a message. An output point has no load side.
TEST_F(ConnectionsEditorTest, PointsHaveOneSideOnly) {
    const int in = add(AddKind::Input);
    const int out = add(AddKind::Output);
    add(AddKind::And2);
    openFor(in);
    EXPECT_FALSE(window->connectionsEditor()->driverCandidates->isEnabled());
    EXPECT_EQ(window->connectionsEditor()->driverCandidates->count(), 0);
    EXPECT_TRUE(window->connectionsEditor()->loadCandidates->isEnabled());
    window->connectionsEditor()->connectDriverButton->click();
    EXPECT_TRUE(ui.fake.shown.empty());

    pick(window->connectionsEditor()->elementChooser, title(out));
    EXPECT_TRUE(window->connectionsEditor()->driverCandidates->isEnabled());
    EXPECT_FALSE(window->connectionsEditor()->loadCandidates->isEnabled());
    EXPECT_EQ(window->connectionsEditor()->loadCandidates->count(), 0);
}

// Once b is a's load, it is still offered as a's driver. The load list is empty because b was the
// only other element.
TEST_F(ConnectionsEditorTest, ALoadIsStillOfferedAsADriver) {
    const int a = add(AddKind::And2);
    const int b = add(AddKind::And2);
    openFor(a);
    choose(window->connectionsEditor()->loadCandidates, title(b));
    window->connectionsEditor()->connectLoadButton->click();
    EXPECT_EQ(entries(window->connectionsEditor()->connectedLoads), QStringList{title(b)});
    EXPECT_TRUE(entries(window->connectionsEditor()->loadCandidates).isEmpty());
    EXPECT_EQ(entries(window->connectionsEditor()->driverCandidates),
              QStringList{title(b)}); // a loop of two is allowed
}

// Sorting ignores case: "Alpha" and "AndElement1" come first ("Alp" before "And"), then "beta",
// "Delta", "gamma".
TEST_F(ConnectionsEditorTest, ListsAreSortedAlphabetically) {
    for (const char* name : {"beta", "Alpha", "gamma", "Delta"}) {
        const int slot = add(AddKind::Input);
        s.document.edit(slot).name = name;
    }
    const int gate = add(AddKind::And2);
    openFor(gate);
    EXPECT_EQ(entries(window->connectionsEditor()->driverCandidates),
              (QStringList{"Alpha (Точка входа)", "beta (Точка входа)", "Delta (Точка входа)",
                           "gamma (Точка входа)"}));
    EXPECT_EQ(entries(window->connectionsEditor()->elementChooser),
              (QStringList{"Alpha (Точка входа)", "AndElement1 (2-И)", "beta (Точка входа)",
                           "Delta (Точка входа)", "gamma (Точка входа)"}));
}

// Picking b moves the highlight to b. The refreshes after "N22" (which adds InputPoint1, giving 3
// entries) and after the undo "N13" bring the chooser back to a, which is still the selected
// element.
TEST_F(ConnectionsEditorTest, RefreshCallersBringBackTheRequestedElement) {
    const int a = add(AddKind::And2);
    const int b = add(AddKind::Or2);
    openFor(a);
    pick(window->connectionsEditor()->elementChooser, "OrElement1 (2-ИЛИ)");
    EXPECT_EQ(s.session.connectionsHighlight, b);

    window->menuItem("N22")->trigger(); // an add refreshes the open editor
    EXPECT_EQ(window->connectionsEditor()->elementChooser->count(), 3);
    EXPECT_EQ(window->connectionsEditor()->elementChooser->currentText(), title(a));
    EXPECT_EQ(s.session.connectionsHighlight, a);

    // Wiring B keeps B current; undo while the editor shows brings A back.
    pick(window->connectionsEditor()->elementChooser, "OrElement1 (2-ИЛИ)");
    choose(window->connectionsEditor()->driverCandidates, "InputPoint1 (Точка входа)");
    window->connectionsEditor()->connectDriverButton->click();
    EXPECT_EQ(window->connectionsEditor()->elementChooser->currentText(), "OrElement1 (2-ИЛИ)");
    EXPECT_EQ(entries(window->connectionsEditor()->connectedDrivers),
              QStringList{"InputPoint1 (Точка входа)"});
    window->menuItem("N13")->trigger();
    EXPECT_TRUE(s.elements[b].inputs[0].isEmpty());
    EXPECT_EQ(window->connectionsEditor()->elementChooser->currentText(), title(a));
    EXPECT_EQ(s.session.connectionsHighlight, a);
}

// An element marked unused drops out of the chooser and leaves no current index. The candidate
// lists keep their old contents, but a connect does nothing and shows no message.
TEST_F(ConnectionsEditorTest, AnElementNoLongerInUseLeavesTheChooserEmpty) {
    const int in = add(AddKind::Input);
    const int gate = add(AddKind::And2);
    openFor(gate);
    s.document.edit(gate).used = false;
    window->connectionsEditor()->refresh();
    EXPECT_EQ(window->connectionsEditor()->elementChooser->currentIndex(), -1);
    EXPECT_EQ(entries(window->connectionsEditor()->elementChooser), QStringList{title(in)});
    EXPECT_EQ(entries(window->connectionsEditor()->driverCandidates),
              QStringList{title(in)}); // kept as it was
    choose(window->connectionsEditor()->driverCandidates, title(in));
    window->connectionsEditor()
        ->connectDriverButton->click(); // the current element is gone: nothing happens
    EXPECT_TRUE(ui.fake.shown.empty());
}

// Opening raises alpha 50 to the slider minimum of 120 and writes it back to the session. Opacity
// is alpha divided by 255: 200 gives about 0.784, and a refresh with 255 gives 1.0.
TEST_F(ConnectionsEditorTest, OpacityFollowsTheSliderAndIsClampedOnRefresh) {
    const int gate = add(AddKind::And2);
    s.session.alpha = 50;
    openFor(gate);
    EXPECT_EQ(window->connectionsEditor()->opacitySlider->value(), 120);
    EXPECT_EQ(s.session.alpha, 120);
    EXPECT_DOUBLE_EQ(window->connectionsEditor()->windowOpacity(), 120 / 255.0);

    window->connectionsEditor()->opacitySlider->setValue(200);
    EXPECT_EQ(s.session.alpha, 200);
    EXPECT_DOUBLE_EQ(window->connectionsEditor()->windowOpacity(), 200 / 255.0);

    s.session.alpha = 255;
    window->connectionsEditor()->refresh();
    EXPECT_DOUBLE_EQ(window->connectionsEditor()->windowOpacity(), 1.0);
}

// Escape leaves the editor open. Return hides it, and the views then no longer report it as
// showing.
TEST_F(ConnectionsEditorTest, EnterHidesTheEditorAndEscapeDoesNot) {
    const int gate = add(AddKind::And2);
    openFor(gate);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window->connectionsEditor(), &esc);
    EXPECT_TRUE(window->connectionsEditor()->isVisible());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(window->connectionsEditor(), &enter);
    EXPECT_FALSE(window->connectionsEditor()->isVisible());
    EXPECT_FALSE(ui.views.connectionsEditorShowing());
}

// A release sent to the focused list shows nothing. With no focus widget, a release on the window
// shows the key code as a plain message: Qt::Key_A is 65.
TEST_F(ConnectionsEditorTest, KeyReleasedOnTheWindowItselfShowsItsCode) {
    const int gate = add(AddKind::And2);
    openFor(gate);
    window->connectionsEditor()->driverCandidates->setFocus();
    QKeyEvent inList(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(window->connectionsEditor()->driverCandidates, &inList);
    EXPECT_TRUE(ui.fake.shown.empty());

    if (QWidget* focus = window->connectionsEditor()->focusWidget())
        focus->clearFocus();
    ASSERT_EQ(window->connectionsEditor()->focusWidget(), nullptr);
    QKeyEvent onWindow(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(window->connectionsEditor(), &onWindow);
    ASSERT_EQ(ui.fake.shown.size(), 1u);
    EXPECT_EQ(ui.fake.shown[0].kind, test::FakeUi::Shown::Kind::Plain);
    EXPECT_EQ(ui.fake.shown[0].text, "65");

    // The last argument marks the release as auto-repeated, and it must not add a second message.
    QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(window->connectionsEditor(), &repeated);
    EXPECT_EQ(ui.fake.shown.size(), 1u);
}

TEST_F(ConnectionsEditorTest, AClickOnTheSchematicRetargetsTheEditor) {
    const int a = add(AddKind::And2);
    const int b = add(AddKind::Or2);
    s.document.edit(a).x = 40;
    s.document.edit(a).y = 40;
    s.document.edit(b).x = 200;
    s.document.edit(b).y = 120;
    openFor(a);
    ASSERT_EQ(window->connectionsEditor()->elementChooser->currentText(), title(a));

    // The point lies 10 to the right of and 20 below b's position, where a click on the schematic
    // should hit b.
    const QPoint at(s.elements[b].x + 10, s.elements[b].y + 20);
    QWidget* image = window->findChild<QWidget*>("Image1");
    ASSERT_NE(image, nullptr);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, image->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(image, &e);
    }
    EXPECT_EQ(s.session.connectionsElement, b);
    EXPECT_EQ(s.session.connectionsHighlight, b);
    EXPECT_EQ(window->connectionsEditor()->elementChooser->currentText(), "OrElement1 (2-ИЛИ)");
    // The history position stays at 2 after the click, so neither the press nor the release
    // recorded a move.
    EXPECT_EQ(s.session.selectedIndex, -1); // nothing becomes selected while the editor shows
    EXPECT_EQ(s.history.position(), 2);     // a click is not a move
}
