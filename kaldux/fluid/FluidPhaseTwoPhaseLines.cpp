// FluidPhase: lines through the liquid-vapour region of a pure fluid on which one overall
// quantity X of the two-phase mixture stays fixed (molar entropy, volume, enthalpy or
// internal energy). The saturation curve is walked as by calculate_saturation_curve; at every
// saturated temperature the lever rule gives the vapour fraction of the mixture,
//   q = (X - Xl) / (Xv - Xl),   X_mixture = q Xv + (1 - q) Xl,
// and a row is written where 0 <= q <= 1.
//
// Row, 14 values: P (bar, the vapour's), V (cm3/mol), T (K), U, H, A, G (J/mol; G the
// vapour's), S, Cp, Cv (J/(mol K)), Um, Hm (kJ/kg), rho (kg/m3), fugacity of the major
// component (bar, the vapour's).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kaldux/fluid/CaloricValues.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/MovedRows.h"
#include "kaldux/fluid/SaturationWalk.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

constexpr int kColumns = 14;

const char* const kNames[kColumns] = {"P",  "V",  "T",  "U",  "H",  "A",  "G",
                                      "S",  "Cp", "Cv", "Um", "Hm", "rho", "fug"};
// the text table labels column 9 "Cpl(9)"
const char* const kLabels[kColumns] = {"P(1)",   "V(2)",   "T(3)",   "U(4)",    "H(5)",
                                       "A(6)",   "G(7)",   "S(8)",   "Cpl(9)",  "Cv(10)",
                                       "Um(11)", "Hm(12)", "rho(13)", "fug(14)"};

const char* tagOf(int flag)
{
  switch (flag) {
    case kIsoEntropy:
      return "ss";
    case kIsoVolume:
      return "vv";
    case kIsoEnthalpy:
      return "hh";
    case kIsoEnergy:
      return "uu";
    default:
      return nullptr;
  }
}

// The fixed quantity of the phase's current state.
double quantityOf(const FluidPhase& phase, int flag)
{
  switch (flag) {
    case kIsoEntropy:
      return phase.S;
    case kIsoVolume:
      return phase.V;
    case kIsoEnthalpy:
      return phase.H;
    default:
      return phase.U;
  }
}

// True when the critical state (state functions computed) has the fixed value.
bool criticalStateHasTheValue(const FluidPhase& phase, int flag, double value)
{
  const double tolerance = flag == kIsoVolume ? 1e-8 : 0.01;
  return std::fabs(value - quantityOf(phase, flag)) < tolerance;
}

// The row of the phase's current state (mixture values or the critical state); Cp and Cv
// only where the model gives heat capacities (`caloric`).
void writeRow(const FluidPhase& phase, std::FILE* file, bool twoBlanksBeforeSixth, bool caloric)
{
  const double M = phase.M;
  const int idx = phase.majorComponentIndex;
  const double none = std::nan("");
  const double row[kColumns] = {1e-5 * phase.P,      1e6 * phase.V,      phase.T,
                                phase.U,             phase.H,            phase.A,
                                phase.G,             phase.S,            caloric ? phase.Cp : none,
                                caloric ? phase.Cv : none, 0.001 * phase.U / M, 0.001 * phase.H / M,
                                M / phase.V,         1e-5 * phase.fugacity[idx]};
  CNumericLocale c;
  for (int k = 0; k < kColumns; ++k) {
    const char* format = k == 0 ? "%12lg" : (k == 5 && twoBlanksBeforeSixth ? "  %12lg" : " %12lg");
    std::fprintf(file, format, printable(row[k]));
  }
  std::fputc('\n', file);
}

// Values of one saturated phase that the mixture row needs.
struct SaturatedValues {
  double U, H, A, S, Cp, Cv;
};

SaturatedValues evaluateAt(FluidPhase& phase, double V)
{
  phase.volume(V);
  phase.calculate_fugacities();
  phase.calculate_state_functions();
  return {phase.U, phase.H, phase.A, phase.S, phase.Cp, phase.Cv};
}

