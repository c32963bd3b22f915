#include "QtPlatformServices.h"

#include "platform/os/FileLock.h"

#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QUrl>
#include <utility>

namespace korvane {

namespace {
QSettings settings() {
    return QSettings(QStringLiteral("Pelmora"), QStringLiteral("Korvane"));
}
} // namespace

QPoint QtPlatformServices::cursorPos() {
    return QCursor::pos();
}

QList<QRect> QtPlatformServices::availableScreens() {
    QList<QRect> areas;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    return areas;
}

QString QtPlatformServices::clipboardText() {
    return QGuiApplication::clipboard()->text();
}

void QtPlatformServices::setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void QtPlatformServices::openUrl(const QString& url) {
    QDesktopServices::openUrl(QUrl(url));
}

std::optional<QString> QtPlatformServices::settingValue(const QString& key) {
    QSettings s = settings();
    if (!s.contains(key))
        return std::nullopt;
    return s.value(key).toString();
}

void QtPlatformServices::setSettingValue(const QString& key, const QString& value) {
    QSettings s = settings();
    s.setValue(key, value);
    s.sync(); // a write error shows only in the status after a sync
    if (s.status() == QSettings::AccessError)
        settingsFailedFile_ = s.fileName();
}

std::optional<QString> QtPlatformServices::settingsWriteError() {
    if (settingsFailedFile_.isEmpty())
        return std::nullopt;
    const QString file = std::exchange(settingsFailedFile_, QString());
    return QStringLiteral("Korvane не может сохранить свои настройки в файл \"%1\": запись "
                          "в него запрещена или невозможна.\nПоложение и размер окна и другие "
                          "настройки не будут запомнены.")
        .arg(QDir::toNativeSeparators(file));
}

std::unique_ptr<FileHold> QtPlatformServices::holdFile(const QString& path, QString* error) {
    return LockedFile::open(path, LockedFile::Mode::Hold, error);
}

} // namespace korvane
