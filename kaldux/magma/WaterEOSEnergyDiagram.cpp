// The energy-versus-mass diagram: the works of a cycle, or of a chain of cycles, over a range of
// water/magma mass ratios, as an IGOR text wave file with its script or as points of 31 numbers
// appended to an array. Works are printed negated, so that work done by the water is positive.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "kaldux/magma/EnergyDiagramFile.h"
#include "kaldux/magma/WaterMagmaCalculationInfo.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/platform/AtomicFile.h"
#include "kaldux/platform/ExternalProgram.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/Progress.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

// Numbers of a point in the array form.
constexpr std::size_t kPointStride = 31;

std::string suffixOf(const WaterMagmaCalculationInfo& I)
{
  return std::string(I.suffix, strnlen(I.suffix, sizeof I.suffix));
}

std::string diagramFileName(const WaterMagmaCalculationInfo& I)
{
  return "wm" + suffixOf(I);
}

bool thirteenWaves(const WaterMagmaCalculationInfo& I)
{
  return I.pyroclast || I.recharge || I.fractionation;
}

void closeDiagramFile(std::FILE* file, const WaterMagmaCalculationInfo& I)
{
  std::fputs("END\n", file);
  closeWrittenFile(file, diagramFileName(I));
}

// The temperature of state 4, NaN when the expansion has none (single phase down to Pex).
double stateFourTemperature(const WaterMagmaCalculationResult& r)
{
  return r.biphasicDecompression ? r.t4 : std::nan("");
}

// The 31 numbers of a point at the mass ratio m.
void appendPoint(CurveArray& array, double m, const WaterMagmaCalculationResult& r)
{
  const double values[kPointStride] = {
      m,           r.q,          r.t3,        -r.w * m,     -r.w,          -r.wirr * m,
      -r.wirr,     -r.wisot * m, -r.wisot,    -r.wir1 * m,  -r.wir1,       r.fgrock,
      r.fvogrock,  r.firgrock,   r.firgvrock, r.fgrock1,    r.fvogrock1,   r.firgrock1,
      r.firgvrock1, r.qisot,     r.t5,        r.tirr,       r.t51,         r.tir1,
      -r.wrevrec,  -r.wirrrec,   r.qrec,      r.nrec,  stateFourTemperature(r), r.t41,
      r.Iex};
  array.insert(array.end(), values, values + kPointStride);
}

// The mass ratios of the diagram from mMin to mMax: three segments, 0.001 to 0.01 by 0.001, 0.02
// to 2.00 by 0.01 and 2.05 to 7.00 (or mMax) by 0.05, each step added to a running value.
std::vector<double> diagramMassRatios(double mMin, double mMax)
{
  const double starts[] = {0.001, 0.02, 2.05};
  const double steps[] = {0.001, 0.01, 0.05};
  double ends[] = {0.011, 2.01, 7.05};
  constexpr int kLastSegment = 2;
  if (mMax > ends[kLastSegment])
    ends[kLastSegment] = mMax;
  std::vector<double> ratios;
  int segment = 0;
  double m = starts[0];
  while (m < ends[segment]) {
    if (m < mMin)
      m = mMin;
    if (m > mMax)
      break;
    ratios.push_back(m);
    m += steps[segment];
    if (std::fabs(m - ends[segment]) < 1e-8 && segment < kLastSegment) {
      ++segment;
      m = starts[segment];
    }
  }
  return ratios;
}

}  // namespace

// ---- The diagram file -------------------------------------------------------------------------

std::FILE* produceHeaderIgorFileForWaterMagmaDiagram(WaterMagmaCalculationInfo& I)
{
  std::string name;
  std::FILE* file = openFileWithSuffix("wm", suffixOf(I), "wt", name);
  if (!file)
    return nullptr;
  const std::string sfx = suffixOf(I);
  const char* x = sfx.c_str();
  if (thirteenWaves(I))
    std::fprintf(file,
                 "IGOR\nWAVES %5s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s "
                 "%11s%s %11s%s %11s%s %11s%s\nBEGIN\n",
                 "m", x, "q", x, "T3", x, "T4", x, "ema", x, "ewa", x, "emb", x, "ewb", x,
                 "emc", x, "ewc", x, "emd", x, "ewd", x, "qc", x);
  else
    std::fprintf(file,
                 "IGOR\nWAVES %5s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s\nBEGIN\n",
                 "m", x, "q", x, "T3", x, "T4", x, "ema", x, "ewa", x, "emb", x, "ewb", x);
  return file;
}

