#pragma once
// Files that are one result (the two branches of a curve, a set of tables): while a group lives
// on a thread, each AtomicFile completed there waits, synced, under its temporary name instead
// of taking its place. commit() puts them all in place; a group not committed, or one of whose
// files could not be written, removes them all, so that every earlier file stays as it was.
#include <string>
#include <vector>

#include <sys/types.h>

namespace kaldux {

class AtomicFileGroup {
public:
  // The new group takes the files completed on this thread from now on.
  AtomicFileGroup();
  // Without commit every held file is removed.
  ~AtomicFileGroup();
  AtomicFileGroup(const AtomicFileGroup&) = delete;
  AtomicFileGroup& operator=(const AtomicFileGroup&) = delete;

  // The innermost group living on this thread; null when there is none.
  static AtomicFileGroup* active();

  // Why each path cannot be written, said on stderr ("Cannot write NAME: why"); true when every
  // one can. For a check of all the targets before any of them is traced.
  static bool mayWriteAll(const std::vector<std::string>& paths);

  // A file of the group was not written (refused, a failed write or rename): commit then puts
  // none in place.
  void noteFailure() { failed_ = true; }
  bool failed() const { return failed_; }

  // Puts every held file in place, each destination checked again first; false, with the reason
  // on stderr, when a file of the group failed or a destination is refused (then none is put in
  // place). An inner group hands its files to the one around it.
  bool commit();
  // Removes every held file.
  void discard();

  // A completed file waiting for its place: its folder (open, owned by the group), its name
  // there, its temporary's name, the path as messages and placements name it, its registration
  // for removal by a signal and the file written.
  struct Held {
    int folder = -1;
    std::string name;
    std::string temporary;
    std::string shown;
    std::string given;
    int slot = -1;
    dev_t device = 0;
    ino_t inode = 0;
  };
  void hold(Held held);

private:
  std::vector<Held> held_;
  AtomicFileGroup* outer_ = nullptr;
  bool failed_ = false;
};

}  // namespace kaldux
