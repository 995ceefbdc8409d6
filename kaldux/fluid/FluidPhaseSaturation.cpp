// FluidPhase: saturation of a pure fluid (or of the major component of a phase). A liquid of
// volume Vl and a vapour of volume Vv at the same temperature coexist when their fugacities
// and their pressures are equal:
//   saturation pressure at T:     unknowns (Vl, Vv),    f = (fl - fv, Pl - Pv - dP)
//   saturation temperature at P:  unknowns (Vl, Vv, T), f = (fl - fv, Pl - P, Pv - P)
// dP (pressureOffset), dT (temperatureOffset) and a dispersed phase (emulsion, radius,
// sigma) shift the two sides against each other; all are 0 for plain saturation.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/LastNewtonStep.h"
#include "kaldux/fluid/MolarMasses.h"
#include "kaldux/fluid/SaturationRefusal.h"
#include "kaldux/numeric/SolveInProgress.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

constexpr double R = kGasConstant;  // J/(mol K)

// Saturated liquid and vapour densities rho(T) = c0 + c1 T + ... + c7 T^7 (kg/m3; g/cm3 for
// NaCl, whose molar mass is given in kg/mol / 1000 so that M / rho is in m3/mol), and the
// critical constants (Tc in K, Pc in Pa, acentric factor) of the fallback start values. The
// critical point of NaCl lies beyond any measurement: its constants are rough estimates.
struct SaturationDensityFit {
  const char* name;
  double M;
  double liquid[8];
  double vapour[8];
  double Tc, Pc, omega;
};

constexpr SaturationDensityFit kSaturationFits[] = {
    {"CO2",
     kMolarMassCO2,
     {455953, -15410, 222.198, -1.76512, 0.00833974, -2.34335e-5, 3.62592e-8, -2.38378e-11},
     {-186768, 6701.9, -101.777, 0.848022, -0.00418769, 1.22592e-5, -1.97056e-8, 1.3423e-11},
     304.1282, 7.3773e6, 0.22394},
    {"CH4",
     kMolarMassCH4,
     {41123, -2313.6, 55.9336, -0.743545, 0.00586391, -2.7431e-5, 7.0479e-8, -7.67459e-11},
     {-40084.4, 2336.37, -57.5453, 0.776516, -0.00620161, 2.9324e-5, -7.60445e-8, 8.34812e-11},
     190.564, 4.5992e6, 0.01142},
    {"N2",
     kMolarMassN2,
     {3022360, -214049, 6473.09, -108.337, 1.08379, -0.0064807, 2.14489e-5, -3.03119e-8},
     {-3281190, 232544, -7036.37, 117.834, -1.17952, 0.00705772, -2.33747e-5, 3.30576e-8},
     126.192, 3.3958e6, 0.0372},
    {"H2S",
     kMolarMassH2S,
     {173090, -4938.08, 60.1873, -0.403419, 0.00160502, -3.79009e-6, 4.91907e-9, -2.70771e-12},
     {-65796.9, 2026.81, -26.3365, 0.187165, -0.000785899, 1.95058e-6, -2.65098e-9,
      1.52296e-12},
     373.1, 9.0e6, 0.1005},
    {"NaCl",
     kMolarMassNaCl / 1000,
     {13.126, -0.073559, 0.0001951, -2.7501e-7, 2.2286e-10, -1.045e-13, 2.6381e-17, -2.7786e-21},
     {-2.7469, 0.018524, -5.1599e-5, 7.7032e-8, -6.6664e-11, 3.3508e-14, -9.0791e-18,
      1.0265e-21},
     3300.0, 2.5e7, 0.0},
};

double horner(const double c[8], double T)
{
  double r = c[7];
  for (int k = 6; k >= 0; --k)
    r = r * T + c[k];
  return r;
}

