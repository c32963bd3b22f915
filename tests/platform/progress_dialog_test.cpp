#include "platform/qt/QtProgress.h"

#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace korvane;

// The export's progress: the drawing tick pauses while it lasts, Cancel is reported, and the
// tick runs again afterwards only if it ran before.
TEST(Progress, PausesTheTickAndReportsCancel) {
    QWidget owner;
    QTimer tick;
    tick.start(50);
    {
        QtProgress progress(&owner, &tick, QStringLiteral("Сохранение картинки..."));
        EXPECT_FALSE(tick.isActive());
        auto* dialog = owner.findChild<QProgressDialog*>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(progress.update(10, 100));
        EXPECT_EQ(dialog->value(), 100); // in thousandths
        dialog->cancel();
        EXPECT_FALSE(progress.update(20, 100));
    }
    EXPECT_TRUE(tick.isActive());
    EXPECT_EQ(owner.findChild<QProgressDialog*>(), nullptr);

    tick.stop();
    {
        QtProgress progress(&owner, &tick, QString());
        EXPECT_TRUE(progress.update(100, 100));
    }
    EXPECT_FALSE(tick.isActive());
}
