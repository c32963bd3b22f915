/*
 * Carries out the core's message boxes and file dialogs on Qt widgets. Each box is parented to the
 * main window or to one of its dialogs, so it opens over the window the core names. Every box runs
 * modally through exec and returns only when it is closed. When there is no main window, the boxes
 * get no parent.
 */
#include "QtPrompts.h"

#include "app/MainWindow.h"
#include "dialogs/AboutBox.h"
#include "dialogs/ConnectionsEditor.h"
#include "dialogs/ElementWizard.h"
#include "dialogs/PropertiesDialog.h"
#include "dialogs/RenameDialog.h"

#include "platform/qt/FileDialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace korvane {

namespace {
// Maps the core's icon to Qt's; None, and any value not listed, gives no icon.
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
} // namespace

// Main, and any unlisted name, falls through to the main window itself; the other names pick the
// matching dialog the main window keeps.
QWidget* QtPrompts::ownerWidget(Window owner) const {
    MainWindow* w = window();
    if (!w)
        return nullptr;
    switch (owner) {
    case Window::Main:
        break;
    case Window::Rename:
        return w->renameDialog();
    case Window::Properties:
        return w->propertiesDialog();
    case Window::Wizard:
        return w->wizard();
    case Window::Connections:
        return w->connectionsEditor();
    case Window::About:
        return w->aboutBox();
    }
    return w;
}

void QtPrompts::plainMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, window());
    box.exec();
}

void QtPrompts::message(Window owner, const QString& text, Icon icon) {
    QMessageBox box(toQt(icon), QStringLiteral("Korvane"), text, QMessageBox::Ok,
                    ownerWidget(owner));
    box.exec();
}

Answer QtPrompts::ask(Window owner, const QString& text, Icon icon, Buttons buttons) {
    // Any button set other than the two Yes/No ones gets a single Ok.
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
    // Cancel, and any other result exec gives, comes back as Cancel.
    default:
        return Answer::Cancel;
    }
}

// The default extension is not used, and the dialog opens over the main window whichever window
// asked.
std::optional<FileChoice> QtPrompts::chooseOpenFile(const QString& filter, const QString&) {
    return runOpenDialog(window(), filter);
}

std::optional<FileChoice> QtPrompts::chooseSaveFile(const QString& filter, const QString&) {
    return runSaveDialog(window(), filter);
}

} // namespace korvane
