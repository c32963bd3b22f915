#include "MainWindow.h"

#include "Commands.h"
#include "Forms.h"
#include "OuterGeometry.h"
#include "SchemeImage.h"
#include "ShortcutMenu.h"
#include "dialogs/About.h"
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
constexpr int kClientWidth = 708;
constexpr int kClientHeight = 613;
} // namespace

TForm1::TForm1(Editor& state) : state_(state) {
    Form1 = this; // the constructor already reaches the window through its global
    setObjectName(QStringLiteral("Form1"));
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Form1Client"));
    setCentralWidget(central);

    ScrollBox1 = new QScrollArea(central);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setBackgroundRole(QPalette::Window);
    scrollContents_ = new QWidget;
    scrollContents_->setObjectName(QStringLiteral("ScrollBox1Contents"));
    Image1 = new SchemeImage(state_, scrollContents_);
    ScrollBox1->setWidget(scrollContents_);
    ScrollBox1->viewport()->installEventFilter(this); // Ctrl+wheel zooms instead of scrolling

    Label1 = new QLabel(central);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("© Pelmora, 2024–2026"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->setToolTip(QStringLiteral("Открыть сайт"));
    Label1->installEventFilter(this); // a click anywhere on the label opens the site

    DrawEngine = new QTimer(this);
    DrawEngine->setObjectName(QStringLiteral("DrawEngine"));
    DrawEngine->setInterval(50);
    connect(DrawEngine, &QTimer::timeout, this, &TForm1::tick);
    DrawEngine->start();

    ShowInfo = new QTimer(this);
    ShowInfo->setObjectName(QStringLiteral("ShowInfo"));
    ShowInfo->setInterval(500);
    connect(ShowInfo, &QTimer::timeout, this, &TForm1::showBalloon);
    ShowInfo->start();

    outer_ = new OuterGeometry(this);
    buildMenu();
    applyLayout();
    setConnectionStyleChecks(state_.session.connectionStyle);

    state_.session.drag.grabOffset = QPoint(0, 0);
    state_.EnableSelectionCommands(false);
    state_.session.pointWidth = 25;
    state_.session.pointHeight = 25;
    state_.session.gateWidth = 25;
    state_.session.gateHeight = 40;
    state_.session.scale = 1.0;
    state_.setCaption(state_.session.programName);
    setWindowTitle(state_.session.programName);

    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
}

void TForm1::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    styleGroup_ = new QActionGroup(this); // the exclusive check marks of the wiring styles
    for (const MenuEntry& entry : mainMenuLayout()) {
        auto* m = new ShortcutMenu(QString::fromUtf8(entry.caption), bar);
        bar->addMenu(m);
        fillMenu(m, entry);
    }
}

void TForm1::fillMenu(QMenu* menu, const MenuEntry& layout) {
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
            s->setParent(this);
            break;
        }
        case MenuEntry::Kind::Command:
            menu->addAction(addCommand(*commandNamed(QString::fromUtf8(entry.name))));
            break;
        }
    }
}

QAction* TForm1::addCommand(const Command& command) {
    auto* a = new QAction(QString::fromUtf8(command.caption), this);
    a->setObjectName(QString::fromUtf8(command.objectName));
    QList<QKeySequence> keys;
    for (const char* key : {command.shortcut, command.alternateShortcut})
        if (*key)
            keys << QKeySequence(QString::fromUtf8(key), QKeySequence::PortableText);
    a->setShortcuts(keys);
    a->setData(command.tag);
    if (command.checkable) {
        a->setCheckable(true);
        styleGroup_->addAction(a);
    }
    connect(a, &QAction::triggered, this, [this, &command] {
        if (command.runOnElement)
            command.runOnElement(state_, state_.session.selectedIndex);
        else
            command.run(state_);
    });
    return a;
}

