#include "gui/common/WindowMenu.h"

namespace tavol {

namespace {

// Windows are built on the user-interface thread only.
WindowMenuInstaller& installer()
{
  static WindowMenuInstaller current;
  return current;
}

}  // namespace

void setWindowMenuInstaller(WindowMenuInstaller newInstaller)
{
  installer() = std::move(newInstaller);
}

void installWindowMenu(QWidget* window)
{
  if (window && installer())
    installer()(window);
}

}  // namespace tavol
