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
        EXPECT_EQ(driver.runs(), 1);
        EXPECT_FALSE(window->wizard()->isVisible());
    }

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
        QRadioButton* button;
        const char* name;
        const char* caption;
        ElementKind kind;
    };
    const ElementWizard& f = *window->wizard();
    const std::vector<Radio> radios = {
        {f.inputPointButton, "RadioButton1", "Точка входа", ElementKind::Input},
        {f.outputPointButton, "RadioButton2", "Точка выхода", ElementKind::Output},
        {f.andButton, "RadioButton4", "Конъюнкция (И)", ElementKind::And},
        {f.orButton, "RadioButton3", "Дезъюнкция (ИЛИ)", ElementKind::Or},
        {f.notButton, "RadioButton5", "Инверсия (НЕ)", ElementKind::Not},
        {f.xorButton, "RadioButton6", "Сумма по модулю 2", ElementKind::Xor},
    };
    for (const Radio& r : radios) {
        EXPECT_EQ(window->wizard()->findChild<QRadioButton*>(r.name), r.button);
        EXPECT_EQ(r.button->text(), QString::fromUtf8(r.caption));
        EXPECT_EQ(r.button->property("kind").toInt(), int(r.kind)) << r.name;
        EXPECT_EQ(r.button->parentWidget(), static_cast<QWidget*>(f.kindBox));
    }
    // Two columns, three rows: points, then AND and OR, then NOT and XOR.
    EXPECT_EQ(f.inputPointButton->y(), f.outputPointButton->y());
    EXPECT_EQ(f.andButton->y(), f.orButton->y());
    EXPECT_EQ(f.notButton->y(), f.xorButton->y());
    EXPECT_LT(f.inputPointButton->y(), f.andButton->y());
    EXPECT_LT(f.andButton->y(), f.notButton->y());
    EXPECT_EQ(f.inputPointButton->x(), f.andButton->x());
    EXPECT_LT(f.inputPointButton->x(), f.outputPointButton->x());

    EXPECT_EQ(f.negationCheck->text(), "Отрицание");
    EXPECT_EQ(f.countLabel->text(), "Количество входов:");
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
        EXPECT_TRUE(f.inputPointButton->isChecked());
        EXPECT_EQ(enabled(f), (Enabled{false, false, false}));
        struct Case {
            QRadioButton* button;
            Enabled expected;
        };
        const std::vector<Case> cases = {
            {f.xorButton, {true, true, false}},
            {f.andButton, {true, true, true}},
            {f.outputPointButton, {false, false, false}},
            {f.orButton, {true, true, true}},
            {f.notButton, {false, false, false}},
            {f.inputPointButton, {false, false, false}},
        };
        for (const Case& c : cases) {
            c.button->click();
            EXPECT_EQ(enabled(f), c.expected) << c.button->objectName().toStdString();
        }
        // Leave choices behind for the next showing.
        f.andButton->click();
        f.negationCheck->click();
        f.countEdit->setText("7");
    });
    runWizard([](ElementWizard& f) {
        EXPECT_TRUE(f.inputPointButton->isChecked());
        EXPECT_FALSE(f.negationCheck->isChecked());
        EXPECT_EQ(f.countEdit->text(), "1");
        EXPECT_EQ(enabled(f), (Enabled{false, false, false}));
    });
    EXPECT_EQ(s.document.usedCount(), 0);
}