// Start values from the critical constants: the Rackett liquid volume with the Yamada-Gunn
// compressibility, Vl = (R Tc/Pc) Z_RA^(1 + (1 - Tr)^(2/7)), Z_RA = 0.29056 - 0.08775 omega,
// and the ideal-gas vapour volume R T / Psat at the Wilson vapour pressure
// ln(Psat/Pc) = 5.373 (1 + omega) (1 - Tc/T).
void criticalStartVolumes(const SaturationDensityFit& fit, double T, double& Vl, double& Vv)
{
  const double Tr = std::fmin(T / fit.Tc, 1.0);
  const double zra = 0.29056 - 0.08775 * fit.omega;
  Vl = R * fit.Tc / fit.Pc * std::pow(zra, 1 + std::pow(1 - Tr, 2.0 / 7.0));
  const double Psat = fit.Pc * std::exp(5.373 * (1 + fit.omega) * (1 - fit.Tc / T));
  Vv = R * T / Psat;
}

}  // namespace

// The solver stops once its row-scaled residual sum is below 1e-11 without taking the Newton
// step it has just computed. Scaled by the liquid's large derivatives, that sum is nearly
// blind to the vapour volume (at half the critical temperature of a van der Waals fluid it
// leaves it 1e-6 off). The step is the error estimate of the last point: it is taken, and the
// residual evaluated there, so that the phase holds the corrected state. A corrected point
// that cannot be evaluated gives way to the solver's own.
void takeTheLastNewtonStep(Newton& solver)
{
  for (int i = 0; i < solver.n; ++i) {
    solver.U0[i] = solver.U[i];
    solver.U[i] += solver.dU[i];
  }
  int err = 0;
  solver.calculate(solver.U, solver.G, solver.J, err, 1);
  bool finite = err == 0;
  for (int i = 0; i < solver.n && finite; ++i)
    finite = std::isfinite(solver.G[i]);
  if (finite)
    return;
  for (int i = 0; i < solver.n; ++i)
    solver.U[i] = solver.U0[i];
  solver.calculate(solver.U, solver.G, solver.J, err, 1);
}

namespace {

// A solve that ends with its scaled residual converged but its last Newton step still above
// the step bound (status 3) is not finished: where the vapour is very dilute (water below
// about 250 K, a few tens of Pa) the scaled residual barely sees the vapour volume, which is
// then still 5e-6 off. The iteration goes on from the corrected point, a few times at most.
constexpr int kMaximumRestarts = 4;

}  // namespace

void solveToTheStepBound(Newton& solver)
{
  solver.solve();
  for (int k = 0; k < kMaximumRestarts && solver.status == 3; ++k) {
    std::vector<double> next(solver.U, solver.U + solver.n);
    for (int i = 0; i < solver.n; ++i)
      next[i] += solver.dU[i];
    solver.set_initial_values(next.data());
    solver.solve();
  }
}

namespace {

// The solver's step bound (10000 in every unknown) is absolute, and so is its test of the last
// step: a salt's vapour at 1e-12 bar, 2e10 m3/mol, moves by 1e-14 of itself from rounding
// alone, 2e-4 m3/mol, and the solve never ends within the bound. The vapour volume's bound
// grows with the start volume beyond 1e8 m3/mol (1e-4 of it); other solves keep 10000.
void boundTheVapourStepByItsSize(Newton& solver, int vapour, double Vv0)
{
  std::vector<double> bounds(solver.dUmax, solver.dUmax + solver.n);
  if (vapour < 0 || vapour >= solver.n || !std::isfinite(Vv0))
    return;
  bounds[vapour] = std::fmax(bounds[vapour], 1e-4 * std::fabs(Vv0));
  solver.set_dUmax(bounds.data());
}

}  // namespace

// ---- Start values ------------------------------------------------------------------------------

void FluidPhase::initializeSaturationVolumesFromT(const char* component, double t)
{
  if (!component)
    return;
  for (const SaturationDensityFit& fit : kSaturationFits)
    if (std::strcmp(component, fit.name) == 0) {
      double liquid = fit.M / horner(fit.liquid, t);
      double vapour = fit.M / horner(fit.vapour, t);
      // Some fits give negative densities in parts of their range (the vapour fit of N2
      // everywhere): no solve can start from such a pair.
      if (!(liquid > 0) || !(vapour > 0) || !(liquid < vapour)) {
        CNumericLocale c;
        // a note of a start, unless a solve tries it: the solve's outcome says why it failed
        noteUnlessSolving("Saturation start volumes of %s at %g K: no liquid-vapour pair from "
                          "the density fits; start values from the critical constants\n",
                          fit.name, printable(t));
        criticalStartVolumes(fit, t, liquid, vapour);
      }
      Vl0 = liquid;
      Vv0 = vapour;
      return;
    }
}

