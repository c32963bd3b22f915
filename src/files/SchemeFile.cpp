#include "SchemeFile.h"

#include "BinarySchemeReader.h"
#include "BinarySchemeWriter.h"
#include "DocumentCommands.h"
#include "FileNames.h"
#include "TextSchemeReader.h"
#include "TextSchemeWriter.h"
#include "platform/os/FileLock.h"
#include "platform/os/FileReplace.h"
#include "session/Editor.h"

namespace korvane {

namespace {

QString textCannotCarry(const QString& name) {
    return QStringLiteral("Имя элемента \"%1\" содержит \";\" или перевод строки, и текстовый "
                          "файл не может его сохранить.\nПереименуйте элемент или сохраните "
                          "схему в двоичном формате (.kvb).")
        .arg(name);
}

// A save that wrote nothing keeps the document as it was, its file held again.
bool keepDocument(Editor& s) {
    holdDocumentFile(s);
    return false;
}

} // namespace

bool SaveScheme(Editor& s, const QString& fileName) {
    s.session.file.hold.reset(); // the current file may be the one replaced
    QString target = fileName;
    QByteArray bytes;
    if (s.session.file.format == 1) {
        bytes = writeBinaryScheme(s.elements);
    } else if (s.session.file.format == 2) {
        target = withDefaultExtension(target, QStringLiteral(".kvs"));
        if (const auto slot = firstNameTextCannotCarry(s.elements)) {
            s.prompts.message(Window::Main, textCannotCarry(s.elements[std::size_t(*slot)].name),
                              Icon::Warning);
            return keepDocument(s);
        }
        bytes = writeTextScheme(s.elements);
    }
    if (s.session.file.format == 1 || s.session.file.format == 2) {
        QString error;
        if (!replaceFileContents(target, bytes, &error)) {
            s.prompts.message(Window::Main, error, Icon::Error);
            return keepDocument(s);
        }
    }
    SetDocumentFile(s, target);
    return true;
}

bool loadSchemeData(Editor& s, const QByteArray& data) {
    switch (readBinaryScheme(s, data)) {
    case BinaryRead::Failed:
        return false;
    case BinaryRead::NotBinary:
        s.session.file.format = 2;
        if (!readTextScheme(s, data))
            return false;
        break;
    case BinaryRead::Loaded:
        break;
    }
    s.history.clear();
    s.layoutWindow();
    return true;
}

bool LoadScheme(Editor& s, const QString& fileName) {
    // Opened and locked like the current document's hold, so a file that another Korvane
    // holds or reads at this moment cannot be opened; a file the user may only read opens
    // read-only, and saving over it later fails.
    QString error;
    QByteArray data;
    {
        const auto file = LockedFile::open(fileName, LockedFile::Mode::Hold, &error);
        if (!file || !file->readAll(&data, &error)) {
            s.prompts.message(Window::Main, error, Icon::Error);
            return false;
        }
    }
    return loadSchemeData(s, data);
}

} // namespace korvane
