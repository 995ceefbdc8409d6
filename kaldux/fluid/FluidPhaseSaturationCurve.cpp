// FluidPhase: the liquid-vapour coexistence curve, traced point by point in temperature. Each
// next point starts from the tangent of the saturated volumes (fl = fv and Pl = Pv
// differentiated along the curve); a step that fails is retried with half the step factor.
//
// Saturation record, 28 values a row (pressures bar, volumes cm3/mol, energies J/mol,
// entropies and heat capacities J/(mol K), mass enthalpies kJ/kg, sound speeds m/s,
// densities kg/m3, fugacity of component 0 bar):
//   P Vl Vv T Ul Uv Hl Hv Al Av Gl Gv Sl Sv Cpl Cpv Cvl Cvv Hml Hmv Pl Pv cl cv sigma rhol
//   rhov fug
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kaldux/fluid/CaloricValues.h"
#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/fluid/CurveLimits.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/MovedRows.h"
#include "kaldux/fluid/SaturationRefusal.h"
#include "kaldux/fluid/SaturationWalk.h"
#include "kaldux/numeric/LinearSystem.h"
#include "kaldux/numeric/SolveInProgress.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

constexpr int kSaturationColumns = 28;
// The column of the temperature, the variable along the curve: rows that print it alike are
// one point of the curve (the walk's last steps, halved down to 1e-5 K, move the volumes in
// their fourth digit where the curve ends).
constexpr int kTemperatureColumn = 3;

const std::vector<std::string>& saturationNames()
{
  static const std::vector<std::string> names = {
      "P",   "Vl",  "Vv",  "T",   "Ul",  "Uv",  "Hl",  "Hv",  "Al",    "Av",   "Gl",   "Gv",
      "Sl",  "Sv",  "Cpl", "Cpv", "Cvl", "Cvv", "Hml", "Hmv", "Pl",    "Pv",   "cl",   "cv",
      "sigma", "rhol", "rhov", "fug"};
  return names;
}

// The rows of a walk: one is written only where its temperature prints unlike that of the
// row before it, and the last is held back until the next, so that the closing critical row
// takes the place of a last row at its printed temperature.
class WalkRows {
public:
  explicit WalkRows(CurveWriter& out) : out_(out) {}
  bool text() const { return out_.isText(); }
  void add(const double* row)
  {
    if (!moved_.moved(row + kTemperatureColumn))
      return;
    release();
    std::copy(row, row + kSaturationColumns, held_);
    holding_ = true;
  }
  void close(const double* row)
  {
    if (!moved_.moved(row + kTemperatureColumn))
      holding_ = false;
    release();
    out_.row(row);
  }
  void release()
  {
    if (holding_)
      out_.row(held_);
    holding_ = false;
  }
  // Where the curve goes on past temperatures of no row: the text forms break it there (no
  // line drawn across); the array and binary tables, read back by stride and interpolated in
  // T, keep their rows as they are.
  void breakText()
  {
    release();
    if (out_.isText())
      out_.breakRow();
  }

private:
  CurveWriter& out_;
  MovedRows moved_{1, {}};
  double held_[kSaturationColumns] = {};
  bool holding_ = false;
};

// The properties of one phase state that a row keeps.
struct PhaseValues {
  double U, H, A, G, S, Cp, Cv, Hm, P, c;
};

PhaseValues evaluateAt(FluidPhase& phase, double V, double m)
{
  phase.volume(V);
  phase.calculate_fugacities();
  phase.calculate_state_functions();
  const CaloricValues c = caloricValues(phase);
  return {phase.U, phase.H, phase.A,            phase.G, phase.S,
          c.Cp,    c.Cv,    phase.H / m * 0.001, phase.P, c.soundSpeed};
}

