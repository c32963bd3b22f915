/*
 * Exercises the element wizard opened from the main menu. It covers the layout, which parameter
 * controls each kind enables, how OK, Cancel and the close box act, the bounds on the input count,
 * and what OK adds to the document and history. runWizard sets up a WhenShown driver, fires the
 * menu item and demands exactly one showing that ends with the dialog hidden, so the checks inside
 * run during a real showing. Each showing starts again from the same defaults, so choices left in
 * one showing do not carry over to the next.
 */
#include "app/Application.h"
#include "app/MainWindow.h"
#include "dialogs/ElementWizard.h"
#include "dialogs/UpDown.h"
#include "model/Kinds.h"
#include "session/Editor.h"
#include "support/RecordingQtUi.h"
#include "support/WhenShown.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace korvane;

namespace {
// Members initialize in declaration order: ui before app, which takes it, then window and s, which
// are read from app.
struct Wizard : ::testing::Test {
    test::RecordingQtUi ui;
    Application app{ui};
    MainWindow* window = app.mainWindow();
    Editor& s = app.editor;

    // Runs "Мастер подготовки" from the main menu; `user` acts on the open dialog, which is
    // cancelled afterwards if the user left it open.
    void runWizard(const std::function<void(ElementWizard&)>& user) {
        const test::WhenShown<ElementWizard> driver("Form4", user);
        window->menuItem("N15")->trigger();
        // Exactly one showing, or the driver's checks never ran.
        EXPECT_EQ(driver.runs(), 1);
        // A dialog left open by the driver must be hidden once the menu call returns.
        EXPECT_FALSE(window->wizard()->isVisible());
    }

    // Enabled states of the count edit, its up-down buttons and the negation check, compared as
    // one value so that a failure shows all three.
    struct Enabled {
        bool edit, upDown, negation;
        friend bool operator==(const Enabled&, const Enabled&) = default;
    };
    static Enabled enabled(const ElementWizard& f) {
        return {f.countEdit->isEnabled(), f.countUpDown->isEnabled(), f.negationCheck->isEnabled()};
    }
};
} // namespace

TEST_F(Wizard, DialogAsDesigned) {
    EXPECT_EQ(window->wizard()->windowTitle(), "Мастер подготовки");
    EXPECT_EQ(window->wizard()->size(), QSize(335, 253));
    struct Radio {
        const char* name;
        const char* caption;
        ElementKind kind;
        QRect geometry;
    };
    const ElementWizard& f = *window->wizard();
    // Two columns, three rows: points, then AND and OR, then NOT and XOR; the tab order goes
    // along the rows.
    const std::vector<Radio> radios = {
        {"RadioButton1", "Точка входа", ElementKind::Input, QRect(16, 24, 145, 17)},
        {"RadioButton2", "Точка выхода", ElementKind::Output, QRect(168, 24, 145, 17)},
        {"RadioButton4", "Конъюнкция (И)", ElementKind::And, QRect(16, 50, 145, 17)},
        {"RadioButton3", "Дезъюнкция (ИЛИ)", ElementKind::Or, QRect(168, 50, 145, 17)},
        {"RadioButton5", "Инверсия (НЕ)", ElementKind::Not, QRect(16, 76, 145, 17)},
        {"RadioButton6", "Сумма по модулю 2", ElementKind::Xor, QRect(168, 76, 145, 17)},
    };
    // Six radio buttons, one for each kind.
    ASSERT_EQ(f.kindButtons.size(), radios.size());
    // The focus chain starts at the group box and must reach the buttons in the listed order, so
    // RadioButton4 (AND) comes before RadioButton3 (OR), whatever their names suggest.
    const QWidget* previous = f.kindBox;
    for (const Radio& r : radios) {
        auto* button = f.findChild<QRadioButton*>(r.name);
        ASSERT_NE(button, nullptr) << r.name;
        // kindButton(kind) must return the same widget that is found by object name.
        EXPECT_EQ(button, f.kindButton(r.kind)) << r.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(r.caption));
        // Each button carries its kind as the integer property "kind".
        EXPECT_EQ(button->property("kind").toInt(), int(r.kind)) << r.name;
        EXPECT_EQ(button->parentWidget(), static_cast<QWidget*>(f.kindBox));
        EXPECT_EQ(button->geometry(), r.geometry) << r.name;
        EXPECT_EQ(previous->nextInFocusChain(), button) << r.name;
        previous = button;
    }
    EXPECT_EQ(f.kindBox->geometry(), QRect(8, 8, 319, 105));
    EXPECT_EQ(f.parametersBox->geometry(), QRect(8, 120, 319, 89));
    EXPECT_EQ(f.okButton->geometry(), QRect(164, 220, 75, 25));
    EXPECT_EQ(f.cancelButton->geometry(), QRect(252, 220, 75, 25));

    EXPECT_EQ(f.negationCheck->text(), "Отрицание");
    EXPECT_EQ(f.countLabel->text(), "Количество входов:");
    // The count starts at "1", and its up-down is bounded to 1 through 20, the same range that OK
    // enforces.
    EXPECT_EQ(f.countEdit->text(), "1");
    EXPECT_EQ(f.countUpDown->minimum(), 1);
    EXPECT_EQ(f.countUpDown->maximum(), 20);
    EXPECT_EQ(f.okButton->text(), "&OK");
    EXPECT_EQ(f.cancelButton->text(), "О&тмена");
    for (const char* name : {"GroupBox1", "GroupBox2", "CheckBox1", "Label1", "Edit1", "UpDown1",
                             "Button1", "Button2"})
        EXPECT_NE(window->wizard()->findChild<QWidget*>(name), nullptr) << name;
}

