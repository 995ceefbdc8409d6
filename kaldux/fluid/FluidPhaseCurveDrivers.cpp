// FluidPhase: curve drivers that run a curve builder with the phase's own critical estimates,
// its lowest curve temperature and fixed steps, and diagnostics of one term for model
// developers (the values of one node along one variable, the term's self-check).
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/MolarMasses.h"
#include "kaldux/fluid/SaturationRefusal.h"
#include "kaldux/platform/AtomicFileGroup.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// Most points of one node plot: more would be a mistaken step rather than a plot.
constexpr double kMaximumPlotPoints = 1e6;

// prefix + suffix (a null suffix is empty); nothing when the suffix is refused.
std::optional<std::string> curvePath(const char* prefix, const char* suffix)
{
  return fileNameWithSuffix(prefix, suffix ? suffix : "");
}

// Whether the liquid and vapour branches of a curve are written into two files; else false,
// with a message, when both would take one name (the second would replace the first).
bool distinctBranchFiles(const char* curve, const std::string& liquid, const std::string& vapour)
{
  if (liquid != vapour)
    return true;
  std::fprintf(stderr, "%s: the liquid and vapour branches need two suffixes (both would be "
                       "written into %s); nothing is written\n",
               curve, liquid.c_str());
  return false;
}

// The liquid and vapour branches of a spinodal are one result: both files are checked before
// either branch is traced, and put in place together only when both branches succeeded; else
// neither is, each earlier file staying as it was. trace(branch) traces one branch into its
// file, setting errorflag.
template <class Trace>
void traceBothBranches(FluidPhase& phase, const std::string& liquid, const std::string& vapour,
                       Trace trace)
{
  if (!AtomicFileGroup::mayWriteAll({liquid, vapour})) {
    std::fprintf(stderr, "Spinodals: neither %s nor %s is written\n", liquid.c_str(),
                 vapour.c_str());
    phase.errorflag = 1;
    return;
  }
  AtomicFileGroup group;
  trace(0);
  const short liquidFlag = phase.errorflag;
  trace(1);
  const bool traced = liquidFlag == 0 && phase.errorflag == 0;
  if (traced && group.commit()) {
    phase.errorflag = 0;
    return;
  }
  group.discard();
  const char* failed = "the files could not be put in place";
  if (liquidFlag != 0 && phase.errorflag != 0)
    failed = "both branches failed";
  else if (liquidFlag != 0)
    failed = "the liquid branch failed";
  else if (phase.errorflag != 0)
    failed = "the gas branch failed";
  phase.errorflag = 1;
  std::fprintf(stderr, "Spinodals: %s, and the two branches are one result: neither %s nor %s "
                       "is written\n",
               failed, liquid.c_str(), vapour.c_str());
}

// Term `index` of the phase: -1 the ideal-gas term, 0 .. count - 1 a slot of the list; null
// when the index selects nothing.
Interaction* selectTerm(FluidPhase& phase, int index, int count)
{
  if (index == -1)
    return phase.idealInteraction;
  if (index >= 0 && index < count)
    return phase.interactions[index];
  return nullptr;
}

}  // namespace

void FluidPhase::calculateTheSaturationCurve(const char* suffix, char format)
{
  const auto path = curvePath("satu", suffix);
  if (!path) {
    errorflag = 1;
    return;
  }
  if (const std::string mixture = mixtureHasNoSaturation(*this); !mixture.empty()) {
    std::fprintf(stderr, "Saturation curve: %s\n", mixture.c_str());
    errorflag = 1;
    return;
  }
  temperature(TcEstimate);
  volume(VcEstimate);
  calculate_saturation_curve(path->c_str(), 2, TcEstimate, -1, VcEstimate, VcEstimate, Tmin,
                             format, suffix, nullptr);
}

void FluidPhase::calculateTheSaturationCurveFromT(double t, const char* suffix)
{
  const auto path = curvePath("satu", suffix);
  if (!path) {
    errorflag = 1;
    return;
  }
  calculateTheSaturationPressure(t);
  calculate_saturation_curve(path->c_str(), 0, T, 1, Vl, Vv, Tmin, kIgorText, suffix, nullptr);
}

