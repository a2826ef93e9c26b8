#pragma once

#include <functional>

class MainWindow;

// What a test may do at two moments of the start.
struct EditorHooks {
    std::function<void(MainWindow&)> shown;    // the window is shown, nothing asked yet
    std::function<void(MainWindow&)> started;  // the recovery question is over
};

// The editor as a program: the application, the main window shown, the
// signals that end it, the recovery question, then the event loop until the
// window closes.
int runEditor(int argc, char** argv, const EditorHooks& hooks = {});
