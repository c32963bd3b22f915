#pragma once

#include "model/Seam.h"
#include "session/Editor.h"

#include <memory>
#include <vector>

namespace korvane {

class MainWindow;
class MainWindowUser;

// The seam the editor runs on, and those of its parts that show things on or over the main
// window (the Qt prompts, platform services and view hooks the program created).
struct EditorSeam {
    Seam seam;
    std::vector<MainWindowUser*> windowUsers;
};

// Start-up: owns the document (on the heap), the session and the main window with its five
// dialogs; the seam's window users are attached to the window once it exists and detached
// before it goes.
class Application {
public:
    explicit Application(const EditorSeam& seam);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

private:
    std::unique_ptr<Document> document_ = std::make_unique<Document>(); // large: on the heap
    EditorSession session_;

public:
    Editor editor;

    MainWindow* mainWindow() const { return window_.get(); }
    // Shows the main window; once it is up, offers what interrupted saves left behind, then
    // opens `file` (absolute; empty: none).
    void start(const QString& file);

private:
    void attachWindowUsers(MainWindow* window);

    std::vector<MainWindowUser*> windowUsers_;
    std::unique_ptr<MainWindow> window_;
};

// Loads Qt's Russian translation whatever the system locale.
void installRussianTranslation();

// The program: initialises Qt, creates the windows, shows the main window and runs the loop.
int runKorvane(int argc, char** argv);

} // namespace korvane
