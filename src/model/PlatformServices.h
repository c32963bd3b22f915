#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

namespace korvane {

// Which file a path names and how it was when looked at: two looks at one unchanged file
// give equal identities; a file put in its place (moved or copied over it) or written since
// gives another.
struct FileIdentity {
    quint64 device = 0; // the device, or on Windows the volume's serial number
    quint64 file = 0;   // the inode, or on Windows the file index
    qint64 size = 0;
    qint64 modified = 0; // the last write, in the system's finest unit
    bool operator==(const FileIdentity&) const = default;
};

// Hold on an open file (exclusive, or shared with readers for a file the user may only
// read); releasing it is destroying it.
class FileHold {
public:
    virtual ~FileHold() = default;
    // The held file's identity; nullopt where it is not known.
    virtual std::optional<FileIdentity> identity() const { return std::nullopt; }
};

// A long task shown to the user, who may cancel it; it ends when destroyed.
class Progress {
public:
    virtual ~Progress() = default;
    // `done` of `total` units are finished; false once the user has cancelled.
    virtual bool update(qint64 done, qint64 total) = 0;
};

// What the core needs of the machine: the pointer, the screens, the clipboard, the web
// browser, the settings store, file holds and progress of long tasks.
class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // Pointer position on the screen.
    virtual QPoint cursorPos() = 0;
    // The available areas (without task bars and docks) of the screens, the primary first;
    // empty when unknown.
    virtual QList<QRect> availableScreens() { return {}; }

    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString& text) = 0;

    // Shell "open" of a web address; failures are not reported.
    virtual void openUrl(const QString& url) = 0;

    // Per-user settings store (string values).
    virtual std::optional<QString> settingValue(const QString& key) = 0;
    virtual void setSettingValue(const QString& key, const QString& value) = 0;
    // Why the settings could not be read or stored since the last call, in words for the user
    // (naming where they are kept); nullopt when nothing failed. Settings that cannot be read
    // read as missing.
    virtual std::optional<QString> settingsError() { return std::nullopt; }

    // Opens `path` and holds it so that no other Korvane can open it (a file the user may only
    // read is held for reading: others may read it too). On failure returns
    // nullptr and sets `error` to a message naming the file and the reason.
    virtual std::unique_ptr<FileHold> holdFile(const QString& path, QString* error) = 0;

    // Shows the progress of a long task with `text` and a cancel button, if it lasts; the
    // evaluation and drawing tick pauses meanwhile. Null where nothing is shown.
    virtual std::unique_ptr<Progress> startProgress(const QString& /*text*/) { return nullptr; }
};

} // namespace korvane