void writeDataIgorFileForWaterMagmaDiagram(std::FILE* file, WaterMagmaCalculationInfo& I,
                                           WaterMagmaCalculationResult& r)
{
  if (!file)
    return;
  const double m = r.waterMass;
  const double t4 = stateFourTemperature(r);
  double row[13] = {m, r.q, r.t3, t4, -r.w * m, -r.w, -r.wirr * m, -r.wirr};
  int n = 8;
  if (I.pyroclast) {
    const double more[] = {-r.wisot * m, -r.wisot, -r.wir1 * m, -r.wir1, r.qisot};
    std::copy(more, more + 5, row + 8);
    n = 13;
  } else if (I.recharge) {
    const double more[] = {-r.wrevrec * m, -r.wrevrec, -r.wirrrec * m, -r.wirrrec, r.qrec};
    std::copy(more, more + 5, row + 8);
    n = 13;
  } else if (I.fractionation) {
    // the first pair per batch, the chain's sums after it
    const double frac = I.frac;
    const double chain[] = {m,
                            r.q,
                            r.t3,
                            t4,
                            -r.wrevrec * m / frac,
                            -r.wrevrec / r.nrec,
                            -r.wirrrec * m / frac,
                            -r.wirrrec / r.nrec,
                            -r.wrevrec * m,
                            -r.wrevrec,
                            -r.wirrrec * m,
                            -r.wirrrec,
                            r.qrec};
    std::copy(chain, chain + 13, row);
    n = 13;
  }
  CNumericLocale c;
  for (int k = 0; k < n; ++k)
    std::fprintf(file, k + 1 < n ? "%12f " : "%12f \n", printable(row[k], 6));
}

// ---- Points and the diagram -------------------------------------------------------------------

int WaterEOS::calculateEnergyDiagramPoint(double m, WaterMagmaCalculationInfo& I,
                                          WaterMagmaCalculationResult& r, CurveArray* array)
{
  I.m = m;
  calculateWaterMagmaCycleWithRecharge(I, r, 0, 0);
  if (errorflag || r.errorec == 1)
    return 0;
  if (r.graphic == kScriptResultsLog && array)
    appendPoint(*array, m, r);
  else if (r.graphic == kScriptIgor)
    writeDataIgorFileForWaterMagmaDiagram(r.igorFile, I, r);
  return 1;
}

