#pragma once
// Files read or written whole must be regular files: a FIFO keeps a reader waiting, a device
// such as /dev/zero has no end, and a writer's rename would replace either with a file.
#include <string>

#include <sys/stat.h>

namespace kaldux {

// "" for the mode of a regular file (as stat gives it), else why such a file is refused:
// "it is a pipe (FIFO), not a regular file", "it is a device, ...", "it is a folder, ...".
std::string notRegularFileReason(unsigned mode);

// The kernel's rule for links in a sticky folder writable by all (/tmp): such a link is followed
// only when it belongs to the user following it or to the folder's owner, so that one user's
// link cannot steer another user's writes. Elsewhere every link is followed.
bool linkMayBeFollowed(unsigned folderMode, uid_t folderOwner, uid_t linkOwner, uid_t user);

// Opens path for reading when it leads (links followed) to a regular file: its kind is looked at
// before, so that a FIFO is never opened, and again on what was opened, which may have replaced
// it since. The descriptor (non-blocking, close-on-exec) with st the opened file's status, or -1
// with why: the system's words (errno kept, ENOENT for a missing file) or notRegularFileReason
// (errno 0).
int openRegularFileForReading(const std::string& path, std::string& why, struct stat& st);

}  // namespace kaldux
