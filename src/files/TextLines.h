#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace korvane {

// Decodes a text file: a UTF-8, UTF-16 LE or UTF-16 BE byte-order mark selects that
// encoding, anything else is read in the ANSI code page.
QString decodeTextFile(const QByteArray& bytes);

// Splits text into lines at CR LF, at a lone CR and at a lone LF. A break at the very end
// does not start another line.
QStringList splitLines(const QString& text);

// Removes blanks and control characters (every character up to U+0020) at both ends.
QString trimControls(const QString& text);

} // namespace korvane
