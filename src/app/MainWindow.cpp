#include "MainWindow.h"

#include "Forms.h"
#include "OuterGeometry.h"
#include "SchemeImage.h"
#include "ShortcutMenu.h"
#include "dialogs/About.h"
#include "edit/Clipboard.h"
#include "edit/UndoRedo.h"
#include "files/DocumentCommands.h"
#include "files/Settings.h"
#include "model/AddElements.h"
#include "model/State.h"
#include "view/ContextMenu.h"
#include "view/Hover.h"
#include "view/Tick.h"
#include "view/Zoom.h"
#include "view/paint/PictureExport.h"

#include <QAction>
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

TForm1::TForm1(State& state) : state_(state) {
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
    Label1->installEventFilter(this);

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

    state_.grabOffset = QPoint(0, 0);
    state_.EnableSelectionCommands(false);
    state_.pointWidth = 25;
    state_.pointHeight = 25;
    state_.gateWidth = 25;
    state_.gateHeight = 40;
    state_.scale = 1.0;
    state_.programName = QStringLiteral("Korvane");
    state_.setCaption(state_.programName);
    setWindowTitle(state_.programName);

    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
}

QAction* TForm1::addItem(QMenu* menu, const char* name, const QString& caption,
                         const QKeySequence& shortcut, std::function<void()> command, int tag) {
    auto* a = new QAction(caption, this);
    a->setObjectName(QString::fromUtf8(name));
    a->setShortcut(shortcut);
    a->setData(tag);
    if (command)
        connect(a, &QAction::triggered, this, std::move(command));
    menu->addAction(a);
    return a;
}

void TForm1::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto separator = [this](QMenu* m, const char* name) {
        QAction* s = m->addSeparator();
        s->setObjectName(QString::fromUtf8(name));
        s->setParent(this);
        return s;
    };
    auto menu = [bar](const char* name, const QString& caption) {
        auto* m = new ShortcutMenu(caption, bar);
        bar->addMenu(m);
        m->setObjectName(QString::fromUtf8(name));
        m->menuAction()->setObjectName(QString::fromUtf8(name));
        return m;
    };
    using K = QKeySequence;
    State& s = state_;
    auto run = [&s](void (*command)(State&)) { return [&s, command] { command(s); }; };
    auto element = [&s](bool copy, bool remove) {
        return [&s, copy, remove] { CopyRemoveElement(s, s.selectedIndex, copy, remove); };
    };
    auto add = [&s](AddKind kind) { return [&s, kind] { addElement(s, kind); }; };

    QMenu* file = menu("N1", QStringLiteral("Файл"));
    addItem(file, "N6", QStringLiteral("Новый"), K(Qt::CTRL | Qt::Key_N), run(newDocument));
    separator(file, "N10");
    addItem(file, "N7", QStringLiteral("Открыть..."), K(Qt::CTRL | Qt::Key_O), run(openDocument));
    addItem(file, "N9", QStringLiteral("Сохранить..."), K(Qt::CTRL | Qt::Key_S), run(saveDocument));
    addItem(file, "N40", QStringLiteral("Сохранить как..."), K(Qt::SHIFT | Qt::CTRL | Qt::Key_S),
            run(saveDocumentAs));
    separator(file, "N11");
    addItem(file, "N12", QStringLiteral("Выход"), K(Qt::ALT | Qt::Key_F4), [this] { close(); });

    QMenu* edit = menu("N3", QStringLiteral("Правка"));
    addItem(edit, "N13", QStringLiteral("Отмена"), K(Qt::CTRL | Qt::Key_Z), run(undo));
    addItem(edit, "N14", QStringLiteral("Повтор"), K(Qt::CTRL | Qt::Key_Y), run(redo));
    separator(edit, "N2");
    addItem(edit, "N20", QStringLiteral("Вырезать"), K(Qt::CTRL | Qt::Key_X), element(true, true));
    addItem(edit, "N24", QStringLiteral("Копировать"), K(Qt::CTRL | Qt::Key_C),
            element(true, false));
    addItem(edit, "N25", QStringLiteral("Вставить"), K(Qt::CTRL | Qt::Key_V), run(pasteElement));
    separator(edit, "N26");
    addItem(edit, "N32", QStringLiteral("Переименовать"), K(Qt::CTRL | Qt::Key_R),
            [this] { renameSelected(); });
    addItem(edit, "Удалить", QStringLiteral("Удалить"), K(Qt::CTRL | Qt::Key_Delete),
            element(false, true));
    separator(edit, "N29");
    addItem(edit, "N28", QStringLiteral("Соединения"), K(Qt::CTRL | Qt::Key_Q),
            [this] { editConnections(); });
    addItem(edit, "N27", QStringLiteral("Свойства"), K(), [this] { showSelectedProperties(); });

    QMenu* elements = menu("N8", QStringLiteral("Элементы"));
    addItem(elements, "N15", QStringLiteral("Мастер подготовки"), K(Qt::CTRL | Qt::Key_M),
            [&s] { addFromWizard(s); });
    separator(elements, "N21")->setStatusTip(QStringLiteral("-"));
    addItem(elements, "N22", QStringLiteral("Точка входа"), K(Qt::SHIFT | Qt::CTRL | Qt::Key_I),
            add(AddKind::Input));
    addItem(elements, "N23", QStringLiteral("Точка выхода"), K(Qt::SHIFT | Qt::CTRL | Qt::Key_O),
            add(AddKind::Output));
    separator(elements, "N16");
    addItem(elements, "N17", QStringLiteral("Элемент 2-И"), K(Qt::SHIFT | Qt::CTRL | Qt::Key_A),
            add(AddKind::And2));
    addItem(elements, "N18", QStringLiteral("Элемент 2-ИЛИ"), K(Qt::SHIFT | Qt::CTRL | Qt::Key_R),
            add(AddKind::Or2));
    addItem(elements, "N19", QStringLiteral("Элемент НЕ"), K(Qt::SHIFT | Qt::CTRL | Qt::Key_N),
            add(AddKind::Not));
    separator(elements, "N30");
    addItem(elements, "N31", QStringLiteral("Последний добавленный"), K(Qt::CTRL | Qt::Key_D),
            [&s] { repeatLastAdded(s); });

    QMenu* view = menu("N33", QStringLiteral("Вид"));
    // The plus key also answers as "=" when Shift is not held.
    QAction* zoomInItem = addItem(view, "N34", QStringLiteral("Увеличить масштаб"),
                                  K(Qt::CTRL | Qt::Key_Plus), run(zoomIn), 0);
    zoomInItem->setShortcuts({K(Qt::CTRL | Qt::Key_Plus), K(Qt::CTRL | Qt::Key_Equal)});
    addItem(view, "N35", QStringLiteral("Уменьшить масштаб"), K(Qt::CTRL | Qt::Key_Minus),
            run(zoomOut), 2);
    separator(view, "N36");
    auto* style = new ShortcutMenu(QStringLiteral("Тип связи"), view);
    view->addMenu(style);
    style->setObjectName(QStringLiteral("N37"));
    style->menuAction()->setObjectName(QStringLiteral("N37"));
    QAction* straight = addItem(
        style, "N38", QStringLiteral("Прямые"), K(), [this] { chooseConnectionStyle(1); }, 1);
    QAction* scheme = addItem(
        style, "N39", QStringLiteral("Схема"), K(), [this] { chooseConnectionStyle(2); }, 2);
    straight->setCheckable(true);
    scheme->setCheckable(true);
    scheme->setChecked(true);
    separator(view, "N41");
    addItem(view, "N42", QStringLiteral("Сохранить схему как картинку"), K(), run(savePicture));

    QMenu* help = menu("N4", QStringLiteral("Справка"));
    addItem(help, "N5", QStringLiteral("О программе"), K(Qt::Key_F1),
            [&s] { s.views.showAbout(); });
}

