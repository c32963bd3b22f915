/*
 * Builds a fixed-size tool dialog by hand at window coordinates and keeps its lists in step with
 * the editor state. Each non-spontaneous show calls refresh. It fills the element chooser and runs
 * showChosenElement, which rebuilds the four lists for the chosen element. All four arrow buttons
 * go through wireChosen: it maps a list entry back to a slot by its title, runs one connect or
 * disconnect operation and rebuilds the lists. The opacity slider writes session.alpha, which
 * refresh reads back on the next showing, so OK only hides the dialog.
 */
#include "ConnectionsEditor.h"

#include "SortedItems.h"
#include "VirtualKey.h"
#include "edit/Connections.h"
#include "session/Editor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSlider>
#include <algorithm>
#include <array>

namespace korvane {

namespace {
// Slider range for the window alpha. At 120 the editor can fade to about 47% opacity and no lower.
constexpr int kMinAlpha = 120;
constexpr int kMaxAlpha = 255;

const QString kRestart = QStringLiteral("Ошибка! Перезапустите программу.");
const QString kAllInputsTaken = QStringLiteral("Все входы заняты!");

// Places `w` at client point (left, top) of the window, whatever parent it sits in.
template <typename W> W* place(W* w, const char* name, int left, int top, int width, int height) {
    w->setObjectName(QString::fromUtf8(name));
    // A child of a group box gets window coordinates, so the group box's own position is
    // subtracted. ComboBox1 at (24, 32) inside GroupBox1 at (8, 8) lands at (16, 24). The parent
    // must therefore be placed before its children.
    const QPoint origin = w->parentWidget()->isWindow() ? QPoint(0, 0) : w->parentWidget()->pos();
    // A zero width, as passed for the labels, takes the widget's own size hint; only the position
    // is applied.
    if (width > 0)
        w->setGeometry(left - origin.x(), top - origin.y(), width, height);
    else {
        w->adjustSize();
        w->move(left - origin.x(), top - origin.y());
    }
    return w;
}
} // namespace

ConnectionsEditor::ConnectionsEditor(Editor& state, QWidget* parent)
    : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Редактор связей"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    setFixedSize(659, 423);
    buildControls();
    setWindowOpacity(1.0); // designed opaque; refresh applies alpha
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().topLeft()); // opens at the top-left corner of the screen
    else
        move(0, 0);
}

void ConnectionsEditor::buildControls() {
    elementBox = place(new QGroupBox(QStringLiteral("Элемент"), this), "GroupBox1", 8, 8, 647, 305);
    elementChooser = place(new QComboBox(elementBox), "ComboBox1", 24, 32, 616, 21);
    elementChooser->setEditable(false);
    inputLabel = place(new QLabel(QStringLiteral("Вход:"), elementBox), "Label1", 24, 72, 0, 0);
    driverCandidates = place(new QListWidget(elementBox), "ListBox1", 24, 91, 305, 89);
    disconnectDriverButton =
        place(new QPushButton(QStringLiteral("<-"), elementBox), "Button1", 75, 186, 75, 25);
    connectDriverButton =
        place(new QPushButton(QStringLiteral("->"), elementBox), "Button3", 208, 186, 75, 25);
    connectedLabel =
        place(new QLabel(QStringLiteral("Подключенные:"), elementBox), "Label3", 24, 217, 0, 0);
    connectedDrivers = place(new QListWidget(elementBox), "ListBox3", 24, 233, 305, 65);
    outputLabel = place(new QLabel(QStringLiteral("Выход:"), elementBox), "Label2", 335, 72, 0, 0);
    loadCandidates = place(new QListWidget(elementBox), "ListBox2", 335, 91, 305, 89);
    disconnectLoadButton =
        place(new QPushButton(QStringLiteral("<-"), elementBox), "Button4", 386, 186, 75, 25);
    connectLoadButton =
        place(new QPushButton(QStringLiteral("->"), elementBox), "Button5", 519, 186, 75, 25);
    connectedLoads = place(new QListWidget(elementBox), "ListBox4", 335, 233, 305, 65);
    okButton = place(new QPushButton(QStringLiteral("&OK"), this), "Button2", 278, 319, 107, 25);
    okButton->setDefault(true);
    opacityBox =
        place(new QGroupBox(QStringLiteral("Прозрачность"), this), "GroupBox2", 8, 350, 647, 67);
    opacitySlider = place(new QSlider(Qt::Horizontal, opacityBox), "TrackBar1", 24, 373, 616, 30);
    opacitySlider->setRange(kMinAlpha, kMaxAlpha);
    // The slider's signal is connected only at the end of buildControls, so this initial value
    // never reaches applyOpacity. The full opacity set by the constructor stays until refresh.
    opacitySlider->setValue(kMinAlpha);
    opacitySlider->setTickPosition(QSlider::TicksBelow);
    opacitySlider->setTickInterval(5);

    // Single selection: each arrow button acts on one chosen entry.
    for (QListWidget* list : {driverCandidates, loadCandidates, connectedDrivers, connectedLoads}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setUniformItemSizes(true);
    }

    // activated fires only on a user's choice and not on setCurrentIndex, which is why refresh
    // calls showChosenElement itself.
    connect(elementChooser, &QComboBox::activated, this, &ConnectionsEditor::showChosenElement);
    connect(connectDriverButton, &QPushButton::clicked, this, &ConnectionsEditor::connectDriver);
    connect(disconnectDriverButton, &QPushButton::clicked, this,
            &ConnectionsEditor::disconnectDriver);
    connect(connectLoadButton, &QPushButton::clicked, this, &ConnectionsEditor::connectLoad);
    connect(disconnectLoadButton, &QPushButton::clicked, this, &ConnectionsEditor::disconnectLoad);
    connect(okButton, &QPushButton::clicked, this, &ConnectionsEditor::closeEditor);
    connect(opacitySlider, &QSlider::valueChanged, this, &ConnectionsEditor::applyOpacity);
}

