/*
 * Prints one point of a traced line as a text block and flushes it, so the point appears at once
 * even when output is buffered.
 */
#include "kaldux/vle/LineReport.h"

#include <cstdio>
#include <string>

#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

void printLineReport(const FluidPhase& p, int opening, int closing, double par1, double par2,
                     double lambda)
{
  CNumericLocale c;
  std::printf("%s\n\n", std::string(static_cast<size_t>(opening), '-').c_str());
  // The factor 1e6 turns m3/mol into cm3/mol: 1e-4 prints as 100.
  std::printf("T %lg  x %lg  V %lg \n", printable(p.T), printable(p.x[1]), printable(p.V * 1e6));
  std::printf("par1 %lg  par2 %lg  lambda %lg\n", printable(par1), printable(par2),
              printable(lambda));
  std::printf("%s\n\n", std::string(static_cast<size_t>(closing), '-').c_str());
  std::fflush(stdout);
}

}  // namespace kaldux
