#pragma once
// The temporary files a process has prepared and not yet put in place or removed: a signal that
// ends the process (SIGINT, SIGTERM, SIGPIPE, SIGQUIT, ...) and its exit remove them, so that a
// stopped run leaves no half-written file behind. What only SIGKILL can leave is named after the
// file it was to become ("isos1.kaldux-x3k9q0z2ab"), beside it, where a user finds it.
#include <string>

#include <sys/types.h>

namespace kaldux {

// Creates a new file "<stem>.kaldux-<10 random letters or digits>" in the open folder `folder`
// (O_CREAT | O_EXCL, with `mode` less the umask), registered for removal until
// releasePreparedTemporary(slot). Signals that end the program are held back while it is created
// and registered. The stem is cut so that the name fits a folder (255 bytes). The descriptor
// (write-only, close-on-exec) with its name and slot, or -1 with errno.
int createPreparedTemporary(int folder, const std::string& stem, mode_t mode, std::string& name,
                            int& slot);

// The temporary of the slot was put in place or removed: no signal removes it any more. A slot
// below 0 (none was free) is passed over.
void releasePreparedTemporary(int slot);

// Removes every temporary this process registered and has not released; only unlinkat is
// called, so that a signal handler may call it.
void removePreparedTemporaries();

// For the start of every program: SIGXFSZ ignored (a write past the file-size limit, ulimit -f,
// fails with its reason and keeps the old file), and every other signal whose default action
// ends the process (but SIGKILL and SIGSTOP) removes the prepared temporaries before it ends the
// program as it would have. A signal the program was started with ignored (nohup) stays
// ignored; one that already has a handler keeps it.
void installProgramSignalHandlers();

}  // namespace kaldux