bool WaterEOS::drawWaterMagmaDiagram(WaterMagmaCalculationInfo& I, ScriptFlag flag,
                                     char progress, CurveArray* array, double mMin, double mMax)
{
  const unsigned long written = AtomicFile::placements();  // the script opened is one of ours
  // inputs that describe no water-magma system draw nothing, and an earlier file stays
  const std::string why = I.refusal(externalPressureRange(*this));
  if (!why.empty() || !(mMin <= mMax)) {
    CNumericLocale c;
    if (!why.empty())
      std::fprintf(stderr, "Energy diagram: %s Nothing is calculated.\n", why.c_str());
    else
      std::fprintf(stderr, "Energy diagram: no mass ratio from %g to %g; nothing is "
                           "calculated.\n",
                   printable(mMin), printable(mMax));
    errorflag = 1;
    return false;
  }
  const bool showProgress = progress && flag == kScriptIgor;
  WaterMagmaCalculationResult R{};
  R.graphic = flag;
  // states 1 and 2 do not depend on the mass ratio: cycles that cannot start (said once on
  // stderr) give no point at any, and supercooled water there is said once
  std::string supercooled;
  {
    WaterMagmaCalculationResult prepared{};
    if (!prepareCycleCalculation(I, prepared)) {
      std::fputs("Energy diagram: no cycle can be started; nothing is calculated.\n", stderr);
      return false;
    }
    supercooled = supercooledStartStates(*this, prepared);
  }
  // the points are kept until the diagram is done, so that a diagram without a point leaves
  // an earlier file alone
  std::vector<std::pair<double, WaterMagmaCalculationResult>> points;
  const std::vector<double> ratios = diagramMassRatios(mMin, mMax);

  CNumericLocale c;
  Progress shown("Energy diagram", "mass ratios", static_cast<double>(ratios.size()));
  int produced = 0, dropped = 0, shortened = 0;
  for (const double m : ratios) {
    if (showProgress)
      shown.step(produced + dropped);
    I.m = m;
    calculateWaterMagmaCycleWithRecharge(I, R, 0, 0);
    if (!errorflag && R.errorec == 0) {
      points.emplace_back(m, R);
      ++produced;
      // a chain stopped by a later cycle: its point sums the cycles before
      if (!cycleFailure.empty()) {
        ++shortened;
        std::fprintf(stderr, "Energy diagram: the chain at m = %g stopped after %d cycle%s (%s); "
                             "the point sums %s.\n",
                     printable(m), static_cast<int>(R.nrec), R.nrec == 1 ? "" : "s",
                     cycleFailure.c_str(), R.nrec == 1 ? "that cycle" : "those cycles");
      }
    } else {
      ++dropped;
      std::fprintf(stderr, "Energy diagram: the cycle at m = %g failed (%s); the point is left "
                           "out.\n",
                   printable(m),
                   cycleFailure.empty() ? "no reason given" : cycleFailure.c_str());
    }
  }
  if (produced == 0) {
    std::fprintf(stderr, "Energy diagram: no mass ratio gave a cycle; nothing is written.\n");
    errorflag = 1;
    return false;
  }
  if (dropped > 0)
    std::fprintf(stderr, "Energy diagram: %d of %d points left out.\n", dropped,
                 dropped + produced);
  if (shortened > 0)
    std::fprintf(stderr, "Energy diagram: %d of %d points sum a chain stopped early.\n",
                 shortened, dropped + produced);
  errorflag = 0;

  if (flag == kScriptResultsLog && array)
    for (const auto& [mass, r] : points)
      appendPoint(*array, mass, r);
  if (flag != kScriptIgor)
    return true;
  if (!supercooled.empty())
    std::printf("\n%s\n", supercooled.c_str());
  std::FILE* file = produceHeaderIgorFileForWaterMagmaDiagram(I);
  if (!file) {
    errorflag = 1;
    return false;  // said on stderr
  }
  for (auto& point : points)
    writeDataIgorFileForWaterMagmaDiagram(file, I, point.second);
  closeDiagramFile(file, I);
  writeIgorScriptForWaterMagmaDiagram(I.pyroclast, I.recharge, suffixOf(I).c_str(), written);
  openWithDefaultApplication("igor1.itx", written);
  return true;
}

void WaterEOS::produceIgorFileFromArray(WaterMagmaCalculationInfo& I, const CurveArray& array)
{
  std::FILE* file = produceHeaderIgorFileForWaterMagmaDiagram(I);
  if (!file)
    return;
  for (std::size_t k = 0; k + kPointStride <= array.size(); k += kPointStride) {
    const double* a = array.data() + k;
    WaterMagmaCalculationResult r{};
    r.waterMass = a[0];
    r.q = a[1];
    r.t3 = a[2];
    r.w = -a[4];
    r.wirr = -a[6];
    r.wisot = -a[8];
    r.wir1 = -a[10];
    r.fgrock = a[11];
    r.fvogrock = a[12];
    r.firgrock = a[13];
    r.firgvrock = a[14];
    r.fgrock1 = a[15];
    r.fvogrock1 = a[16];
    r.firgrock1 = a[17];
    r.firgvrock1 = a[18];
    r.qisot = a[19];
    r.t5 = a[20];
    r.tirr = a[21];
    r.t51 = a[22];
    r.tir1 = a[23];
    r.wrevrec = -a[24];
    r.wirrrec = -a[25];
    r.qrec = a[26];
    r.nrec = a[27];
    r.t4 = a[28];
    r.biphasicDecompression = std::isnan(a[28]) ? 0 : 1;
    r.t41 = a[29];
    writeDataIgorFileForWaterMagmaDiagram(file, I, r);
  }
  closeDiagramFile(file, I);
}

}  // namespace kaldux