// Linear search over every slot. When two used elements share a title, the lower slot is returned.
int ConnectionsEditor::elementByTitle(const QString& title) const {
    for (int slot = 0; slot < kMaxElements; ++slot)
        if (state_.elements[slot].used && ElementTitle(state_, slot) == title)
            return slot;
    return -1;
}

int ConnectionsEditor::currentElement() const {
    // connectionsHighlight is set by showChosenElement. That slot may have been freed since, and
    // isUsedSlot catches this.
    const int c = state_.session.connectionsHighlight;
    return state_.document.isUsedSlot(c) ? c : -1;
}

void ConnectionsEditor::refresh() {
    elementChooser->clear();
    for (int slot = 0; slot < kMaxElements; ++slot)
        if (state_.elements[slot].used)
            addSorted(elementChooser, ElementTitle(state_, slot));
    // The chooser is filled through addSorted, so its rows are not in slot order. The row for
    // connectionsElement is found by exact, case-sensitive text instead.
    int row = -1;
    if (state_.document.isUsedSlot(state_.session.connectionsElement))
        row = elementChooser->findText(ElementTitle(state_, state_.session.connectionsElement),
                                       Qt::MatchExactly | Qt::MatchCaseSensitive);
    // If connectionsElement is not in use or its title is not found, index -1 leaves the chooser
    // empty. showChosenElement then returns at once and leaves the four lists as they were.
    elementChooser->setCurrentIndex(row);
    showChosenElement();

    {
        // Signals are blocked while the stored alpha is set, clamped into 120..255 (300 becomes
        // 255). This makes applyOpacity run exactly once below.
        const QSignalBlocker quiet(opacitySlider);
        opacitySlider->setValue(std::clamp(state_.session.alpha, kMinAlpha, kMaxAlpha));
    }
    applyOpacity(); // also when the slider already stood there
}

void ConnectionsEditor::showChosenElement() {
    const QString text = elementChooser->currentText();
    // Empty text means no chosen row. A text that no longer matches a used element also returns
    // before any list is touched.
    if (text.isEmpty())
        return;
    const int c = elementByTitle(text);
    if (c < 0)
        return;
    // Records the chosen slot; every arrow button reads it back through currentElement.
    state_.session.connectionsHighlight = c;
    const elProp& current = state_.elements[c];

    // Titles are computed once per used slot, because fillConnected looks them up again for every
    // id.
    std::array<QString, kMaxElements> titles;
    for (int slot = 0; slot < kMaxElements; ++slot)
        if (state_.elements[slot].used)
            titles[slot] = ElementTitle(state_, slot);
    // Visits every used slot except the current one, so an element is never offered as its own
    // partner.
    auto others = [&](auto&& visit) {
        for (int slot = 0; slot < kMaxElements; ++slot)
            if (slot != c && state_.elements[slot].used)
                visit(slot, state_.elements[slot]);
    };
    // Partners named in `ids`, each added to `connected` and taken out of `candidates`.
    auto fillConnected = [&](const LinkList& ids, QListWidget* connected, QListWidget* candidates) {
        connected->clear();
        // Blank ids are skipped. An id shared by several elements lists each of them.
        for (const QString& id : ids) {
            if (id.isEmpty())
                continue;
            others([&](int slot, const elProp& e) {
                if (e.id == id) {
                    addSorted(connected, titles[slot]);
                    removeExact(candidates, titles[slot]);
                }
            });
        }
    };

    // Driver candidates are the other elements with an output. They are offered only when the
    // current element has inputs; otherwise the list is cleared and disabled.
    driverCandidates->clear();
    driverCandidates->setEnabled(current.inputCount > 0);
    if (current.inputCount > 0)
        others([&](int slot, const elProp& e) {
            if (e.hasOutput)
                addSorted(driverCandidates, titles[slot]);
        });
    // Runs after the candidates are filled, so drivers already connected are taken out of them. It
    // also runs when the candidate list is disabled.
    fillConnected(current.inputs, connectedDrivers, driverCandidates);

    loadCandidates->clear();
    // Load candidates mirror the drivers: elements with inputs, offered only when the current
    // element has an output.
    loadCandidates->setEnabled(current.hasOutput);
    if (current.hasOutput)
        others([&](int slot, const elProp& e) {
            if (e.inputCount > 0)
                addSorted(loadCandidates, titles[slot]);
        });
    fillConnected(current.outputs, connectedLoads, loadCandidates);
}

