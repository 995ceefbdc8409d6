#pragma once
// File names built from a fixed prefix and a caller's suffix ("satu" + "A1").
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

// Opens prefix + suffix with the fopen mode and puts the name into name; null, with a message
// on stderr, when the suffix is refused or the file cannot be opened.
std::FILE* openFileWithSuffix(std::string_view prefix, std::string_view suffix, const char* mode,
                              std::string& name);

// The text as names in IGOR command lines must be: letters, digits and '_' kept, every other
// character replaced by '_', with a note on stderr naming `what` when one was replaced.
std::string igorSafeName(std::string_view text, std::string_view what);

// Closes a file written through stdio; false, with a message naming it on stderr, when a
// write or the close failed.
bool closeWrittenFile(std::FILE* file, const std::string& name);

}  // namespace kaldux
