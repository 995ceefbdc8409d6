#pragma once
// The standard output of a console program: a report lost to a full disk or a closed output
// ends the program with status 1 and its reason, not with success.

namespace kaldux {

// For the start of a program: a standard stream it was started without (">&-") is held by
// /dev/null, so that no file the program opens takes its number; the standard output is held
// read-only, so that what is printed to it fails as it would have.
void holdStandardStreams();

// For the end of a program: flushes and closes the standard output. When a write or the close
// failed, says why on stderr ("fluid-commands: standard output: No space left on device") and
// returns 1 if `status` was 0; otherwise returns `status`.
int finishStandardOutput(const char* program, int status);

}  // namespace kaldux
