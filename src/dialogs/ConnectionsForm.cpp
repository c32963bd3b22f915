/*
 * Builds TForm5, a fixed-size tool dialog laid out by hand at window coordinates, and keeps its
 * lists in step with the editor state. A non-spontaneous show calls RefreshConnections, which
 * fills ComboBox1 and runs ComboBox1Change to rebuild ListBox1 to ListBox4 for the chosen element.
 * Button3 and Button1 connect and disconnect drivers through ListBox1 and ListBox3; Button5 and
 * Button4 do the same for loads through ListBox2 and ListBox4. Each button maps its entry back to
 * a slot by title and rebuilds the lists afterwards. TrackBar1 writes session.alpha, which the
 * next refresh reads back.
 */
#include "ConnectionsForm.h"

#include "SortedItems.h"
#include "VirtualKey.h"
#include "app/Forms.h"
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
constexpr int kMinAlpha = 120;
constexpr int kMaxAlpha = 255;

const QString kRestart = QStringLiteral("Ошибка! Перезапустите программу.");
const QString kAllInputsTaken = QStringLiteral("Все входы заняты!");

// Places `w` at client point (left, top) of the window, whatever parent it sits in.
template <typename W> W* place(W* w, const char* name, int left, int top, int width, int height) {
    w->setObjectName(QString::fromUtf8(name));
    // A child of a group box gets window coordinates, so the group box's position is subtracted.
    // ComboBox1 at (24, 32) in GroupBox1 at (8, 8) ends up at (16, 24). The parent must be placed
    // before its children.
    const QPoint origin = w->parentWidget()->isWindow() ? QPoint(0, 0) : w->parentWidget()->pos();
    // A zero width, as given for the labels, sizes the widget to its content and only moves it.
    if (width > 0)
        w->setGeometry(left - origin.x(), top - origin.y(), width, height);
    else {
        w->adjustSize();
        w->move(left - origin.x(), top - origin.y());
    }
    return w;
}
} // namespace

TForm5::TForm5(Editor& state, QWidget* parent) : QDialog(parent), state_(state) {
    // Form5 is pointed at this instance first, before any control exists.
    Form5 = this;
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Редактор связей"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    setFixedSize(659, 423);
    buildControls();
    setWindowOpacity(1.0); // designed opaque; RefreshConnections applies alpha
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().topLeft()); // opens at the top-left corner of the screen
    else
        move(0, 0);
}

