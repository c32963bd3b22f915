#pragma once

#include "model/Seam.h"
#include "session/Editor.h"

#include <memory>

namespace korvane {

// Start-up: owns the document (on the heap) and the session, and creates the six windows in
// order, each window's global pointer set before that window's constructor runs.
class Application {
public:
    explicit Application(const Seam& seam);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

private:
    std::unique_ptr<Document> document_ = std::make_unique<Document>(); // large: on the heap
    EditorSession session_;

public:
    Editor editor;
};

// Loads Qt's Russian translation whatever the system locale.
void installRussianTranslation();

// The program: initialises Qt, creates the windows, shows the main window and runs the loop.
int runKorvane(int argc, char** argv);

} // namespace korvane