void FluidPhase::initializeSaturationVolumesFromP(const char*, double)
{
  std::fprintf(stderr, "InitializeSaturationVolumesFromP not implemented\n");
}

int FluidPhase::getMajorComponentIndex()
{
  if (n < 2)
    return 0;
  double best = 0.0;
  int index = 0;
  for (int i = 0; i < n; ++i)
    if (x[i] > best) {
      best = x[i];
      index = i;
    }
  return index;
}

// ---- Residuals ---------------------------------------------------------------------------------

void FluidPhase::equationForCalculatingPsatFromVlVv(double* u, double* f, double** J, int& err,
                                                    int order, void*)
{
  const double t = T;
  const int idx = majorComponentIndex;
  const double dT = temperatureOffset;
  const double dP = pressureOffset;
  const double vl = u[0];
  const double vv = u[1];
  Vl = vl;
  Vv = vv;
  if (idx < 0 || idx >= n) {
    err = 1;
    return;
  }
  if (vl < 0 || vv < 0 || std::fabs((vl - vv) / vl) < 1e-5 || vl > vv) {
    err = 1;
    return;
  }
  if (Vc != -1 && (vl > Vc || vv < Vc)) {
    err = 1;
    return;
  }
  // inside the excluded volume the phase gives no fugacity
  if (vl <= getVolumeMinimum()) {
    err = 1;
    return;
  }

  // liquid
  set_the_phase_as(kLiquid);
  volume(vl);
  if (dT != 0)
    temperature(offsetOnVapour == 0 ? t + dT : t);
  calculate_fugacities();
  const double fl = fugacity[idx];
  double pl = P;
  if (dT != 0 && offsetOnVapour == 0)
    temperature(t);
  if (dPdV > 0) {
    err = 1;
    return;
  }
  if (J) {
    J[0][0] = dfugacitydV[idx];
    J[1][0] = dPdV;
  }

  // vapour
  set_the_phase_as(kVapour);
  if (dT != 0)
    temperature(offsetOnVapour != 0 ? t + dT : t);
  volume(vv);
  calculate_fugacities();
  if (dT != 0 && offsetOnVapour != 0)
    temperature(t);
  const double fv = fugacity[idx];
  double pv = P;
  if (dPdV > 0) {
    err = 1;
    return;
  }

  // Laplace pressure of a dispersed phase
  if (emulsion != 0) {
    calculateSigma(vl, vv);
    if (emulsion == 2)
      pv += 2 * sigma / radius;
    else
      pl += 2 * sigma / radius;
  }

  if (order >= 0) {
    f[0] = fl - fv;
    f[1] = pl - pv;
    Pl = pl;
    Pv = pv;
    if (dP != 0)
      f[1] -= dP;
  }
  if (order >= 1 && J) {
    J[0][1] = -dfugacitydV[idx];
    J[1][1] = -dPdV;
  }
}

