#pragma once

// The application: the desktop window "Tilsa" with the "Material Optimizer"
// window in it, redrawn every display refresh until the user closes it.
class App {
public:
    // Returns the process exit status: 0 once the window has been closed, 1
    // when the window or the GUI could not be started (with one line on
    // standard error saying which step failed).
    static int run();
};
