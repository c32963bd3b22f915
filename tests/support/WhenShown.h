#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

namespace korvane::test {

// Which of the windows a WhenShown plays the user of.
enum class Shows {
    Next,  // the first one only
    Every, // each one, as long as the WhenShown lives
};

// Plays the user of a window the code under test opens and waits on: a modal dialog or a popup
// menu, of type W and, when `name` is given, of that objectName. While this object lives, once
// such a window is the active popup or modal widget, `user` runs on it inside the window's own
// event loop (a dialog once it is also the active window); a window the user left open is
// then closed, a dialog by rejecting it as Cancel does. Nothing runs on a window that never
// shows: check runs().
template <class W> class WhenShown {
public:
    WhenShown(QString name, std::function<void(W&)> user, Shows which = Shows::Next)
        : name_(std::move(name)), user_(std::move(user)), which_(which) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { poll(); });
        poll_.start(1);
    }
    explicit WhenShown(std::function<void(W&)> user, Shows which = Shows::Next)
        : WhenShown(QString(), std::move(user), which) {}
    WhenShown(const WhenShown&) = delete;
    WhenShown& operator=(const WhenShown&) = delete;

    // How many windows `user` ran on.
    int runs() const { return runs_; }

private:
    void poll() {
        if (acting_) // the user's action runs a loop of its own
            return;
        for (QWidget* shown :
             {QApplication::activePopupWidget(), QApplication::activeModalWidget()}) {
            W* window = qobject_cast<W*>(shown);
            if (!window || !window->isVisible() ||
                (!name_.isEmpty() && window->objectName() != name_))
                continue;
            // A dialog takes keys only once it is the active window, which the platform makes
            // it a moment after it shows; a user cannot type into it earlier either.
            if (shown != QApplication::activePopupWidget() && !window->isActiveWindow())
                continue;
            if (which_ == Shows::Next)
                poll_.stop();
            ++runs_;
            const QPointer<W> guard(window);
            acting_ = true;
            user_(*window);
            acting_ = false;
            if (guard && guard->isVisible()) {
                if (auto* dialog = qobject_cast<QDialog*>(guard.data()))
                    dialog->reject();
                else
                    guard->close();
            }
            return;
        }
    }

    QString name_;
    std::function<void(W&)> user_;
    Shows which_;
    QTimer poll_;
    bool acting_ = false;
    int runs_ = 0;
};

} // namespace korvane::test
