#pragma once
// A stand-in for the desktop's opener while the object lives: the "xdg-open" found first in
// PATH is a script that only notes what it was asked to open, and KALDUX_INTERACTIVE=1. With
// terminalInput the standard input of this process is a pseudo-terminal meanwhile, so that the
// library itself takes the session for an interactive one; programs the test starts get a
// terminal of their own (ProgramSetUp::terminal).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TempDir.h"

class FakeOpener {
public:
  explicit FakeOpener(bool terminalInput = false)
  {
    const std::string script = folder_.file("xdg-open");
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << folder_.file("opened")
                          << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    save("PATH", path_, hadPath_);
    save("KALDUX_INTERACTIVE", interactive_, hadInteractive_);
    setenv("PATH", (folder_.path().string() + ":" + path_).c_str(), 1);
    setenv("KALDUX_INTERACTIVE", "1", 1);
    if (!terminalInput)
      return;
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    const char* name = master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0
                           ? ptsname(master_)
                           : nullptr;
    const int terminal = name ? open(name, O_RDWR | O_NOCTTY) : -1;
    if (terminal < 0) {
      ADD_FAILURE() << "no pseudo-terminal";
      return;
    }
    savedInput_ = dup(0);
    dup2(terminal, 0);
    close(terminal);
  }
  ~FakeOpener()
  {
    if (savedInput_ >= 0) {
      dup2(savedInput_, 0);
      close(savedInput_);
    }
    if (master_ >= 0)
      close(master_);
    restore("PATH", path_, hadPath_);
    restore("KALDUX_INTERACTIVE", interactive_, hadInteractive_);
  }
  FakeOpener(const FakeOpener&) = delete;
  FakeOpener& operator=(const FakeOpener&) = delete;

  // What was opened, a line each.
  std::string opened() const
  {
    std::ifstream in(folder_.file("opened"));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

private:
  static void save(const char* name, std::string& value, bool& had)
  {
    const char* v = std::getenv(name);
    had = v != nullptr;
    value = v ? v : "";
  }
  static void restore(const char* name, const std::string& value, bool had)
  {
    if (had)
      setenv(name, value.c_str(), 1);
    else
      unsetenv(name);
  }

  TempDir folder_;
  std::string path_, interactive_;
  bool hadPath_ = false, hadInteractive_ = false;
  int master_ = -1, savedInput_ = -1;
};
