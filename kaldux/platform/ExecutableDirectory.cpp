/*
 * Reads the kernel's link to the running executable and keeps its parent folder, so the working
 * directory plays no part.
 */
#include "kaldux/platform/ExecutableDirectory.h"

#include <system_error>

namespace kaldux {

std::filesystem::path executableDirectory()
{
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !program.is_absolute())
    return {};
  return program.parent_path();
}

}  // namespace kaldux
