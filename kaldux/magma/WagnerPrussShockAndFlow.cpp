// Studies on the reference water model: water released into air at 1 bar and 300 K as in a shock
// tube (the shock pressure where the expanding water's velocity meets the shocked air's), the
// choked (sonic) flow of water from the ratio of its heat capacities beside the real-fluid state
// on the same isentrope, and saturation states whose liquid and vapour are held at different
// temperatures (and pressures).
//
// Shock relations of an ideal gas of mu = (gamma - 1)/(gamma + 1) ahead of the shock at a1, y the
// pressure ratio across it: u = (1 - mu) a1 (y - 1) / sqrt((y + mu)(1 + mu)) behind it, Mach
// number sqrt((y + mu)/(1 + mu)), density ratio (y + mu)/(1 + mu y), temperature ratio
// y (1 + mu y)/(y + mu); the expanding water (a centred rarefaction of gamma2 from c4 and P4)
// moves at u4 = 2 c4/(gamma2 - 1) (1 - (ps/P4)^((gamma2 - 1)/(2 gamma2))).
#include <cmath>
#include <cstdio>
#include <string>

#include "kaldux/magma/StudyRange.h"
#include "kaldux/numeric/Solver.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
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

// ---- Choked flow --------------------------------------------------------------------------------

void WagnerPruss::calculateFlow(double t, double p, std::FILE* file)
{
  errorflag = 0;
  calculateFromTP(t, p, 1);
  if (errorflag)
    return;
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

  // the state before the isentropic solve moves the phase
  const double T2 = T, V2 = V, S2 = S, c2 = soundSpeed, cv2 = Cv, cp2 = Cp;
  const double Pf = chokedPressureRatio(gamma2) * p;       // bar
  const double Vf = 1e6 * V2 / chokedDensityRatio(gamma2);  // cm3/mol
  if (isentropicStartT == 0.0) {
    isentropicStartT = T2;
    isentropicStartV = V2;
  }
  calculate_isentropic_point_at_fixed_P(Pf, S2, isentropicStartT, isentropicStartV);
  const bool found = !errorflag;
  double Tf1 = 0, Vf1 = 0, cf = 0;
  if (found) {
    Tf1 = T;
    Vf1 = 1e6 * V;
    cf = soundSpeed;
    isentropicStartT = T;
    isentropicStartV = V;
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
    for (double t = Tmin; t <= Tmax; t += 1) {
      calculateFlow(t, p, file);
      isentropicStartT += 1;
      isentropicStartV += 1e-6;
    }
  } else {
    set_the_phase_as(kVapour);
    for (double t = Tmax; t >= Tmin; t -= 1) {
      calculateFlow(t, p, file);
      isentropicStartT -= 1;
      isentropicStartV += 1e-6;
    }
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
  const double u4 = 2 * p.c4 / (p.gamma2 - 1) *
                    (1 - std::pow(ps / p.P4, (p.gamma2 - 1) / (2 * p.gamma2)));
  p.ps = ps;
  p.u1 = u1;
  return u4 - u1;
}

void WagnerPruss::calculateShockWave(double t, double p, std::FILE* file)
{
  errorflag = 0;
  calculateFromTP(t, p, 1);
  if (errorflag)
    return;
  const double S4 = S, V4 = V;
  const double gamma2 = Cp / Cv;
  CNumericLocale c;
  std::printf("gamma2 : %lf\n", printable(gamma2));
  std::printf("mu2    : %lf\n", printable((gamma2 - 1) / (1 + gamma2)));

  ShockWaveParameters shock{kAirSoundSpeed, soundSpeed, kAirMu, gamma2, kAirPressure, p};
  {
    Secant solver;
    solver._setEquationToSolve(this, equationMember(&WagnerPruss::equationForShockWave), &shock);
    solver.set_initial_values(p, 0.99 * p);
    solver.set_epsilon(1e-10);
    solver.solve();
    if (!solver.good() || !std::isfinite(shock.ps)) {
      errorflag = 1;
      return;
    }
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
  if (isentropicStartT == 0.0) {
    isentropicStartT = t;
    isentropicStartV = V4;
  }
  calculate_isentropic_point_at_fixed_P(ps, S4, isentropicStartT, isentropicStartV);
  if (errorflag)
    return;
  isentropicStartT = T;
  isentropicStartV = V;
  if (!file)
    return;
  std::fprintf(file,
               "%12f %12f %12f %12f %12f %12f %12f %12f %12f %12f %12f %12f %12f %12f\n",
               printable(p), printable(t), printable(ps), printable(shock.u1), printable(y),
               printable(air.velocity), printable(air.mach), printable(air.shockVelocity),
               printable(air.density), printable(air.temperature), printable(T),
               printable(1e6 * V), printable(1e6 * V4), printable(S4 / 18));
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
  if (liquid) {
    isentropicStartT = Tmin;
    isentropicStartV = 1.85e-5;
    bool failing = false;
    for (double t = Tmin; t <= Tmax; t += 1) {
      calculateShockWave(t, p, file);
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
    if (p <= 500) {
      isentropicStartT = 760;
      isentropicStartV = 0.0028;
    } else if (p <= 2000) {
      isentropicStartT = 600;
      isentropicStartV = 0.0008;
    } else {
      isentropicStartT = 550;
      isentropicStartV = 0.000433;
    }
    for (double t = Tmax; t > Tmin; t -= 1) {
      calculateShockWave(t, p, file);
      if (errorflag)
        std::fputs("\n", file);
    }
  }
  if (igor)
    std::fputs("END\n", file);
  closeWrittenFile(file, name);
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
  for (double p = Pmax; p >= Pmin; p -= 1)
    calculateShockWave(t, p, file);
  closeWrittenFile(file, name);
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
                 "above 0 and cross the range to %g K in at most %g rows (%g given); nothing "
                 "is computed.\n",
                 kHighestTemperature, kMaxStudySteps, printable(step));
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
