#pragma once
// Where the running program lies, for the data installed beside it.
#include <filesystem>

namespace kaldux {

// The folder of the running program's executable (links resolved), empty when the system does
// not tell (on Linux /proc/self/exe).
std::filesystem::path executableDirectory();

}  // namespace kaldux
