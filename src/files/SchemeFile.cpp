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

#include <QDir>
#include <optional>

namespace korvane {

namespace {

QString textCannotCarry(const QString& name) {
    return QStringLiteral("Имя элемента \"%1\" содержит \";\" или перевод строки, и текстовый "
                          "файл не может его сохранить.\nПереименуйте элемент или сохраните "
                          "схему в двоичном формате (.kvb).")
        .arg(name);
}

QString binaryCannotCarry(const QString& name) {
    return QStringLiteral("Имя элемента \"%1\" содержит знаки, которых нет в кодировке "
                          "Windows-1251, и двоичный файл не может их сохранить.\nПереименуйте "
                          "элемент или сохраните схему в текстовом формате (.kvs).")
        .arg(name);
}

QString noEncodingCarries(const QString& name) {
    return QStringLiteral("Имя элемента \"%1\" содержит испорченный знак (половину "
                          "суррогатной пары UTF-16), и файл не может его сохранить.\n"
                          "Переименуйте элемент.")
        .arg(name);
}

QString tooLargeToRead(const QString& path) {
    return QStringLiteral("Не удается сохранить файл \"%1\". Файл получился бы больше %2 МБ, "
                          "а такие большие файлы Korvane не читает.")
        .arg(QDir::toNativeSeparators(path))
        .arg(LockedFile::kMaxReadSize / (1024 * 1024));
}

QString nulInName(const QString& path, const QString& name) {
    QString shown = name;
    shown.replace(QChar(0),
                  QChar(0x2400)); // the symbol for NUL: the character itself shows nothing
    return QStringLiteral("Не удается сохранить файл \"%1\". Имя элемента \"%2\" содержит нулевой "
                          "знак (NUL, показан как \"%3\"), а его не может хранить ни один формат "
                          "Korvane.\nПереименуйте элемент.")
        .arg(QDir::toNativeSeparators(path), shown, QString(QChar(0x2400)));
}

// The first used slot whose name holds a NUL: the binary reader ends a name at a zero byte, so
// both formats refuse it rather than one of them shortening the name.
std::optional<int> firstNameWithNul(const Editor& s) {
    for (int i = 0; i < kMaxElements; ++i) {
        const elProp& e = s.elements[std::size_t(i)];
        if (e.used && e.name.contains(QChar(0)))
            return i;
    }
    return std::nullopt;
}

// The document as the bytes of `format` (1 binary, 2 text), or nullopt after telling the user
// why it cannot be written: a name with a NUL, a name the format cannot carry, or a file the
// readers would refuse as too large.
std::optional<QByteArray> documentBytes(Editor& s, int format, const QString& target) {
    const auto refuse = [&](const QString& text) -> std::optional<QByteArray> {
        s.prompts.message(Window::Main, text, Icon::Warning);
        return std::nullopt;
    };
    const auto nameAt = [&](int slot) { return s.elements[std::size_t(slot)].name; };
    if (const auto slot = firstNameWithNul(s))
        return refuse(nulInName(target, nameAt(*slot)));
    QByteArray bytes;
    if (format == 1) {
        if (const auto slot = firstNameBinaryCannotCarry(s.elements))
            return refuse(binaryCannotCarry(nameAt(*slot)));
        bytes = writeBinaryScheme(s.elements);
    } else {
        if (const auto slot = firstNameTextCannotCarry(s.elements))
            return refuse(textCannotCarry(nameAt(*slot)));
        if (const auto slot = firstNameNoEncodingCarries(s.elements))
            return refuse(noEncodingCarries(nameAt(*slot)));
        bytes = writeTextScheme(s.elements);
    }
    if (bytes.size() > LockedFile::kMaxReadSize) {
        s.prompts.message(Window::Main, tooLargeToRead(target), Icon::Error);
        return std::nullopt;
    }
    return bytes;
}

} // namespace

bool SaveScheme(Editor& s, const QString& fileName) {
    const int format = s.session.file.format;
    QString target = fileName;
    if (format == 2)
        target = withDefaultExtension(target, QStringLiteral(".kvs"));
    if (format == 1 || format == 2) {
        // Everything that can refuse the document does so before the file is touched.
        const auto bytes = documentBytes(s, format, target);
        if (!bytes)
            return false;
        s.session.file.hold.reset(); // the current file may be the one replaced
        QString error;
        if (!replaceFileContents(target, *bytes, &error)) {
            s.prompts.message(Window::Main, error, Icon::Error);
            holdDocumentFile(s); // the document keeps its file, held again
            return false;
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
