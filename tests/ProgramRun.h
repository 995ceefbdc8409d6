#pragma once
// A console program run as a user runs it from a shell: its standard input at end (/dev/null),
// what it prints captured, its exit status. A file-size limit (the shell's ulimit -f) may be set
// for it alone; a program that has not ended after the time given is killed, so that one that
// waits (on a FIFO, say) fails its test instead of stopping the suite. A test run as root may
// run it as an ordinary user (nobody), for whom the permissions of files and folders hold.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

struct ProgramRun {
  int status;  // the exit status, -1 when the program did not exit (killed, or not started)
  std::string out, err;
};

// words[0] is the program's path. fileSizeLimit: the largest file the program may write, in
// bytes (0: no limit). withoutRoot: run as nobody when the test runs as root.
inline ProgramRun runProgramAsUser(std::vector<std::string> words, rlim_t fileSizeLimit = 0,
                                   std::chrono::seconds patience = std::chrono::seconds(120),
                                   bool withoutRoot = false)
{
  std::vector<char*> argv;
  for (std::string& w : words)
    argv.push_back(w.data());
  argv.push_back(nullptr);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const pid_t pid = fork();
  if (pid == 0) {
    // only calls safe after a fork until the program replaces this one
    const int in = open("/dev/null", O_RDONLY);
    if (in >= 0)
      dup2(in, 0);
    if (fileSizeLimit > 0) {
      const struct rlimit limit = {fileSizeLimit, fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    constexpr uid_t nobody = 65534;
    if (withoutRoot && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0))
      _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int raw = 0;
  bool ended = false;
  if (pid > 0) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
      const pid_t done = waitpid(pid, &raw, WNOHANG);
      if (done == pid) {
        ended = true;
        break;
      }
      if (done < 0 && errno != EINTR)
        break;
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &raw, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ProgramRun r{ended && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1,
               testing::internal::GetCapturedStdout(), ""};
  r.err = testing::internal::GetCapturedStderr();
  return r;
}