void FluidPhase::equationForCalculatingTsatFromVlVv(double* u, double* f, double** J, int& err,
                                                    int, void*)
{
  const int idx = majorComponentIndex;
  const double dT = temperatureOffset;
  const double dP = pressureOffset;
  const double vl = u[0];
  const double vv = u[1];
  const double t = u[2];
  Vl = vl;
  Vv = vv;
  if (idx < 0 || idx >= n || vl < 0 || vv < 0 || std::fabs((vl - vv) / vl) < 1e-5 || vl > vv ||
      t <= 0 || vl <= getVolumeMinimum()) {
    err = 1;
    return;
  }

  // liquid: never takes the temperature offset
  set_the_phase_as(kLiquid);
  volume(vl);
  temperature(t);
  calculate_fugacities();
  const double fl = fugacity[idx];
  double pl = P;
  if (J) {
    J[0][0] = dfugacitydV[idx];
    J[0][2] = dfugacitydT[idx] + dPdT * dfugacitydP[idx];
    J[1][0] = dPdV;
    J[1][2] = dPdT;
  }

  // vapour
  set_the_phase_as(kVapour);
  temperature(dT != 0 ? t + dT : t);
  volume(vv);
  calculate_fugacities();
  if (dT != 0)
    temperature(t);
  const double fv = fugacity[idx];
  double pv = P;

  if (emulsion != 0) {
    calculateSigma(vl, vv);
    if (emulsion == 2)
      pv += 2 * sigma / radius;
    else
      pl += 2 * sigma / radius;
  }

  f[0] = fl - fv;
  f[1] = pl - Ptarget;
  f[2] = pv - Ptarget;
  if (dP < 0)
    f[1] += dP;
  if (dP > 0)
    f[2] -= dP;
  if (J) {
    J[0][1] = -dfugacitydV[idx];
    J[0][2] -= dfugacitydT[idx] + dPdT * dfugacitydP[idx];
    J[2][1] = dPdV;
    J[2][2] = dPdT;
  }
}

// ---- Solves ------------------------------------------------------------------------------------

bool FluidPhase::belowLowestSaturation(double t)
{
  if (!(lowestSaturationTemperature > 0) || !(t < lowestSaturationTemperature))
    return false;
  CNumericLocale c;
  // both to their last digit, so that the start printed is one the model accepts
  refusal = formatC("no saturation at %.10g K: the saturated states of the model begin at %.10g K",
                    printable(t), lowestSaturationTemperature) +
            (lowestSaturationNote.empty() ? "" : ", " + lowestSaturationNote);
  return true;
}

double FluidPhase::highestSaturationTemperature() const
{
  return 0;
}

bool refusesSaturation(FluidPhase& phase, double t)
{
  // a state given by T alone: only a refusal of the whole temperature applies
  if (phase.refusesState(t, std::nan(""), std::nan(""), false))
    return true;
  if (const double highest = phase.highestSaturationTemperature(); highest > 0 && t > highest) {
    phase.refusal = phase.outsideSaturationRange(t);
    return true;
  }
  return phase.belowLowestSaturation(t);
}

std::string FluidPhase::outsideSaturationRange(double)
{
  return "";
}

std::string FluidPhase::noStartFromPressure()
{
  return "";
}

std::string mixtureHasNoSaturation(const FluidPhase& phase)
{
  if (phase.n < 2 || !phase.x)
    return "";
  for (int i = 0; i < phase.n; ++i)
    if (phase.x[i] == 1)
      return "";
  CNumericLocale c;
  std::string fractions;
  for (int i = 1; i < phase.n; ++i)
    fractions += formatC("%sx(%d) = %.10g", i > 1 ? ", " : "", i, printable(phase.x[i]));
  return "the fluid of " + fractions +
         " is a mixture, whose boiling liquid and vapour differ in composition: a saturation "
         "pressure or curve is a pure fluid's (bino, binop and isop give the mixture's "
         "two-phase states)";
}

bool endsWhereSaturationIsRefused(FluidPhase& phase, double lastT)
{
  // the walk halves its step down to 1e-5 K before it ends at a refused temperature
  constexpr double kEdge = 0.01;  // K
  return refusesSaturation(phase, lastT + kEdge);
}

