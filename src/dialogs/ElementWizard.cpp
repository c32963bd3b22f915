/*
 * Runs the modal dialog that sets up a new element: one radio button per known kind, a negation
 * box, and an input count edited through UpDown. run clears choice_ and enters exec. Each
 * non-spontaneous show calls reset, which checks the first kind, so kindChosen enables only the
 * parameters that kind takes. OK goes to confirm, which stores an elProp in choice_ only for a
 * count in 1..20 and otherwise keeps the dialog open.
 */
#include "ElementWizard.h"

#include "UpDown.h"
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
#include <iterator>

namespace korvane {

namespace {
constexpr int kMinInputs = 1;
constexpr int kMaxInputs = 20; // every element has 20 input entries

// Shown by confirm for a count outside 1..20; the dialog then stays open.
const QString kBadCount = QStringLiteral("Количество входов должно быть от 1 до 20.");

// The kind buttons stand in two columns, a row apart; every row beyond the designed three
// moves the rest of the dialog down by a row.
constexpr int kKindColumns = 2;
constexpr int kDesignedKindRows = 3;
constexpr int kKindRowStep = 26;
constexpr int kKindColumnStep = 152;

int extraKindHeight() {
    // Rows round up: seven kinds give (7 + 1) / 2 = 4 rows, one beyond the design, so 26 extra
    // pixels; fewer than three rows give a negative value.
    const int rows = (int(std::size(kKnownKinds)) + kKindColumns - 1) / kKindColumns;
    return (rows - kDesignedKindRows) * kKindRowStep;
}

const KindInfo& kindOfButton(const QRadioButton* b) {
    return kindInfo(ElementKind(b->property("kind").toInt()));
}
} // namespace

ElementWizard::ElementWizard(Editor& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Мастер подготовки"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The height grows with the kind rows, as do the boxes and buttons below the kind box.
    setFixedSize(335, 253 + extraKindHeight());
    buildControls();
    // Set only after buildControls has made countUpDown; confirm checks the same bounds itself,
    // since typed text is not held to them.
    countUpDown->setRange(kMinInputs, kMaxInputs);
    reset();
}

void ElementWizard::buildControls() {
    kindBox = new QGroupBox(QStringLiteral("Тип элемента"), this);
    kindBox->setObjectName(QStringLiteral("GroupBox1"));
    kindBox->setGeometry(8, 8, 319, 105 + extraKindHeight());
    for (std::size_t i = 0; i < std::size(kKnownKinds); ++i) {
        const KindInfo& k = kindInfo(kKnownKinds[i]);
        auto* b = new QRadioButton(k.wizardCaption, kindBox);
        b->setObjectName(k.wizardButton);
        b->setProperty("kind", int(k.kind));
        // Button i = 3 lands at column 1, row 1: x = 16 + 152 = 168, y = 24 + 26 = 50.
        const int column = int(i) % kKindColumns;
        const int row = int(i) / kKindColumns;
        b->setGeometry(16 + column * kKindColumnStep, 24 + row * kKindRowStep, 145, 17);
        // The button being unchecked also emits toggled, with false, and is ignored here.
        connect(b, &QRadioButton::toggled, this, [this, b](bool checked) {
            if (checked)
                kindChosen(b);
        });
        kindButtons.push_back(b);
    }

    parametersBox = new QGroupBox(QStringLiteral("Дополнительные параметры"), this);
    parametersBox->setObjectName(QStringLiteral("GroupBox2"));
    parametersBox->setGeometry(8, 120 + extraKindHeight(), 319, 89);
    negationCheck = new QCheckBox(QStringLiteral("Отрицание"), parametersBox);
    negationCheck->setObjectName(QStringLiteral("CheckBox1"));
    negationCheck->setGeometry(16, 24, 145, 17);
    countLabel = new QLabel(QStringLiteral("Количество входов:"), parametersBox);
    countLabel->setObjectName(QStringLiteral("Label1"));
    countLabel->setGeometry(16, 56, 140, 17);
    countEdit = new QLineEdit(QStringLiteral("1"), parametersBox);
    countEdit->setObjectName(QStringLiteral("Edit1"));
    countEdit->setGeometry(160, 54, 49, 21);
    countEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), countEdit));
    countUpDown = new UpDown(countEdit, parametersBox);
    countUpDown->setObjectName(QStringLiteral("UpDown1"));
    countUpDown->setGeometry(209, 54, 17, 21);
    countUpDown->setPosition(1);

    okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setObjectName(QStringLiteral("Button1"));
    okButton->setGeometry(164, 220 + extraKindHeight(), 75, 25);
    cancelButton = new QPushButton(QStringLiteral("О&тмена"), this);
    cancelButton->setObjectName(QStringLiteral("Button2"));
    cancelButton->setGeometry(252, 220 + extraKindHeight(), 75, 25);
    connect(okButton, &QPushButton::clicked, this, &ElementWizard::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Cleared first so that a cancelled run does not return the previous element.
std::optional<elProp> ElementWizard::run() {
    choice_.reset();
    exec();
    return choice_;
}

void ElementWizard::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system and keep what the user entered.
    if (!event->spontaneous())
        reset();
}