TEST_F(Wizard, ExtraParametersFollowTheKind) {
    runWizard([](ElementWizard& f) {
        EXPECT_TRUE(f.kindButton(ElementKind::Input)->isChecked());
        // On showing, Input is checked and all three extras are disabled.
        EXPECT_EQ(enabled(f), (Enabled{false, false, false}));
        struct Case {
            QRadioButton* button;
            Enabled expected;
        };
        // AND, OR and XOR enable the count edit and buttons, negation is enabled only for AND and
        // OR, and the points and NOT enable nothing.
        const std::vector<Case> cases = {
            {f.kindButton(ElementKind::Xor), {true, true, false}},
            {f.kindButton(ElementKind::And), {true, true, true}},
            {f.kindButton(ElementKind::Output), {false, false, false}},
            {f.kindButton(ElementKind::Or), {true, true, true}},
            {f.kindButton(ElementKind::Not), {false, false, false}},
            {f.kindButton(ElementKind::Input), {false, false, false}},
        };
        for (const Case& c : cases) {
            c.button->click();
            EXPECT_EQ(enabled(f), c.expected) << c.button->objectName().toStdString();
        }
        // Leave choices behind for the next showing.
        f.kindButton(ElementKind::And)->click();
        f.negationCheck->click();
        f.countEdit->setText("7");
    });
    // The second showing is back at the defaults: Input checked, no negation, count "1".
    runWizard([](ElementWizard& f) {
        EXPECT_TRUE(f.kindButton(ElementKind::Input)->isChecked());
        EXPECT_FALSE(f.negationCheck->isChecked());
        EXPECT_EQ(f.countEdit->text(), "1");
        EXPECT_EQ(enabled(f), (Enabled{false, false, false}));
    });
    // Neither showing ended with OK, so nothing was added.
    EXPECT_EQ(s.document.usedCount(), 0);
}

