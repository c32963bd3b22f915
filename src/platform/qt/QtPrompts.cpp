#include "QtPrompts.h"

#include "app/Forms.h"
#include "app/MainWindow.h"
#include "dialogs/About.h"
#include "dialogs/ConnectionsForm.h"
#include "dialogs/PropForm.h"
#include "dialogs/RenameForm.h"
#include "dialogs/WizardForm.h"
#include "platform/qt/FileDialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace korvane {

namespace {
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

QWidget* QtPrompts::ownerWidget(Window owner) {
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

void QtPrompts::plainMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, Form1);
    box.exec();
}

void QtPrompts::message(Window owner, const QString& text, Icon icon) {
    QMessageBox box(toQt(icon), QStringLiteral("Korvane"), text, QMessageBox::Ok,
                    ownerWidget(owner));
    box.exec();
}

Answer QtPrompts::ask(Window owner, const QString& text, Icon icon, Buttons buttons) {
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

std::optional<FileChoice> QtPrompts::chooseOpenFile(const QString& filter, const QString&) {
    return runOpenDialog(Form1, filter);
}

std::optional<FileChoice> QtPrompts::chooseSaveFile(const QString& filter, const QString&) {
    return runSaveDialog(Form1, filter);
}

} // namespace korvane
