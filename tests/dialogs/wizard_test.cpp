#include "app/Application.h"
#include "app/Forms.h"
#include "app/MainWindow.h"
#include "dialogs/UpDown.h"
#include "dialogs/WizardForm.h"
#include "model/Kinds.h"
#include "session/Editor.h"
#include "support/RecordingQtUi.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace korvane;

namespace {
struct Wizard : ::testing::Test {
    test::RecordingQtUi ui;
    Application app{ui};
    Editor& s = app.editor;

    // Runs "Мастер подготовки" from the main menu; `user` acts on the open dialog, which is
    // cancelled afterwards if the user left it open.
    void runWizard(const std::function<void(TForm4&)>& user) {
        bool ran = false;
        QTimer::singleShot(0, Form4, [&] {
            ran = true;
            user(*Form4);
            if (Form4->isVisible())
                Form4->Button2->click();
        });
        Form1->menuItem("N15")->trigger();
        EXPECT_TRUE(ran);
        EXPECT_FALSE(Form4->isVisible());
    }

    struct Enabled {
        bool edit, upDown, negation;
        friend bool operator==(const Enabled&, const Enabled&) = default;
    };
    static Enabled enabled(const TForm4& f) {
        return {f.Edit1->isEnabled(), f.UpDown1->isEnabled(), f.CheckBox1->isEnabled()};
    }
};
} // namespace

TEST_F(Wizard, DialogAsDesigned) {
    EXPECT_EQ(Form4->windowTitle(), "Мастер подготовки");
    EXPECT_EQ(Form4->size(), QSize(335, 253));
    struct Radio {
        QRadioButton* button;
        const char* name;
        const char* caption;
        ElementKind kind;
    };
    const TForm4& f = *Form4;
    const std::vector<Radio> radios = {
        {f.RadioButton1, "RadioButton1", "Точка входа", ElementKind::Input},
        {f.RadioButton2, "RadioButton2", "Точка выхода", ElementKind::Output},
        {f.RadioButton4, "RadioButton4", "Конъюнкция (И)", ElementKind::And},
        {f.RadioButton3, "RadioButton3", "Дезъюнкция (ИЛИ)", ElementKind::Or},
        {f.RadioButton5, "RadioButton5", "Инверсия (НЕ)", ElementKind::Not},
        {f.RadioButton6, "RadioButton6", "Сумма по модулю 2", ElementKind::Xor},
    };
    for (const Radio& r : radios) {
        EXPECT_EQ(Form4->findChild<QRadioButton*>(r.name), r.button);
        EXPECT_EQ(r.button->text(), QString::fromUtf8(r.caption));
        EXPECT_EQ(r.button->property("kind").toInt(), int(r.kind)) << r.name;
        EXPECT_EQ(r.button->parentWidget(), static_cast<QWidget*>(f.GroupBox1));
    }
    // Two columns, three rows: points, then AND and OR, then NOT and XOR.
    EXPECT_EQ(f.RadioButton1->y(), f.RadioButton2->y());
    EXPECT_EQ(f.RadioButton4->y(), f.RadioButton3->y());
    EXPECT_EQ(f.RadioButton5->y(), f.RadioButton6->y());
    EXPECT_LT(f.RadioButton1->y(), f.RadioButton4->y());
    EXPECT_LT(f.RadioButton4->y(), f.RadioButton5->y());
    EXPECT_EQ(f.RadioButton1->x(), f.RadioButton4->x());
    EXPECT_LT(f.RadioButton1->x(), f.RadioButton2->x());

    EXPECT_EQ(f.CheckBox1->text(), "Отрицание");
    EXPECT_EQ(f.Label1->text(), "Количество входов:");
    EXPECT_EQ(f.Edit1->text(), "1");
    EXPECT_EQ(f.UpDown1->minimum(), 1);
    EXPECT_EQ(f.UpDown1->maximum(), 20);
    EXPECT_EQ(f.Button1->text(), "&OK");
    EXPECT_EQ(f.Button2->text(), "О&тмена");
    for (const char* name : {"GroupBox1", "GroupBox2", "CheckBox1", "Label1", "Edit1", "UpDown1",
                             "Button1", "Button2"})
        EXPECT_NE(Form4->findChild<QWidget*>(name), nullptr) << name;
}

TEST_F(Wizard, ExtraParametersFollowTheKind) {
    runWizard([](TForm4& f) {
        EXPECT_TRUE(f.RadioButton1->isChecked());
        EXPECT_EQ(enabled(f), (Enabled{false, false, false}));
        struct Case {
            QRadioButton* button;
            Enabled expected;
        };
        const std::vector<Case> cases = {
            {f.RadioButton6, {true, true, false}},   {f.RadioButton4, {true, true, true}},
            {f.RadioButton2, {false, false, false}}, {f.RadioButton3, {true, true, true}},
            {f.RadioButton5, {false, false, false}}, {f.RadioButton1, {false, false, false}},
        };
        for (const Case& c : cases) {
            c.button->click();
            EXPECT_EQ(enabled(f), c.expected) << c.button->objectName().toStdString();
        }
        // Leave choices behind for the next showing.
        f.RadioButton4->click();
        f.CheckBox1->click();
        f.Edit1->setText("7");
    });
    runWizard([](TForm4& f) {
        EXPECT_TRUE(f.RadioButton1->isChecked());
        EXPECT_FALSE(f.CheckBox1->isChecked());
        EXPECT_EQ(f.Edit1->text(), "1");
        EXPECT_EQ(enabled(f), (Enabled{false, false, false}));
    });
    EXPECT_EQ(s.document.usedCount(), 0);
}

