#pragma once

#include "model/PlatformServices.h"

#include <QPointer>

class QProgressDialog;
class QTimer;
class QWidget;

namespace korvane {

// A window-modal progress dialog with "Отмена" that appears only when the task lasts more
// than half a second. The main window's drawing tick is stopped while it exists, so that the
// task sees the document as it was when it started; it runs again afterwards.
class QtProgress : public Progress {
public:
    QtProgress(QWidget* owner, QTimer* tick, const QString& text);
    ~QtProgress() override;

    bool update(qint64 done, qint64 total) override;

private:
    QProgressDialog* dialog_;
    QPointer<QTimer> tick_;
    bool tickWasActive_;
};

} // namespace korvane