// A saturated point at the current temperature: the mixture of the fixed value, if any; true
// when its row is written.
bool writeMixtureRow(FluidPhase& phase, std::FILE* file, int flag, double value)
{
  const double vl = phase.Vl, vv = phase.Vv;
  const SaturatedValues l = evaluateAt(phase, vl);
  const SaturatedValues v = evaluateAt(phase, vv);
  phase.calculateSigma(vl, vv);

  double xl, xv;
  switch (flag) {
    case kIsoEntropy:
      xl = l.S, xv = v.S;
      break;
    case kIsoVolume:
      xl = vl, xv = vv;
      break;
    case kIsoEnthalpy:
      xl = l.H, xv = v.H;
      break;
    default:
      xl = l.U, xv = v.U;
      break;
  }
  const double q = (value - xl) / (xv - xl);
  if (!(q >= 0 && q <= 1))
    return false;
  // G, P and the fugacities keep the vapour's values
  auto mix = [q](double liquid, double vapour) { return q * vapour + (1 - q) * liquid; };
  phase.U = mix(l.U, v.U);
  phase.H = mix(l.H, v.H);
  phase.S = mix(l.S, v.S);
  phase.A = mix(l.A, v.A);
  phase.Cp = mix(l.Cp, v.Cp);
  phase.Cv = mix(l.Cv, v.Cv);
  phase.V = mix(vl, vv);
  writeRow(phase, file, false, !givesNoCaloricValues(phase));
  return true;
}

// Whether the temperature (K) of a saturated point prints unlike that of the last one that
// did: where the walk's steps shrink below the printed digits, points at one printed
// temperature are one point of the line, as they are one row of the saturation curve.
bool pointMoved(MovedRows& moved, double T)
{
  return moved.moved(&T);
}

}  // namespace

void FluidPhase::calculateIsoBiphasic(IsoParameterFlag flag, double value, short type, double t,
                                      double dT, double vl, double vv, double tMin, char format,
                                      const char* suffix)
{
  const char* tag = tagOf(flag);
  if (!tag) {
    errorflag = 1;
    return;
  }
  const char* sfx = suffix ? suffix : "";
  std::string name;
  std::FILE* file = openFileWithSuffix(std::string("iso") + tag, sfx, "w", name);
  if (!file) {
    errorflag = 1;
    return;
  }
  // every return below ends the pass: the file is closed, and a file not written is a failure
  struct Closer {
    FluidPhase& phase;
    std::FILE* file;
    const std::string& name;
    ~Closer()
    {
      if (!closeWrittenFile(file, name))
        phase.errorflag = 1;
    }
  } closer{*this, file, name};
  long rows = 0;

  majorComponentIndex = static_cast<short>(getMajorComponentIndex());
  if (tMin >= t)
    tMin = t - 1;

  if (format == 1) {
    std::fputs("IGOR\nWAVES ", file);
    for (int k = 0; k < kColumns; ++k)
      std::fprintf(file, k == 0 ? "%5s%s" : " %11s%s", kNames[k], sfx);
    std::fputs("\nBEGIN\n", file);
    std::fputs("nan nan nan nan nan nan nan nan nan nan nan nan nan nan\n", file);
  } else {
    for (int k = 0; k < kColumns; ++k)
      std::fprintf(file, k == 0 ? "# %11s" : " %12s", kLabels[k]);
    std::fputc('\n', file);
  }

  // the saturation curve's walk, its start below a critical point the model refuses and the
  // stretches of refused pairs passed and said; a row where the mixture of the value exists
  MovedRows moved(1, {});
  bool started = false;  // a saturated point or the critical state was reached
  const auto atCritical = [&](bool closing) {
    started = true;
    if (criticalStateHasTheValue(*this, flag, value) && pointMoved(moved, T)) {
      writeRow(*this, file, !closing, !givesNoCaloricValues(*this));
      ++rows;
    }
  };
  const auto atPoint = [&] {
    started = true;
    if (pointMoved(moved, T) && writeMixtureRow(*this, file, flag, value))
      ++rows;
  };
  // past a stretch of refused pairs the line is broken (no line drawn across): a row of nan,
  // which ends gnuplot's data block with the empty line after it in the table
  const auto atBreak = [&] {
    if (rows == 0)
      return;
    std::fputs("nan nan nan nan nan nan nan nan nan nan nan nan nan nan\n", file);
    if (format != 1)
      std::fputc('\n', file);
  };
  const bool complete = walkTheWholeSaturationCurve(*this, "Two-phase line", type, t, dT, vl, vv,
                                                    tMin, atCritical, atPoint, atBreak);
  // a line that found no first point is left open, as one refused before its walk
  if (!complete && !started) {
    errorflag = 1;
    return;
  }

  // a line of no point is a failure
  errorflag = rows > 0 ? 0 : 1;
  if (format == 1)
    std::fputs("END\n", file);
}

}  // namespace kaldux
