/*
 * Starts other programs and waits for them, so a caller blocks until the child ends. The gnuplot,
 * pager and desktop runners first pass a shared session check and then hand an argument vector to
 * runProgram, which makes no such check itself.
 */
#include "kaldux/platform/ExternalProgram.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "kaldux/platform/AtomicFile.h"

extern char** environ;

namespace kaldux {

bool interactiveSession()
{
  const char* flag = std::getenv("KALDUX_INTERACTIVE");
  return flag && std::strcmp(flag, "1") == 0 && isatty(STDIN_FILENO);
}

bool runProgram(const std::vector<std::string>& argv)
{
  if (argv.empty() || argv[0].empty())
    return false;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers refer into argv's strings, which must outlive the spawn call; the closing null
  // marks the end of the vector.
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  pid_t pid = 0;
  // posix_spawnp returns its error number instead of setting errno, hence strerror(rc). With no
  // file actions the child shares this process's standard streams.
  int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    std::fprintf(stderr, "Cannot start %s: %s\n", args[0], std::strerror(rc));
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal handled during the wait is no failure; giving up there would leave the child
    // unreaped.
    if (errno != EINTR)
      return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace {

// Says once per process that external programs are not started.
bool allowedToRun(const std::string& what)
{
  if (interactiveSession())
    return true;
  static std::atomic<bool> said{false};
  // The exchange lets just one caller print, even among threads; later refusals are silent,
  // whichever program they concern.
  if (!said.exchange(true))
    std::fprintf(stderr,
                 "Not an interactive session (KALDUX_INTERACTIVE=1 and a terminal needed): "
                 "%s and other external programs are not started.\n",
                 what.c_str());
  return false;
}

}  // namespace

bool runGnuplot(const std::string& script)
{
  if (!allowedToRun("gnuplot " + script))
    return false;
  const char* exe = std::getenv("KALDUX_GNUPLOT");
  // An empty KALDUX_GNUPLOT counts as unset. The final "-" makes gnuplot go on reading standard
  // input after the script.
  return runProgram({exe && *exe ? exe : "gnuplot", script, "-"});
}

bool runPager(const std::string& file)
{
  if (!allowedToRun("less " + file))
    return false;
  return runProgram({"less", file});
}

bool openWithDefaultApplication(const std::string& path, unsigned long writtenSince)
{
  // the note on a session that starts no program names only a file this command wrote
  if (!AtomicFile::placedSince(path, writtenSince)) {
    if (interactiveSession())
      std::fprintf(stderr, "%s is not opened: this command did not write it.\n", path.c_str());
    return false;
  }
  if (!allowedToRun("xdg-open " + path))
    return false;
  return runProgram({"xdg-open", path});
}

const char* gnuplotDefaultTerminalLine()
{
  // gnuplot pushes its start-up terminal; pop selects it again.
  return "set term pop";
}

}  // namespace kaldux
