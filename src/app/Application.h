#pragma once

#include "model/Seam.h"
#include "session/Editor.h"

#include <memory>

namespace korvane {

class MainWindow;

// Start-up: owns the document (on the heap), the session and the main window with its five
// dialogs; the Qt sides of the seam are handed the window once it exists.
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

    MainWindow* mainWindow() const { return window_.get(); }

private:
    void handWindowToSeam(MainWindow* window);

    Seam seam_;
    std::unique_ptr<MainWindow> window_;
};

// Loads Qt's Russian translation whatever the system locale.
void installRussianTranslation();

// The program: initialises Qt, creates the windows, shows the main window and runs the loop.
int runKorvane(int argc, char** argv);

} // namespace korvane
