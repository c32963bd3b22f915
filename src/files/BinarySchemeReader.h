#pragma once

#include <QByteArray>

namespace korvane {

class Editor;

enum class BinaryRead {
    Loaded,    // the records are in the table
    Failed,    // a message has been shown; the load ends unsuccessfully
    NotBinary, // no "KV" magic, or the text mark -1 as version: a text document
};

// Reads a whole document file's bytes as a binary document into the free slots of the table.
// Sets fileFormat to 1 when the data is binary. Reports a newer version, a damaged file and a
// full table through the seam. Every read is bounds-checked against `data`.
BinaryRead readBinaryScheme(Editor& s, const QByteArray& data);

} // namespace korvane
