/*
 * Tests preferImageTransferOverConnection and forgetImageTransferChoice around QT_XCB_NO_MITSHM.
 * The first sets the variable to 1 only when it is unset and reports whether it did. The second
 * removes it only when told the value was its own.
 */
#include "platform/qt/ImageTransfer.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <optional>

using namespace korvane;

namespace {

// The user's own QT_XCB_NO_MITSHM, whatever its value, is neither replaced nor removed; the
// editor's own choice holds while the application object is made and is gone afterwards.
TEST(ImageTransfer, TheUsersSettingStaysAndOursIsTakenBack) {
#ifdef _WIN32
    GTEST_SKIP() << "an X11 setting; Windows has no empty environment variables";
#endif
    struct Case {
        std::optional<QByteArray> before;
        QByteArray during;
        bool madeHere;
    };
    // The rows cover unset, set to 0 and set empty. Only the unset row gets written, and an empty
    // value still counts as set, so it is left alone.
    const Case cases[] = {
        {std::nullopt, "1", true},
        {QByteArray("0"), "0", false},
        {QByteArray(""), "", false},
    };
    // The runner's own value is saved and restored after the loop, so the test leaves the
    // environment as it found it.
    const std::optional<QByteArray> saved =
        qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")
            ? std::optional<QByteArray>(qgetenv("QT_XCB_NO_MITSHM"))
            : std::nullopt;
    for (const Case& c : cases) {
        if (c.before)
            qputenv("QT_XCB_NO_MITSHM", *c.before);
        else
            qunsetenv("QT_XCB_NO_MITSHM");
        const bool made = preferImageTransferOverConnection();
        EXPECT_EQ(made, c.madeHere);
        EXPECT_TRUE(qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"));
        EXPECT_EQ(qgetenv("QT_XCB_NO_MITSHM"), c.during);
        // Passing back made lets the undo remove only a value the previous call created.
        forgetImageTransferChoice(made);
        EXPECT_EQ(qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"), c.before.has_value());
    }
    if (saved)
        qputenv("QT_XCB_NO_MITSHM", *saved);
    else
        qunsetenv("QT_XCB_NO_MITSHM");
}

} // namespace
