// FluidPhase: the range of temperature and pressure that a model's authors state for it. A
// state outside is refused as a failure, never returned as a result.
#include "kaldux/fluid/FluidPhase.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "kaldux/fluid/ChemicalSystems.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

void FluidPhase::setPublishedRange(double Tmin, double Tmax, double PmaxBar)
{
  rangeTmin = Tmin;
  rangeTmax = Tmax;
  rangePmax = PmaxBar * 1e5;
  for (int k = 0; k < termCount(); ++k)
    if (Interaction* term = interactions[k]) {
      term->validTmin = Tmin;
      term->validTmax = Tmax;
    }
}

double FluidPhase::publishedPmaxAt(double) const
{
  return rangePmax;
}

bool FluidPhase::outsidePublishedRange() const
{
  const double pmax = publishedPmaxAt(T);
  return (rangeTmin > 0 && T < rangeTmin) || (rangeTmax > 0 && T > rangeTmax) ||
         (pmax > 0 && P > pmax);
}

bool FluidPhase::refusedOutsidePublishedRange()
{
  if (!outsidePublishedRange())
    return false;
  if (!rangeRefusalSaid) {
    rangeRefusalSaid = true;
    CNumericLocale c;
    // a model without a name of its own is named by its chemical system
    const char* name = getModelName();
    const ChemicalSystem* system = chemicalSystemOfCode(systemCode);
    if (std::strcmp(name, "noname") == 0 && system && system->name)
      name = system->name;
    // a temperature outside is refused before any pressure is computed
    if (std::isfinite(P))
      std::fprintf(stderr, "%s: no state at %g K and %g bar, outside its published range (",
                   name, printable(T), printable(1e-5 * P));
    else
      std::fprintf(stderr, "%s: no state at %g K, outside its published range (", name,
                   printable(T));
    if (rangeTmin > 0 && rangeTmax > 0)
      std::fprintf(stderr, "%g to %g K", rangeTmin, rangeTmax);
    else if (rangeTmax > 0)
      std::fprintf(stderr, "up to %g K", rangeTmax);
    else if (rangeTmin > 0)
      std::fprintf(stderr, "from %g K", rangeTmin);
    if (rangePmax > 0)
      std::fprintf(stderr, "%sup to %g bar", rangeTmin > 0 || rangeTmax > 0 ? ", " : "",
                   1e-5 * rangePmax);
    if (const double pmax = publishedPmaxAt(T); pmax > 0 && pmax < rangePmax)
      std::fprintf(stderr, "; at %g K up to %.6g bar, where it condenses", T, 1e-5 * pmax);
    std::fprintf(stderr, ")%s%s\n", rangeNote.empty() ? "" : ": ", rangeNote.c_str());
  }
  return true;
}

bool FluidPhase::aTermFailed() const
{
  for (int k = 0; k < termCount(); ++k)
    if (interactions[k] && interactions[k]->failed)
      return true;
  return false;
}

}  // namespace kaldux