namespace {

// Whether a saturated volume is mechanically unstable, (dP/dV)_T >= 0: with Cv > 0 and
// (dP/dV)_S < 0 (the thermal checks) that is Cp <= 0, since Cp/Cv = (dP/dV)_S / (dP/dV)_T. A
// volume between the spinodals is no phase, however close to the critical point the solve
// ended; the critical point itself (Cp infinite) is the limit of both. The phase stays at V.
bool aSaturatedPhaseIsMechanicallyUnstable(FluidPhase& f)
{
  const double v = f.V;
  bool unstable = false;
  for (double side : {f.Vl, f.Vv}) {
    f.volume(side);
    const FluidPhase::HeatCapacities h = f.heatCapacities();
    unstable = unstable || (h.part != FluidPhase::IdealGasPart::kNone && !(h.Cp > 0) &&
                            !f.isAtTheCriticalPoint(f.T, side));
  }
  f.volume(v);
  return unstable;
}

// Why a saturated phase at the phase's T and volume v is none of the model's substance, judged
// at its own pressure as TV judges it; empty for one that is. The phase is left at v.
std::string whyNoSaturatedPhaseOfSubstance(FluidPhase& f, double v, const char* side)
{
  const int flag = f.errorflag;
  f.errorflag = 0;
  f.volume(v);
  f.calculate_pressure();
  const bool evaluated = f.errorflag == 0 && std::isfinite(f.P);
  f.errorflag = flag;
  if (!evaluated)
    return "";
  const std::string why = f.whyNoPhaseOfSubstance(f.T, 1e-5 * f.P, v);
  return why.empty() ? why : std::string("its saturated ") + side + " is refused: " + why;
}

// Whether the saturated pair's vapour holds no more enthalpy than its liquid. Along a pure
// fluid's saturation curve dP/dT = dHvap / (T (Vv - Vl)) (Clapeyron): a pair with dHvap <= 0
// lies on a stretch where the model's vapour pressure falls as T rises, which no liquid
// boiling into its vapour has; the critical point (dHvap 0) is the limit of both. The phase
// is left whole at V.
bool aSaturatedPairHasNoLatentHeat(FluidPhase& f)
{
  if (f.Vl == f.Vv || f.isAtTheCriticalPoint(f.T, f.Vl))
    return false;
  const double v = f.V;
  f.volume(f.Vl);
  f.calculate_state_functions();
  const double hl = f.H;
  f.volume(f.Vv);
  f.calculate_state_functions();
  const double hv = f.H;
  f.volume(v);
  f.calculate_state_functions();
  return std::isfinite(hl) && std::isfinite(hv) && !(hv - hl > 0);
}

}  // namespace

bool FluidPhase::refusesSaturatedPair()
{
  if (saturatedPhasesAreThermallyUnstable() || aSaturatedPhaseIsMechanicallyUnstable(*this))
    return true;
  const double v = V, p = P;
  const int flag = errorflag;
  std::string why = whyNoSaturatedPhaseOfSubstance(*this, Vl, "liquid");
  if (why.empty())
    why = whyNoSaturatedPhaseOfSubstance(*this, Vv, "vapour");
  const bool refused = !why.empty();
  if (refused) {
    // the pair's pressure as its liquid gives it: the solve's P may be a trial's
    volume(Vl);
    calculate_pressure();
    pairRefusal = std::move(why);
    pairRefusedT = T;
    pairRefusedP = P;
    errorflag = flag;
  }
  volume(v);
  P = p;
  return refused;
}

void FluidPhase::calculate_saturation_pressure()
{
  double start[2] = {Vl0, Vv0};
  errorflag = 0;
  if (refusesSaturation(*this, T)) {
    errorflag = 1;
    return;
  }
  const int kind = phaseKind;
  systemSolver->_setSysEquationToSolve(
      this, equationMember(&FluidPhase::equationForCalculatingPsatFromVlVv), 2);
  systemSolver->set_initial_values(start);
  systemSolver->set_maximum_residue(1e-8);
  boundTheVapourStepByItsSize(*systemSolver, 1, Vv0);
  solveToTheStepBound(*systemSolver);
  if (systemSolver->good())
    takeTheLastNewtonStep(*systemSolver);
  else
    errorflag = 1;
  // a saturated phase that cannot exist, or that is none of the substance's, is no saturation
  // state, nor is a pair that boils without taking up heat
  if (errorflag == 0 && (refusesSaturatedPair() || aSaturatedPairHasNoLatentHeat(*this)))
    errorflag = 1;
  set_the_phase_as(kind);
}

