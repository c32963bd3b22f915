/*
 * Implements the whole Ui seam on the forms Form1 to Form6, with Form1 taking the main-window
 * role. Boxes and file dialogs open over the form the core names, while geometry, pointer,
 * balloon, menu and timer calls go to Form1. Settings are read and written through a fresh
 * QSettings on each call, under fixed organization and application names. A failed write is
 * remembered and handed back once by settingsWriteError.
 */
#include "QtUi.h"

#include "app/Forms.h"
#include "app/MainWindow.h"
#include "app/SchemeImage.h"
#include "dialogs/About.h"
#include "dialogs/ConnectionsForm.h"
#include "dialogs/PropForm.h"
#include "dialogs/RenameForm.h"
#include "dialogs/WizardForm.h"
#include "platform/os/FileLock.h"
#include "platform/qt/FileDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <utility>

namespace korvane {

namespace {
// Maps the core's icon to Qt's; None, or any unlisted value, gives no icon.
QMessageBox::Icon toQt(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Every settings call builds its own object under the same two names, so reads and writes meet in
// one store.
QSettings settings() {
    return QSettings(QStringLiteral("Pelmora"), QStringLiteral("Korvane"));
}

} // namespace

// Window names map one to one onto Form1 to Form6; an unlisted value falls back to Form1.
QWidget* QtUi::ownerWidget(Window owner) {
    switch (owner) {
    case Window::Main:
        return Form1;
    case Window::Rename:
        return Form2;
    case Window::Properties:
        return Form3;
    case Window::Wizard:
        return Form4;
    case Window::Connections:
        return Form5;
    case Window::About:
        return Form6;
    }
    return Form1;
}

void QtUi::plainMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, Form1);
    box.exec();
}

void QtUi::message(Window owner, const QString& text, Icon icon) {
    QMessageBox box(toQt(icon), QStringLiteral("Korvane"), text, QMessageBox::Ok,
                    ownerWidget(owner));
    box.exec();
}

Answer QtUi::ask(Window owner, const QString& text, Icon icon, Buttons buttons) {
    QMessageBox::StandardButtons set = QMessageBox::Ok;
    if (buttons == Buttons::YesNo)
        set = QMessageBox::Yes | QMessageBox::No;
    else if (buttons == Buttons::YesNoCancel)
        set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    QMessageBox box(toQt(icon), QStringLiteral("Korvane"), text, set, ownerWidget(owner));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        return Answer::Cancel;
    }
}

// The default extension is ignored; both file dialogs open over Form1.
std::optional<FileChoice> QtUi::chooseOpenFile(const QString& filter, const QString&) {
    return runOpenDialog(Form1, filter);
}

std::optional<FileChoice> QtUi::chooseSaveFile(const QString& filter, const QString&) {
    return runSaveDialog(Form1, filter);
}

QPoint QtUi::cursorPos() {
    return QCursor::pos();
}

QRect QtUi::mainWindowFrame() {
    return Form1->outerGeometry();
}

QSize QtUi::mainWindowClientSize() {
    return Form1->clientSize();
}

QPoint QtUi::pointerOnImage() {
    return Form1->pointOnImage(QCursor::pos());
}

// The primary screen's usable area comes first, then every other screen's, so index 0 is the
// primary one. With no primary screen, every screen is listed in Qt's order.
QList<QRect> QtUi::availableScreens() {
    QList<QRect> areas;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    return areas;
}

QString QtUi::clipboardText() {
    return QGuiApplication::clipboard()->text();
}

void QtUi::setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void QtUi::openUrl(const QString& url) {
    QDesktopServices::openUrl(QUrl(url));
}

// A missing key gives nullopt, so the caller can tell it apart from a stored empty string; stored
// values come back as strings.
std::optional<QString> QtUi::settingValue(const QString& key) {
    QSettings s = settings();
    if (!s.contains(key))
        return std::nullopt;
    return s.value(key).toString();
}

void QtUi::setSettingValue(const QString& key, const QString& value) {
    QSettings s = settings();
    s.setValue(key, value);
    s.sync(); // a write error shows only in the status after a sync
    // Only an access error is kept; other statuses are not reported.
    if (s.status() == QSettings::AccessError)
        settingsFailedFile_ = s.fileName();
}