TEST_F(Wizard, OkAddsTheChosenKind) {
    struct Case {
        ElementKind kind;
        QString count;
        bool negation;
        QString type, name;
        int inputCount;
        bool hasOutput, inverted;
        int height;
    };
    // The kind decides which typed values count. Input stores 0 inputs and Output 1, whatever was
    // typed. NOT keeps 1 input and no inversion even with negation checked, and XOR also ignores
    // negation. Points get height 25 and gates 40. Names count per kind, so the second AND is
    // AndElement2.
    const std::vector<Case> cases = {
        {ElementKind::And, "5", true, AndType, "AndElement1", 5, true, true, 40},
        {ElementKind::Or, "20", true, OrType, "OrElement1", 20, true, true, 40},
        {ElementKind::Xor, "3", true, XorType, "XorElement1", 3, true, false, 40},
        {ElementKind::Input, "9", true, InputType, "InputPoint1", 0, true, false, 25},
        {ElementKind::Output, "9", true, OutputType, "OutputPoint1", 1, false, false, 25},
        {ElementKind::Not, "7", true, NotType, "NotElement1", 1, true, false, 40},
        {ElementKind::And, "1", false, AndType, "AndElement2", 1, true, false, 40},
    };
    // The document starts empty, so each OK fills the next slot, 0 to 6, and its add record lands
    // at the same history place.
    int slot = 0;
    for (const Case& c : cases) {
        runWizard([&](ElementWizard& f) {
            f.kindButton(c.kind)->click();
            f.countEdit->setText(c.count); // typed while enabled, or left over
            f.negationCheck->setChecked(c.negation);
            f.okButton->click();
        });
        ASSERT_TRUE(s.elements[slot].used) << c.name.toStdString();
        const elProp& e = s.elements[slot];
        EXPECT_EQ(e.type, c.type);
        EXPECT_EQ(e.name, c.name);
        EXPECT_EQ(e.inputCount, c.inputCount) << c.name.toStdString();
        EXPECT_EQ(e.hasOutput, c.hasOutput) << c.name.toStdString();
        EXPECT_EQ(e.inverted, c.inverted) << c.name.toStdString();
        EXPECT_EQ(e.height, c.height);
        // lastAdded must equal the element just added.
        EXPECT_EQ(s.session.lastAdded, e);
        EXPECT_EQ(s.history.at(slot), HistoryRecord(AddRecord{slot, {}}));
        ++slot;
    }
    // No case shows a warning, including "20" at the upper bound.
    EXPECT_TRUE(ui.fake.shown.empty());
}

TEST_F(Wizard, CancelAndTheCloseBoxAddNothing) {
    // Adds one element through another menu item first, so that lastAdded holds a value that a
    // cancel must leave unchanged.
    window->menuItem("N22")->trigger();
    const elProp last = s.session.lastAdded;
    runWizard([](ElementWizard& f) {
        f.kindButton(ElementKind::And)->click();
        f.cancelButton->click();
    });
    runWizard([](ElementWizard& f) {
        f.kindButton(ElementKind::Xor)->click();
        // The close box acts as a cancel.
        f.close();
    });
    // Only the element from the first step remains, with its single history record.
    EXPECT_EQ(s.document.usedCount(), 1);
    EXPECT_EQ(s.session.lastAdded, last);
    EXPECT_EQ(s.history.position(), 1);
}

TEST_F(Wizard, ACountOutsideOneToTwentyIsRefusedAndTheDialogStaysOpen) {
    for (const QString& typed :
         {QString("0"), QString("21"), QString(""), QString("99999999999")}) {
        ui.fake.shown.clear();
        runWizard([&](ElementWizard& f) {
            f.kindButton(ElementKind::And)->click();
            f.countEdit->setText(typed);
            f.okButton->click();
            // A refused OK keeps the dialog open, and runWizard's driver then cancels it.
            EXPECT_TRUE(f.isVisible()) << typed.toStdString();
            // the user gives up
        });
        ASSERT_EQ(ui.fake.shown.size(), 1u) << typed.toStdString();
        EXPECT_EQ(ui.fake.shown[0].text, "Количество входов должно быть от 1 до 20.");
        // The warning belongs to the wizard window.
        EXPECT_EQ(ui.fake.shown[0].owner, Window::Wizard);
        EXPECT_EQ(ui.fake.shown[0].icon, Icon::Warning);
    }
    EXPECT_EQ(s.document.usedCount(), 0);
    EXPECT_EQ(s.history.position(), 0);

    // Corrected after the warning, the same showing adds the element.
    runWizard([](ElementWizard& f) {
        f.kindButton(ElementKind::Xor)->click();
        // 25 is refused with a warning; then 12 is accepted by the second OK of the same showing.
        f.countEdit->setText("25");
        f.okButton->click();
        f.countEdit->setText("12");
        f.okButton->click();
    });
    EXPECT_EQ(s.elements[0].inputCount, 12);
}

