/*
 * Carries out the core's view hooks on the main window that window() gives and on the dialogs that
 * window owns. Each hook that touches the window first checks that one is there. Without a window,
 * commands do nothing and queries give an empty rectangle, false or nullopt. The exceptions are
 * layoutWindow, windowLayout and pointerOnImage, which fall back to the ViewHooks base versions.
 */
#include "QtViewHooks.h"

#include "app/MainWindow.h"
#include "app/SchemeImage.h"
#include "dialogs/AboutBox.h"
#include "dialogs/ConnectionsEditor.h"
#include "dialogs/ElementWizard.h"
#include "dialogs/PropertiesDialog.h"
#include "dialogs/RenameDialog.h"

#include <QPointer>
#include <QTimer>
#include <QToolTip>

namespace korvane {

QRect QtViewHooks::mainWindowFrame() {
    return window() ? window()->outerGeometry() : QRect();
}

// The span is read only by the base version, which runs when there is no window.
void QtViewHooks::layoutWindow(std::span<const elProp> elements) {
    if (window())
        window()->layoutWindow(); // the window's own client area and the same elements
    else
        ViewHooks::layoutWindow(elements);
}

WindowLayout QtViewHooks::windowLayout() const {
    return window() ? window()->layout() : ViewHooks::windowLayout();
}

// Turns a screen point into a point on the image through the window itself, so its real frame and
// menu bar count. The base version answers when there is no window.
QPoint QtViewHooks::pointerOnImage(QPoint pointer) {
    return window() ? window()->pointOnImage(pointer) : ViewHooks::pointerOnImage(pointer);
}

void QtViewHooks::selectionCommandsChanged(bool enabled) {
    if (window())
        window()->setSelectionCommandsEnabled(enabled);
}

void QtViewHooks::refreshConnections() {
    if (window())
        window()->connectionsEditor()->refresh();
}

bool QtViewHooks::connectionsEditorShowing() {
    return window() && window()->connectionsEditor()->isVisible();
}

void QtViewHooks::setCaption(const QString& caption) {
    if (window())
        window()->setWindowTitle(caption);
}

void QtViewHooks::setHoverTimerRunning(bool enabled) {
    if (!window())
        return;
    QTimer* t = window()->hoverTimer();
    if (!enabled)
        t->stop();
    else if (!t->isActive()) // enabling a running timer does not restart it
        t->start();
}

// Bold title, then the description with one trailing newline dropped and the other newlines made
// into <br>. Both parts are escaped, so angle brackets and ampersands show as typed.
void QtViewHooks::showBalloon(QPoint screenPos, const QString& title, const QString& description) {
    if (!window())
        return;
    QString html = QStringLiteral("<b>%1</b>").arg(title.toHtmlEscaped());
    QString body = description;
    if (body.endsWith(QLatin1Char('\n')))
        body.chop(1);
    html += QStringLiteral("<br>") +
            body.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    QToolTip::showText(screenPos, html, window()->image());
}

void QtViewHooks::hideBalloon() {
    QToolTip::hideText();
}

void QtViewHooks::popupContextMenu(int slot, QPoint screenPos) {
    if (window())
        window()->popupContextMenu(slot, screenPos);
}

void QtViewHooks::showConnectionsEditor() {
    if (!window())
        return;
    ConnectionsEditor* editor = window()->connectionsEditor();
    editor->show();
    editor->raise();
    editor->activateWindow();
}

void QtViewHooks::hideConnectionsEditor() {
    if (window())
        window()->connectionsEditor()->hide();
}

void QtViewHooks::runRenameDialog(int slot) {
    if (window())
        window()->renameDialog()->run(slot);
}

void QtViewHooks::showProperties(int slot) {
    if (window())
        window()->propertiesDialog()->showFor(slot);
}

// Gives nullopt both when there is no window and when the wizard itself returns none.
std::optional<elProp> QtViewHooks::runWizard() {
    return window() ? window()->wizard()->run() : std::nullopt;
}

void QtViewHooks::showAbout() {
    if (!window())
        return;
    AboutBox* box = window()->aboutBox();
    // The first-start greeting comes while the main window is being shown: the box waits
    // until the window is on screen, where the window manager has put it, to show over it.
    if (window()->isInFirstShow()) {
        // The box is held through a QPointer. If the box is destroyed before the window reaches
        // the screen, the delayed call finds it null and shows nothing.
        window()->whenOnScreen([box = QPointer<AboutBox>(box)] {
            if (box)
                box->showModalCentred();
        });
        return;
    }
    box->showModalCentred();
}

// Missing coordinates keep the window's current values; with no window nothing changes.
void QtViewHooks::setMainWindowGeometry(std::optional<int> left, std::optional<int> top,
                                        std::optional<int> width, std::optional<int> height) {
    if (!window())
        return;
    const QRect outer = window()->outerGeometry();
    window()->setOuterGeometry(QRect(left.value_or(outer.left()), top.value_or(outer.top()),
                                     width.value_or(outer.width()),
                                     height.value_or(outer.height())));
}

void QtViewHooks::closeMainWindow() {
    if (window())
        window()->close();
}

} // namespace korvane
