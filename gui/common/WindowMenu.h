#pragma once
// The program's menu for top-level windows that are no document (the results log, plot
// windows): the application says how it is made, so that File > New, Open and Quit stay
// reachable while any window is open; windows of the lower layers ask for it when they are
// built. Without an installer (tests, tools) nothing is added.
#include <functional>

class QWidget;

namespace tavol {

using WindowMenuInstaller = std::function<void(QWidget* window)>;

// Replaces the installer (an empty one removes it).
void setWindowMenuInstaller(WindowMenuInstaller installer);
// Gives a new top-level window the program's menu.
void installWindowMenu(QWidget* window);

}  // namespace tavol