QRadioButton* ElementWizard::kindButton(ElementKind kind) const {
    for (QRadioButton* b : kindButtons)
        if (kindOfButton(b).kind == kind)
            return b;
    return nullptr;
}

void ElementWizard::reset() {
    countEdit->setText(QStringLiteral("1"));
    negationCheck->setChecked(false);
    // Every showing starts on the first kind, the input point.
    QRadioButton* first = kindButtons.front();
    // setChecked(true) on a button already checked emits no toggled, so kindChosen is called
    // directly to refresh the enabled controls.
    if (first->isChecked())
        kindChosen(first);
    else
        first->setChecked(true); // runs kindChosen
    // The arrow keys move the check only from the checked button that has the focus: the
    // focus must not stay on the button chosen last time.
    first->setFocus();
}

// Controls for parameters the kind doesn't take are only disabled; their contents stay, and
// confirm ignores them.
void ElementWizard::kindChosen(const QRadioButton* clicked) {
    const KindInfo& k = kindOfButton(clicked);
    countEdit->setEnabled(k.takesCount);
    countUpDown->setEnabled(k.takesCount);
    negationCheck->setEnabled(k.takesNegation);
}

void ElementWizard::confirm() {
    const QRadioButton* chosen = nullptr;
    // Radio buttons sharing kindBox are auto-exclusive, so at most one is checked; the first one
    // found is taken.
    for (const QRadioButton* b : kindButtons)
        if (!chosen && b->isChecked())
            chosen = b;
    // OK still accepts in this case, but run returns nullopt.
    if (!chosen) { // records nothing
        accept();
        return;
    }
    const KindInfo& k = kindOfButton(chosen);

    int inputCount = k.defaultCount;
    if (k.takesCount) {
        // A typed count outside the element's 20 input entries never reaches an element.
        const std::optional<int> typed = parseDecimal(countEdit->text());
        inputCount = typed.value_or(0);
        // "0" and "21" both fail; the text is selected so the next keystroke replaces it.
        if (!typed || inputCount < kMinInputs || inputCount > kMaxInputs) {
            state_.prompts.message(Window::Wizard, kBadCount, Icon::Warning);
            countEdit->setFocus();
            countEdit->selectAll();
            return;
        }
    }

    elProp w;
    w.type = k.type;
    w.name = k.prefix;
    w.inputCount = inputCount;
    w.hasOutput = k.hasOutput;
    // A box left checked from an earlier kind counts only if the chosen kind takes negation.
    w.inverted = k.takesNegation && negationCheck->isChecked();
    choice_ = w;
    accept();
}

} // namespace korvane