void FluidPhase::calculateTheSpinodals(const char* suffixL, const char* suffixG)
{
  const auto pathL = curvePath("spino", suffixL);
  const auto pathG = curvePath("spino", suffixG);
  if (!pathL || !pathG || !distinctBranchFiles("Spinodals", *pathL, *pathG)) {
    errorflag = 1;
    return;
  }
  traceBothBranches(*this, *pathL, *pathG, [&](char branch) {
    calculateSpinodalCurve((branch == 0 ? pathL : pathG)->c_str(), TcEstimate, VcEstimate,
                           branch, Tmin, kIgorText, branch == 0 ? suffixL : suffixG, nullptr);
  });
}

void FluidPhase::calculateTheSpinodals2(double T0, double V0, double x1, const char* suffixL,
                                        const char* suffixG)
{
  if (n != 2) {
    std::fprintf(stderr, "Not a binary mixture. N = %d\n", n);
    errorflag = 1;
    return;
  }
  const auto pathL = curvePath("spinot", suffixL);
  const auto pathG = curvePath("spinot", suffixG);
  if (!pathL || !pathG || !distinctBranchFiles("Spinodals", *pathL, *pathG)) {
    errorflag = 1;
    return;
  }
  composition_of_component(0, 1 - x1);
  composition_of_component(1, x1);
  traceBothBranches(*this, *pathL, *pathG, [&](char branch) {
    calculateSpinodalCurveInMixture(T0, V0, branch, Tmin, -1, kIgorText,
                                    branch == 0 ? suffixL : suffixG, 1);
  });
}

void FluidPhase::calculateTheDensityFromTh(double t)
{
  temperature(t);
  const int major = getMajorComponentIndex();
  const char* name = componentName && componentName[major] ? componentName[major] : "";
  initializeSaturationVolumesFromT(name, t);
  calculate_saturation_pressure();
  if (errorflag != 0)
    return;
  CNumericLocale c;
  const std::string rho = M > 0 ? formatC("%12.2f", printable(M / Vl))
                               : formatC("%12s", kNoMassDensity);
  std::printf("V : %12.2f cm3/mol\t\trho : %s kg/m3\t\tP : %12.2f bar\n",
              printable(Vl * 1e6), rho.c_str(), printable(P * 1e-5));
  std::fflush(stdout);
}

void FluidPhase::plotParameterVariation(int term, const char* nodeName, int variable,
                                        double from, double to, double step, const char* suffix)
{
  Interaction* selected = selectTerm(*this, term, termCount());
  if (!selected)
    return;
  Expression* node = nodeName && selected->root ? selected->root->findByName(nodeName) : nullptr;
  if (!node)
    node = selected->root;
  if (!node)
    return;  // a term without a graph
  // variables of the term: T, V and the n mole fractions
  if (variable < 0 || variable >= n + 2 || variable >= node->getNumberOfVariables()) {
    std::fprintf(stderr, "plotParameterVariation: no variable %d of a node of this term\n",
                 variable);
    return;
  }
  if (from <= to && (!(step > 0) || !((to - from) / step <= kMaximumPlotPoints))) {
    std::fprintf(stderr, "plotParameterVariation: the step must be positive and give at most "
                         "%g points\n",
                 kMaximumPlotPoints);
    return;
  }
  const auto path = curvePath("par", suffix);
  if (!path)
    return;
  std::FILE* file = openWrittenFile(*path);
  if (!file)
    return;
  const char* sfx = suffix ? suffix : "";
  CNumericLocale c;
  std::fprintf(file, "IGOR\nWAVES %6s%s %11s%s %11s%s\nBEGIN\n", "p", sfx, "f", sfx, "df", sfx);
  double v = from;
  for (double k = 0; k <= kMaximumPlotPoints && v <= to; ++k) {
    if (variable == 0) {
      temperature(v);
    } else if (variable == 1) {
      volume(v);
    } else {
      for (int i = 0; i < n; ++i)
        composition_of_component(i, i == variable - 2 ? v : (1 - v) / (n - 1));
    }
    selected->calculate();
    std::fprintf(file, "%12lg %12lg %12lg\n", printable(v), printable(*node->dv()),
                 printable(*node->dv(variable)));
    const double next = v + step;
    if (next == v)
      break;  // a step below the resolution of v
    v = next;
  }
  std::fputs("END\n", file);
  closeWrittenFile(file, *path);
}

void FluidPhase::checkInteraction(int term, const char*)
{
  Interaction* selected = selectTerm(*this, term, termCount());
  if (!selected)
    return;
  selected->detect_connection_errors();
  selected->calculate();
  selected->print_values();
}

}  // namespace kaldux
