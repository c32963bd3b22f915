#pragma once

#include "Editor.h"

#include <memory>

namespace korvane {

namespace detail {
// Owns what a StandaloneEditor refers to; a base so that it is built first.
struct EditorParts {
    std::unique_ptr<Document> ownedDocument = std::make_unique<Document>(); // large: on the heap
    EditorSession ownedSession;
};
} // namespace detail

// A document and a session of their own with the editor over them, for programs without the
// main window: the command line, tests, benchmarks and fuzz targets. The table starts empty,
// as after "Новый".
class StandaloneEditor : private detail::EditorParts, public Editor {
public:
    explicit StandaloneEditor(const Seam& seam) : Editor(*ownedDocument, ownedSession, seam) {}
};

} // namespace korvane