TEST_F(Wizard, OkAddsTheChosenKind) {
    struct Case {
        QRadioButton* ElementWizard::*button;
        QString count;
        bool negation;
        QString type, name;
        int inputCount;
        bool hasOutput, inverted;
        int height;
    };
    const std::vector<Case> cases = {
        {&ElementWizard::andButton, "5", true, AndType, "AndElement1", 5, true, true, 40},
        {&ElementWizard::orButton, "20", true, OrType, "OrElement1", 20, true, true, 40},
        {&ElementWizard::xorButton, "3", true, XorType, "XorElement1", 3, true, false, 40},
        {&ElementWizard::inputPointButton, "9", true, InputType, "InputPoint1", 0, true, false, 25},
        {&ElementWizard::outputPointButton, "9", true, OutputType, "OutputPoint1", 1, false, false,
         25},
        {&ElementWizard::notButton, "7", true, NotType, "NotElement1", 1, true, false, 40},
        {&ElementWizard::andButton, "1", false, AndType, "AndElement2", 1, true, false, 40},
    };
    int slot = 0;
    for (const Case& c : cases) {
        runWizard([&](ElementWizard& f) {
            (f.*c.button)->click();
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
        EXPECT_EQ(s.session.lastAdded, e);
        EXPECT_EQ(s.history.at(slot), HistoryRecord(AddRecord{slot, {}}));
        ++slot;
    }
    EXPECT_TRUE(ui.fake.shown.empty());
}

TEST_F(Wizard, CancelAndTheCloseBoxAddNothing) {
    window->menuItem("N22")->trigger();
    const elProp last = s.session.lastAdded;
    runWizard([](ElementWizard& f) {
        f.andButton->click();
        f.cancelButton->click();
    });
    runWizard([](ElementWizard& f) {
        f.xorButton->click();
        f.close();
    });
    EXPECT_EQ(s.document.usedCount(), 1);
    EXPECT_EQ(s.session.lastAdded, last);
    EXPECT_EQ(s.history.position(), 1);
}

TEST_F(Wizard, ACountOutsideOneToTwentyIsRefusedAndTheDialogStaysOpen) {
    for (const QString& typed :
         {QString("0"), QString("21"), QString(""), QString("99999999999")}) {
        ui.fake.shown.clear();
        runWizard([&](ElementWizard& f) {
            f.andButton->click();
            f.countEdit->setText(typed);
            f.okButton->click();
            EXPECT_TRUE(f.isVisible()) << typed.toStdString();
            // the user gives up
        });
        ASSERT_EQ(ui.fake.shown.size(), 1u) << typed.toStdString();
        EXPECT_EQ(ui.fake.shown[0].text, "Количество входов должно быть от 1 до 20.");
        EXPECT_EQ(ui.fake.shown[0].owner, Window::Wizard);
        EXPECT_EQ(ui.fake.shown[0].icon, Icon::Warning);
    }
    EXPECT_EQ(s.document.usedCount(), 0);
    EXPECT_EQ(s.history.position(), 0);

    // Corrected after the warning, the same showing adds the element.
    runWizard([](ElementWizard& f) {
        f.xorButton->click();
        f.countEdit->setText("25");
        f.okButton->click();
        f.countEdit->setText("12");
        f.okButton->click();
    });
    EXPECT_EQ(s.elements[0].inputCount, 12);
}

TEST_F(Wizard, CountFieldTakesDigitsOnlyAndTheButtonsStayWithinRange) {
    runWizard([](ElementWizard& f) {
        f.andButton->click();
        f.countEdit->clear();
        f.countEdit->insert("-3a");
        EXPECT_EQ(f.countEdit->text(), "");
        f.countEdit->insert("19");
        f.countUpDown->stepUp();
        EXPECT_EQ(f.countEdit->text(), "20");
        f.countUpDown->stepUp();
        EXPECT_EQ(f.countEdit->text(), "20");
        f.countEdit->setText("1");
        f.countUpDown->stepDown();
        EXPECT_EQ(f.countEdit->text(), "1");
        f.countUpDown->stepUp();
        EXPECT_EQ(f.countEdit->text(), "2");
    });
}

TEST_F(Wizard, LastAddedRepeatsAWizardElement) {
    runWizard([](ElementWizard& f) {
        f.orButton->click();
        f.countEdit->setText("4");
        f.negationCheck->setChecked(true);
        f.okButton->click();
    });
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
        EXPECT_EQ(f.focusWidget(), f.inputPointButton);
        f.andButton->setFocus();
        f.andButton->click();
        f.okButton->click();
    });
    ASSERT_EQ(s.elements[0].type, AndType);

    // The next time Right then Enter moves from "Точка входа" to "Точка выхода" and adds it.
    runWizard([&](ElementWizard& f) {
        ASSERT_EQ(f.focusWidget(), f.inputPointButton);
        QTest::keyClick(f.focusWidget(), Qt::Key_Right);
        EXPECT_TRUE(f.outputPointButton->isChecked());
        QTest::keyClick(f.focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(s.elements[1].type, OutputType);
}
