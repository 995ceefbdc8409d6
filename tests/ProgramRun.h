#pragma once
// A console program run as a user runs it from a shell: its standard input at end (/dev/null),
// a file, or a terminal (a pseudo-terminal, as a user at the keyboard has), what it prints
// captured, its exit status or the signal that ended it. A file-size limit (the shell's ulimit
// -f) may be set for it alone; a signal may be sent to it once a condition holds (the user's
// Ctrl-C while it writes); a program that has not ended after the time given is killed, so that
// one that waits (on a FIFO, say) fails its test instead of stopping the suite. A test run as
// root may run it as an ordinary user (nobody), for whom the permissions of files and folders
// hold.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

struct ProgramRun {
  int status;  // the exit status, -1 when the program did not exit (killed, or not started)
  std::string out, err;
  int signal = 0;  // the signal that ended it, 0 when it exited
};

struct ProgramSetUp {
  std::string input = "/dev/null";  // the file on the standard input (terminal: unused)
  bool terminal = false;            // the standard input a pseudo-terminal
  rlim_t fileSizeLimit = 0;         // the largest file it may write, bytes (0: no limit)
  std::chrono::seconds patience = std::chrono::seconds(120);
  bool withoutRoot = false;         // run as nobody when the test runs as root
  std::function<bool()> stopWhen;   // asked while it runs: true sends stopSignal, once
  int stopSignal = SIGINT;
  std::string output;               // the file on the standard output (empty: captured)
  bool outputClosed = false;        // started with the standard output closed (">&-")
};

// words[0] is the program's path.
inline ProgramRun runProgramWith(std::vector<std::string> words, const ProgramSetUp& setUp)
{
  std::vector<char*> argv;
  for (std::string& w : words)
    argv.push_back(w.data());
  argv.push_back(nullptr);
  // a pseudo-terminal, opened before the fork: the child only opens its name
  int master = -1;
  std::string terminal;
  if (setUp.terminal) {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || !ptsname(master))
      ADD_FAILURE() << "no pseudo-terminal";
    else
      terminal = ptsname(master);
  }
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const pid_t pid = fork();
  if (pid == 0) {
    // only calls safe after a fork until the program replaces this one
    const int in = setUp.terminal ? (setsid(), open(terminal.c_str(), O_RDWR))
                                  : open(setUp.input.c_str(), O_RDONLY);
    if (in >= 0)
      dup2(in, 0);
    if (!setUp.output.empty()) {
      const int out = open(setUp.output.c_str(), O_WRONLY | O_CLOEXEC);
      if (out >= 0)
        dup2(out, 1);
    }
    if (setUp.outputClosed)
      close(1);
    if (setUp.fileSizeLimit > 0) {
      const struct rlimit limit = {setUp.fileSizeLimit, setUp.fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    constexpr uid_t nobody = 65534;
    if (setUp.withoutRoot && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0))
      _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int raw = 0;
  bool ended = false;
  if (pid > 0) {
    const auto deadline = std::chrono::steady_clock::now() + setUp.patience;
    bool stopped = false;
    for (;;) {
      const pid_t done = waitpid(pid, &raw, WNOHANG);
      if (done == pid) {
        ended = true;
        break;
      }
      if (done < 0 && errno != EINTR)
        break;
      if (!stopped && setUp.stopWhen && setUp.stopWhen()) {
        kill(pid, setUp.stopSignal);
        stopped = true;
      }
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &raw, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  if (master >= 0)
    close(master);
  ProgramRun r{ended && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1,
               testing::internal::GetCapturedStdout(), "",
               ended && WIFSIGNALED(raw) ? WTERMSIG(raw) : 0};
  r.err = testing::internal::GetCapturedStderr();
  return r;
}

// words[0] is the program's path. fileSizeLimit: the largest file the program may write, in
// bytes (0: no limit). withoutRoot: run as nobody when the test runs as root.
inline ProgramRun runProgramAsUser(std::vector<std::string> words, rlim_t fileSizeLimit = 0,
                                   std::chrono::seconds patience = std::chrono::seconds(120),
                                   bool withoutRoot = false)
{
  ProgramSetUp setUp;
  setUp.fileSizeLimit = fileSizeLimit;
  setUp.patience = patience;
  setUp.withoutRoot = withoutRoot;
  return runProgramWith(std::move(words), setUp);
}
