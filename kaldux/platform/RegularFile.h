#pragma once
// Files read or written whole must be regular files: a FIFO keeps a reader waiting, a device
// such as /dev/zero has no end, and a writer's rename would replace either with a file.
#include <string>

namespace kaldux {

// "" for the mode of a regular file (as stat gives it), else why such a file is refused:
// "it is a pipe (FIFO), not a regular file", "it is a device, ...", "it is a folder, ...".
std::string notRegularFileReason(unsigned mode);

}  // namespace kaldux