TEST_F(Wizard, OkAddsTheChosenKind) {
    struct Case {
        QRadioButton* TForm4::*button;
        QString count;
        bool negation;
        QString type, name;
        int inputCount;
        bool hasOutput, inverted;
        int height;
    };
    const std::vector<Case> cases = {
        {&TForm4::RadioButton4, "5", true, AndType, "AndElement1", 5, true, true, 40},
        {&TForm4::RadioButton3, "20", true, OrType, "OrElement1", 20, true, true, 40},
        {&TForm4::RadioButton6, "3", true, XorType, "XorElement1", 3, true, false, 40},
        {&TForm4::RadioButton1, "9", true, InputType, "InputPoint1", 0, true, false, 25},
        {&TForm4::RadioButton2, "9", true, OutputType, "OutputPoint1", 1, false, false, 25},
        {&TForm4::RadioButton5, "7", true, NotType, "NotElement1", 1, true, false, 40},
        {&TForm4::RadioButton4, "1", false, AndType, "AndElement2", 1, true, false, 40},
    };
    int slot = 0;
    for (const Case& c : cases) {
        runWizard([&](TForm4& f) {
            (f.*c.button)->click();
            f.Edit1->setText(c.count); // typed while enabled, or left over
            f.CheckBox1->setChecked(c.negation);
            f.Button1->click();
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
    Form1->menuItem("N22")->trigger();
    const elProp last = s.session.lastAdded;
    runWizard([](TForm4& f) {
        f.RadioButton4->click();
        f.Button2->click();
    });
    runWizard([](TForm4& f) {
        f.RadioButton6->click();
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
        runWizard([&](TForm4& f) {
            f.RadioButton4->click();
            f.Edit1->setText(typed);
            f.Button1->click();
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
    runWizard([](TForm4& f) {
        f.RadioButton6->click();
        f.Edit1->setText("25");
        f.Button1->click();
        f.Edit1->setText("12");
        f.Button1->click();
    });
    EXPECT_EQ(s.elements[0].inputCount, 12);
}

TEST_F(Wizard, CountFieldTakesDigitsOnlyAndTheButtonsStayWithinRange) {
    runWizard([](TForm4& f) {
        f.RadioButton4->click();
        f.Edit1->clear();
        f.Edit1->insert("-3a");
        EXPECT_EQ(f.Edit1->text(), "");
        f.Edit1->insert("19");
        f.UpDown1->stepUp();
        EXPECT_EQ(f.Edit1->text(), "20");
        f.UpDown1->stepUp();
        EXPECT_EQ(f.Edit1->text(), "20");
        f.Edit1->setText("1");
        f.UpDown1->stepDown();
        EXPECT_EQ(f.Edit1->text(), "1");
        f.UpDown1->stepUp();
        EXPECT_EQ(f.Edit1->text(), "2");
    });
}

TEST_F(Wizard, LastAddedRepeatsAWizardElement) {
    runWizard([](TForm4& f) {
        f.RadioButton3->click();
        f.Edit1->setText("4");
        f.CheckBox1->setChecked(true);
        f.Button1->click();
    });
    Form1->menuItem("N31")->trigger();
    ASSERT_TRUE(s.elements[1].used);
    EXPECT_EQ(s.elements[1].name, "OrElement2");
    EXPECT_EQ(s.elements[1].type, OrType);
    EXPECT_EQ(s.elements[1].inputCount, 4);
    EXPECT_TRUE(s.elements[1].inverted);
}

TEST_F(Wizard, EveryShowingPutsTheFocusOnTheInputPoint) {
    // The first time the user picks the AND gate by its button, which takes the focus.
    runWizard([&](TForm4& f) {
        EXPECT_EQ(f.focusWidget(), f.RadioButton1);
        f.RadioButton4->setFocus();
        f.RadioButton4->click();
        f.Button1->click();
    });
    ASSERT_EQ(s.elements[0].type, AndType);

    // The next time Right then Enter moves from "Точка входа" to "Точка выхода" and adds it.
    runWizard([&](TForm4& f) {
        ASSERT_EQ(f.focusWidget(), f.RadioButton1);
        QTest::keyClick(f.focusWidget(), Qt::Key_Right);
        EXPECT_TRUE(f.RadioButton2->isChecked());
        QTest::keyClick(f.focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(s.elements[1].type, OutputType);
}
