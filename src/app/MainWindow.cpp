/*
 * Builds the main window: a scroll area holding the scheme image, a clickable label, two timers, a
 * menu bar generated from the command table, and the five dialogs. A 50 ms timer advances the
 * simulation through simulationTick and repaints. A 500 ms timer shows the hover balloon. Menu
 * actions and context-menu items run commands on the shared Editor state. Window events read
 * settings on the first show, write them on close, re-lay out on resize and turn Ctrl+wheel into
 * zoom steps. Frame geometry is delegated to OuterGeometry.
 */
#include "MainWindow.h"

#include "Commands.h"
#include "OuterGeometry.h"
#include "SchemeImage.h"
#include "ShortcutMenu.h"
#include "dialogs/AboutBox.h"
#include "dialogs/ConnectionsEditor.h"
#include "dialogs/ElementWizard.h"
#include "dialogs/PropertiesDialog.h"
#include "dialogs/RenameDialog.h"
#include "files/DocumentCommands.h"
#include "files/Settings.h"
#include "session/Editor.h"
#include "view/ContextMenu.h"
#include "view/Hover.h"
#include "view/Tick.h"
#include "view/Zoom.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTimer>
#include <QWheelEvent>

namespace korvane {

namespace {
// The initial client area, 708×613. The constructor adds the menu bar's height so the area under
// the menu keeps this size.
constexpr int kClientWidth = 708;
constexpr int kClientHeight = 613;
} // namespace

MainWindow::MainWindow(Editor& state) : state_(state) {
    setObjectName(QStringLiteral("Form1"));
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Form1Client"));
    setCentralWidget(central);

    scrollBox_ = new QScrollArea(central);
    scrollBox_->setObjectName(QStringLiteral("ScrollBox1"));
    // Not widget-resizable: applyLayout sizes the contents explicitly, so the scroll area scrolls
    // over the whole image.
    scrollBox_->setWidgetResizable(false);
    scrollBox_->setBackgroundRole(QPalette::Window);
    scrollContents_ = new QWidget;
    scrollContents_->setObjectName(QStringLiteral("ScrollBox1Contents"));
    // The image is a child of the scrolled contents, and applyLayout places it at the layout's
    // image offset.
    image_ = new SchemeImage(state_, scrollContents_);
    scrollBox_->setWidget(scrollContents_);
    scrollBox_->viewport()->installEventFilter(this); // Ctrl+wheel zooms instead of scrolling

    linkLabel_ = new QLabel(central);
    linkLabel_->setObjectName(QStringLiteral("Label1"));
    linkLabel_->setText(QStringLiteral("© Pelmora, 2024–2026"));
    linkLabel_->setAlignment(Qt::AlignCenter);
    linkLabel_->setCursor(Qt::PointingHandCursor);
    linkLabel_->setToolTip(QStringLiteral("Открыть сайт"));
    linkLabel_->installEventFilter(this); // a click anywhere on the label opens the site

    drawTimer_ = new QTimer(this);
    drawTimer_->setObjectName(QStringLiteral("DrawEngine"));
    // Every 50 ms, that is 20 simulation ticks per second.
    drawTimer_->setInterval(50);
    connect(drawTimer_, &QTimer::timeout, this, &MainWindow::tick);
    drawTimer_->start();

    hoverTimer_ = new QTimer(this);
    hoverTimer_->setObjectName(QStringLiteral("ShowInfo"));
    hoverTimer_->setInterval(500);
    connect(hoverTimer_, &QTimer::timeout, this, &MainWindow::showBalloon);
    hoverTimer_->start();

    // buildMenu creates styleGroup_, which setConnectionStyleChecks reads, so the menu must exist
    // before the checks are set.
    outer_ = new OuterGeometry(this);
    buildMenu();
    applyLayout();
    setConnectionStyleChecks(state_.session.connectionStyle);

    state_.session.drag.grabOffset = QPoint(0, 0);
    // Nothing is selected at start, so both the editor's flag and the main-menu element items
    // start disabled.
    state_.EnableSelectionCommands(false);
    setSelectionCommandsEnabled(false);
    // Base element sizes at scale 1.0: points are 25×25 and gates 25×40.
    state_.session.pointWidth = 25;
    state_.session.pointHeight = 25;
    state_.session.gateWidth = 25;
    state_.session.gateHeight = 40;
    state_.session.scale = 1.0;
    state_.setCaption(state_.session.programName);
    setWindowTitle(state_.session.programName);

    // The window is not shown yet, so clientSize later subtracts this same sizeHint height and
    // gets back 708×613.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());

    // The dialogs, created once in this order and owned by the window.
    renameDialog_ = new RenameDialog(state_, this);
    propertiesDialog_ = new PropertiesDialog(state_, this);
    wizard_ = new ElementWizard(state_, this);
    connectionsEditor_ = new ConnectionsEditor(state_, this);
    aboutBox_ = new AboutBox(state_, this);
}

// Each top-level menu is a ShortcutMenu filled recursively from mainMenuLayout.
void MainWindow::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    styleGroup_ = new QActionGroup(this); // the exclusive check marks of the wiring styles
    for (const MenuEntry& entry : mainMenuLayout()) {
        auto* m = new ShortcutMenu(QString::fromUtf8(entry.caption), bar);
        bar->addMenu(m);
        fillMenu(m, entry);
    }
}

