#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace korvane {

// Decodes a text file: a UTF-8, UTF-16 LE or UTF-16 BE byte-order mark selects that
// encoding; without a mark, bytes that are valid UTF-8, hold at least one multi-byte
// sequence and decode to characters that Windows-1251 also has are read as UTF-8, anything
// else in the ANSI code page.
QString decodeTextFile(const QByteArray& bytes);

// Whether `bytes` (without a mark) would be read as UTF-8 by decodeTextFile.
bool isUtf8WithoutMark(const QByteArray& bytes);

// Walks text line by line without copying it. Lines end at CR LF, at a lone CR and at a lone
// LF; a break at the very end does not start another line.
class LineCursor {
public:
    explicit LineCursor(QStringView text) : text_(text) {}
    // The next line without its break; false after the last one. The view refers to the text.
    bool next(QStringView* line);

private:
    QStringView text_;
    qsizetype pos_ = 0;
};

// Removes blanks and control characters (every character up to U+0020) at both ends.
QStringView trimControls(QStringView text);

} // namespace korvane
