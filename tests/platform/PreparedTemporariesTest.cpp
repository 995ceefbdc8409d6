// What a program stopped by a signal leaves: SIGINT, SIGTERM and SIGHUP remove the temporaries
// being written before they end it as they would have; SIGKILL, which no program can handle,
// leaves them named after the file they were to become; a signal the program was started with
// ignored stays ignored, and so is SIGXFSZ.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "TempDir.h"
#include "kaldux/platform/AtomicFile.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/PreparedTemporaries.h"
#include "kaldux/platform/TemporaryFile.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kaldux;

namespace {

std::string contentsOf(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Starts writing a curve, a script and a private branch file, as a long run does, then takes
// the signal; a run that goes on after it ends with status 3.
void writeUntilTheSignal(const std::filesystem::path& folder, int signal)
{
  installProgramSignalHandlers();
  AtomicFile curve;
  if (curve.open((folder / "isos1").string()))
    curve.write("half a curve\n", 13);
  std::FILE* script = openWrittenFile((folder / "igor0.itx").string());
  if (script)
    std::fputs("IGOR\n", script);
  TemporaryFile branch;
  branch.create("binop");
  std::raise(signal);
  std::exit(3);
}

// The same with no core file written, for the signals that would write one.
void writeUntilTheSignalWithoutCore(const std::filesystem::path& folder, int signal)
{
  const struct rlimit noCore = {0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  writeUntilTheSignal(folder, signal);
}

}  // namespace

// A run stopped by Ctrl-C, kill or a closed terminal left its temporaries behind, hidden and of
// any size (4.4 MB after a recharge chain of 20 s); now only the earlier curve stays, and the
// program still ends by the signal.
TEST(PreparedTemporariesDeathTest, EndingSignalsRemoveThem)
{
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TempDir dir, tmp;
    TemporaryDirectoryVariable variable(tmp.path().string());
    ASSERT_TRUE(AtomicFile::writeWhole(dir.file("isos1"), "earlier curve\n", 14));
    EXPECT_EXIT(writeUntilTheSignal(dir.path(), signal), testing::KilledBySignal(signal), "");
    EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"isos1"});
    EXPECT_EQ(contentsOf(dir.file("isos1")), "earlier curve\n");
    EXPECT_TRUE(listing(tmp.path()).empty());
  }
}

// The other signals whose default action ends the program (a closed pipe, Ctrl-\, a user's
// signal, a timer, the CPU limit, a crash, a real-time signal) left the temporaries behind; now
// they too remove them, and the program still ends by the signal (no core file written here).
TEST(PreparedTemporariesDeathTest, EveryOtherEndingSignalRemovesThem)
{
  const int signals[] = {SIGPIPE, SIGQUIT, SIGUSR1,   SIGUSR2, SIGALRM,  SIGXCPU,
                         SIGVTALRM, SIGPROF, SIGABRT, SIGSEGV, SIGRTMIN, SIGRTMAX};
  for (const int signal : signals) {
    SCOPED_TRACE(signal);
    // a handler already there (a sanitizer's for SIGSEGV) is kept: its signal is not ours
    struct sigaction present {};
    if (sigaction(signal, nullptr, &present) == 0 && present.sa_handler != SIG_DFL)
      continue;
    TempDir dir, tmp;
    TemporaryDirectoryVariable variable(tmp.path().string());
    ASSERT_TRUE(AtomicFile::writeWhole(dir.file("isos1"), "earlier curve\n", 14));
    EXPECT_EXIT(writeUntilTheSignalWithoutCore(dir.path(), signal),
                testing::KilledBySignal(signal), "");
    EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"isos1"});
    EXPECT_EQ(contentsOf(dir.file("isos1")), "earlier curve\n");
    EXPECT_TRUE(listing(tmp.path()).empty());
  }
}

// What SIGKILL leaves is named after the file it was to become, beside it.
TEST(PreparedTemporariesDeathTest, WhatSigkillLeavesIsNamedAfterItsFile)
{
  TempDir dir, tmp;
  TemporaryDirectoryVariable variable(tmp.path().string());
  ASSERT_TRUE(AtomicFile::writeWhole(dir.file("isos1"), "earlier curve\n", 14));
  EXPECT_EXIT(writeUntilTheSignal(dir.path(), SIGKILL), testing::KilledBySignal(SIGKILL), "");
  const std::vector<std::string> names = listing(dir.path());
  ASSERT_EQ(names.size(), 3u);
  EXPECT_TRUE(std::regex_match(names[0], std::regex("igor0\\.itx\\.kaldux-[0-9a-z]{10}")))
      << names[0];
  EXPECT_EQ(names[1], "isos1");
  EXPECT_TRUE(std::regex_match(names[2], std::regex("isos1\\.kaldux-[0-9a-z]{10}"))) << names[2];
  EXPECT_EQ(contentsOf(dir.file("isos1")), "earlier curve\n");
  const std::vector<std::string> branches = listing(tmp.path());
  ASSERT_EQ(branches.size(), 1u);
  EXPECT_TRUE(std::regex_match(branches[0], std::regex("binop\\.kaldux-[0-9a-z]{10}")));
}

// Started with SIGHUP ignored (nohup), a program keeps it ignored; SIGXFSZ is ignored, so that
// a file over the size limit fails its write with the reason instead of ending the program.
TEST(PreparedTemporariesDeathTest, IgnoredSignalsStayIgnored)
{
  TempDir dir;
  EXPECT_EXIT(
      {
        std::signal(SIGHUP, SIG_IGN);
        installProgramSignalHandlers();
        std::raise(SIGHUP);
        struct sigaction action {};
        sigaction(SIGXFSZ, nullptr, &action);
        std::exit(action.sa_handler == SIG_IGN ? 0 : 4);
      },
      testing::ExitedWithCode(0), "");
}

// timeout(1) sends its signal twice, to the program and to its process group: the second
// SIGTERM, arriving while the first was being delivered, found the default action that
// SA_RESETHAND had restored and ended the program before the handler ran (timeout 12
// water-magma ev recharge max 1000 pyroclast left recharge.kaldux-XXXXXXXXXX, in half of the
// runs). A forked writer, busy, signalled twice within some microseconds now leaves none. The
// writer was lost mostly where the second signal came within 10 us of the first: the gap steps
// from 0 to 19.5 us by 0.5 us, twice.
TEST(PreparedTemporariesDeathTest, ASignalSentTwiceRemovesThem)
{
  constexpr int kGaps = 40;
  for (int round = 0; round < 2 * kGaps; ++round) {
    SCOPED_TRACE(round);
    TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      installProgramSignalHandlers();
      std::FILE* table = openWrittenFile((dir.path() / "recharge").string());
      const char byte = table ? 1 : 0;
      if (write(ready[1], &byte, 1) != 1 || !table)
        _exit(5);
      // writing on, as a long chain does, so that the first signal is delivered at once
      for (double x = 1;; x = x * 1.0000001 + 1e-9)
        if (std::fprintf(table, "%12f\n", x) < 0)
          _exit(6);
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    ASSERT_EQ(byte, 1);
    // the second one a little later each round, to fall within the first one's delivery
    kill(child, SIGTERM);
    const auto first = std::chrono::steady_clock::now();
    const auto gap = std::chrono::nanoseconds(500 * (round % kGaps));
    while (std::chrono::steady_clock::now() - first < gap) {
    }
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_TRUE(listing(dir.path()).empty()) << listing(dir.path()).front();
  }
}
