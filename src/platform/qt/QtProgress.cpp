/*
 * Shows a task's progress in a window-modal dialog scaled to 1000 steps while the main window's
 * drawing timer is paused. Destroying the object closes the dialog and restarts the timer only if
 * it had been running.
 */
#include "QtProgress.h"

#include "QtPlatformServices.h"
#include "app/MainWindow.h"

#include <QProgressDialog>
#include <QTimer>

namespace korvane {

namespace {
constexpr int kSteps = 1000;
constexpr int kShowAfterMs = 500;
} // namespace

QtProgress::QtProgress(QWidget* owner, QTimer* tick, const QString& text)
    : dialog_(new QProgressDialog(text, QStringLiteral("Отмена"), 0, kSteps, owner)), tick_(tick),
      tickWasActive_(tick && tick->isActive()) {
    dialog_->setWindowTitle(QStringLiteral("Korvane"));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(kShowAfterMs);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setValue(0);
    if (tick_)
        tick_->stop();
}

QtProgress::~QtProgress() {
    delete dialog_;
    if (tick_ && tickWasActive_)
        tick_->start();
}

bool QtProgress::update(qint64 done, qint64 total) {
    // Scales the progress to the dialog's range: done 3 of total 7 gives 428, and a total of 0 or
    // less shows the bar full.
    const int step = total > 0 ? int(done * kSteps / total) : kSteps;
    // A window-modal dialog handles the pending events here, the Cancel button among them.
    dialog_->setValue(std::clamp(step, 0, kSteps));
    return !dialog_->wasCanceled();
}

std::unique_ptr<Progress> QtPlatformServices::startProgress(const QString& text) {
    MainWindow* w = window();
    return std::make_unique<QtProgress>(w, w ? w->drawTimer() : nullptr, text);
}

} // namespace korvane
