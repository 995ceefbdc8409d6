// FluidPhase: the range of temperature and pressure that a model's authors state for it. A
// state outside is refused as a failure, never returned as a result.
#include "kaldux/fluid/FluidPhase.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "kaldux/fluid/ChemicalSystems.h"
#include "kaldux/numeric/SolveInProgress.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"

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

bool FluidPhase::outsidePublishedRangeAt(double t, double p) const
{
  // The bounds belong to the range: a temperature within a few ulps of one (an input converted
  // on its way), a pressure within the rounding of a volume solve (the pressure computed back
  // from the volume solved at a bound lies up to about 1e-11 past it).
  constexpr double kUlps = 8 * DBL_EPSILON;
  constexpr double kSolveRounding = 1e-9;
  const double pmax = publishedPmaxAt(t);
  return (rangeTmin > 0 && t < rangeTmin * (1 - kUlps)) ||
         (rangeTmax > 0 && t > rangeTmax * (1 + kUlps)) ||
         (pmax > 0 && p > pmax * (1 + kSolveRounding));
}

bool FluidPhase::outsidePublishedRange() const
{
  return outsidePublishedRangeAt(T, P);
}

std::string FluidPhase::publishedRangeBounds(double t) const
{
  CNumericLocale c;
  std::string text;
  if (rangeTmin > 0 && rangeTmax > 0)
    text += formatC("%g to %g K", rangeTmin, rangeTmax);
  else if (rangeTmax > 0)
    text += formatC("up to %g K", rangeTmax);
  else if (rangeTmin > 0)
    text += formatC("from %g K", rangeTmin);
  if (rangePmax > 0)
    text += formatC("%sup to %g bar", text.empty() ? "" : ", ", 1e-5 * rangePmax);
  if (const double pmax = publishedPmaxAt(t); pmax > 0 && pmax < rangePmax)
    text += formatC("; at %g K up to %.6g bar, where it condenses", t, 1e-5 * pmax);
  return text;
}

std::string FluidPhase::publishedRangeText() const
{
  if (!outsidePublishedRange())
    return "";
  CNumericLocale c;
  // a temperature outside is refused before any pressure is computed
  // a value past its bound shown with the digits that tell it from the bound
  const double tBound = rangeTmin > 0 && T < rangeTmin ? rangeTmin : rangeTmax;
  std::string at = numberBeyondBound("%.*g", 6, T, tBound) + " K";
  if (std::isfinite(P))
    at += " and " + numberBeyondBound("%.*g", 6, 1e-5 * P, 1e-5 * publishedPmaxAt(T)) + " bar";
  return "no state at " + at + ", outside its published range (" + publishedRangeBounds(T) +
         ")" + rangeNoteAt(T);
}

std::string FluidPhase::rangeNoteAt(double t) const
{
  // a model with a pressure bound has its note on that bound: said where the pressure alone
  // is outside
  const bool noted = !rangeNote.empty() && (!(rangePmax > 0) || !outsidePublishedRangeAt(t, NAN));
  return noted ? ": " + rangeNote : "";
}

const char* FluidPhase::rangeModelName() const
{
  // a model without a name of its own is named by its chemical system
  const char* name = getModelName();
  const ChemicalSystem* system = chemicalSystemOfCode(systemCode);
  if (std::strcmp(name, "noname") == 0 && system && system->name)
    name = system->name;
  return name;
}

bool FluidPhase::refusedOutsidePublishedRange()
{
  if (!outsidePublishedRange())
    return false;
  // a solve's trial point is no state asked for: the solve's outcome says why, once
  if (!rangeRefusalSaid && !SolveInProgress::active()) {
    rangeRefusalSaid = true;
    std::fprintf(stderr, "%s: %s\n", rangeModelName(), publishedRangeText().c_str());
  }
  return true;
}

std::string FluidPhase::publishedRangeRefusal() const
{
  const std::string text = publishedRangeText();
  return text.empty() ? text : std::string(rangeModelName()) + " has " + text;
}

bool FluidPhase::aTermFailed() const
{
  for (int k = 0; k < termCount(); ++k)
    if (interactions[k] && interactions[k]->failed)
      return true;
  return false;
}

}  // namespace kaldux