// A saturated point at the current temperature and saturated volumes, unless its temperature
// prints like that of the row before it.
void writeSaturatedRow(FluidPhase& phase, WalkRows& out, double m)
{
  const double vl = phase.Vl, vv = phase.Vv;
  PhaseValues l = evaluateAt(phase, vl, m);
  // a text row prints the liquid's own pressure to the decimals its rounding leaves: a salt's
  // liquid at its vapour pressure of 1e-12 bar holds P only to some 1e-10 bar, which the
  // pair's P (its vapour's, fixed by the equal Gibbs energies) does not share; an array keeps
  // it whole
  if (out.text())
    l.P = roundedToItsError(l.P, roundingOfPressure(phase));
  const PhaseValues v = evaluateAt(phase, vv, m);
  phase.calculateSigma(vl, vv);
  // a model with no surface tension of its own and no parachor leaves sigma 0: nan, not a value
  const double sigma = phase.sigma == 0 && phase.parachor == 0 ? NAN : phase.sigma;
  const double row[kSaturationColumns] = {
      1e-5 * phase.P, 1e6 * vl,  1e6 * vv,  phase.T,  l.U,          v.U,          l.H,
      v.H,            l.A,       v.A,       l.G,      v.G,          l.S,          v.S,
      l.Cp,           v.Cp,      l.Cv,      v.Cv,     l.Hm,         v.Hm,         1e-5 * l.P,
      1e-5 * v.P,     l.c,       v.c,       sigma,    phase.M / vl, phase.M / vv,
      1e-5 * phase.fugacity[0]};
  out.add(row);
}

// The critical state, every liquid/vapour pair holding the same value. The surface tension
// vanishes at the critical point. massMolar: the molar mass of the mass enthalpies. Closing a
// walk (rows given), it takes the place of a last row at its printed temperature.
void writeCriticalRow(FluidPhase& phase, CurveWriter& out, double massMolar,
                      WalkRows* rows = nullptr)
{
  const double V = phase.V;
  const double Hm = phase.H / massMolar * 0.001;
  const double P = 1e-5 * phase.P;
  const double rho = phase.M / V;
  const CaloricValues c = caloricValues(phase, true);
  const double row[kSaturationColumns] = {
      P,       1e6 * V, 1e6 * V, phase.T, phase.U, phase.U, phase.H,
      phase.H, phase.A, phase.A, phase.G, phase.G, phase.S, phase.S,
      c.Cp,    c.Cp,    c.Cv,    c.Cv,    Hm,      Hm,      P,
      P,       c.soundSpeed, c.soundSpeed, 0.0, rho, rho,
      1e-5 * phase.fugacity[0]};
  if (rows)
    rows->close(row);
  else
    out.row(row);
}

}  // namespace

void FluidPhase::next_saturation_point(double& dVl, double& dVv)
{
  const double t = T;
  const int idx = (majorComponentIndex >= 0 && majorComponentIndex < n) ? majorComponentIndex : 0;
  const double dT0 = temperatureOffset;

  set_the_phase_as(kLiquid);
  volume(Vl);
  calculate_fugacities();
  double a[2][2];
  double b[2];
  a[0][0] = dfugacitydV[idx];
  a[1][0] = dPdV;
  b[0] = -(dfugacitydT[idx] - dfugacitydV[idx] * dVdT);
  b[1] = -dPdT;

  set_the_phase_as(kVapour);
  if (dT0 != 0)
    temperature(t + dT0);
  volume(Vv);
  calculate_fugacities();
  if (dT0 != 0)
    temperature(t);
  a[0][1] = -dfugacitydV[idx];
  a[1][1] = -dPdV;
  b[0] += dfugacitydT[idx] - dfugacitydV[idx] * dVdT;
  b[1] += dPdT;

  double* rows[2] = {a[0], a[1]};
  double slopes[2] = {0, 0};
  int singular = 0;
  solve_the_linear_system(rows, b, slopes, 2, singular);
  dVl = slopes[0];
  dVv = slopes[1];
}

