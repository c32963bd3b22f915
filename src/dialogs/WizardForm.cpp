/*
 * Builds and runs the element wizard dialog, which chooses the kind, input count and negation of
 * the next element to add. Each kind button stores its ElementKind in a property. Checking a
 * button enables only the count and negation controls that its KindInfo allows. Every show
 * requested by the program resets the form to an input point with count 1 and no negation. OK
 * checks the count, writes the choice into the session's wizardElement and accepts; Cancel rejects
 * and writes nothing.
 */
#include "WizardForm.h"

#include "UpDown.h"
#include "app/Forms.h"
#include "model/Kinds.h"
#include "model/TextValues.h"
#include "session/Editor.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>

namespace korvane {

namespace {
// These bounds set the range of the arrows and the counts OK accepts, so a typed 0 or 21 is
// refused with kBadCount.
constexpr int kMinInputs = 1;
constexpr int kMaxInputs = 20; // every element has 20 input entries

const QString kBadCount = QStringLiteral("Количество входов должно быть от 1 до 20.");

// Places one kind button, 145 by 17, in box and stores its kind as an int in the "kind" property,
// which kindOfButton turns back into that kind's KindInfo.
QRadioButton* radio(QGroupBox* box, const char* name, const QString& caption, ElementKind kind,
                    int left, int top) {
    auto* b = new QRadioButton(caption, box);
    b->setObjectName(QString::fromUtf8(name));
    b->setProperty("kind", int(kind));
    b->setGeometry(left, top, 145, 17);
    return b;
}

const KindInfo& kindOfButton(const QRadioButton* b) {
    return kindInfo(ElementKind(b->property("kind").toInt()));
}
} // namespace

TForm4::TForm4(Editor& state, QWidget* parent) : QDialog(parent), state_(state) {
    // Sets the shared Form4 pointer to this dialog.
    Form4 = this;
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Мастер подготовки"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(335, 253);
    buildControls();
    // The range can be set only after buildControls has made UpDown1; FormShow then puts the
    // controls into their starting state.
    UpDown1->setRange(kMinInputs, kMaxInputs);
    FormShow();
}

void TForm4::buildControls() {
    GroupBox1 = new QGroupBox(QStringLiteral("Тип элемента"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 8, 319, 105);
    // Two columns: the points, then AND and OR, then NOT and XOR.
    RadioButton1 =
        radio(GroupBox1, "RadioButton1", QStringLiteral("Точка входа"), ElementKind::Input, 16, 24);
    RadioButton2 = radio(GroupBox1, "RadioButton2", QStringLiteral("Точка выхода"),
                         ElementKind::Output, 168, 24);
    RadioButton4 = radio(GroupBox1, "RadioButton4", QStringLiteral("Конъюнкция (И)"),
                         ElementKind::And, 16, 50);
    RadioButton3 = radio(GroupBox1, "RadioButton3", QStringLiteral("Дезъюнкция (ИЛИ)"),
                         ElementKind::Or, 168, 50);
    RadioButton5 =
        radio(GroupBox1, "RadioButton5", QStringLiteral("Инверсия (НЕ)"), ElementKind::Not, 16, 76);
    RadioButton6 = radio(GroupBox1, "RadioButton6", QStringLiteral("Сумма по модулю 2"),
                         ElementKind::Xor, 168, 76);
    // toggled also fires with false for the button that loses the check, so only the newly checked
    // one updates the enabled controls.
    for (QRadioButton* b :
         {RadioButton1, RadioButton2, RadioButton4, RadioButton3, RadioButton5, RadioButton6})
        connect(b, &QRadioButton::toggled, this, [this, b](bool checked) {
            if (checked)
                RadioButton1Click(b);
        });

    GroupBox2 = new QGroupBox(QStringLiteral("Дополнительные параметры"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(8, 120, 319, 89);
    CheckBox1 = new QCheckBox(QStringLiteral("Отрицание"), GroupBox2);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(16, 24, 145, 17);
    Label1 = new QLabel(QStringLiteral("Количество входов:"), GroupBox2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 56, 140, 17);
    Edit1 = new QLineEdit(QStringLiteral("1"), GroupBox2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(160, 54, 49, 21);
    // The validator accepts only digits, and an empty field too; it does not bound the value, so
    // Button1Click checks the range.
    Edit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit1));
    UpDown1 = new UpDown(Edit1, GroupBox2);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setGeometry(209, 54, 17, 21);
    UpDown1->setPosition(1);

    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(164, 220, 75, 25);
    Button2 = new QPushButton(QStringLiteral("О&тмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(252, 220, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
}

void TForm4::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimised window, and
    // keeps what was entered; a show requested by the program resets the form.
    if (!event->spontaneous())
        FormShow();
}

void TForm4::FormShow() {
    Edit1->setText(QStringLiteral("1"));
    CheckBox1->setChecked(false);
    // setChecked(true) on a button that is already checked emits no toggled signal, so in that
    // case the enabling is run directly.
    if (RadioButton1->isChecked())
        RadioButton1Click(RadioButton1);
    else
        RadioButton1->setChecked(true); // runs RadioButton1Click
    // The arrow keys move the check only from the checked button that has the focus: the
    // focus must not stay on the button chosen last time.
    RadioButton1->setFocus();
}

// Enables the count field, its arrows and the negation box from the kind of clicked; a disabled
// check box keeps its check state.
void TForm4::RadioButton1Click(const QRadioButton* clicked) {
    const KindInfo& k = kindOfButton(clicked);
    Edit1->setEnabled(k.takesCount);
    UpDown1->setEnabled(k.takesCount);
    CheckBox1->setEnabled(k.takesNegation);
}

void TForm4::Button1Click() {
    // The radio buttons share GroupBox1 and are auto-exclusive, so at most one is checked; the
    // first one found in layout order is taken.
    const QRadioButton* chosen = nullptr;
    for (const QRadioButton* b :
         {RadioButton1, RadioButton2, RadioButton4, RadioButton3, RadioButton5, RadioButton6})
        if (!chosen && b->isChecked())
            chosen = b;
    if (!chosen) { // records nothing
        accept();
        return;
    }
    const KindInfo& k = kindOfButton(chosen);

    // Kinds that take no count record their defaultCount, whatever Edit1 shows.
    int inputCount = k.defaultCount;
    if (k.takesCount) {
        // A typed count outside the element's 20 input entries never reaches an element.
        const std::optional<int> typed = parseDecimal(Edit1->text());
        inputCount = typed.value_or(0);
        // An empty field, 0 or 21 stops here: the warning is shown, the text is selected for
        // retyping, and the dialog stays open with nothing recorded.
        if (!typed || inputCount < kMinInputs || inputCount > kMaxInputs) {
            state_.prompts.message(Window::Wizard, kBadCount, Icon::Warning);
            Edit1->setFocus();
            Edit1->selectAll();
            return;
        }
    }

    // name receives the kind's prefix, not a numbered name.
    elProp& w = state_.session.wizardElement;
    w.type = k.type;
    w.name = k.prefix;
    w.inputCount = inputCount;
    w.hasOutput = k.hasOutput;
    // The box may still be checked after a switch to a kind without negation, because it is only
    // disabled, so the kind is tested too.
    w.inverted = k.takesNegation && CheckBox1->isChecked();
    accept();
}

void TForm4::Button2Click() {
    reject();
}

} // namespace korvane
