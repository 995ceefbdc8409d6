/*
 * Prints a status flag and labelled values; the # in the format keeps trailing zeros, so 2.5
 * appears as 2.500000000.
 */
#include "kaldux/vle/PointBlock.h"

#include <cstdio>

#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

void printPointBlock(short errorflag,
                     std::initializer_list<std::pair<const char*, double>> labelledValues)
{
  CNumericLocale c;
  std::printf("err  %d\n", errorflag);
  for (const auto& [label, value] : labelledValues)
    std::printf("%s%#.10lg\n", label, printable(value));
}

}  // namespace kaldux