QAction* TForm1::menuItem(const QString& name) const {
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

void TForm1::applyLayout() {
    ScrollBox1->setGeometry(0, 0, state_.scrollBoxWidth, state_.scrollBoxHeight);
    scrollContents_->resize(state_.imageLeft + state_.imageWidth,
                            state_.imageTop + state_.imageHeight);
    Image1->setGeometry(state_.imageLeft, state_.imageTop, state_.imageWidth, state_.imageHeight);
    Label1->setGeometry(8, state_.labelTop, state_.labelWidth, 13);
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
    for (const char* name : {"N20", "N24", "Удалить", "N27", "N28", "N32"})
        if (QAction* a = menuItem(QString::fromUtf8(name)))
            a->setEnabled(enabled);
}

void TForm1::setConnectionStyleChecks(int style) {
    menuItem(QStringLiteral("N38"))->setChecked(style == 1);
    menuItem(QStringLiteral("N39"))->setChecked(style != 1);
}

void TForm1::popupContextMenu(const std::vector<MenuItemSpec>& items, QPoint screenPos) {
    ShortcutMenu pm(this);
    pm.setObjectName(QStringLiteral("pmElements"));
    for (const MenuItemSpec& item : items) {
        if (item.caption == QLatin1String("-")) {
            pm.addSeparator();
            continue;
        }
        QAction* a = pm.addAction(item.caption);
        a->setData(item.tag);
        if (!item.shortcut.isEmpty())
            a->setShortcut(QKeySequence(item.shortcut));
        // Context-menu shortcuts are shown only; the keys act through the main menu.
        a->setShortcutContext(Qt::WidgetShortcut);
    }
    connect(&pm, &QMenu::aboutToShow, this, [this] { contextMenuAboutToShow(state_); });
    if (QAction* chosen = pm.exec(screenPos))
        runContextItem(state_, chosen->data().toInt());
}

void TForm1::renameSelected() {
    if (state_.selectedIndex == -1)
        return;
    state_.views.runRenameDialog(state_.elements[state_.selectedIndex].name);
    state_.RefreshConnections();
}

void TForm1::editConnections() {
    if (state_.selectedIndex == -1)
        return;
    state_.connectionsElement = state_.selectedIndex;
    state_.RefreshConnections();
    state_.views.showConnectionsEditor();
}

void TForm1::showSelectedProperties() {
    if (state_.selectedIndex != -1)
        state_.views.showProperties(state_.selectedIndex);
}

void TForm1::chooseConnectionStyle(int style) {
    setConnectionStyle(state_, style);
    setConnectionStyleChecks(state_.connectionStyle);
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
    setConnectionStyleChecks(state_.connectionStyle);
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
    state_.ctrlDown = event->modifiers().testFlag(Qt::ControlModifier);
    if (!state_.ctrlDown) {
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
        state_.ctrlDown = true;
    QMainWindow::keyPressEvent(event);
}

void TForm1::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Control)
        state_.ctrlDown = false;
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
