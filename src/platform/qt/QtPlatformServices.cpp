/*
 * Answers the platform services through Qt: the pointer, the screens, the clipboard, the browser
 * and file holds. Settings go through QSettings on Windows. Elsewhere they go through
 * SettingsFile, whose text is read and edited by settingsTextValue and withSettingsTextValue. A
 * failure is kept as a message in settingsError_, which settingsError() hands out once. Off
 * Windows a failed read sets settingsRefused_, after which both settings calls do nothing for the
 * rest of the run.
 */
#include "QtPlatformServices.h"

#include "platform/os/FileLock.h"
#include "platform/os/SettingsFile.h"
#include "platform/os/SettingsText.h"

#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <utility>

namespace korvane {

namespace {
#ifdef _WIN32
// A fresh QSettings per call, so every read or write goes to the store itself.
QSettings settings() {
    return QSettings(QStringLiteral("Pelmora"), QStringLiteral("Korvane"));
}
#else
// Where QSettings("Pelmora", "Korvane") keeps them, so the settings of earlier versions read.
SettingsFile settingsFile() {
    return SettingsFile(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/Pelmora/Korvane.conf"));
}
#endif

// The message names the file with the platform's separators.
QString writeFailure(const QString& file) {
    return QStringLiteral("Korvane не может сохранить свои настройки в файл \"%1\": запись "
                          "в него запрещена или невозможна.\nПоложение и размер окна и другие "
                          "настройки не будут запомнены.")
        .arg(QDir::toNativeSeparators(file));
}
} // namespace

QPoint QtPlatformServices::cursorPos() {
    return QCursor::pos();
}

QList<QRect> QtPlatformServices::availableScreens() {
    // The primary screen comes first; screens() lists it too, so it is skipped there to avoid
    // listing it twice. The list is empty when there are no screens.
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

#ifdef _WIN32
std::optional<QString> QtPlatformServices::settingValue(const QString& key) {
    QSettings s = settings();
    if (!s.contains(key))
        return std::nullopt;
    // Stored values are read back as text through QVariant::toString.
    return s.value(key).toString();
}

void QtPlatformServices::setSettingValue(const QString& key, const QString& value) {
    QSettings s = settings();
    s.setValue(key, value);
    s.sync(); // a write error shows only in the status after a sync
    if (s.status() == QSettings::AccessError)
        settingsError_ = writeFailure(s.fileName());
}
#else
std::optional<QString> QtPlatformServices::settingValue(const QString& key) {
    if (settingsRefused_)
        return std::nullopt;
    const SettingsFile file = settingsFile();
    QString reason;
    const auto text = file.read(&reason);
    if (!text) {
        // Whatever stands there is left alone for the rest of the run: not read again (a held
        // lock would cost its wait each time) and not written over.
        settingsRefused_ = true;
        settingsError_ =
            QStringLiteral("Korvane не может прочитать свои настройки из файла \"%1\": %2.\n"
                           "Используются настройки по умолчанию; положение и размер окна и "
                           "другие настройки не будут запомнены.")
                .arg(QDir::toNativeSeparators(file.path()), reason);
        return std::nullopt;
    }
    // Missing keys and values that are not plain strings both come back as nullopt.
    return settingsTextValue(*text, key);
}

void QtPlatformServices::setSettingValue(const QString& key, const QString& value) {
    if (settingsRefused_)
        return;
    const SettingsFile file = settingsFile();
    // The update is given a function from the current text to the new one. A failed write only
    // records the message and does not set settingsRefused_, so later writes try again.
    if (!file.update(
            [&](const QByteArray& text) { return withSettingsTextValue(text, key, value); },
            nullptr))
        settingsError_ = writeFailure(file.path());
}
#endif

std::optional<QString> QtPlatformServices::settingsError() {
    if (settingsError_.isEmpty())
        return std::nullopt;
    // The message is returned and cleared in one step, so each failure is reported once.
    return std::exchange(settingsError_, QString());
}

std::unique_ptr<FileHold> QtPlatformServices::holdFile(const QString& path, QString* error) {
    return LockedFile::open(path, LockedFile::Mode::Hold, error);
}

} // namespace korvane
