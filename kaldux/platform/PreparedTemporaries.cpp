#include "kaldux/platform/PreparedTemporaries.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace kaldux {

namespace {

// The longest name a folder takes (NAME_MAX of Linux file systems).
constexpr size_t kLongestName = 255;
constexpr char kMarker[] = ".kaldux-";
constexpr int kTokenLength = 10;
// Temporaries prepared at once, at most, that a signal removes: each writer has one open while
// it writes, and a program has a few writers open at a time (a thread each at most).
constexpr int kSlots = 256;

// The signals whose default action ends the process, but SIGKILL and SIGSTOP, which no program
// handles, and SIGXFSZ, which a program ignores; the real-time signals are added at run time.
constexpr int kEndSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                               SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
#ifdef SIGSTKFLT
                               SIGSTKFLT,
#endif
                               SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};

void addEndSignals(sigset_t& set)
{
  for (int s : kEndSignals)
    sigaddset(&set, s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s)
    sigaddset(&set, s);
}

// A registered temporary: the folder descriptor and the name in it, written before the slot is
// marked taken and read by the handler only once it is (a lock-free atomic, safe in a handler).
struct Slot {
  static constexpr int kFree = 0, kWriting = 1, kTaken = 2;
  std::atomic<int> state{kFree};
  pid_t owner = 0;  // a forked child does not remove its parent's temporaries
  int folder = -1;
  char name[kLongestName + 1] = {};
};

Slot slots[kSlots];

// Holds back the signals that end the program while a temporary is created and registered, so
// that none is created unregistered.
class HeldEndSignals {
public:
  HeldEndSignals()
  {
    sigset_t set;
    sigemptyset(&set);
    addEndSignals(set);
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
  }
  ~HeldEndSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  HeldEndSignals(const HeldEndSignals&) = delete;
  HeldEndSignals& operator=(const HeldEndSignals&) = delete;

private:
  sigset_t previous_;
};

int registerTemporary(int folder, const std::string& name)
{
  if (name.size() > kLongestName)
    return -1;
  for (int k = 0; k < kSlots; ++k) {
    int expected = Slot::kFree;
    if (!slots[k].state.compare_exchange_strong(expected, Slot::kWriting))
      continue;
    slots[k].owner = getpid();
    slots[k].folder = folder;
    std::memcpy(slots[k].name, name.c_str(), name.size() + 1);
    slots[k].state.store(Slot::kTaken, std::memory_order_release);
    return k;
  }
  return -1;
}

void removeAtExit()
{
  removePreparedTemporaries();
}

extern "C" void removeTemporariesAndEnd(int signal)
{
  removePreparedTemporaries();
  // the default action only now: the signal, raised again and held while it is handled, takes
  // it when the handler returns. Restored on delivery (SA_RESETHAND), it let the same signal
  // sent again at once (timeout sends it to the program and to its group) end the program
  // before this handler ran
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

}  // namespace

int createPreparedTemporary(int folder, const std::string& stem, mode_t mode, std::string& name,
                            int& slot)
{
  static const bool removedAtExit = std::atexit(removeAtExit) == 0;
  (void)removedAtExit;
  static std::atomic<unsigned> counter{0};
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  const size_t room = kLongestName - (sizeof kMarker - 1) - kTokenLength;
  // the temporary of a temporary is named after the file both are for: "isos1.kaldux-...",
  // not "isos1.kaldux-....kaldux-..."
  std::string target = stem.substr(0, stem.find(kMarker));
  if (target.empty())
    target = "kaldux";
  const std::string base = target.substr(0, room) + kMarker;
  std::random_device random;
  slot = -1;
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned long long token = (static_cast<unsigned long long>(random()) << 32) ^
                               (static_cast<unsigned long long>(getpid()) << 16) ^ counter++;
    name = base;
    for (int k = 0; k < kTokenLength; ++k, token /= 36)
      name += kDigits[token % 36];
    const HeldEndSignals held;
    const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno == EEXIST)
        continue;
      return -1;
    }
    slot = registerTemporary(folder, name);
    return fd;
  }
  errno = EEXIST;
  return -1;
}

void releasePreparedTemporary(int slot)
{
  if (slot >= 0 && slot < kSlots)
    slots[slot].state.store(Slot::kFree, std::memory_order_release);
}

void removePreparedTemporaries()
{
  const pid_t self = getpid();
  for (Slot& s : slots)
    if (s.state.load(std::memory_order_acquire) == Slot::kTaken && s.owner == self)
      unlinkat(s.folder, s.name, 0);
}

void installProgramSignalHandlers()
{
  std::signal(SIGXFSZ, SIG_IGN);
  struct sigaction action {};
  action.sa_handler = removeTemporariesAndEnd;
  sigemptyset(&action.sa_mask);
  addEndSignals(action.sa_mask);
  action.sa_flags = 0;
  // only a signal left at its default action: one ignored at start (nohup) stays ignored, and
  // one handled already (a sanitizer's) keeps its handler
  for (int s = 1; s < NSIG; ++s) {
    if (!sigismember(&action.sa_mask, s))
      continue;
    struct sigaction previous {};
    if (sigaction(s, nullptr, &previous) != 0 || (previous.sa_flags & SA_SIGINFO) != 0 ||
        previous.sa_handler != SIG_DFL)
      continue;
    sigaction(s, &action, nullptr);
  }
}

}  // namespace kaldux
