#include "Settings.h"

#include "model/State.h"

#include <optional>
#include <utility>

namespace korvane {

namespace {
const QString kPos = QStringLiteral("pos");
const QString kSize = QStringLiteral("size");
const QString kAlpha = QStringLiteral("alpha");
const QString kAboutShowed = QStringLiteral("aboutshowed");
const QString kTypeOfCon = QStringLiteral("typeofcon");

std::optional<int> toInt(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok || text.trimmed().isEmpty())
        return std::nullopt;
    return v;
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
} // namespace

void readSettingsAtShow(State& s) {
    Ui& ui = s.ui;
    if (const auto pos = ui.settingValue(kPos)) {
        const auto [left, top] = splitPair(*pos);
        ui.setMainWindowGeometry(left, top, std::nullopt, std::nullopt);
    }
    if (const auto size = ui.settingValue(kSize)) {
        const auto [width, height] = splitPair(*size);
        ui.setMainWindowGeometry(std::nullopt, std::nullopt, width, height);
    }
    const auto alpha = ui.settingValue(kAlpha);
    s.alpha = alpha ? toInt(*alpha).value_or(255) : 255;
    if (ui.settingValue(kAboutShowed).value_or(QString()) != QLatin1String("1")) {
        ui.setSettingValue(kAboutShowed, QStringLiteral("1"));
        ui.showAbout();
    }
    const auto style = ui.settingValue(kTypeOfCon);
    s.connectionStyle = style ? toInt(*style).value_or(2) : 2;
}

void writeSettingsAtClose(State& s) {
    Ui& ui = s.ui;
    const QRect frame = ui.mainWindowFrame();
    ui.setSettingValue(kPos, joinPair(frame.left(), frame.top()));
    ui.setSettingValue(kSize, joinPair(frame.width(), frame.height()));
    ui.setSettingValue(kAlpha, QString::number(s.alpha));
    ui.setSettingValue(kTypeOfCon, QString::number(s.connectionStyle));
}

} // namespace korvane
