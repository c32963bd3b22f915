#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace korvane {

// Windows-1251, the ANSI code page the documents are written in.

// One byte per UTF-16 code unit; a unit the code page lacks becomes "?", so the result is
// always exactly as long as `text`.
QByteArray toCp1251(const QString& text);

// One character per byte.
QString fromCp1251(const QByteArray& bytes);

// Whether the code page has a byte for every UTF-16 unit of `text`, so that toCp1251 and
// fromCp1251 give it back unchanged.
bool fitsCp1251(QStringView text);

} // namespace korvane
