#pragma once
// File names built from a fixed prefix and a caller's suffix ("satu" + "A1"), and the stdio
// streams the library writes its text files with: each goes through an AtomicFile, so that the
// file takes its place only once complete and a failed write leaves the old file as it was.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace kaldux {

// A suffix may hold letters, digits, '_', '-' and '.', but not "..": it never leaves
// the working directory or names another kind of file.
bool isSafeSuffix(std::string_view suffix);

// isSafeSuffix, with a message on stderr naming what is not written (`what`: a prefix or a
// path) when the suffix is refused. For the builders that take a path and put the suffix only
// into the names of their columns (IGOR wave names: a line end there would start a command
// line of the file).
bool acceptSuffix(std::string_view suffix, std::string_view what);

// prefix + suffix, or nothing (with a message on stderr) when the suffix is refused
// or the name is too long for a file system.
std::optional<std::string> fileNameWithSuffix(std::string_view prefix, std::string_view suffix);

// A stream writing path through an AtomicFile (a temporary file beside it); null, with the
// reason on stderr, when it cannot be written (a device, a FIFO, a folder, a link another user
// planted in a shared folder, no permission). Closing it (closeWrittenFile, or std::fclose)
// puts the file in place; a stream never closed leaves no file.
std::FILE* openWrittenFile(const std::string& path);

// A log that grows as its run goes on (a fit's history, a trace), written in place so that it
// can be read meanwhile, with the checks of an AtomicFile: only a regular file, never a FIFO or
// a device, nor one the user may not write or reached through a link another user planted in
// a shared folder. Null, with the reason on stderr, when it cannot be written.
std::FILE* openLogFile(const std::string& path);

// openWrittenFile of prefix + suffix, the name put into name; null, with a message on stderr,
// when the suffix is refused or the file cannot be written. The mode is a writing one ("w",
// "wt"): the file is always written whole.
std::FILE* openFileWithSuffix(std::string_view prefix, std::string_view suffix, const char* mode,
                              std::string& name);

// The text as names in IGOR command lines must be: letters, digits and '_' kept, every other
// character replaced by '_', with a note on stderr naming `what` when one was replaced.
std::string igorSafeName(std::string_view text, std::string_view what);

// Closes a stream; false, with a message on stderr, when a write or the close failed. A stream
// of openWrittenFile is renamed into place, or, when it could not be written, leaves the old
// file, its message giving the reason.
bool closeWrittenFile(std::FILE* file, const std::string& name);

// Closes a stream of openWrittenFile without putting its file in place (a curve that found no
// point): the old file stays as it was.
void discardWrittenFile(std::FILE* file);

}  // namespace kaldux
