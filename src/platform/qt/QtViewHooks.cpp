#include "QtViewHooks.h"

#include "app/Forms.h"
#include "app/MainWindow.h"
#include "app/SchemeImage.h"
#include "dialogs/About.h"
#include "dialogs/ConnectionsForm.h"
#include "dialogs/PropForm.h"
#include "dialogs/RenameForm.h"
#include "dialogs/WizardForm.h"

#include <QLineEdit>
#include <QTimer>
#include <QToolTip>

namespace korvane {

QRect QtViewHooks::mainWindowFrame() {
    return Form1->outerGeometry();
}

QSize QtViewHooks::mainWindowClientSize() {
    return Form1->clientSize();
}

QPoint QtViewHooks::pointerOnImage(QPoint pointer) {
    return Form1->pointOnImage(pointer);
}

void QtViewHooks::selectionCommandsChanged(bool enabled) {
    if (Form1)
        Form1->setSelectionCommandsEnabled(enabled);
}

void QtViewHooks::refreshConnections() {
    if (Form5)
        Form5->RefreshConnections();
}

bool QtViewHooks::connectionsEditorShowing() {
    return Form5 && Form5->isVisible();
}

void QtViewHooks::setCaption(const QString& caption) {
    if (Form1)
        Form1->setWindowTitle(caption);
}

void QtViewHooks::layoutChanged() {
    if (Form1)
        Form1->applyLayout();
}

void QtViewHooks::setHoverTimerRunning(bool enabled) {
    QTimer* t = Form1->showInfo();
    if (!enabled)
        t->stop();
    else if (!t->isActive()) // enabling a running timer does not restart it
        t->start();
}

void QtViewHooks::showBalloon(QPoint screenPos, const QString& title, const QString& description) {
    QString html = QStringLiteral("<b>%1</b>").arg(title.toHtmlEscaped());
    QString body = description;
    if (body.endsWith(QLatin1Char('\n')))
        body.chop(1);
    html += QStringLiteral("<br>") +
            body.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    QToolTip::showText(screenPos, html, Form1->image());
}

void QtViewHooks::hideBalloon() {
    QToolTip::hideText();
}

void QtViewHooks::popupContextMenu(int slot, QPoint screenPos) {
    Form1->popupContextMenu(slot, screenPos);
}

void QtViewHooks::showConnectionsEditor() {
    Form5->show();
    Form5->raise();
    Form5->activateWindow();
}

void QtViewHooks::hideConnectionsEditor() {
    Form5->hide();
}

void QtViewHooks::runRenameDialog(const QString& name) {
    Form2->Edit1->setText(name);
    Form2->exec();
}

void QtViewHooks::showProperties(int slot) {
    Form3->showProperties(slot);
}

void QtViewHooks::runWizard() {
    Form4->exec();
}

void QtViewHooks::showAbout() {
    // The first-start greeting comes while the main window is being shown: let the window
    // appear first, then show the box over it.
    if (Form1->isInFirstShow()) {
        QTimer::singleShot(0, Form6, [] { Form6->showModalCentred(); });
        return;
    }
    Form6->showModalCentred();
}

void QtViewHooks::setMainWindowGeometry(std::optional<int> left, std::optional<int> top,
                                        std::optional<int> width, std::optional<int> height) {
    const QRect outer = Form1->outerGeometry();
    Form1->setOuterGeometry(QRect(left.value_or(outer.left()), top.value_or(outer.top()),
                                  width.value_or(outer.width()), height.value_or(outer.height())));
}

void QtViewHooks::closeMainWindow() {
    Form1->close();
}

} // namespace korvane