int ConnectionsEditor::resolveChosen(const QListWidget* list) {
    const int row = chosenRow(list);
    // No chosen row: the caller simply returns, with no warning.
    if (row < 0)
        return -1;
    const int e = elementByTitle(list->item(row)->text());
    // The entry's title matches no used element, so the lists no longer agree with the state. The
    // warning is shown and -2 is returned.
    if (e < 0) {
        state_.prompts.message(Window::Connections, kRestart, Icon::Warning);
        return -2;
    }
    return e;
}

void ConnectionsEditor::wireChosen(const QListWidget* list, WireOperation wire,
                                   bool (ConnectionsEditor::*admits)(int) const) {
    const int c = currentElement();
    // These checks come before admits, so the free-input warning appears only when an entry is
    // chosen and a current element exists.
    if (chosenRow(list) < 0 || c < 0)
        return;
    // admits is called through the member pointer on this dialog. connectDriver passes
    // hasFreeInput and the other three buttons pass none.
    if (admits && !(this->*admits)(c))
        return;
    const int e = resolveChosen(list);
    if (e < 0 || e == c) // never a wire from an element to itself
        return;
    wire(state_, c, e);
    // The lists are rebuilt from the changed state rather than moving the entry by hand.
    showChosenElement();
}

bool ConnectionsEditor::hasFreeInput(int c) const {
    // Counts the entries shown in connectedDrivers, not the state's links. With inputCount 2 and
    // two drivers listed, a third is refused with a warning.
    if (connectedDrivers->count() < state_.elements[c].inputCount)
        return true;
    state_.prompts.message(Window::Connections, kAllInputsTaken, Icon::Warning);
    return false;
}

void ConnectionsEditor::connectDriver() {
    wireChosen(driverCandidates, ConnectInput, &ConnectionsEditor::hasFreeInput);
}

void ConnectionsEditor::disconnectDriver() {
    wireChosen(connectedDrivers, DisconnectInput);
}

void ConnectionsEditor::connectLoad() {
    wireChosen(loadCandidates, ConnectOutput); // ConnectOutput warns when e has no free input
}

void ConnectionsEditor::disconnectLoad() {
    wireChosen(connectedLoads, DisconnectOutput);
}

void ConnectionsEditor::closeEditor() {
    // Hides rather than closes, so the dialog keeps existing and the next show refreshes it.
    hide();
}

void ConnectionsEditor::applyOpacity() {
    // Alpha maps linearly to opacity: 120 gives about 0.47 and 255 gives 1.0. The value is kept in
    // session.alpha for the next refresh.
    setWindowOpacity(opacitySlider->value() / 255.0);
    state_.session.alpha = opacitySlider->value();
}

void ConnectionsEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system. Only shows made by the program rebuild
    // the lists and reapply alpha.
    if (!event->spontaneous()) // a real showing, not a restore
        refresh();
}

// There is no cancel: Escape leaves the editor open; Enter still presses OK.
void ConnectionsEditor::keyPressEvent(QKeyEvent* event) {
    // QDialog's own Escape handling rejects and closes the dialog, and accepting the event stops
    // that. Escape with any modifier still goes to QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ConnectionsEditor::keyReleaseEvent(QKeyEvent* event) {
    const QWidget* focus = focusWidget();
    // Only a non-repeated release while no child control has focus shows the key's virtual code.
    // Every other release gets the default handling.
    if (!event->isAutoRepeat() && (focus == nullptr || focus == this)) {
        showKeyCode(virtualKeyCode(*event));
        event->accept();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void ConnectionsEditor::showKeyCode(int virtualKey) {
    // Cast to unsigned so the code is printed without a sign.
    state_.prompts.plainMessage(QString::number(static_cast<unsigned>(virtualKey)));
}

} // namespace korvane