// Both the menu and its menuAction carry the layout name, so either can be found by objectName.
void MainWindow::fillMenu(QMenu* menu, const MenuEntry& layout) {
    menu->setObjectName(QString::fromUtf8(layout.name));
    menu->menuAction()->setObjectName(QString::fromUtf8(layout.name));
    for (const MenuEntry& entry : layout.entries) {
        switch (entry.kind) {
        case MenuEntry::Kind::Menu: {
            auto* sub = new ShortcutMenu(QString::fromUtf8(entry.caption), menu);
            menu->addMenu(sub);
            fillMenu(sub, entry);
            break;
        }
        case MenuEntry::Kind::Separator: {
            QAction* s = menu->addSeparator();
            s->setObjectName(QString::fromUtf8(entry.name));
            s->setStatusTip(QString::fromUtf8(entry.hint));
            // Reparented to the window, like the command actions, so direct-child lookups by name
            // from the window reach it.
            s->setParent(this);
            break;
        }
        case MenuEntry::Kind::Command:
            // The name must be a command's objectName, because the lookup result is dereferenced
            // unchecked.
            menu->addAction(addCommand(*commandNamed(QString::fromUtf8(entry.name))));
            break;
        }
    }
}

// The action is parented to the window, which lets menuItem find it as a direct child. Each
// non-empty key string is parsed in portable form. Zoom in, for example, gets Ctrl++ and Ctrl+=,
// and only the first is shown.
QAction* MainWindow::addCommand(const Command& command) {
    auto* a = new QAction(QString::fromUtf8(command.caption), this);
    a->setObjectName(QString::fromUtf8(command.objectName));
    QList<QKeySequence> keys;
    for (const char* key : {command.shortcut, command.alternateShortcut})
        if (*key)
            keys << QKeySequence(QString::fromUtf8(key), QKeySequence::PortableText);
    a->setShortcuts(keys);
    // The data holds the main-menu tag; setConnectionStyleChecks matches the wiring-style actions
    // on it.
    a->setData(command.tag);
    if (command.checkable) {
        a->setCheckable(true);
        styleGroup_->addAction(a);
    }
    // The command is captured by reference into the static kCommands table. Element commands run
    // on the current selectedIndex.
    connect(a, &QAction::triggered, this, [this, &command] {
        if (command.runOnElement)
            command.runOnElement(state_, state_.session.selectedIndex);
        else
            command.run(state_);
    });
    return a;
}