void TForm5::buildControls() {
    GroupBox1 = place(new QGroupBox(QStringLiteral("Элемент"), this), "GroupBox1", 8, 8, 647, 305);
    ComboBox1 = place(new QComboBox(GroupBox1), "ComboBox1", 24, 32, 616, 21);
    ComboBox1->setEditable(false);
    Label1 = place(new QLabel(QStringLiteral("Вход:"), GroupBox1), "Label1", 24, 72, 0, 0);
    ListBox1 = place(new QListWidget(GroupBox1), "ListBox1", 24, 91, 305, 89);
    Button1 = place(new QPushButton(QStringLiteral("<-"), GroupBox1), "Button1", 75, 186, 75, 25);
    Button3 = place(new QPushButton(QStringLiteral("->"), GroupBox1), "Button3", 208, 186, 75, 25);
    Label3 = place(new QLabel(QStringLiteral("Подключенные:"), GroupBox1), "Label3", 24, 217, 0, 0);
    ListBox3 = place(new QListWidget(GroupBox1), "ListBox3", 24, 233, 305, 65);
    Label2 = place(new QLabel(QStringLiteral("Выход:"), GroupBox1), "Label2", 335, 72, 0, 0);
    ListBox2 = place(new QListWidget(GroupBox1), "ListBox2", 335, 91, 305, 89);
    Button4 = place(new QPushButton(QStringLiteral("<-"), GroupBox1), "Button4", 386, 186, 75, 25);
    Button5 = place(new QPushButton(QStringLiteral("->"), GroupBox1), "Button5", 519, 186, 75, 25);
    ListBox4 = place(new QListWidget(GroupBox1), "ListBox4", 335, 233, 305, 65);
    Button2 = place(new QPushButton(QStringLiteral("&OK"), this), "Button2", 278, 319, 107, 25);
    Button2->setDefault(true);
    GroupBox2 =
        place(new QGroupBox(QStringLiteral("Прозрачность"), this), "GroupBox2", 8, 350, 647, 67);
    TrackBar1 = place(new QSlider(Qt::Horizontal, GroupBox2), "TrackBar1", 24, 373, 616, 30);
    TrackBar1->setRange(kMinAlpha, kMaxAlpha);
    // TrackBar1's signal is connected only at the end of buildControls, so this value does not
    // reach TrackBar1Change. The constructor's full opacity stays until RefreshConnections.
    TrackBar1->setValue(kMinAlpha);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setTickInterval(5);

    for (QListWidget* list : {ListBox1, ListBox2, ListBox3, ListBox4}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setUniformItemSizes(true);
    }

    // activated fires only on a user's choice and not on setCurrentIndex, so RefreshConnections
    // calls ComboBox1Change itself.
    connect(ComboBox1, &QComboBox::activated, this, &TForm5::ComboBox1Change);
    connect(Button3, &QPushButton::clicked, this, &TForm5::Button3Click);
    connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(Button5, &QPushButton::clicked, this, &TForm5::Button5Click);
    connect(Button4, &QPushButton::clicked, this, &TForm5::Button4Click);
    connect(Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
    connect(TrackBar1, &QSlider::valueChanged, this, &TForm5::TrackBar1Change);
}

// Linear search over every slot; of two used elements with the same title, the lower slot is
// returned.
int TForm5::elementByTitle(const QString& title) const {
    for (int slot = 0; slot < kMaxElements; ++slot)
        if (state_.elements[slot].used && ElementTitle(state_, slot) == title)
            return slot;
    return -1;
}

int TForm5::currentElement() const {
    // connectionsHighlight is set by ComboBox1Change and may name a slot freed since; isUsedSlot
    // rejects it.
    const int c = state_.session.connectionsHighlight;
    return state_.document.isUsedSlot(c) ? c : -1;
}

void TForm5::RefreshConnections() {
    ComboBox1->clear();
    for (int slot = 0; slot < kMaxElements; ++slot)
        if (state_.elements[slot].used)
            addSorted(ComboBox1, ElementTitle(state_, slot));
    // ComboBox1 is filled in sorted order, so the row for connectionsElement is found by exact,
    // case-sensitive text, not by slot.
    int row = -1;
    if (state_.document.isUsedSlot(state_.session.connectionsElement))
        row = ComboBox1->findText(ElementTitle(state_, state_.session.connectionsElement),
                                  Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Row -1 leaves ComboBox1 empty, and ComboBox1Change then returns without touching the four
    // lists.
    ComboBox1->setCurrentIndex(row);
    ComboBox1Change();

    {
        // Blocking signals while the clamped alpha is set (e.g. 90 becomes 120) makes
        // TrackBar1Change run exactly once below.
        const QSignalBlocker quiet(TrackBar1);
        TrackBar1->setValue(std::clamp(state_.session.alpha, kMinAlpha, kMaxAlpha));
    }
    TrackBar1Change(); // also when the slider already stood there
}

void TForm5::ComboBox1Change() {
    const QString text = ComboBox1->currentText();
    // Nothing is rebuilt when no row is chosen or its title no longer maps to a used element.
    if (text.isEmpty())
        return;
    const int c = elementByTitle(text);
    if (c < 0)
        return;
    // The chosen slot is what all four arrow buttons act on, through currentElement.
    state_.session.connectionsHighlight = c;
    const elProp& current = state_.elements[c];

    // Each used slot's title is computed once, because fillConnected looks titles up again for
    // every id.
    std::array<QString, kMaxElements> titles;
    for (int slot = 0; slot < kMaxElements; ++slot)
        if (state_.elements[slot].used)
            titles[slot] = ElementTitle(state_, slot);
    // Skips the current slot, so an element is never listed as its own partner.
    auto others = [&](auto&& visit) {
        for (int slot = 0; slot < kMaxElements; ++slot)
            if (slot != c && state_.elements[slot].used)
                visit(slot, state_.elements[slot]);
    };
    // Partners named in `ids`, each added to `connected` and taken out of `candidates`.
    auto fillConnected = [&](const LinkList& ids, QListWidget* connected, QListWidget* candidates) {
        connected->clear();
        // Blank ids are skipped; an id shared by several elements lists each of them.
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

    // ListBox1 offers the other elements with an output, and only while the current element has
    // inputs; otherwise it is left empty and disabled.
    ListBox1->clear();
    ListBox1->setEnabled(current.inputCount > 0);
    if (current.inputCount > 0)
        others([&](int slot, const elProp& e) {
            if (e.hasOutput)
                addSorted(ListBox1, titles[slot]);
        });
    // Must follow the candidate fill, since it removes drivers already connected from ListBox1.
    fillConnected(current.inputs, ListBox3, ListBox1);

    ListBox2->clear();
    // ListBox2 offers the elements with inputs, only while the current element has an output.
    ListBox2->setEnabled(current.hasOutput);
    if (current.hasOutput)
        others([&](int slot, const elProp& e) {
            if (e.inputCount > 0)
                addSorted(ListBox2, titles[slot]);
        });
    fillConnected(current.outputs, ListBox4, ListBox2);
}

int TForm5::resolveChosen(const QListWidget* list) {
    const int row = chosenRow(list);
    // No chosen row: -1, and the caller returns without a warning.
    if (row < 0)
        return -1;
    const int e = elementByTitle(list->item(row)->text());
    // A title that maps to no used element means the lists disagree with the state: the warning is
    // shown and -2 returned.
    if (e < 0) {
        state_.prompts.message(Window::Connections, kRestart, Icon::Warning);
        return -2;
    }
    return e;
}

void TForm5::Button3Click() {
    const int c = currentElement();
    if (chosenRow(ListBox1) < 0 || c < 0)
        return;
    // The free-input check uses the ListBox3 count and runs before the chosen entry is resolved.
    // With inputCount 1 and one driver listed, the warning appears whatever is chosen in ListBox1.
    if (ListBox3->count() >= state_.elements[c].inputCount) {
        state_.prompts.message(Window::Connections, kAllInputsTaken, Icon::Warning);
        return;
    }
    const int e = resolveChosen(ListBox1);
    if (e < 0 || e == c) // never a wire from an element to itself
        return;
    ConnectInput(state_, c, e);
    // The lists are rebuilt from the changed state instead of moving the entry by hand.
    ComboBox1Change();
}

void TForm5::Button1Click() {
    const int c = currentElement();
    if (chosenRow(ListBox3) < 0 || c < 0)
        return;
    // Disconnecting needs no input check; the entry chosen in ListBox3 names the driver to remove.
    const int e = resolveChosen(ListBox3);
    if (e < 0 || e == c)
        return;
    DisconnectInput(state_, c, e);
    ComboBox1Change();
}

void TForm5::Button5Click() {
    const int c = currentElement();
    if (chosenRow(ListBox2) < 0 || c < 0)
        return;
    const int e = resolveChosen(ListBox2);
    if (e < 0 || e == c)
        return;
    ConnectOutput(state_, c, e); // warns itself when e has no free input
    ComboBox1Change();
}

void TForm5::Button4Click() {
    const int c = currentElement();
    if (chosenRow(ListBox4) < 0 || c < 0)
        return;
    // The entry chosen in ListBox4 names the load to cut from the current element's output.
    const int e = resolveChosen(ListBox4);
    if (e < 0 || e == c)
        return;
    DisconnectOutput(state_, c, e);
    ComboBox1Change();
}

void TForm5::Button2Click() {
    // Hides rather than closes, so the next show refreshes the same dialog.
    hide();
}

void TForm5::TrackBar1Change() {
    // Alpha maps linearly to opacity: 120 gives about 0.47 and 255 gives 1.0. It is stored for the
    // next RefreshConnections.
    setWindowOpacity(TrackBar1->value() / 255.0);
    state_.session.alpha = TrackBar1->value();
}

void TForm5::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system; only shows made by the program rebuild
    // the lists.
    if (!event->spontaneous()) // FormShow: a real showing, not a restore
        RefreshConnections();
}

// There is no cancel: Escape leaves the editor open; Enter still presses OK.
void TForm5::keyPressEvent(QKeyEvent* event) {
    // QDialog would reject and close on Escape, and accepting the event prevents that. Escape with
    // a modifier still reaches QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm5::keyReleaseEvent(QKeyEvent* event) {
    const QWidget* focus = focusWidget();
    // Only a non-repeated release while no child has focus is reported; every other release gets
    // the default handling.
    if (!event->isAutoRepeat() && (focus == nullptr || focus == this)) {
        FormKeyUp(virtualKeyCode(*event));
        event->accept();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void TForm5::FormKeyUp(int virtualKey) {
    // Cast to unsigned so the code is printed without a sign.
    state_.prompts.plainMessage(QString::number(static_cast<unsigned>(virtualKey)));
}

} // namespace korvane