namespace {

// Why a downward walk found no saturated pair below its last one at T: the model's saturated
// states begin there (as psat says), it has no state there, or else the pair solve did not
// converge (at a vapour of 1e16 cm3/mol its step on the vapour volume stays above the step
// bound).
std::string whyTheCurveEndsBelow(FluidPhase& phase, double t)
{
  constexpr double kEdge = 0.01;  // K, as the walk's halved steps reach
  if (phase.lowestSaturationTemperature > 0 && t - kEdge < phase.lowestSaturationTemperature)
    return formatC("the saturated states of the model begin at %.10g K",
                   phase.lowestSaturationTemperature) +
           (phase.lowestSaturationNote.empty() ? "" : ", " + phase.lowestSaturationNote);
  if (phase.outsidePublishedRangeAt(t - kEdge, std::nan("")))
    return formatC("no state below it, outside the model's range (%s)",
                   phase.publishedRangeBounds(t - kEdge).c_str()) +
           phase.rangeNoteAt(t - kEdge);
  return formatC("the saturation solve does not converge below it (its last vapour: %g bar, "
                 "%g cm3/mol)",
                 printable(1e-5 * phase.P), printable(1e6 * phase.Vv));
}

// The stretch below a downward walk's last point lastT (K) where the model refuses the
// saturation as psat does: the refusal at its top, and the highest temperature below it (to
// 1e-3 K, not below tMin) where the saturation holds again, the phase left at that pair; NaN
// when none does. An empty refusal: psat is not refused just below lastT, or that lies below
// tMin or outside the model's range.
struct RefusedStretch {
  std::string why;
  double top = NAN;
  double servedAgainAt = NAN;
};

RefusedStretch refusedStretchBelow(FluidPhase& phase, double lastT, double tMin)
{
  constexpr double kEdge = 0.01;  // K, as the walk's halved steps reach
  RefusedStretch s;
  double refused = lastT - kEdge;
  // below its lowest temperature, or outside the model's range, the curve ends as it is
  if (!(refused >= tMin) || phase.outsidePublishedRangeAt(refused, std::nan("")))
    return s;
  phase.calculateTheSaturationPressure(refused);
  if (phase.errorflag == 0 || phase.refusal.empty())
    return s;
  s.why = phase.refusal;
  s.top = refused;
  // down in steps of 1 K to the first temperature psat serves, then bisection to 1e-3 K
  double served = NAN;
  const double start = std::floor(refused);
  for (int k = 0; k < 100000; ++k) {
    const double t = start - k;
    if (!(t >= tMin && t > 0))
      break;
    phase.calculateTheSaturationPressure(t);
    if (phase.errorflag == 0) {
      served = t;
      break;
    }
    refused = t;
  }
  if (!std::isfinite(served))
    return s;
  while (refused - served > 1e-3) {
    const double mid = 0.5 * (refused + served);
    phase.calculateTheSaturationPressure(mid);
    (phase.errorflag == 0 ? served : refused) = mid;
  }
  phase.calculateTheSaturationPressure(served);
  if (phase.errorflag == 0)
    s.servedAgainAt = served;
  return s;
}

}  // namespace

bool walkTheSaturationCurve(FluidPhase& phase, double Tp, double dT, double tMin,
                            const char* noStepMessage, const std::function<void()>& atPoint,
                            bool* judged)
{
  // a pair psat would refuse is no row: the curve ends before it
  const auto refused = [&phase, judged](double t) {
    if (!judged || phase.holdsSaturatedPairAtT(t))
      return false;
    CNumericLocale c;
    noteUnlessSolving("Saturation curve: the pair found at T = %.10g K (Vl %.10g, Vv %.10g "
                      "cm3/mol) is no saturation state (two distinct phases of equal Gibbs "
                      "energy); the curve ends before it\n",
                      printable(t), printable(1e6 * phase.Vl), printable(1e6 * phase.Vv));
    *judged = false;
    phase.errorflag = 1;
    return true;
  };
  if (judged)
    *judged = true;
  if (refused(Tp))
    return true;
  double sl = 0, sv = 0;
  phase.next_saturation_point(sl, sv);
  atPoint();
  double Vlp = phase.Vl, Vvp = phase.Vv;

  // a zero or non-finite step would stay at one temperature for ever
  if (dT == 0 || !std::isfinite(dT)) {
    noteUnlessSolving("%s", noStepMessage);
    phase.errorflag = 1;
    return false;
  }
  double h = 1;
  long points = 1;
  while (phase.errorflag == 0) {
    if (h <= 0.5)
      h *= 1.4;
    do {
      phase.errorflag = 0;
      phase.Vl0 = Vlp + sl * h * dT;
      phase.Vv0 = Vvp + sv * h * dT;
      const double tTrial = Tp + h * dT;
      if (tTrial == Tp || points >= kMaximumCurvePoints) {
        CNumericLocale c;
        noteUnlessSolving(
                     tTrial == Tp ? "Saturation walk: the step no longer moves T = %g K; the "
                                    "curve ends\n"
                                  : "Saturation walk: stopped at T = %g K after the most points "
                                    "a curve has\n",
                     printable(Tp));
        phase.errorflag = 1;
        return false;
      }
      phase.temperature(tTrial);
      phase.pairRefusal.clear();
      if (phase.Vl0 < 0 || phase.Vv0 < 0 || tTrial < tMin || tTrial <= 0)
        phase.errorflag = 1;
      else
        phase.calculate_saturation_pressure();
      if (phase.errorflag) {
        h /= 2;
      } else if (refused(tTrial)) {
        return true;
      } else {
        phase.next_saturation_point(sl, sv);
        Tp = tTrial;
        Vlp = phase.Vl;
        Vvp = phase.Vv;
        atPoint();
        ++points;
      }
    } while (phase.errorflag != 0 && h > 1e-5);
  }
  return true;
}

