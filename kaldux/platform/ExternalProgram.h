#pragma once
// Running other programs (gnuplot, a pager, the desktop opener) with an argument vector,
// never through a shell. The convenience runners are off unless the session is interactive,
// so that tests, CI and the desktop program never block or open windows.
#include <string>
#include <vector>

namespace kaldux {

// True when KALDUX_INTERACTIVE=1 and the standard input is a terminal.
bool interactiveSession();

// Starts argv[0] (looked up in PATH) with the given arguments and waits for it.
// Returns true when the program ran and exited with status 0.
bool runProgram(const std::vector<std::string>& argv);

// gnuplot on a script, as "gnuplot script -": the executable comes from KALDUX_GNUPLOT,
// "gnuplot" from PATH by default.
bool runGnuplot(const std::string& script);

// Pages a text file with "less".
bool runPager(const std::string& file);

// Opens a file with the desktop's default application ("xdg-open"), but only one this process
// put in place (AtomicFile) after the mark writtenSince (AtomicFile::placements() taken when the
// command began) and still there: a script the command could not write, or one an earlier run
// or another user left under its name, is never opened (IGOR text files carry command lines).
bool openWithDefaultApplication(const std::string& path, unsigned long writtenSince);

// The script line that selects gnuplot's default terminal (in place of a platform terminal).
const char* gnuplotDefaultTerminalLine();

}  // namespace kaldux