QAction* TForm1::menuItem(const QString& name) const {
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

void TForm1::applyLayout() {
    ScrollBox1->setGeometry(0, 0, state_.session.layout.scrollBoxWidth,
                            state_.session.layout.scrollBoxHeight);
    scrollContents_->resize(state_.session.layout.imageLeft + state_.session.layout.imageWidth,
                            state_.session.layout.imageTop + state_.session.layout.imageHeight);
    Image1->setGeometry(state_.session.layout.imageLeft, state_.session.layout.imageTop,
                        state_.session.layout.imageWidth, state_.session.layout.imageHeight);
    Label1->setGeometry(8, state_.session.layout.labelTop, state_.session.layout.labelWidth, 13);
}

QSize TForm1::clientSize() const {
    if (isVisible())
        return centralWidget()->size();
    // Not laid out yet: the menu bar takes the top of the window.
    return size() - QSize(0, menuBar()->sizeHint().height());
}

QRect TForm1::outerGeometry() const {
    return outer_->current();
}

void TForm1::setOuterGeometry(const QRect& frame) {
    outer_->request(frame);
}

QPoint TForm1::pointOnImage(QPoint global) const {
    // The contents lie at the viewport's origin when not scrolled.
    return ScrollBox1->viewport()->mapFromGlobal(global) - Image1->pos();
}

void TForm1::setSelectionCommandsEnabled(bool enabled) {
    for (const Command& c : commandTable())
        if (c.needsSelection() && *c.objectName)
            menuItem(QString::fromUtf8(c.objectName))->setEnabled(enabled);
}

void TForm1::setConnectionStyleChecks(int style) {
    // Straight wires are style 1; every other value draws (and checks) the schematic style.
    const int checkedTag = style == 1 ? 1 : 2;
    for (QAction* a : styleGroup_->actions())
        if (a->data().toInt() == checkedTag)
            a->setChecked(true);
}

void TForm1::popupContextMenu(int slot, QPoint screenPos) {
    ShortcutMenu pm(this);
    pm.setObjectName(QStringLiteral("pmElements"));
    for (const MenuItemSpec& item : contextMenuItems(state_, slot)) {
        if (item.caption == QLatin1String("-")) {
            pm.addSeparator();
            continue;
        }
        QAction* a = pm.addAction(item.caption);
        a->setData(item.tag);
        if (!item.shortcut.isEmpty())
            a->setShortcut(QKeySequence(item.shortcut, QKeySequence::PortableText));
        // Context-menu shortcuts are shown only; the keys act through the main menu.
        a->setShortcutContext(Qt::WidgetShortcut);
    }
    connect(&pm, &QMenu::aboutToShow, this, [this] { contextMenuAboutToShow(state_); });
    if (QAction* chosen = pm.exec(screenPos))
        runContextItem(state_, chosen->data().toInt());
}

void TForm1::openHomePage() {
    state_.platform.openUrl(homePageUrl());
}

void TForm1::tick() {
    simulationTick(state_, netlist_);
    Image1->showChanges();
}

void TForm1::showBalloon() {
    showHoverBalloon(state_);
}

// --- Window events ---
void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    outer_->watchNativeWindow();
    inFirstShow_ = true;
    readSettingsAtShow(state_);
    inFirstShow_ = false;
    setConnectionStyleChecks(state_.session.connectionStyle);
}

void TForm1::closeEvent(QCloseEvent* event) {
    const bool mayClose = mayCloseDocument(state_);
    writeSettingsAtClose(state_); // also when the close was cancelled
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layoutWindow(state_);
    applyLayout();
}

bool TForm1::wheelZoom(QWheelEvent* event) {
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
    Image1->showChanges();
    return true;
}

void TForm1::wheelEvent(QWheelEvent* event) {
    if (wheelZoom(event))
        event->accept();
    else
        QMainWindow::wheelEvent(event);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Control)
        state_.session.ctrlDown = true;
    QMainWindow::keyPressEvent(event);
}

void TForm1::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Control)
        state_.session.ctrlDown = false;
    QMainWindow::keyReleaseEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Wheel)
        return wheelZoom(static_cast<QWheelEvent*>(event));
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
        openHomePage();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace korvane
