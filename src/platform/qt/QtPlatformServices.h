#pragma once

#include "MainWindowUser.h"
#include "model/PlatformServices.h"

namespace korvane {

// The machine as Qt reaches it: the pointer, the screens, the clipboard, the browser, the
// settings store (QSettings), file holds and the progress dialog.
class QtPlatformServices : public PlatformServices, public MainWindowUser {
public:
    QPoint cursorPos() override;
    QList<QRect> availableScreens() override;
    QString clipboardText() override;
    void setClipboardText(const QString& text) override;
    void openUrl(const QString& url) override;
    std::optional<QString> settingValue(const QString& key) override;
    void setSettingValue(const QString& key, const QString& value) override;
    std::optional<QString> settingsWriteError() override;
    std::unique_ptr<FileHold> holdFile(const QString& path, QString* error) override;
    std::unique_ptr<Progress> startProgress(const QString& text) override; // QtProgress.cpp

private:
    QString settingsFailedFile_; // the settings file of a write that failed, until reported
};

} // namespace korvane
