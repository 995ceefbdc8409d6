#pragma once
// File names built from a fixed prefix and a caller's suffix ("satu" + "A1").
#include <optional>
#include <string>
#include <string_view>

namespace kaldux {

// A suffix may hold letters, digits, '_', '-' and '.', but not "..": it never leaves
// the working directory or names another kind of file.
bool isSafeSuffix(std::string_view suffix);

// prefix + suffix, or nothing (with a message on stderr) when the suffix is refused
// or the name is too long for a file system.
std::optional<std::string> fileNameWithSuffix(std::string_view prefix, std::string_view suffix);

}  // namespace kaldux