namespace {

// Whether the critical point the phase is at, taken for a saturated pair of one volume, is
// refused as the pairs next to it are (a model of water whose pairs up to its critical point
// are none of water's): its reason left in `refusal`. The phase is left at the point.
bool refusesTheCriticalPair(FluidPhase& phase)
{
  const double t = phase.T, v = phase.V;
  const std::string none = whyTheCriticalPairIsRefused(phase, t);
  if (!none.empty()) {
    phase.pairRefusal = "its critical state is refused as the pair 0.01 K below it: " + none;
    phase.pairRefusedT = t;
    phase.pairRefusedP = phase.P;
    phase.refusal = phase.saturatedPairRefusalAt(t);
    phase.pairRefusal.clear();
  }
  // the state functions at the point again: the judge solved other states
  phase.errorflag = 0;
  phase.temperature(t);
  phase.volume(v);
  phase.calculate_pressure();
  phase.calculate_fugacities();
  phase.calculate_state_functions();
  return !none.empty();
}

}  // namespace

bool walkTheWholeSaturationCurve(FluidPhase& phase, const char* curve, short type, double t,
                                 double dT, double vl, double vv, double tMin,
                                 const std::function<void(bool)>& atCritical,
                                 const std::function<void()>& atSaturatedPoint,
                                 const std::function<void()>& atBreak)
{
  if (tMin >= t)
    tMin = t - 1;
  double Tp;
  if (type == 2) {
    phase.temperature(t);
    phase.volume(vl);
    phase.search_the_critical_point_of_the_pure_component();
    phase.calculate_fugacities();
    phase.calculate_state_functions();
    if (phase.errorflag) {
      const std::string why = whyNoCriticalPointNear(phase, t);
      noteUnlessSolving("Cannot find the critical point%s%s\n", why.empty() ? "" : ": ",
                        why.c_str());
      return false;
    }
  }
  // a critical point at a temperature the model refuses: the curve starts at the highest
  // saturated state the model gives below it
  if (type == 2 && (refusesSaturation(phase, phase.T) || refusesTheCriticalPair(phase))) {
    const std::string why = phase.refusal;
    // from the model's highest saturated state where it states one below its critical point
    const double highest = phase.highestSaturationTemperature();
    double below = highest > 0 && highest < phase.T && !refusesSaturation(phase, highest)
                       ? highest
                       : std::floor(phase.T);
    while (below >= tMin && below > 0 && refusesSaturation(phase, below))
      below -= 1;
    // no saturated state (or the model's saturation cannot be solved) above tMin
    if (!(below >= tMin && below > 0)) {
      phase.refusal = why;
      phase.errorflag = 1;
      return false;
    }
    phase.pairRefusal.clear();
    phase.solveSaturationAtT(below);
    // a pair there that is none of the substance's: from the highest one served below it
    if (phase.errorflag && !phase.pairRefusal.empty()) {
      const double served = phase.refusedSaturationBandAround(below).below;
      if (served >= tMin && served < below) {
        below = served;
        phase.errorflag = 0;
        phase.pairRefusal.clear();
        phase.solveSaturationAtT(below);
      }
    }
    if (phase.errorflag) {
      phase.refusal = why;
      return false;
    }
    CNumericLocale c;
    noteUnlessSolving("%s: %s; it starts at %.10g K\n", curve, why.c_str(), printable(below));
    if (dT > 0)
      dT = -dT;
    Tp = below;
  } else if (type == 2) {
    atCritical(false);

    const double vc = phase.V;
    const double tc = phase.T;
    phase.Vc = vc;
    t = tc - 0.1;
    if (dT > 0)
      dT = -dT;
    phase.systemSolver->bound_variable(0, vc - 2e-5, vc);
    phase.systemSolver->bound_variable(1, vc, vc + 2e-5);

    // liquid densities from 1 % above the critical density; the vapour density mirrors it
    const double rhoc = phase.M / vc;
    const double step = 0.01 * rhoc;
    double d = step;
    phase.errorflag = 1;  // until a start pair converges
    phase.pairRefusal.clear();
    // a pair the solve found but refused as thermally unstable
    bool refusedPair = false;
    double refusedVl = 0, refusedVv = 0;
    // at most 100 steps: the mirrored vapour density is gone after them (and a zero or
    // non-finite critical density would never end the search)
    for (int k = 0; k < 100 && std::isfinite(step) && step > 0; ++k) {
      phase.temperature(t);
      const double liquid = phase.M / (rhoc + d);
      double vapour = 1 / (2 / vc - 1 / liquid);
      if (liquid > vapour)
        vapour = vc;
      phase.Vl = phase.Vl0 = liquid;
      phase.Vv = phase.Vv0 = vapour;
      phase.calculate_saturation_pressure();
      if (phase.errorflag != 0 && phase.systemSolver->good() && !refusedPair) {
        refusedPair = true;
        refusedVl = phase.Vl;
        refusedVv = phase.Vv;
      }
      d += step;
      if (phase.errorflag == 0 || d > 100)
        break;
    }
    phase.systemSolver->set_relaxation_limit(0.01);
    phase.systemSolver->unbound_variable(0);
    phase.systemSolver->unbound_variable(1);
    // where the saturated phases next to the critical point cannot exist (Cv <= 0), go down
    // to the first pair that can: from the model's refused pairs in steps of 1 K, or else
    // from its start values in steps of 5 K; the curve goes on from there
    const int major = phase.majorComponentIndex;
    const char* name =
        phase.componentName && phase.componentName[major] ? phase.componentName[major] : "";
    const double refusedAt = t;
    // start pairs that are none of the substance's: the curve goes on from the highest pair
    // served below them, and says so
    if (phase.errorflag != 0 && !phase.pairRefusal.empty()) {
      const std::string why = phase.saturatedPairRefusalAt(phase.pairRefusedT);
      const double served = phase.refusedSaturationBandAround(phase.pairRefusedT).below;
      if (served >= tMin && served < refusedAt) {
        phase.solveSaturationAtT(served);
        if (phase.errorflag == 0) {
          t = served;
          phase.pairRefusal.clear();
          CNumericLocale c;
          noteUnlessSolving("%s: %s; it goes on from %.10g K\n", curve, why.c_str(),
                            printable(t));
        }
      }
    }
    for (double below = t - 1; phase.errorflag != 0 && below >= tMin;) {
      if (refusedPair) {
        phase.Vl0 = refusedVl;
        phase.Vv0 = refusedVv;
      } else {
        phase.initializeSaturationVolumesFromT(name, below);
      }
      phase.temperature(below);
      phase.calculate_saturation_pressure();
      refusedPair = phase.systemSolver->good();
      if (refusedPair) {
        refusedVl = phase.Vl;
        refusedVv = phase.Vv;
        t = below;
      }
      below -= refusedPair ? 1 : 5;
    }
    // pairs next to the critical point that are none of the substance's are left out, and
    // said so: the curve goes on from the highest pair served below them
    if (phase.errorflag == 0 && t < refusedAt && !phase.pairRefusal.empty()) {
      const std::string why = phase.saturatedPairRefusalAt(phase.pairRefusedT);
      const double served = phase.refusedSaturationBandAround(phase.pairRefusedT).below;
      if (served > t && served < refusedAt) {
        phase.solveSaturationAtT(served);
        if (phase.errorflag == 0)
          t = served;
        else
          phase.solveSaturationAtT(t);
      }
      CNumericLocale c;
      noteUnlessSolving("%s: %s; it goes on from %.10g K\n", curve, why.c_str(),
                        printable(t));
    }
    Tp = t;
  } else {
    phase.Vl0 = vl;
    phase.Vv0 = vv;
    if (type == 0 && dT < 0)
      dT = -dT;
    if (type == 1 && dT > 0)
      dT = -dT;
    phase.temperature(t);
    phase.calculate_saturation_pressure();
    Tp = t;
  }

  // C, D: the first saturated point and the walk
  if (phase.errorflag)
    return false;
  double lastT = Tp;
  bool judged = true;
  long saturatedRows = 0;
  const auto atPoint = [&] {
    atSaturatedPoint();
    lastT = phase.T;
    ++saturatedRows;
  };
  const std::string noStepNote =
      std::string(curve) + ": no temperature step, the curve ends at its first point\n";
  const char* noStep = noStepNote.c_str();
  bool complete = walkTheSaturationCurve(phase, Tp, dT, tMin, noStep, atPoint, &judged);
  // a downward curve that meets pairs none of the substance's leaves them out, says so, and
  // goes on from the highest pair served below them
  if (judged && type != 0 && complete && !phase.pairRefusal.empty() && lastT > tMin) {
    const std::string pairWhy = phase.pairRefusal;
    const double refusedT = phase.pairRefusedT;
    const std::string why = phase.saturatedPairRefusalAt(refusedT);
    const double served = phase.refusedSaturationBandAround(refusedT).below;
    if (served >= tMin && served < lastT) {
      phase.solveSaturationAtT(served);
      if (phase.errorflag == 0) {
        CNumericLocale c;
        noteUnlessSolving("%s: %s; it goes on from %.10g K\n", curve, why.c_str(),
                          printable(served));
        phase.pairRefusal.clear();
        if (atBreak)
          atBreak();
        // the band's edge is a row; the walk goes on from the first temperature below it on
        // the curve's own grid (Tp - k |dT|), so the rows below the band are those without it
        double from = served;
        const double step = std::fabs(dT);
        const double k = std::floor((Tp - served) / step) + 1;
        const double grid = Tp - k * step;
        if (grid >= tMin && grid < served && served - grid > 1e-6 * step) {
          double sl = 0, sv = 0;
          phase.next_saturation_point(sl, sv);
          atPoint();
          const double vl = phase.Vl, vv = phase.Vv;
          phase.Vl0 = vl + sl * (grid - served);
          phase.Vv0 = vv + sv * (grid - served);
          phase.temperature(grid);
          phase.calculate_saturation_pressure();
          if (phase.errorflag == 0 && phase.holdsSaturatedPairAtT(grid)) {
            from = grid;
          } else {
            phase.errorflag = 0;
            phase.solveSaturationAtT(served);
          }
        }
        if (phase.errorflag == 0)
          complete = walkTheSaturationCurve(phase, from, dT, tMin, noStep, atPoint, &judged);
      } else {
        phase.pairRefusal = pairWhy;
        phase.pairRefusedT = refusedT;
        phase.errorflag = 1;
      }
    }
  }

  // a downward curve that meets a stretch where the model refuses the saturation (psat says
  // why) goes on below it where the saturation holds again, or else ends there, saying why
  bool saidWhyItEnds = false;
  for (int stretches = 0; type != 0 && judged && complete && lastT > tMin &&
                          phase.pairRefusal.empty() && !refusesSaturation(phase, tMin) &&
                          stretches < 100;
       ++stretches) {
    const double top = lastT;
    const RefusedStretch s = refusedStretchBelow(phase, top, tMin);
    if (s.why.empty())
      break;
    CNumericLocale c;
    if (!std::isfinite(s.servedAgainAt)) {
      noteUnlessSolving("%s: no saturation pressure at T = %g K (%s); it ends at %g K\n", curve,
                        printable(s.top), s.why.c_str(), printable(top));
      phase.refusal.clear();
      saidWhyItEnds = true;
      break;
    }
    noteUnlessSolving("%s: no saturation pressure between %g K and %g K (at %g K: %s); the "
                      "curve goes on at %g K\n",
                      curve, printable(s.servedAgainAt), printable(top), printable(s.top),
                      s.why.c_str(), printable(s.servedAgainAt));
    phase.refusal.clear();
    if (atBreak)
      atBreak();
    complete = walkTheSaturationCurve(phase, s.servedAgainAt, dT, tMin, noStep, atPoint, &judged);
  }

  // the walk's halved steps stop short of tMin by some 1e-5 |dT|: a curve that ends there has
  // reached the lowest temperature asked, unless the model's saturated states begin there
  const auto endsAboveTMin = [&] {
    return lastT - tMin > 1e-4 * std::fabs(dT) || !(tMin > phase.lowestSaturationTemperature);
  };
  // E: the closing critical row of an upward curve. One that ended at the edge of the
  // temperatures the model refuses, or of those whose pairs it refuses, ends there, at its last
  // saturated state: the critical point lies beyond.
  if (!judged) {
    // the curve ends at its last row that holds, said by the walk; without one it is none
    complete = complete && saturatedRows > 0;
  } else if (complete && !phase.pairRefusal.empty() && (type == 0 || lastT > tMin)) {
    CNumericLocale c;
    noteUnlessSolving("%s: %s; it ends at %g K\n", curve,
                      phase.saturatedPairRefusalAt(phase.pairRefusedT).c_str(),
                      printable(lastT));
  } else if (type == 0 && complete && endsWhereSaturationIsRefused(phase, lastT)) {
    CNumericLocale c;
    noteUnlessSolving("%s: %s; it ends at %g K\n", curve, phase.refusal.c_str(),
                      printable(lastT));
    phase.refusal.clear();
  } else if (type != 0 && complete && endsAboveTMin() && refusesSaturation(phase, tMin)) {
    // a downward curve ends at the model's lowest saturated state and says why, as psat does
    CNumericLocale c;
    noteUnlessSolving("%s: %s; it ends at %g K\n", curve, phase.refusal.c_str(),
                      printable(lastT));
    phase.refusal.clear();
  } else if (type != 0 && complete && endsAboveTMin() && !saidWhyItEnds) {
    // a downward curve that ends above its lowest temperature says where and why
    CNumericLocale c;
    noteUnlessSolving("%s: it ends at %g K: %s\n", curve, printable(lastT),
                      whyTheCurveEndsBelow(phase, lastT).c_str());
  } else if (type == 0) {
    phase.search_the_critical_point_of_the_pure_component();
    phase.calculate_fugacities();
    phase.calculate_state_functions();
    if (phase.errorflag != 0) {
      complete = false;
    } else if (refusesTheCriticalPair(phase)) {
      // the upward curve ends at its last served pair
      CNumericLocale c;
      noteUnlessSolving("%s: its critical point (%.10g K) is refused: %s; it ends at %g K\n",
                        curve, printable(phase.T), phase.refusal.c_str(), printable(lastT));
      phase.refusal.clear();
    } else {
      atCritical(true);
    }
  }
  return complete;
}

