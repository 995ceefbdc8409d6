// FluidPhase: the range of temperature and pressure that a model's authors state for it. A
// state outside is refused as a failure, never returned as a result.
#include "kaldux/fluid/FluidPhase.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "kaldux/fluid/ChemicalSystems.h"
#include "kaldux/fluid/TVJudge.h"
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
  if (std::isinf(rangeTmin))
    text += "at no temperature";
  else if (rangeTmin > 0 && rangeTmax > 0)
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

namespace {

// A temperature (K) a refusal names: past a bound of the range with the digits that tell it
// from that bound.
std::string refusedTemperature(const FluidPhase& p, double t)
{
  const double tBound = p.rangeTmin > 0 && t < p.rangeTmin ? p.rangeTmin : p.rangeTmax;
  return numberBeyondBound("%.*g", 6, t, tBound) + " K";
}

// "no state at <at>, outside its published range (<bounds>)" (or its range of validity) and
// the note at T.
std::string noStateOutsideRange(const FluidPhase& p, double t, const std::string& at)
{
  return "no state at " + at + ", outside its " + p.rangeKind() + " (" +
         p.publishedRangeBounds(t) + ")" + p.rangeNoteAt(t);
}

}  // namespace

std::string FluidPhase::publishedRangeText() const
{
  if (!outsidePublishedRange())
    return "";
  CNumericLocale c;
  // a value past its bound shown with the digits that tell it from the bound
  std::string at = refusedTemperature(*this, T);
  if (std::isfinite(P))
    at += " and " + numberBeyondBound("%.*g", 6, 1e-5 * P, 1e-5 * publishedPmaxAt(T)) + " bar";
  return noStateOutsideRange(*this, T, at);
}

std::string publishedRangeRefusalAtTV(const FluidPhase& p, double t, double v)
{
  if (!p.outsidePublishedRangeAt(t, p.P))
    return "";
  CNumericLocale c;
  // the pressure the model gives past its range is no figure it vouches for: the state is
  // named by what was given, and only the bound its pressure lies beyond
  std::string at = refusedTemperature(p, t) + formatC(" and %.10g cm3/mol", printable(1e6 * v));
  if (!p.outsidePublishedRangeAt(t, NAN))
    at += formatC(" (a pressure above %g bar)", 1e-5 * p.publishedPmaxAt(t));
  return std::string(p.rangeModelName()) + " has " + noStateOutsideRange(p, t, at);
}

std::string FluidPhase::rangeNoteAt(double t) const
{
  // a model with a pressure bound has its note on that bound: said where the pressure alone
  // is outside; a partly published range's note, on which bound is whose, said always
  const bool noted = !rangeNote.empty() && (rangePressurePublished || !(rangePmax > 0) ||
                                            !outsidePublishedRangeAt(t, NAN));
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

namespace {

// A range refusal on the standard error stream, the first time for the object; a solve's trial
// point is no state asked for: the solve's outcome says why, once.
void sayRangeRefusalOnce(FluidPhase& p, const std::string& line)
{
  if (!p.rangeRefusalSaid && !SolveInProgress::active()) {
    p.rangeRefusalSaid = true;
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

}  // namespace

bool FluidPhase::refusedOutsidePublishedRange()
{
  if (!outsidePublishedRange())
    return false;
  sayRangeRefusalOnce(*this, std::string(rangeModelName()) + ": " + publishedRangeText());
  return true;
}

bool refusedOutsidePublishedRangeAtTV(FluidPhase& p)
{
  if (!p.outsidePublishedRange())
    return false;
  sayRangeRefusalOnce(p, publishedRangeRefusalAtTV(p, p.T, p.V));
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