void FluidPhase::calculate_saturation_temperature(double p, double T0)
{
  systemSolver->_setSysEquationToSolve(
      this, equationMember(&FluidPhase::equationForCalculatingTsatFromVlVv), 3);
  Ptarget = p;
  double start[3] = {Vl0, Vv0, T0};
  errorflag = 0;
  systemSolver->set_initial_values(start);
  systemSolver->set_printing_flag(0);
  systemSolver->set_relaxation_limit(1e-4);
  boundTheVapourStepByItsSize(*systemSolver, 1, Vv0);
  solveToTheStepBound(*systemSolver);
  if (systemSolver->good())
    takeTheLastNewtonStep(*systemSolver);
  else
    errorflag = 1;
  // a saturated phase that cannot exist (thermally or mechanically) is no saturation state,
  // nor is a pair below the model's lowest saturated state (a loop of its equation where its
  // liquid is unstable), one that boils without taking up heat, or at a temperature whose
  // states the model refuses
  if (errorflag == 0 && (refusesSaturation(*this, T) || refusesSaturatedPair() ||
                         aSaturatedPairHasNoLatentHeat(*this)))
    errorflag = 1;
}

void FluidPhase::solveSaturationAtT(double t)
{
  // its start values and trials say nothing: the outcome says why it failed
  const SolveInProgress solving;
  // the equations equate the fugacities of the component the fluid is made of (a salt alone
  // in a brine model is its second)
  const int idx = getMajorComponentIndex();
  majorComponentIndex = static_cast<short>(idx);
  const char* name = componentName && componentName[idx] ? componentName[idx] : "";
  initializeSaturationVolumesFromT(name, t);
  temperature(t);
  calculate_saturation_pressure();
}

namespace {

// The stable side at one state: +1 the liquid, -1 the vapour, 0 neither kind has a root. One
// state found by both kinds lies on the side of the critical volume Vc it is on (the liquid's
// without a critical volume).
int stableSide(const FluidPhase::KindRoots& r, double Vc)
{
  const bool liquid = std::isfinite(r.gl), vapour = std::isfinite(r.gv);
  if (!liquid && !vapour)
    return 0;
  if (!vapour)
    return 1;
  if (!liquid)
    return -1;
  if (std::fabs(r.vl - r.vv) <= 1e-9 * r.vl)
    return Vc > 0 && r.vl > Vc ? -1 : 1;
  return r.gv < r.gl ? -1 : 1;
}

// x between a bracket where side(x) is -1 and one where it is +1, narrowed from the guess x0
// (> 0): the bracket grows by relative steps from 1e-4 doubling up to 1 (x0 / 2 to 2 x0), then
// bisection to 1e-13 of x. NaN when no bracket is found or a side has no root.
template <class Side>
double bisectSides(double x0, Side side)
{
  const int s0 = side(x0);
  if (s0 == 0)
    return std::nan("");
  double minus = s0 < 0 ? x0 : std::nan(""), plus = s0 > 0 ? x0 : std::nan("");
  for (double step = 1e-4; step <= 1 && !(std::isfinite(minus) && std::isfinite(plus));
       step *= 2) {
    for (double x : {x0 * (1 + step), x0 / (1 + step)}) {
      const int s = side(x);
      if (s < 0 && !std::isfinite(minus))
        minus = x;
      else if (s > 0 && !std::isfinite(plus))
        plus = x;
    }
  }
  if (!std::isfinite(minus) || !std::isfinite(plus))
    return std::nan("");
  for (int k = 0; k < 200 && std::fabs(plus - minus) > 1e-13 * std::fabs(plus); ++k) {
    const double mid = 0.5 * (minus + plus);
    const int s = side(mid);
    if (s == 0)
      return std::nan("");
    (s < 0 ? minus : plus) = mid;
  }
  return 0.5 * (minus + plus);
}

}  // namespace

bool FluidPhase::saturationFromStableRootsAtT(double t, double P0)
{
  const double p = bisectSides(P0, [&](double x) {
    return stableSide(rootsOfBothKindsAtTP(t, x), Vc);
  });
  return takeStableRoots(t, p);
}

bool FluidPhase::saturationFromStableRootsAtP(double p, double T0)
{
  // the vapour is stable above the saturation temperature
  const double t = bisectSides(T0, [&](double x) {
    return -stableSide(rootsOfBothKindsAtTP(x, p), Vc);
  });
  return takeStableRoots(t, p);
}