// Hands the message out once: the exchange clears the name, so later calls give nullopt until
// another write fails.
std::optional<QString> QtUi::settingsWriteError() {
    if (settingsFailedFile_.isEmpty())
        return std::nullopt;
    const QString file = std::exchange(settingsFailedFile_, QString());
    return QStringLiteral("Korvane не может сохранить свои настройки в файл \"%1\": запись "
                          "в него запрещена или невозможна.\nПоложение и размер окна и другие "
                          "настройки не будут запомнены.")
        .arg(QDir::toNativeSeparators(file));
}

std::unique_ptr<FileHold> QtUi::holdFile(const QString& path, QString* error) {
    return LockedFile::open(path, LockedFile::Mode::Hold, error);
}

// These state hooks do nothing while their form is null; the show and run calls further down use
// the forms without a check.
void QtUi::selectionCommandsChanged(bool enabled) {
    if (Form1)
        Form1->setSelectionCommandsEnabled(enabled);
}

void QtUi::refreshConnections() {
    if (Form5)
        Form5->RefreshConnections();
}

bool QtUi::connectionsEditorShowing() {
    return Form5 && Form5->isVisible();
}

void QtUi::setCaption(const QString& caption) {
    if (Form1)
        Form1->setWindowTitle(caption);
}

void QtUi::layoutChanged() {
    if (Form1)
        Form1->applyLayout();
}

void QtUi::setHoverTimerRunning(bool enabled) {
    QTimer* t = Form1->showInfo();
    if (!enabled)
        t->stop();
    else if (!t->isActive()) // enabling a running timer does not restart it
        t->start();
}

// Builds rich text for the tooltip: a bold title, then the description with one trailing newline
// dropped and the other newlines turned into line breaks. Both parts are HTML-escaped first, so
// markup characters show as typed. Example: title A and description x\ny\n give
// <b>A</b><br>x<br>y.
void QtUi::showBalloon(QPoint screenPos, const QString& title, const QString& description) {
    QString html = QStringLiteral("<b>%1</b>").arg(title.toHtmlEscaped());
    QString body = description;
    if (body.endsWith(QLatin1Char('\n')))
        body.chop(1);
    html += QStringLiteral("<br>") +
            body.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    QToolTip::showText(screenPos, html, Form1->image());
}

void QtUi::hideBalloon() {
    QToolTip::hideText();
}

void QtUi::popupContextMenu(const std::vector<MenuItemSpec>& items, QPoint screenPos) {
    Form1->popupContextMenu(items, screenPos);
}

void QtUi::showConnectionsEditor() {
    Form5->show();
    Form5->raise();
    Form5->activateWindow();
}

void QtUi::hideConnectionsEditor() {
    Form5->hide();
}

// Puts the current name in the edit field before the modal run. exec blocks until the dialog
// closes, and its result is not looked at here.
void QtUi::runRenameDialog(const QString& name) {
    Form2->Edit1->setText(name);
    Form2->exec();
}

void QtUi::showProperties(int slot) {
    Form3->showProperties(slot);
}

void QtUi::runWizard() {
    Form4->exec();
}

void QtUi::showAbout() {
    // The first-start greeting comes while the main window is being shown: let the window
    // appear first, then show the box over it.
    if (Form1->isInFirstShow()) {
        // A zero-delay single shot runs after the events already queued, the window's showing
        // among them. With Form6 as the context object, the call is dropped if Form6 is destroyed
        // first.
        QTimer::singleShot(0, Form6, [] { Form6->showModalCentred(); });
        return;
    }
    Form6->showModalCentred();
}

// Each missing coordinate keeps its current value. Example: with an outer frame of (100, 50, 800,
// 600), a call with only width 1024 gives (100, 50, 1024, 600), so the window is resized without
// moving.
void QtUi::setMainWindowGeometry(std::optional<int> left, std::optional<int> top,
                                 std::optional<int> width, std::optional<int> height) {
    const QRect outer = Form1->outerGeometry();
    Form1->setOuterGeometry(QRect(left.value_or(outer.left()), top.value_or(outer.top()),
                                  width.value_or(outer.width()), height.value_or(outer.height())));
}

void QtUi::closeMainWindow() {
    Form1->close();
}

} // namespace korvane