TEST_F(Wizard, CountFieldTakesDigitsOnlyAndTheButtonsStayWithinRange) {
    runWizard([](ElementWizard& f) {
        f.kindButton(ElementKind::And)->click();
        f.countEdit->clear();
        // The validator rejects the whole insertion, so "-3a" leaves the field empty instead of
        // keeping "3".
        f.countEdit->insert("-3a");
        EXPECT_EQ(f.countEdit->text(), "");
        f.countEdit->insert("19");
        // From 19, one step up gives 20, and a further step stays at the maximum of 20.
        f.countUpDown->stepUp();
        EXPECT_EQ(f.countEdit->text(), "20");
        f.countUpDown->stepUp();
        EXPECT_EQ(f.countEdit->text(), "20");
        f.countEdit->setText("1");
        // At 1, a step down stays at 1; a step up then reaches 2, so the buttons follow the value
        // set in the edit.
        f.countUpDown->stepDown();
        EXPECT_EQ(f.countEdit->text(), "1");
        f.countUpDown->stepUp();
        EXPECT_EQ(f.countEdit->text(), "2");
    });
}

TEST_F(Wizard, LastAddedRepeatsAWizardElement) {
    runWizard([](ElementWizard& f) {
        f.kindButton(ElementKind::Or)->click();
        f.countEdit->setText("4");
        f.negationCheck->setChecked(true);
        f.okButton->click();
    });
    // Repeats the last added element: slot 1 gets the same type, count and inversion, under the
    // next OR name.
    window->menuItem("N31")->trigger();
    ASSERT_TRUE(s.elements[1].used);
    EXPECT_EQ(s.elements[1].name, "OrElement2");
    EXPECT_EQ(s.elements[1].type, OrType);
    EXPECT_EQ(s.elements[1].inputCount, 4);
    EXPECT_TRUE(s.elements[1].inverted);
}

TEST_F(Wizard, EveryShowingPutsTheFocusOnTheInputPoint) {
    // The first time the user picks the AND gate by its button, which takes the focus.
    runWizard([&](ElementWizard& f) {
        EXPECT_EQ(f.focusWidget(), f.kindButton(ElementKind::Input));
        // Focus moves to the AND button before the click, so this showing ends with the focus away
        // from Input.
        f.kindButton(ElementKind::And)->setFocus();
        f.kindButton(ElementKind::And)->click();
        f.okButton->click();
    });
    ASSERT_EQ(s.elements[0].type, AndType);

    // The next time Right then Enter moves from "Точка входа" to "Точка выхода" and adds it.
    runWizard([&](ElementWizard& f) {
        // The next showing must focus Input again, not the AND button that held the focus last
        // time.
        ASSERT_EQ(f.focusWidget(), f.kindButton(ElementKind::Input));
        // The right arrow moves the check within the group to the next button, Output.
        QTest::keyClick(f.focusWidget(), Qt::Key_Right);
        EXPECT_TRUE(f.kindButton(ElementKind::Output)->isChecked());
        // Return accepts the dialog, which adds the checked Output kind.
        QTest::keyClick(f.focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(s.elements[1].type, OutputType);
}
