/*
 * Collects the steps that tracers of special-point lines have in common: refusing bad input,
 * setting two model parameters, opening the output and printing a point. Bad input, a refused
 * start value and an unopened file raise p.errorflag and give false or null. rowsAsked touches no
 * flag, since reaching the count is a normal end.
 */
#include "kaldux/vle/SpecialPointLine.h"

#include <string>

#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

bool startLine(FluidPhase& p, const char* what, int index1, int index2, double p1, double p2)
{
  if (!isBinary(p, what)) {
    p.errorflag = 1;
    return false;
  }
  p.refT = p.T;
  p.refV = p.V;
  p.refX = p.x[1];
  p.parIndex1 = index1;
  // The previous value starts equal to p1, so the first difference between the two is zero.
  p.par1 = p.par1Previous = p1;
  p.parIndex2 = index2;
  p.par2 = p2;
  // The second value is tried only once the model has taken the first; if it is refused, the first
  // stays set.
  if (!setLineParameter(p, index1, p1, what) || !setLineParameter(p, index2, p2, what)) {
    p.errorflag = 1;
    return false;
  }
  return true;
}

bool validRowsAsked(FluidPhase& p, const char* what, long maxPoints)
{
  if (maxPoints >= 1)
    return true;
  std::fprintf(stderr, "%s: the number of points asked (%ld) must be at least 1; nothing "
                       "traced\n",
               what, maxPoints);
  p.errorflag = 1;
  return false;
}

bool rowsAsked(const char* what, long rows, long maxPoints)
{
  if (rows < maxPoints)
    return false;
  std::fprintf(stderr, "%s: %ld points traced, the number asked\n", what, rows);
  return true;
}

bool setLineParameter(FluidPhase& p, int index, double value, const char* what)
{
  p.set_model_parameter(index, value);
  if (p.errorflag == 0)
    return true;
  CNumericLocale c;
  std::fprintf(stderr, "%s: the model refuses %lg for parameter %d\n", what, printable(value),
               index);
  return false;
}

std::FILE* openLineFile(FluidPhase& p, const char* path, const char* what)
{
  std::FILE* f = path ? openWrittenFile(path) : nullptr;
  if (!f) {
    std::fprintf(stderr, "%s: cannot open %s for writing\n", what, path ? path : "(no name)");
    p.errorflag = 1;
  }
  return f;
}

double secondStart(double u, double rel)
{
  // With rel = 0.01, u = 300 gives 303, u = -2 gives -2.02 and u = 0 gives 0.01.
  return u != 0 ? u * (1 + rel) : rel;
}

void printLineReport(const FluidPhase& p, int opening, int closing, double par1, double par2,
                     double lambda)
{
  CNumericLocale c;
  std::printf("%s\n\n", std::string(static_cast<size_t>(opening), '-').c_str());
  std::printf("T %lg  x %lg  V %lg \n", printable(p.T), printable(p.x[1]), printable(p.V * 1e6));
  std::printf("par1 %lg  par2 %lg  lambda %lg\n", printable(par1), printable(par2),
              printable(lambda));
  std::printf("%s\n\n", std::string(static_cast<size_t>(closing), '-').c_str());
  std::fflush(stdout);
}

}  // namespace kaldux
