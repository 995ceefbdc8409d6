#pragma once
// The platform log: one line a message on the standard error stream.
#include <string_view>

namespace kaldux {

// Writes the message and a line end to the standard error stream at once.
void platformLog(std::string_view message);

}  // namespace kaldux
