#pragma once

// The entry functions of the fuzz targets, shared with the test that replays the corpus.
// Each feeds one input to a reader with a silent user and checks what the reader produced:
// false means an inconsistency worth a bug report (a crash is one anyway).

#include "edit/Clipboard.h"
#include "files/BinarySchemeWriter.h"
#include "files/SchemeFile.h"
#include "files/TextSchemeReader.h"
#include "files/TextSchemeWriter.h"
#include "session/StandaloneEditor.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace korvane::fuzz {

// Answers every question Yes, so that readers go as far as they can; shows nothing.
class SilentUi : public Prompts, public PlatformServices, public ViewHooks {
public:
    QString clipboard;
    int messages = 0;

    void plainMessage(const QString&) override { ++messages; }
    void message(Window, const QString&, Icon) override { ++messages; }
    Answer ask(Window, const QString&, Icon, Buttons) override { return Answer::Yes; }
    std::optional<FileChoice> chooseOpenFile(const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<FileChoice> chooseSaveFile(const QString&, const QString&) override {
        return std::nullopt;
    }
    QPoint cursorPos() override { return {}; }
    QRect mainWindowFrame() override { return {0, 0, 720, 660}; }
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString& text) override { clipboard = text; }
    void openUrl(const QString&) override {}
    std::optional<QString> settingValue(const QString&) override { return std::nullopt; }
    void setSettingValue(const QString&, const QString&) override {}
    std::unique_ptr<FileHold> holdFile(const QString&, QString*) override { return nullptr; }
};

inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A document the program wrote once reads back and writes out again unchanged.
template <typename Write, typename Read>
bool rewriteIsStable(const Editor& loaded, Write write, Read read) {
    const QByteArray first = write(loaded.elements);
    SilentUi ui;
    StandaloneEditor again{ui};
    if (!read(again, first) || ui.messages != 0)
        return false;
    return write(again.elements) == first;
}

// Any file, through the same path as opening one: binary, or text when it is not binary.
inline bool binaryReader(const std::uint8_t* data, std::size_t size) {
    SilentUi ui;
    StandaloneEditor s{ui};
    if (!loadSchemeData(s, bytesOf(data, size)) || s.session.file.format != 1)
        return true;
    return rewriteIsStable(s, writeBinaryScheme, loadSchemeData);
}

inline bool textReader(const std::uint8_t* data, std::size_t size) {
    SilentUi ui;
    StandaloneEditor s{ui};
    if (!readTextScheme(s, bytesOf(data, size)) || firstNameTextCannotCarry(s.elements) ||
        firstNameNoEncodingCarries(s.elements))
        return true;
    return rewriteIsStable(s, writeTextScheme, readTextScheme);
}

// Clipboard text as UTF-8: what parses composes back to text that parses the same, and
// pasting it never breaks the table.
inline bool clipboardText(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(bytesOf(data, size));
    const auto parsed = parsePastedElement(splitClipboardItems(text));
    if (parsed) {
        elProp e;
        e.name = parsed->name;
        e.type = parsed->type;
        e.inputCount = parsed->inputCount;
        e.hasOutput = parsed->hasOutput;
        e.active = parsed->active;
        e.inverted = parsed->inverted;
        e.value = parsed->value;
        const auto again = parsePastedElement(splitClipboardItems(composeClipboardText(e)));
        if (!again || again->name != e.name || again->type != e.type ||
            again->inputCount != e.inputCount || again->hasOutput != e.hasOutput ||
            again->active != e.active || again->inverted != e.inverted || again->value != e.value)
            return false;
    }
    SilentUi ui;
    StandaloneEditor s{ui};
    ui.clipboard = text;
    pasteElement(s);
    return s.document.usedCount() == (parsed ? 1 : 0);
}

} // namespace korvane::fuzz
