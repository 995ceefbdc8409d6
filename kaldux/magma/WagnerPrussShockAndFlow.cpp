// Studies on the reference water model: water released into air at 1 bar and 300 K as in a shock
// tube (the shock pressure where the expanding water's velocity meets the shocked air's), the
// choked (sonic) flow of water on its isentrope beside the estimate from the ratio of its heat
// capacities, and saturation states whose liquid and vapour are held at different temperatures
// (and pressures).
//
// Shock relations of an ideal gas of mu = (gamma - 1)/(gamma + 1) ahead of the shock at a1, y the
// pressure ratio across it: u = (1 - mu) a1 (y - 1) / sqrt((y + mu)(1 + mu)) behind it, Mach
// number sqrt((y + mu)/(1 + mu)), density ratio (y + mu)/(1 + mu y), temperature ratio
// y (1 + mu y)/(y + mu). The water expands in a centred rarefaction: its velocity at the pressure
// ps is the Riemann integral u4 = int_ps^P4 dP/(rho c) along its isentrope. The isentrope is the
// equilibrium one: the single phase down to the saturation curve, then the liquid-vapour mixture
// of the lever rule, whose sound speed is the equilibrium one, c^2 = -v^2 (dP/dv)_s along the
// saturation curve. (The ideal-gas form 2 c4/(gamma - 1) (1 - (ps/P4)^((gamma - 1)/(2 gamma)))
// holds for steam only: with the gamma of 1.01 of a liquid it gives velocities of kilometres per
// second where the liquid moves at metres per second.) The choked flow is the state of that
// isentrope where the speed of the steady flow, sqrt(2 (H0 - H)/M), reaches the sound speed.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kaldux/magma/StudyRange.h"
#include "kaldux/numeric/Gauss10.h"
#include "kaldux/numeric/Solver.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"
#include "kaldux/water/WagnerPruss.h"

