#include "Settings.h"

#include "WindowPlacement.h"
#include "model/TextValues.h"
#include "session/Editor.h"

#include <optional>
#include <utility>

namespace korvane {

namespace {
const QString kPos = QStringLiteral("pos");
const QString kSize = QStringLiteral("size");
const QString kAlpha = QStringLiteral("alpha");
const QString kAboutShowed = QStringLiteral("aboutshowed");
const QString kTypeOfCon = QStringLiteral("typeofcon");

// Hand-edited settings may carry blanks around a number.
std::optional<int> toInt(const QString& text) {
    return parseDecimal(QStringView(text).trimmed());
}

// "AxB": A is the text before the first "x", B everything after it; without "x" the whole
// text is B.
std::pair<std::optional<int>, std::optional<int>> splitPair(const QString& value) {
    const qsizetype x = value.indexOf(QLatin1Char('x'));
    if (x < 0)
        return {std::nullopt, toInt(value)};
    return {toInt(value.left(x)), toInt(value.mid(x + 1))};
}

QString joinPair(int a, int b) {
    return QString::number(a) + QLatin1Char('x') + QString::number(b);
}

// A store that cannot be read or written would fail the same way every time; one message per
// start is enough, and it never keeps the window from closing. Settings that cannot be read
// read as missing, so the first start's "aboutshowed" write reports them at show.
void reportSettingsError(Editor& s) {
    const auto error = s.platform.settingsError();
    if (!error || s.session.settingsErrorReported)
        return;
    s.session.settingsErrorReported = true;
    s.prompts.message(Window::Main, *error, Icon::Warning);
}
} // namespace

void readSettingsAtShow(Editor& s) {
    // Each valid number replaces its part of the designed outer rectangle; what results is
    // made usable on the screens at hand (a stored 0x0 or an off-screen place would hide the
    // window for good, as settings are written only at close). Without any, the designed
    // window is only made to fit on the screen.
    const auto [left, top] = splitPair(s.platform.settingValue(kPos).value_or(QString()));
    const auto [width, height] = splitPair(s.platform.settingValue(kSize).value_or(QString()));
    if (left || top || width || height) {
        const QRect designed = s.views.mainWindowFrame();
        const QRect shown =
            usableWindowGeometry(left.value_or(designed.left()), top.value_or(designed.top()),
                                 width.value_or(designed.width()),
                                 height.value_or(designed.height()), s.platform.availableScreens());
        s.views.setMainWindowGeometry(shown.left(), shown.top(), shown.width(), shown.height());
    } else if (const auto fitted = firstStartGeometry(s.views.mainWindowFrame().size(),
                                                      s.platform.availableScreens())) {
        s.views.setMainWindowGeometry(fitted->left(), fitted->top(), fitted->width(),
                                      fitted->height());
    }
    const auto alpha = s.platform.settingValue(kAlpha);
    s.session.alpha = alpha ? toInt(*alpha).value_or(255) : 255;
    if (s.platform.settingValue(kAboutShowed).value_or(QString()) != QLatin1String("1")) {
        s.platform.setSettingValue(kAboutShowed, QStringLiteral("1"));
        reportSettingsError(s);
        s.views.showAbout();
    }
    const auto style = s.platform.settingValue(kTypeOfCon);
    s.session.connectionStyle = style ? toInt(*style).value_or(2) : 2;
}

void writeSettingsAtClose(Editor& s) {
    const QRect frame = s.views.mainWindowFrame();
    s.platform.setSettingValue(kPos, joinPair(frame.left(), frame.top()));
    s.platform.setSettingValue(kSize, joinPair(frame.width(), frame.height()));
    s.platform.setSettingValue(kAlpha, QString::number(s.session.alpha));
    s.platform.setSettingValue(kTypeOfCon, QString::number(s.session.connectionStyle));
    reportSettingsError(s);
}

} // namespace korvane