void FluidPhase::calculate_saturation_curve(const char* path, short type, double t, double dT,
                                            double vl, double vv, double tMin, char format,
                                            const char* suffix, CurveArray* array)
{
  if (n < 1) {
    noteUnlessSolving("Saturation curve: the phase has no component\n");
    errorflag = 1;
    return;
  }
  // the suffix goes into the wave names of the file
  if (!acceptSuffix(suffix ? suffix : "", path ? path : "")) {
    errorflag = 1;
    return;
  }
  // A1: the molar mass of the component that held the index on entry
  if (majorComponentIndex >= 0 && majorComponentIndex < n)
    M = molarMass[majorComponentIndex];

  // codes 1, 2, 4, 5 and 6; any other traces the curve and writes nothing
  const bool written = format == kIgorText || format == kTextTable ||
                       format == kBinaryGathered || format == kBinaryStreamed ||
                       format == kArrayOutput;
  CurveWriter out(written ? format : static_cast<char>(kNoOutput), path, array,
                  kSaturationColumns);
  if (!out.isOpen()) {
    errorflag = 1;
    return;
  }

  majorComponentIndex = static_cast<short>(getMajorComponentIndex());
  const double m = molarMass[majorComponentIndex];
  if (tMin >= t)
    tMin = t - 1;
  out.header(saturationNames(), suffix);

  WalkRows rows(out);
  const auto atCritical = [&](bool closing) {
    if (closing)
      writeCriticalRow(*this, out, m, &rows);
    else
      writeCriticalRow(*this, out, M);
  };
  const auto atPoint = [&] { writeSaturatedRow(*this, rows, m); };
  const bool complete =
      walkTheWholeSaturationCurve(*this, "Saturation curve", type, t, dT, vl, vv, tMin, atCritical,
                                  atPoint, [&] { rows.breakText(); });
  rows.release();

  // the curve walked to its end and written is a success; a failed one leaves the earlier file
  // of its name as it was
  if (!complete) {
    out.discard();
    errorflag = 1;
    return;
  }
  errorflag = out.finish() ? 0 : 1;
}

}  // namespace kaldux
