#pragma once

namespace korvane {

class MainWindow;

// A Qt side of the seam that shows things on or over the main window and its dialogs. The
// application hands it the window once the window exists, and null before the window goes;
// without a window it does nothing (or answers as a window-less program would).
class MainWindowUser {
public:
    virtual ~MainWindowUser() = default;
    void attach(MainWindow* window) { window_ = window; }

protected:
    MainWindow* window() const { return window_; }

private:
    MainWindow* window_ = nullptr;
};

} // namespace korvane
