#pragma once

#include "MainWindowUser.h"
#include "model/PlatformServices.h"

namespace korvane {

// The machine as Qt reaches it: the pointer, the screens, the clipboard, the browser, the
// settings store (QSettings' registry key on Windows, its settings file read and written by
// SettingsFile elsewhere), file holds and the progress dialog.
class QtPlatformServices : public PlatformServices, public MainWindowUser {
public:
    QPoint cursorPos() override;
    QList<QRect> availableScreens() override;
    QString clipboardText() override;
    void setClipboardText(const QString& text) override;
    void openUrl(const QString& url) override;
    std::optional<QString> settingValue(const QString& key) override;
    void setSettingValue(const QString& key, const QString& value) override;
    std::optional<QString> settingsError() override;
    std::unique_ptr<FileHold> holdFile(const QString& path, QString* error) override;
    std::unique_ptr<Progress> startProgress(const QString& text) override; // QtProgress.cpp

private:
    QString settingsError_; // why reading or writing the settings failed, until reported
#ifndef _WIN32
    bool settingsRefused_ = false; // the file could not be read: it is left alone from then on
#endif
};

} // namespace korvane