namespace kaldux {

namespace {

// Air ahead of the shock.
constexpr double kAirSoundSpeed = 340;    // m/s
constexpr double kAirDensity = 1.155;     // kg/m3
constexpr double kAirTemperature = 300;   // K
constexpr double kAirPressure = 1.0;      // bar
constexpr double kAirMu = 0.166;          // (gamma1 - 1)/(gamma1 + 1)
// Above this molar volume (m3/mol) a state seeds the vapour start volume.
constexpr double kLiquidVolumeLimit = 6e-5;
// The interface curve ends where the hot phase passes this temperature (K), the limit to which
// the reference model extrapolates reasonably: with a hot vapour the saturation keeps being found
// as the vapour tends to the ideal gas.
constexpr double kHighestTemperature = 5000;

// A file named by a prefix and a number ("%.0f"), opened for writing; null with a message.
std::FILE* openNumberedFile(const char* prefix, double number, std::string& name)
{
  return openFileWithSuffix(prefix, formatC("%.0f", printable(number)), "wt", name);
}

// The column names of the shock tables; the fourteenth names the entropy of the water.
void writeShockTableHeader(std::FILE* file)
{
  std::fprintf(file,
               "# %10s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s\n",
               "Pmagma(1)", "Tmagma(2)", "Pshock(3)", "u4(4)", "y(5)", "u(6)", "M(7)", "U(8)",
               "rho(9)", "Tatm(10)", "Tfmagma(11)", "Vfmagma(12)", "Vimagma(13)", "s(14)");
}

}  // namespace

// ---- Closed forms -------------------------------------------------------------------------------

WagnerPruss::ShockedAir WagnerPruss::shockedAir(double y, double mu1)
{
  ShockedAir air;
  air.velocity = (1 - mu1) * kAirSoundSpeed * (y - 1) / std::sqrt((y + mu1) * (1 + mu1));
  air.mach = std::sqrt((y + mu1) / (1 + mu1));
  air.shockVelocity = air.mach * kAirSoundSpeed;
  air.density = kAirDensity * (y + mu1) / (1 + mu1 * y);
  air.temperature = kAirTemperature * y * (1 + mu1 * y) / (y + mu1);
  return air;
}

double WagnerPruss::chokedDensityRatio(double gamma)
{
  return std::pow(2 / (1 + gamma), 1 / (gamma - 1));
}

double WagnerPruss::chokedPressureRatio(double gamma)
{
  return std::pow(2 / (1 + gamma), gamma / (gamma - 1));
}

// ---- Equilibrium isentrope ---------------------------------------------------------------------

struct WagnerPruss::Rarefaction {
  double S = 0;   // J/(mol K)
  double Px = 0;  // bar, where the isentrope meets the saturation curve; 0 where it does not
  std::vector<IsentropeState> knots;  // panel ends from P4 down, knots[0] the water at rest
  std::vector<double> u;              // the velocity at the knots (m/s)
};

namespace {

using IsentropeState = WagnerPruss::IsentropeState;

// The panels of the Riemann integral span at most this in ln P; the choked-flow search steps
// down the isentrope by this pressure ratio.
constexpr double kPanelWidth = 0.5;
constexpr double kFlowStep = 0.8;
constexpr double kTripleTemperature = 273.16;  // K

// The state of entropy S at P (bar) on the equilibrium isentrope: with mixture unset the one
// phase solved from start, else the lever-rule mixture on the saturation at P. False when it is
// not found: a solve that fails or misses S or P, a phase that is mechanically unstable, or a
// saturation of no distinct phases or that does not hold S between them.
bool isentropeState(WagnerPruss& w, double S, double P, bool mixture, const IsentropeState& start,
                    IsentropeState& out)
{
  if (!mixture) {
    w.calculate_isentropic_point_at_fixed_P(P, S, start.T, start.V);
    if (w.errorflag)
      return false;
    // the solve stops on its scaled residuals, which leave the pressure of a liquid some 1e-2 bar
    // off: Newton steps in (T, V) on S and P finish it (to the 1e-3 Pa to which a liquid's
    // pressure is evaluated)
    w.calculate_state_functions();
    for (int i = 0; i < 4; ++i) {
      const double dS = w.S - S, dP = w.P - 1e5 * P;
      const double det = w.dSdT * w.dPdV - w.dSdV * w.dPdT;
      if (!(det != 0) || !std::isfinite(det))
        return false;
      w.temperature(w.T - (dS * w.dPdV - dP * w.dSdV) / det);
      w.volume(w.V - (w.dSdT * dP - w.dPdT * dS) / det);
      w.calculate_state_functions();
    }
    if (!(w.dPdV < 0) || !(std::fabs(w.S - S) <= 1e-9 * (1 + std::fabs(S))) ||
        !(std::fabs(1e-5 * w.P - P) <= 1e-9 * P + 1e-8) || !(w.soundSpeed > 0))
      return false;
    out = {P, w.T, w.V, w.H, w.M / w.V * w.soundSpeed, -1};
    return true;
  }
  w.calculateTheSaturationTemperature(P, 0);
  if (w.errorflag)
    return false;
  const double T = w.T, Vl = w.Vl, Vv = w.Vv;
  // a saturated phase: S, H, (dV/dP)_T, (dV/dT)_P and Cp
  struct Side {
    double S, H, VP, VT, Cp;
  };
  auto side = [&](double V) {
    w.temperature(T);
    w.volume(V);
    w.calculate_state_functions();
    return Side{w.S, w.H, 1 / w.dPdV, -w.dPdT / w.dPdV, w.Cp};
  };
  const Side l = side(Vl), v = side(Vv);
  if (!(Vv > Vl) || !(v.S > l.S))
    return false;
  const double x = (S - l.S) / (v.S - l.S);
  if (!(x >= -1e-9 && x <= 1 + 1e-9))
    return false;
  // along the saturation curve dT/dP = (Vv - Vl)/(Sv - Sl) (Clapeyron), so that each phase has
  // dV/dP = VP + VT dT/dP and dS/dP = -VT + Cp/T dT/dP; the mixture of fixed S moves its vapour
  // fraction by dx/dP = -(dSl/dP + x (dSv/dP - dSl/dP))/(Sv - Sl)
  const double dTdP = (Vv - Vl) / (v.S - l.S);
  auto dV = [&](const Side& k) { return k.VP + k.VT * dTdP; };
  auto dS = [&](const Side& k) { return -k.VT + k.Cp / T * dTdP; };
  const double dx = -(dS(l) + x * (dS(v) - dS(l))) / (v.S - l.S);
  const double dVdP = dV(l) + x * (dV(v) - dV(l)) + (Vv - Vl) * dx;
  if (!(dVdP < 0))
    return false;
  // rho c = sqrt(-M dP/dV)
  out = {P, T, Vl + x * (Vv - Vl), l.H + x * (v.H - l.H), std::sqrt(-w.M / dVdP), x};
  return true;
}

// The pressure (bar) where the isentrope of entropy S meets the saturation curve: the boiling
// point of S below the critical entropy, the condensation point above it; 0 when S lies outside
// the entropies of the saturation at the triple point, -1 when a solve fails.
double saturationCrossing(WagnerPruss& w, double S)
{
  w.calculateTheSaturationPressure(kTripleTemperature);
  if (w.errorflag)
    return -1;
  const double Vv = w.Vv;
  w.volume(w.Vl);
  w.calculate_state_functions();
  const double Sl = w.S;
  w.volume(Vv);
  w.calculate_state_functions();
  if (!(S > Sl && S < w.S))
    return 0;
  w.calculateSaturationCrossingFromS(S);
  if (w.errorflag || !(w.P > 0))
    return -1;
  return 1e-5 * w.P;
}

// The integral of dP/(rho c) over [lo, hi] (bar) along the isentrope, by the 10-point
// Gauss-Legendre rule in ln P taken from high to low pressure, each one-phase state solved from
// the last; start ends at the last of them. False when a state is not found.
bool panelVelocity(WagnerPruss& w, double S, bool mixture, IsentropeState& start, double lo,
                   double hi, double& u)
{
  constexpr int n = Gauss10::points;
  const double c = 0.5 * (std::log(hi) + std::log(lo)), h = 0.5 * (std::log(hi) - std::log(lo));
  double sum = 0;
  for (int k = 0; k < 2 * n; ++k) {
    const int i = k < n ? n - 1 - k : k - n;
    const double P = std::exp(c + h * (k < n ? Gauss10::nodes[i] : -Gauss10::nodes[i]));
    IsentropeState state;
    if (!isentropeState(w, S, P, mixture, start, state))
      return false;
    if (!mixture)
      start = state;
    sum += Gauss10::weights[i] * 1e5 * P / state.rhoC;
  }
  u = h * sum;
  return true;
}

// The equilibrium isentrope of the water at rest (the phase's current state, at P4 bar) down
// to Pend (bar), with the velocity of the rarefaction at the panel ends. False when the
// saturation crossing or a state is not found.
bool tabulateRarefaction(WagnerPruss& w, double P4, double Pend, WagnerPruss::Rarefaction& r)
{
  r.S = w.S;
  r.knots.assign(1, {P4, w.T, w.V, w.H, w.M / w.V * w.soundSpeed, -1});
  r.u.assign(1, 0);
  r.Px = saturationCrossing(w, r.S);
  if (r.Px < 0)
    return false;
  // a state on the saturation curve expands as a mixture at once
  r.Px = std::fmin(r.Px, P4);
  std::vector<double> ends{P4};
  if (r.Px > Pend && r.Px < P4)
    ends.push_back(r.Px);
  ends.push_back(Pend);
  IsentropeState start = r.knots[0];
  for (size_t e = 1; e < ends.size(); ++e) {
    const double hi = ends[e - 1], lo = ends[e];
    const bool mixture = lo < r.Px;
    const int panels = static_cast<int>(std::ceil(std::log(hi / lo) / kPanelWidth));
    for (int i = 1; i <= panels; ++i) {
      const double top = r.knots.back().P;
      const double P = i == panels ? lo : hi * std::pow(lo / hi, double(i) / panels);
      double du = 0;
      IsentropeState knot;
      if (!panelVelocity(w, r.S, mixture, start, P, top, du) ||
          !isentropeState(w, r.S, P, mixture, start, knot))
        return false;
      if (!mixture)
        start = knot;
      r.knots.push_back(knot);
      r.u.push_back(r.u.back() + du);
    }
  }
  return true;
}

// The velocity (m/s) of the rarefaction at P (bar) inside its table, and the water's state
// there. False when P lies outside the table or a state is not found.
bool rarefactionVelocity(WagnerPruss& w, const WagnerPruss::Rarefaction& r, double P, double& u,
                         IsentropeState& state)
{
  if (r.knots.size() < 2 || !(P <= r.knots.front().P && P >= r.knots.back().P))
    return false;
  size_t k = 0;
  while (k + 2 < r.knots.size() && r.knots[k + 1].P > P)
    ++k;
  const bool mixture = P < r.Px;
  IsentropeState start = r.knots[k];
  double du = 0;
  if (!panelVelocity(w, r.S, mixture, start, P, r.knots[k].P, du) ||
      !isentropeState(w, r.S, P, mixture, start, state))
    return false;
  u = r.u[k] + du;
  return true;
}

// The choked state of the steady flow of the water at rest s0 on its equilibrium isentrope: the
// highest pressure where the speed of the flow sqrt(2 (H0 - H)/M) reaches the sound speed. Where
// the sound speed drops as the isentrope enters the mixture (a saturated liquid or vapour at the
// choke) the choke is the saturation crossing. speed: the flow's there (m/s). False when no
// choke is found above the triple point.
bool chokedState(WagnerPruss& w, const IsentropeState& s0, double S, IsentropeState& choke,
                 double& speed)
{
  const double Px = saturationCrossing(w, S);
  if (Px < 0)
    return false;
  // the square of the flow's speed less that of the sound speed
  auto excess = [&](const IsentropeState& s) {
    const double c = s.rhoC * s.V / w.M;
    return 2 * (s0.H - s.H) / w.M - c * c;
  };
  const double Plow = 1e-5 * WaterEOS::kTriplePressure;  // bar
  IsentropeState above = s0, below;
  bool found = false;
  while (!found) {
    // the next step, stopping on the saturation curve
    const bool mixture = above.P <= Px;
    double P = above.P * kFlowStep;
    if (!mixture && P < Px)
      P = Px;
    if (P < Plow || !isentropeState(w, S, P, mixture, above, below))
      return false;
    found = excess(below) >= 0;
    if (!found && !mixture && P == Px) {
      // the saturated phase is not choked; the mixture of the same state may be
      IsentropeState two;
      if (!isentropeState(w, S, Px, true, below, two))
        return false;
      if (excess(two) >= 0) {
        choke = below;
        speed = std::sqrt(2 * (s0.H - below.H) / w.M);
        return true;
      }
    }
    if (!found)
      above = below;
  }
  // bisection in ln P between the last state short of the sound speed and the first beyond it
  const bool mixture = below.P < Px;
  for (int i = 0; i < 60 && above.P / below.P - 1 > 1e-11; ++i) {
    IsentropeState mid;
    if (!isentropeState(w, S, std::sqrt(above.P * below.P), mixture, above, mid))
      return false;
    (excess(mid) >= 0 ? below : above) = mid;
  }
  choke = below;
  speed = std::sqrt(2 * (s0.H - below.H) / w.M);
  return true;
}

// A failed study point said on stderr.
void sayFailedPoint(const char* study, double t, double p, const char* reason)
{
  CNumericLocale c;
  std::fprintf(stderr, "%s: water at %g K and %g bar: %s.\n", study, printable(t), printable(p),
               reason);
}

}  // namespace

// ---- Choked flow --------------------------------------------------------------------------------

void WagnerPruss::calculateFlow(double t, double p, std::FILE* file)
{
  errorflag = 0;
  calculateStableStateFromTP(t, p, 1);
  if (errorflag) {
    sayFailedPoint("Flow", t, p, "no state found");
    return;
  }
  if (V <= kLiquidVolumeLimit)
    Vl0 = V;
  else
    Vv0 = V;
  CNumericLocale c;
  const double gamma2 = Cp / Cv;
  std::printf("gamma2 : %lf\n", printable(gamma2));
  std::printf("mu2    : %lf\n", printable((gamma2 - 1) / (1 + gamma2)));
  std::printf("rho    : %lf\n", printable(M / V));
  std::printf("V      : %lf\n", printable(1e6 * V));

  // the state before the isentrope moves the phase
  const double T2 = T, V2 = V, S2 = S, c2 = soundSpeed, cv2 = Cv, cp2 = Cp;
  const IsentropeState s0{p, T, V, H, M / V * soundSpeed, -1};
  // the ideal-gas estimate of the volume at the choke
  const double Vf = 1e6 * V2 / chokedDensityRatio(gamma2);  // cm3/mol
  IsentropeState choke;
  double cf = 0;
  const bool found = chokedState(*this, s0, S2, choke, cf);
  errorflag = found ? 0 : 1;
  const double Pf = found ? choke.P : 0, Tf1 = found ? choke.T : 0;
  const double Vf1 = found ? 1e6 * choke.V : 0;
  if (!found) {
    cf = 0;
    sayFailedPoint("Flow", t, p, "no choked state found on its isentrope");
  }
  std::printf("Vf  : %lf\n", printable(Vf));
  std::printf("Vf1 : %lf\n", printable(Vf1));
  std::printf("Pf  : %lf\n", printable(Pf));
  std::printf("Tf1 : %lf\n", printable(Tf1));
  if (!file)
    return;
  if (!found) {
    std::fputs("\n", file);
    return;
  }
  std::fprintf(file,
               "%12.2f %12.2f %12f %12f %12f %12f %12f %12f %12f %12f %12f %12f %12f %12f\n",
               printable(p), printable(T2), printable(1e6 * V2), printable(M / V2),
               printable(c2), printable(Vf), printable(Vf1), printable(Tf1), printable(Pf),
               printable(cf), printable(S2), printable(cv2), printable(cp2), printable(gamma2));
}

void WagnerPruss::calculateFlowIsobar(double p, double Tmin, double Tmax, char liquid)
{
  if (!studyRangeAccepted("Flow isobar", Tmin, Tmax, 1) ||
      !studyTemperaturesAccepted("Flow isobar", Tmin, Tmax) ||
      !studyPressuresAccepted("Flow isobar", p, p)) {
    errorflag = 1;
    return;
  }
  std::string name;
  std::FILE* file = openNumberedFile(liquid ? "flow" : "flox", p, name);
  if (!file)
    return;
  std::fprintf(file, "#%11s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s\n",
               "P2(1)", "T2(2)", "V2(3)", "rho2(4)", "c2(5)", "Vf(6)", "Vf1(7)", "Tf(8)",
               "Pf(9)", "cf(10)", "s2(11)", "cv2(12)", "cp2(13)", "gamma2(14)");
  if (liquid) {
    Vl0 = 1.7e-5;
    set_the_phase_as(kLiquid);
    for (double t = Tmin; t <= Tmax; t += 1)
      calculateFlow(t, p, file);
  } else {
    set_the_phase_as(kVapour);
    for (double t = Tmax; t >= Tmin; t -= 1)
      calculateFlow(t, p, file);
  }
  closeWrittenFile(file, name);
}

// ---- Shock wave ---------------------------------------------------------------------------------

double WagnerPruss::equationForShockWave(double ps, void* parameters)
{
  if (ps < 0 || !parameters) {
    evaluationError = 1;
    return 0;
  }
  ShockWaveParameters& p = *static_cast<ShockWaveParameters*>(parameters);
  const double y = ps / p.P1;
  const double u1 = (1 - p.mu1) * p.a1 * (y - 1) / std::sqrt((y + p.mu1) * (1 + p.mu1));
  double u4 = 0;
  IsentropeState water;
  if (!p.water || !rarefactionVelocity(*this, *p.water, ps, u4, water)) {
    evaluationError = 1;
    return 0;
  }
  p.ps = ps;
  p.u1 = u1;
  return u4 - u1;
}

void WagnerPruss::calculateShockWave(double t, double p, std::FILE* file)
{
  errorflag = 0;
  calculateStableStateFromTP(t, p, 1);
  if (errorflag) {
    sayFailedPoint("Shock wave", t, p, "no state found; no row");
    return;
  }
  const double S4 = S, V4 = V;
  const double gamma2 = Cp / Cv;
  CNumericLocale c;
  std::printf("gamma2 : %lf\n", printable(gamma2));
  std::printf("mu2    : %lf\n", printable((gamma2 - 1) / (1 + gamma2)));
  auto fail = [&](const char* reason) {
    errorflag = 1;
    sayFailedPoint("Shock wave", t, p, reason);
  };
  // the shock pressure lies between the air's and the water's
  if (!(p > kAirPressure))
    return fail("the water is not above the air's 1 bar; no row");

  Rarefaction water;
  if (!tabulateRarefaction(*this, p, kAirPressure, water))
    return fail("its isentrope down to 1 bar is not found; no row");
  ShockWaveParameters shock{kAirSoundSpeed, kAirMu, kAirPressure, p, &water};
  {
    Muller solver;
    solver._setEquationToSolve(this, equationMember(&WagnerPruss::equationForShockWave), &shock);
    solver.set_initial_values(kAirPressure, p);
    solver.set_epsilon(1e-10);
    solver.solve();
    if (!solver.good() || !std::isfinite(shock.ps))
      return fail("no shock pressure found; no row");
  }
  const double ps = shock.ps;
  const double y = ps / kAirPressure;
  std::printf("P shock wave            : %lf\n", printable(ps));
  std::printf("Particle velocity       : %lf\n", printable(shock.u1));
  std::printf("Shock strength          : %lf\n", printable(y));
  const ShockedAir air = shockedAir(y, kAirMu);
  std::printf("Velocity of shocked air : %lf\n", printable(air.velocity));
  std::printf("Mach number             : %lf\n", printable(air.mach));
  std::printf("Shock velocity          : %lf\n", printable(air.shockVelocity));
  std::printf("Density compressed air  : %lf\n", printable(air.density));
  std::printf("T compressed air        : %lf\n", printable(air.temperature));

  // the water expanded to the shock pressure
  double u4 = 0;
  IsentropeState expanded;
  if (!rarefactionVelocity(*this, water, ps, u4, expanded))
    return fail("its state at the shock pressure is not found; no row");
  if (!file)
    return;
  std::fprintf(file,
               "%12f %12f %12f %12f %12f %12f %12f %12f %12f %12f %12f %12f %12f %12f\n",
               printable(p), printable(t), printable(ps), printable(shock.u1), printable(y),
               printable(air.velocity), printable(air.mach), printable(air.shockVelocity),
               printable(air.density), printable(air.temperature), printable(expanded.T),
               printable(1e6 * expanded.V), printable(1e6 * V4), printable(S4 / 18));
}

void WagnerPruss::calculateShockWaveIsobar(double p, double Tmin, double Tmax, char liquid,
                                           char format, const char* suffix)
{
  if (!studyRangeAccepted("Shock-wave isobar", Tmin, Tmax, 1) ||
      !studyTemperaturesAccepted("Shock-wave isobar", Tmin, Tmax) ||
      !studyPressuresAccepted("Shock-wave isobar", p, p)) {
    errorflag = 1;
    return;
  }
  std::string name;
  std::FILE* file = openNumberedFile(liquid ? "shockp" : "shocko", p, name);
  if (!file)
    return;
  const bool igor = format == 1;
  const char* x = suffix ? suffix : "";
  set_the_phase_as(kLiquid);
  Vl0 = 1.85e-5;
  if (igor)
    std::fprintf(file,
                 "IGOR\nWAVES %5s%s %10s%s %10s%s %10s%s %10s%s %10s%s %10s%s %10s%s %10s%s "
                 "%10s%s %10s%s %10s%s %10s%s %10s%s\nBEGIN\n",
                 "Pm", x, "Tm", x, "ps", x, "u4", x, "y", x, "u", x, "M", x, "Us", x, "rho", x,
                 "Tatm", x, "Tfm", x, "Vfm", x, "Vi", x, "s", x);
  else
    writeShockTableHeader(file);
  // each failed row is said by calculateShockWave; the sweep's flag tells whether one failed
  bool failed = false;
  if (liquid) {
    bool failing = false;
    for (double t = Tmin; t <= Tmax; t += 1) {
      calculateShockWave(t, p, file);
      failed = failed || errorflag;
      if (!errorflag) {
        failing = false;
      } else if (!failing) {
        // the first failure of a run marks a break in the curve
        failing = true;
        if (igor)
          std::fprintf(file, "%12s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s "
                             "%12s\n",
                       "nan", "nan", "nan", "nan", "nan", "nan", "nan", "nan", "nan", "nan",
                       "nan", "nan", "nan", "nan");
        else
          std::fputs("\n", file);
      }
    }
  } else {
    for (double t = Tmax; t > Tmin; t -= 1) {
      calculateShockWave(t, p, file);
      failed = failed || errorflag;
      if (errorflag)
        std::fputs("\n", file);
    }
  }
  if (igor)
    std::fputs("END\n", file);
  closeWrittenFile(file, name);
  errorflag = failed ? 1 : 0;
}

void WagnerPruss::calculateShockWaveIsotherm(double t, double Pmin, double Pmax)
{
  if (!studyRangeAccepted("Shock-wave isotherm", Pmin, Pmax, 1) ||
      !studyTemperaturesAccepted("Shock-wave isotherm", t, t) ||
      !studyPressuresAccepted("Shock-wave isotherm", Pmin, Pmax)) {
    errorflag = 1;
    return;
  }
  std::string name;
  std::FILE* file = openFileWithSuffix("shockt", "", "wt", name);
  if (!file)
    return;
  writeShockTableHeader(file);
  // each failed row is said by calculateShockWave; the sweep's flag tells whether one failed
  bool failed = false;
  for (double p = Pmax; p >= Pmin; p -= 1) {
    calculateShockWave(t, p, file);
    failed = failed || errorflag;
  }
  closeWrittenFile(file, name);
  errorflag = failed ? 1 : 0;
}

// ---- Interface temperature curve ----------------------------------------------------------------

void WagnerPruss::calculateInterfaceTemperatureCurve(const char* prefix, double t,
                                                     char vapourHot, double step, double dPbar,
                                                     char format, const char* suffix)
{
  // dT grows by the step until the phases part or the hot phase leaves the model's range: a
  // step that would take more than kMaxStudySteps rows to get there is refused
  if (!(step > 0) || !std::isfinite(step) ||
      !studyTemperaturesAccepted("Interface temperature curve", t, t) ||
      !studyRangeAccepted("Interface temperature curve", 0, kHighestTemperature - t, step)) {
    CNumericLocale c;
    std::fprintf(stderr,
                 "Interface temperature curve: the step of the temperature difference must be "
                 "above 0 and cross the range to %g K in at most %g rows (%s given); nothing "
                 "is computed.\n",
                 kHighestTemperature, kMaxStudySteps, numberAsGiven(step).c_str());
    errorflag = 1;
    return;
  }
  std::string name;
  std::FILE* file = openFileWithSuffix(prefix ? prefix : "", suffix ? suffix : "", "wt", name);
  if (!file)
    return;
  const bool igor = format == 1;
  std::fputs(igor ? "IGOR\nWAVES " : "# ", file);
  if (suffix) {
    const char* x = suffix;
    std::fprintf(file,
                 "%5s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s "
                 "%11s%s %11s%s %11s%s %11s%s %11s%s %11s%s \n",
                 "dT", x, "Tl", x, "Tv", x, "Pl", x, "Pv", x, "Vl", x, "Vv", x, "Cpl", x, "Cpv", x,
                 "Sl", x, "Sv", x, "cl", x, "cv", x, "Ul", x, "Uv", x, "Hl", x, "Hv", x);
  } else {
    std::fprintf(file,
                 "# %10s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s "
                 "%12s %12s \n",
                 "dT(1)", "Tl(2)", "Tv(3)", "Pl(4)", "Pv(5)", "Vl(6)", "Vv(7)", "Cpl(8)",
                 "Cpv(9)", "Sl(10)", "Sv(11)", "cl(12)", "cv(13)", "Ul(14)", "Uv(15)", "Hl(16)",
                 "Hv(17)");
  }
  if (igor)
    std::fputs("BEGIN\n", file);

  pressureOffset = 1e5 * dPbar;
  temperatureOffset = 0;
  offsetOnVapour = vapourHot;
  temperature(t);
  initializeSaturationVolumesFromT("H2O", t);
  double liquidStart = Vl0, vapourStart = Vv0;
  CNumericLocale c;
  errorflag = 0;
  // the solve fails at last as the phases part, or the hot phase leaves the model's range; a step
  // too small to change dT ends too
  for (double rows = 0; !errorflag && rows < kMaxStudySteps; ++rows) {
    const double dT = temperatureOffset;
    if (t + dT > kHighestTemperature)
      break;
    Vl0 = liquidStart;
    Vv0 = vapourStart;
    temperature(t);
    calculate_saturation_pressure();
    if (errorflag)
      break;
    const double Tl = vapourHot ? t : t + dT;
    const double Tv = vapourHot ? t + dT : t;
    const double VvSat = Vv;
    volume(Vl);
    temperature(Tl);
    calculate_state_functions();
    const double Vliq = V, Pliq = 1e-5 * P, Cpl = Cp, Sl = S, cl = soundSpeed, Ul = U, Hl = H;
    liquidStart = Vliq;
    volume(VvSat);
    temperature(Tv);
    calculate_state_functions();
    const double Vvap = V, Pvap = 1e-5 * P, Cpv = Cp, Sv = S, cv = soundSpeed, Uv = U, Hv = H;
    vapourStart = Vvap;
    std::fprintf(file,
                 "%12.2f %12.2f %12.2f %12.4lf %12.4lf %12.6lf %12.3lf %12.4lf %12.4lf %12.4lf "
                 "%12.4lf %12.4lf %12.4lf %12.4lf %12.4lf %12.4lf %12.4lf \n",
                 printable(dT), printable(Tl), printable(Tv), printable(Pliq), printable(Pvap),
                 printable(1e6 * Vliq), printable(1e6 * Vvap), printable(Cpl), printable(Cpv),
                 printable(Sl), printable(Sv), printable(cl), printable(cv), printable(Ul),
                 printable(Uv), printable(Hl), printable(Hv));
    temperatureOffset = dT + step;
    if (temperatureOffset == dT)
      break;
  }
  if (igor)
    std::fputs("END\n", file);
  closeWrittenFile(file, name);
}

}  // namespace kaldux