// Searches direct children of the window only, returning nullptr when no action has that name.
QAction* MainWindow::menuItem(const QString& name) const {
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

// Recomputes the layout from the client size and the current elements, then applies it.
void MainWindow::layoutWindow() {
    layout_ = windowLayoutFor(clientSize(), state_.elements);
    applyLayout();
}

// The contents reach the image's right and bottom edges, so the scroll range covers the whole
// image. The label sits 8 px from the left and is 13 px tall.
void MainWindow::applyLayout() {
    scrollBox_->setGeometry(0, 0, layout_.scrollBoxWidth, layout_.scrollBoxHeight);
    scrollContents_->resize(layout_.imageLeft + layout_.imageWidth,
                            layout_.imageTop + layout_.imageHeight);
    image_->setGeometry(layout_.imageLeft, layout_.imageTop, layout_.imageWidth,
                        layout_.imageHeight);
    linkLabel_->setGeometry(8, layout_.labelTop, layout_.labelWidth, 13);
}

QSize MainWindow::clientSize() const {
    if (isVisible())
        return centralWidget()->size();
    // Not laid out yet: the menu bar takes the top of the window.
    return size() - QSize(0, menuBar()->sizeHint().height());
}

QRect MainWindow::outerGeometry() const {
    return outer_->current();
}

// Frame geometry goes through OuterGeometry, which both reports and applies it.
void MainWindow::setOuterGeometry(const QRect& frame) {
    outer_->request(frame);
}

void MainWindow::whenOnScreen(std::function<void()> then) {
    outer_->whenOnScreen(std::move(then));
}

// Subtracting the image's position converts viewport coordinates into image coordinates.
QPoint MainWindow::pointOnImage(QPoint global) const {
    // The contents lie at the viewport's origin when not scrolled.
    return scrollBox_->viewport()->mapFromGlobal(global) - image_->pos();
}

// Skips the input switch: it needs a selection but has no objectName, so menuItem would find no
// action for it.
void MainWindow::setSelectionCommandsEnabled(bool enabled) {
    for (const Command& c : commandTable())
        if (c.needsSelection() && *c.objectName)
            menuItem(QString::fromUtf8(c.objectName))->setEnabled(enabled);
}

void MainWindow::setConnectionStyleChecks(int style) {
    // Straight wires are style 1; every other value draws (and checks) the schematic style.
    const int checkedTag = style == 1 ? 1 : 2;
    // The group is exclusive, so checking one wiring style unchecks the other.
    for (QAction* a : styleGroup_->actions())
        if (a->data().toInt() == checkedTag)
            a->setChecked(true);
}

void MainWindow::popupContextMenu(int slot, QPoint screenPos) {
    // The menu lives only for this call, because exec below blocks until an item is chosen or the
    // menu is dismissed.
    ShortcutMenu pm(this);
    pm.setObjectName(QStringLiteral("pmElements"));
    for (const MenuItemSpec& item : contextMenuItems(state_, slot)) {
        if (item.caption == QLatin1String("-")) {
            pm.addSeparator();
            continue;
        }
        QAction* a = pm.addAction(item.caption);
        // Each action stores the item's context tag for runContextItem; separators carry none.
        a->setData(item.tag);
        if (!item.shortcut.isEmpty())
            a->setShortcut(QKeySequence(item.shortcut, QKeySequence::PortableText));
        // Context-menu shortcuts are shown only; the keys act through the main menu.
        a->setShortcutContext(Qt::WidgetShortcut);
    }
    // contextMenuAboutToShow runs just before the menu appears.
    connect(&pm, &QMenu::aboutToShow, this, [this] { contextMenuAboutToShow(state_); });
    // A dismissed menu returns nullptr, so runContextItem is not called then.
    if (QAction* chosen = pm.exec(screenPos))
        runContextItem(state_, chosen->data().toInt());
}

void MainWindow::openHomePage() {
    state_.platform.openUrl(homePageUrl());
}

// The simulation steps on netlist_ first, then the image shows what changed.
void MainWindow::tick() {
    simulationTick(state_, netlist_);
    image_->showChanges();
}

void MainWindow::showBalloon() {
    showHoverBalloon(state_);
}

// --- Window events ---
void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show reads settings and starts watching the native window. Later shows return
    // here.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    outer_->watchNativeWindow();
    // inFirstShow_ is true only while readSettingsAtShow runs.
    inFirstShow_ = true;
    readSettingsAtShow(state_);
    inFirstShow_ = false;
    // The settings may have set a different wiring style, so the check marks are refreshed.
    setConnectionStyleChecks(state_.session.connectionStyle);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    const bool mayClose = mayCloseDocument(state_);
    writeSettingsAtClose(state_); // also when the close was cancelled
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

// Every resize recomputes the scroll box, image and label geometry.
void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layoutWindow();
}

// Accumulates angle deltas in notches of 120. Three touchpad events of 40 give one zoom step on
// the third. A single 300 gives two steps and keeps 60. Without Ctrl the remainder is dropped and
// the event goes on to scroll. With Ctrl held the event is consumed even below one notch.
bool MainWindow::wheelZoom(QWheelEvent* event) {
    // The Control key is read from the event, so a key release the window missed cannot leave
    // the wheel zooming.
    state_.session.ctrlDown = event->modifiers().testFlag(Qt::ControlModifier);
    if (!state_.session.ctrlDown) {
        wheelZoomDelta_ = 0;
        return false;
    }
    constexpr int kNotch = 120;
    wheelZoomDelta_ += event->angleDelta().y();
    for (; wheelZoomDelta_ >= kNotch; wheelZoomDelta_ -= kNotch)
        mouseWheelUp(state_);
    for (; wheelZoomDelta_ <= -kNotch; wheelZoomDelta_ += kNotch)
        mouseWheelDown(state_);
    image_->showChanges();
    return true;
}

// Covers wheel events on the window outside the viewport, which the filter handles.
void MainWindow::wheelEvent(QWheelEvent* event) {
    if (wheelZoom(event))
        event->accept();
    else
        QMainWindow::wheelEvent(event);
}

// Tracks Control for session code, and wheelZoom overwrites the flag from each wheel event's
// modifiers.
void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Control)
        state_.session.ctrlDown = true;
    QMainWindow::keyPressEvent(event);
}

void MainWindow::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Control)
        state_.session.ctrlDown = false;
    QMainWindow::keyReleaseEvent(event);
}

// Viewport wheel events return wheelZoom's result, so without Ctrl they scroll normally. The label
// opens the site on button release.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scrollBox_->viewport() && event->type() == QEvent::Wheel)
        return wheelZoom(static_cast<QWheelEvent*>(event));
    if (watched == linkLabel_ && event->type() == QEvent::MouseButtonRelease) {
        openHomePage();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace korvane