namespace {

// Two distinct phases of volumes vl < vv (m3/mol) whose molar Gibbs energies gl and gv (J/mol)
// are equal at t (K), to 1e-9 of |G| + RT.
bool distinctPhasesOfEqualGibbsEnergy(double vl, double vv, double gl, double gv, double t)
{
  const double scale = std::fabs(gl) + kGasConstant * t;
  return vl > 0 && vv > vl * (1 + 1e-9) && std::fabs(gl - gv) <= 1e-9 * scale;
}

}  // namespace

bool FluidPhase::holdsSaturatedPairAtT(double t)
{
  if (errorflag != 0 || T != t || !std::isfinite(P) || !(P > 0) || !(Vl > 0) ||
      !(Vv > Vl * (1 + 1e-9)))
    return false;
  // a dispersed phase or an offset shifts the two sides' Gibbs energies by design
  if (pressureOffset != 0 || temperatureOffset != 0)
    return true;
  const double v = V, p = P;
  volume(Vl);
  calculate_state_functions();
  const double gl = G;
  volume(Vv);
  calculate_state_functions();
  const double gv = G;
  // the state it found, whole: H, S and G of the vapour beside the liquid's V would be a
  // state of neither phase
  volume(v);
  calculate_state_functions();
  P = p;
  errorflag = 0;
  return distinctPhasesOfEqualGibbsEnergy(Vl, Vv, gl, gv, t);
}

bool FluidPhase::takeStableRoots(double t, double p)
{
  errorflag = 1;
  if (!std::isfinite(t) || !std::isfinite(p) || refusesSaturation(*this, t))
    return false;
  const KindRoots r = rootsOfBothKindsAtTP(t, p);
  if (!distinctPhasesOfEqualGibbsEnergy(r.vl, r.vv, r.gl, r.gv, t))
    return false;
  Vl = r.vl;
  Vv = r.vv;
  if (refusesSaturatedPair())
    return false;
  errorflag = 0;
  return true;
}

void FluidPhase::calculateTheSaturationPressure(double t)
{
  // the states it evaluates are the solve's, a failed one's last trial too: they say nothing
  if (const std::string mixture = mixtureHasNoSaturation(*this); !mixture.empty()) {
    temperature(t);
    refusal = mixture;
    errorflag = 1;
    return;
  }
  const SolveInProgress solving;
  pairRefusal.clear();
  solveSaturationAtT(t);
  // the pair as the model judges one; the critical state (one volume) is the model's own
  if (errorflag == 0 && Vl != Vv && !holdsSaturatedPairAtT(t))
    errorflag = 1;
  // a temperature without saturated states of the model says so; what the volume solves inside
  // refused says nothing of the saturation
  if (!refusesSaturation(*this, t)) {
    refusal.clear();
    // a pair the model gives but refuses says why and where its pairs are served; a failed
    // solve outside the temperatures where the model has saturated states says why
    if (errorflag != 0)
      refusal = pairRefusal.empty() ? outsideSaturationRange(t)
                                    : saturatedPairRefusalAt(pairRefusedT);
  }
  // the enthalpies are evaluated whatever the outcome; callers test errorflag
  volume(Vl);
  calculate_state_functions();
  const double Hl = H;
  volume(Vv);
  calculate_state_functions();
  deltaHvap = H - Hl;
  // at the edge of a model's range a temperature derivative may diverge (a fractional power
  // of T - Tmin): the pressure solves, but a nan heat of vaporization is no result
  if (errorflag == 0 && !std::isfinite(deltaHvap)) {
    errorflag = 1;
    refusal = "the model gives no finite enthalpy of vaporization there";
  }
  // the solve refused a pair whose heat of vaporization is not positive: say so, with it (a
  // solve that did not converge has no pair: its last trial, a negative volume among them,
  // says nothing)
  if (errorflag != 0 && refusal.empty() && systemSolver->good() && Vl > 0 && Vl != Vv &&
      std::isfinite(deltaHvap) && !(deltaHvap > 0) && !isAtTheCriticalPoint(t, Vl)) {
    CNumericLocale c;
    refusal = formatC("the model's saturated liquid and vapour there have a heat of "
                      "vaporization of %.4g J/mol, not above 0: its vapour pressure falls as "
                      "T rises (Clapeyron), which no boiling liquid does",
                      printable(deltaHvap));
  }
}

}  // namespace kaldux
