// Studies on the reference water model: the thermal conductivity of liquid water, the reversible
// and irreversible decompression of one state, the volume fraction of water in a water-magma
// mixture, a superheated-liquid decompression, the vaporization of a heated porous medium
// (Henley and Hughes), the Gibbs-energy landscape of the isotherms, the mass ratio of isochoric
// heating beside a constant-heat-capacity estimate, and the decompression energies over a grid.
// Energies per mole are divided by M (kg/mol) and multiplied by 0.001 for kJ/kg.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "kaldux/magma/StudyRange.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/Progress.h"
#include "kaldux/water/WagnerPruss.h"

namespace kaldux {

namespace {

constexpr double kMagmaDensity = 2500;  // kg/m3, in the volume fractions

// Water at the surface (293.15 K, 1 bar) and at (T2 K, P2 bar) with their state reports; the
// phase is left at state 2.
void printStatesOneAndTwo(WagnerPruss& w, double T2, double P2)
{
  std::puts("State 1\n----------");
  w.calculateFromTP(293.15, 1, 1);
  std::puts("");
  std::puts("State 2\n----------");
  w.calculateFromTP(T2, P2, 1);
  std::puts("");
}

std::FILE* openStudyFile(const char* prefix, const std::string& suffix, std::string& name)
{
  return openFileWithSuffix(prefix, suffix, "wt", name);
}

// The volume fraction of water of mass fraction w in the mixture with magma at (t, pBar); the
// state report printed when report is 1.
double waterVolumeFraction(WagnerPruss& water, double t, double pBar, double w, char report)
{
  // the water's stable phase: the liquid's root where steam has the lower Gibbs energy is a
  // superheated liquid, and beyond the liquid's spinodal the liquid has none; a root the model
  // knows to be unstable (below 230 K, where the volume solve may end far from P) is none
  water.calculateStableStateFromTP(t, pBar, report);
  if (!water.errorflag && water.isInstable(water.T, water.V))
    water.errorflag = 1;
  const double v = water.V * w / water.M;  // m3 of water per kg of mixture
  return v / ((1 - w) / kMagmaDensity + v);
}

}  // namespace

// ---- Thermal conductivity -----------------------------------------------------------------------

double WagnerPruss::calculateWaterConductivity(double t)
{
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t, t5 = t4 * t;
  return 0.0784769460355426 - 0.00158330929400247 * t + 3.06955226587662e-5 * t2 -
         9.42725477742753e-8 * t3 + 1.12390728109853e-10 * t4 - 5.01397987009335e-14 * t5;
}

// ---- Reversible and irreversible decompression of one state -------------------------------------

void WagnerPruss::compareReversibleIrreversibleWorks(double t, double pPa)
{
  set_the_phase_as(kVapour);
  temperature(t);
  pressure(pPa / 1e5);
  calculate_molar_volume();
  calculate_state_functions();
  CNumericLocale c;
  auto fail = [&](const char* what) {
    std::fprintf(stderr, "Decompression of water at %g K and %g bar to 1 bar: %s.\n", printable(t),
                 printable(pPa / 1e5), what);
    errorflag = 1;
  };
  if (errorflag)
    return fail("no vapour-kind state found; nothing is computed");
  const double s = S, v = V, u = U;
  // the saturated water at 1 bar: an end whose enthalpy (irreversible, H = U0 + Pex V0) or
  // entropy (reversible) lies between its phases' is their mixture
  const SaturatedPair sat = calculateSaturatedPairAtP(1.0);
  if (errorflag)
    return fail("no saturation at 1 bar");
  const double Pex = 1e5;
  const double h = u + Pex * v;
  double T5, V5, S5;
  if (h > sat.Hl && h < sat.Hv) {
    const double x = (h - sat.Hl) / (sat.Hv - sat.Hl);
    T5 = sat.T;
    V5 = sat.Vl + x * (sat.Vv - sat.Vl);
    S5 = sat.Sl + x * (sat.Sv - sat.Sl);
  } else {
    errorflag = 0;
    calculate_irreversible_decompression_point_at_fixed_p(t, v, Pex, 0, t);
    // a one-phase end on the side of the saturation its enthalpy says, that meets the balance
    const bool liquid = h <= sat.Hl;
    if (errorflag && !refusal.empty())
      return fail(("no irreversible end state found (" + refusal + "); none is printed").c_str());
    if (errorflag || (liquid ? !(T < sat.T) : !(T > sat.T)) ||
        !(std::fabs(U - u + Pex * (V - v)) <= 1e-6 * (1 + std::fabs(h))))
      return fail("no irreversible end state found; none is printed");
    T5 = T;
    V5 = V;
    S5 = S;
  }
  std::puts("Irreversible Decompression point");
  std::puts("====================================");
  std::printf("P : %12.2f\n", printable(Pex * 1e-5));
  std::printf("S : %12.2f J/mol/K %12.2f J/kg/K\n", printable(S5), printable(S5 / M));
  std::printf("T : %12.2f\n", printable(T5));
  std::printf("V : %12.2f\n", printable(1e6 * V5));
  std::printf("H : %12.2f kJ/mol %12.2f kJ/kg\n", printable(h * 0.001), printable(h * 0.001 / M));
  // the reversible end: the mixture where s lies between the saturated entropies (its one-phase
  // solve would miss it or end on a metastable phase), else the one phase of entropy s
  errorflag = 0;
  if (s > sat.Sl && s < sat.Sv) {
    calculateIsentropicVaporization(s, sat.Ul, sat.Uv, sat.Hl, sat.Hv, sat.Sl, sat.Sv, sat.Vl,
                                    sat.Vv);
    T = sat.T;
    P = Pex;
    return;
  }
  calculateAtmosphericDecompressionPoint(s, 1.0);
}

// ---- Volume fraction of water ------------------------------------------------------------------

double WagnerPruss::calculateWaterVolumeFractionMagma(double t, double pBar, double w)
{
  const double fraction = waterVolumeFraction(*this, t, pBar, w, 1);
  CNumericLocale c;
  std::printf("Volume water fraction : %lf\n", printable(fraction));
  return fraction;
}

void WagnerPruss::calculateWaterVolumeFractionDiagram(double w, double Tmin, double Tmax,
                                                      double Pmin, double Pmax)
{
  const char* study = "Volume fraction diagram";
  if (!studyRangeAccepted(study, Tmin, Tmax, 5) || !studyRangeAccepted(study, Pmin, Pmax, 5) ||
      !studyTemperaturesAccepted(study, Tmin, Tmax) || !studyPressuresAccepted(study, Pmin, Pmax)) {
    errorflag = 1;
    return;
  }
  if ((std::fabs(Tmax - Tmin) / 5) * (std::fabs(Pmax - Pmin) / 5) > kMaxStudySteps) {
    CNumericLocale c;
    std::fprintf(stderr, "%s: the grid of %g to %g K by %g to %g bar has more than %g states; "
                         "nothing is computed.\n",
                 study, printable(Tmin), printable(Tmax), printable(Pmin), printable(Pmax),
                 kMaxStudySteps);
    errorflag = 1;
    return;
  }
  std::string name;
  std::FILE* file = openStudyFile("wat", "", name);
  if (!file)
    return;
  CNumericLocale c;
  // each state in the file only; the progress on stderr
  Progress progress(study, "states",
                    (std::floor((Tmax - Tmin) / 5) + 1) * (std::floor((Pmax - Pmin) / 5) + 1));
  double done = 0;
  for (double t = Tmin; t <= Tmax; t += 5) {
    for (double p = Pmin; p <= Pmax; p += 5) {
      progress.step(done++);
      errorflag = 0;
      const double fraction = waterVolumeFraction(*this, t, p, w, 0);
      if (errorflag)
        std::fprintf(file, "%12.2f\t%12.2f\t%12s\n", printable(t), printable(p), "nan");
      else
        std::fprintf(file, "%12.2f\t%12.2f\t%12.10lf\n", printable(t), printable(p),
                     printable(fraction));
    }
    std::fputs("\n", file);
  }
  closeWrittenFile(file, name);
}

// ---- Superheated-liquid decompression -----------------------------------------------------------

void WagnerPruss::drawSuperheatDiagram(double dP, double dT)
{
  const double T2 = 293.15 + 0.03 * dP, P2 = 1 + dP;  // 0.03 K per bar here
  printStatesOneAndTwo(*this, T2, P2);
  calculateTheSaturationTemperature(P2, 0);
  const double Hsat = H;
  calculateTheLiquidSpinodalTemperatureFromP(P2);
  CNumericLocale c;
  if (errorflag || !std::isfinite(T) || !std::isfinite(V)) {
    std::fprintf(stderr, "Superheat diagram: no liquid spinodal at %.2f bar; stopped.\n",
                 printable(P2));
    errorflag = 1;
    return;
  }
  const double Tsp = T;
  const double T3 = T2 + dT;
  if (!(T3 < Tsp))
    return;

  set_the_phase_as(kLiquid);
  calculateFromTP(T3, P2, 1);
  const double U3 = U, H3 = H, S3 = S;
  std::puts("");
  calculateSaturationCrossingFromS(S3);
  const double T4 = T, P4 = P, U4 = U, Vv4 = Vv;
  std::puts("");
  if (errorflag) {
    std::fprintf(stderr, "Superheat diagram: no boiling point of the water at %.2f K and %.2f bar; "
                         "stopped.\n",
                 printable(T3), printable(P2));
    return;
  }
  temperature(T4);
  volume(Vv4);
  calculate_state_functions();
  const double Uv4 = U;
  // the mixture of entropy S3 on the lever of the model's saturated water at 1 bar
  const SaturatedPair ex = calculateSaturatedPairAtP(1.0);
  if (errorflag) {
    std::fprintf(stderr, "Superheat diagram: the water model finds no saturated water at 1 bar; "
                         "stopped.\n");
    return;
  }
  const double fl =
      calculateIsentropicVaporization(S3, ex.Ul, ex.Uv, ex.Hl, ex.Hv, ex.Sl, ex.Sv, ex.Vl, ex.Vv);
  const double U5 = U;
  // a water whose boiling point lies below the 1 bar it is decompressed to reaches it as a
  // liquid: no mixture at 1 bar, no fraction to give
  if (P4 < 1e5 || !(fl >= 0 && fl <= 1)) {
    std::fprintf(stderr, "Superheat diagram: the water at %.2f K and %.2f bar boils at %.6f bar, "
                         "below the 1 bar it is decompressed to: it does not boil on the way; "
                         "stopped.\n",
                 printable(T3), printable(P2), printable(P4 * 1e-5));
    errorflag = 1;
    return;
  }
  const double kJkg = 0.001 / M;
  std::printf("P3 : %lf\n", printable(P2));
  std::printf("T3 : %lf\n", printable(T3));
  std::printf("P4 : %lf\n", printable(P4 * 1e-5));
  std::printf("T4 : %lf\n", printable(T4));
  std::printf("fl : %lf\n", printable(fl));
  std::printf("Q  : %lf\n", printable((H3 - Hsat) * kJkg));
  std::printf("W4 : %lf\n", printable((U4 - U3) * kJkg));
  std::printf("W5 : %lf\n\n", printable((U5 - U4) * kJkg));
  std::printf("W6 : %lf\n\n", printable((U5 - Uv4) * kJkg));
}

// ---- Vaporization of a heated porous medium ----------------------------------------------------

void WagnerPruss::calculateHenleyVaporizationCurve(double T0, double T1, double p3, double p4,
                                                    double p5, const char* suffix)
{
  // the saturated states at T0 and T1
  auto saturation = [&](double t) {
    initializeSaturationVolumesFromT("H2O", t);
    temperature(t);
    calculate_saturation_pressure();
  };
  saturation(T0);
  const double P0 = 1e-5 * P;
  volume(Vl);
  calculate_state_functions();
  const double Hl0 = H;
  saturation(T1);
  const double P1 = 1e-5 * P, Vl1 = Vl, Vv1 = Vv;
  volume(Vl1);
  calculate_state_functions();
  const double Hl1 = H;
  volume(Vv1);
  calculate_state_functions();
  const double Hv1 = H;
  const double rhol = M / Vl1, rhov = M / Vv1;

  const double y0 = (Hl0 - Hl1) / (Hv1 - Hl1);
  const double L = (Hv1 - Hl1) / M;  // J/kg
  const double a = (rhol - rhov) / rhov;
  const double kappa = 2 / (2200.0 * 800.0);
  const double K = 0.5325626743274765 * (a / rhol) * (1 - p4) / (p4 * L) * (T0 - T1) * 2 / kappa;

  std::string name;
  std::FILE* file = openStudyFile("henley", suffix ? suffix : "", name);
  if (!file)
    return;
  const char* x = suffix ? suffix : "";
  std::fprintf(file,
               "IGOR\nWAVES %6s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s\nBEGIN\n",
               "T0", x, "T1", x, "P0", x, "P1", x, "t", x, "x", x, "y0", x, "yf", x, "f", x);
  CNumericLocale c;
  const double r = std::pow(10000 / 0.001, 0.005);
  for (double d = 0.001; d <= 10000 * r; d *= r) {
    const double t = d * rhov * p4 / p3;
    const double E1 = std::exp(-7.4022033008170185 * kappa * t / (p5 * p5));  // -0.75 pi^2
    const double E2 = std::exp((1 - E1) * K);
    double yf = ((1 + y0 * a) * E2 - 1) / a;
    double f = (1 - y0) / (1 - yf);
    if (yf >= 1) {
      yf = 1;
      f = std::nan("");
    }
    std::fprintf(file, "%12f %12f %12f %12f %12f %12f %12f %12f %12f \n",
                 printable(T0 - 273.15, 6), printable(T1 - 273.15, 6), printable(P0, 6),
                 printable(P1, 6), printable(t, 6), printable(d, 6), printable(y0, 6),
                 printable(yf, 6), printable(f, 6));
  }
  std::fputs("END\n", file);
  closeWrittenFile(file, name);
}

void WagnerPruss::doTestHenleyHughesModel()
{
  calculateHenleyVaporizationCurve(523.0, 423.0, 0.002, 0.05, 50.0, "0");
  calculateHenleyVaporizationCurve(523.0, 423.0, 0.002, 0.05, 5.0, "1");
  calculateHenleyVaporizationCurve(523.0, 423.0, 0.002, 0.05, 0.5, "2");
}

// ---- Gibbs-energy landscape ---------------------------------------------------------------------

void WagnerPruss::drawEquilibriumPotentials(double Tref, double Pref, double Tmin, double Tmax,
                                            double Vmin, double Vmax, char liquid)
{
  const bool geometric = liquid == 1;
  if (!studyRangeAccepted("Gibbs-energy landscape", Tmin, Tmax, 0.1) ||
      !(Vmin > 0) || !(Vmax > Vmin) || !std::isfinite(Vmax) ||
      (!geometric && (Vmax - Vmin) / 1e-8 > kMaxStudySteps)) {
    std::fprintf(stderr, "Gibbs-energy landscape: the volumes must satisfy 0 < Vmin < Vmax%s; "
                         "nothing is computed.\n",
                 geometric ? "" : " within 1e7 steps of 1e-8 m3/mol");
    return;
  }
  std::string name;
  std::FILE* file = openStudyFile("film", "", name);
  if (!file)
    return;
  set_the_phase_as(geometric ? kLiquid : kVapour);
  temperature(Tref);
  pressure(Pref);
  calculate_molar_volume();
  calculate_state_functions();
  const double Gref = G;
  const double factor = std::pow(Vmax / Vmin, 0.01);
  set_the_phase_as(kVapour);
  CNumericLocale c;
  Progress progress("Gibbs-energy landscape", "isotherms", std::floor((Tmax - Tmin) / 0.1) + 1);
  double done = 0;
  for (double t = Tmin; t <= Tmax; t += 0.1) {
    progress.step(done++);
    temperature(t);
    for (double v = Vmin; v < Vmax; v = geometric ? v * factor : v + 1e-8) {
      volume(v);
      calculate_pressure();
      calculate_state_functions();
      std::fprintf(file, "%12.2f %12.6lf %12lg %12lg %12f\n", printable(t), printable(v),
                   printable(G), printable(Gref - G), printable(1e-5 * P));
    }
    std::fputs("\n", file);
  }
  closeWrittenFile(file, name);
}

// ---- Mass ratio of isochoric heating beside a constant heat capacity ------------------------------

void WagnerPruss::compareWohletzTemperature()
{
  constexpr double dP = 100, cm = 1200, cw = 4200, Tm = 1473.15;
  const double T2 = 293.15 + 0.03 * dP, P2 = 1 + dP;  // 0.03 K per bar here
  printStatesOneAndTwo(*this, T2, P2);
  const double U2 = U, V2 = V;

  std::string name;
  std::FILE* file = openStudyFile("tempo", "", name);
  if (!file)
    return;
  CNumericLocale c;
  for (double T3 = T2; T3 < Tm; T3 += 1) {
    calculateFromTV(T3, V2, 1);
    // both divisors are 0 at T3 = T2: infinite ratios
    std::fprintf(file, "%12.2f %12.5lf %12.5lf\n", printable(T3),
                 printable(-cm * (T3 - Tm) / ((T3 - T2) * cw)),
                 printable(M * (Tm - T3) * cm / (U - U2)));
  }
  if (!closeWrittenFile(file, name))
    return;
  std::FILE* script = openStudyFile("tokill", "", name);
  if (!script)
    return;
  std::fputs("reset\nset term x11\nplot \"tempo\" us 2:1 w l\nrep \"tempo\" us 3:1 w l\n"
             "set xlabel \"Water:Magma Ratio\"\nset ylabel \"T3\"\nset xr [0:2]; rep\n",
             script);
  closeWrittenFile(script, name);
}

// ---- Decompression energies over a grid ---------------------------------------------------------

void WagnerPruss::calculateEnergyFormula()
{
  calculateEnergyFormula(EnergyGrid{});
}

void WagnerPruss::calculateEnergyFormula(const EnergyGrid& grid)
{
  // the grid's temperatures and its pressures below and from 10 bar, each a sweep that moves
  const char* study = "Energy table";
  const double low = std::min(grid.Pmax, 10.0);
  const bool swept =
      grid.dT > 0 && grid.dPlow > 0 && grid.dPhigh > 0 &&
      studyRangeAccepted(study, grid.Tmin, grid.Tmax, grid.dT) &&
      studyRangeAccepted(study, grid.Pmin, low, grid.dPlow) &&
      studyRangeAccepted(study, std::max(grid.Pmin, 10.0), grid.Pmax, grid.dPhigh) &&
      studyTemperaturesAccepted(study, grid.Tmin, grid.Tmax) &&
      studyPressuresAccepted(study, grid.Pmin, grid.Pmax);
  const double states = (std::fabs(grid.Tmax - grid.Tmin) / grid.dT + 1) *
                        (std::fabs(low - grid.Pmin) / grid.dPlow +
                         std::fabs(grid.Pmax - 10) / grid.dPhigh + 2);
  if (!swept || !(states <= kMaxStudySteps)) {
    CNumericLocale c;
    std::fprintf(stderr, "%s: the grid needs steps above 0 that give at most %g states (dT %g "
                         "K, dP %g and %g bar); nothing is computed.\n",
                 study, kMaxStudySteps, printable(grid.dT), printable(grid.dPlow),
                 printable(grid.dPhigh));
    errorflag = 1;
    return;
  }
  // the ends at 1 bar are the model's own saturated water there
  const double Pex = 1e5;  // Pa
  const SaturatedPair ex = calculateSaturatedPairAtP(Pex * 1e-5);
  if (errorflag) {
    std::fprintf(stderr, "%s: the water model finds no saturated water at 1 bar; nothing is "
                         "computed.\n",
                 study);
    return;
  }
  std::string name;
  std::FILE* file = openStudyFile("formu6", "", name);
  if (!file)
    return;
  std::fprintf(file,
               "IGOR\nWAVES %6s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s\nBEGIN\n",
               "T3", "P3", "T4", "P4", "S3", "tirr", "virr", "firr", "wi", "wr", "wr1", "wr2",
               "we");
  double Tstart = 325.0, Vstart = 1.8e-5;
  const double nan = std::nan("");
  const double perKg = 1 / (1000 * M);
  CNumericLocale c;
  // each state in the file only; the progress on stderr
  Progress progress(study, "states", std::floor(states));
  double done = 0;
  int written = 0, dropped = 0;
  // a state without one of its ends is no row: said on stderr, the table goes on
  auto leaveOut = [&](double T3, double P3, const char* why) {
    ++dropped;
    std::fprintf(stderr, "%s: the state at %g K and %g bar is left out: %s.\n", study,
                 printable(T3), printable(P3), why);
  };
  for (double T3 = grid.Tmin; T3 <= grid.Tmax; T3 += grid.dT) {
    for (double P3 = grid.Pmin; P3 <= grid.Pmax; P3 += P3 < 10 ? grid.dPlow : grid.dPhigh) {
      progress.step(done++);
      // the stable state at (T3, P3): steam where it has the lower Gibbs energy
      Vl0 = 1.9e-5;
      set_the_phase_as(kLiquid);
      calculateStableStateFromTP(T3, P3, 0);
      if (errorflag) {
        leaveOut(T3, P3, "the water model has no state of water there");
        continue;
      }
      const double U3 = U, V3 = V, S3 = S;
      calculateSaturationCrossingFromS(S3);
      // an isentrope that meets no saturation point stays single phase down to 1 bar
      const bool crossing = !errorflag;
      const double Tcross = crossing ? T : nan;
      // state 4 is the crossing the expansion reaches: none when it lies below 1 bar
      double T4 = crossing ? T : nan, P4 = crossing ? 1e-5 * P : nan;
      const double U4 = U, V4 = crossing ? V : V3;
      double wr, wr1, wr2;
      std::string endWhy;  // why the point solve at 1 bar refused the end, where it did
      // the liquid fraction at 1 bar of the mixture of entropy S3 (leaves the model there)
      const double fl5 = calculateIsentropicVaporization(S3, ex.Ul, ex.Uv, ex.Hl, ex.Hv, ex.Sl,
                                                         ex.Sv, ex.Vl, ex.Vv);
      if (crossing && P4 >= 1) {
        // single phase down to the saturation curve, then two-phase on the lever at 1 bar
        wr1 = (U3 - U4) * perKg;
        wr2 = (U4 - U) * perKg;
        wr = wr1 + wr2;
      } else if (!crossing && fl5 >= 0 && fl5 <= 1) {
        // an isentrope through the critical point's neighbourhood, where no saturation point
        // is solved: the whole work down to the mixture at 1 bar, not split at the crossing
        wr = (U3 - U) * perKg;
        wr1 = wr2 = nan;
      } else if (S3 > 79.34) {
        calculate_isentropic_point_at_fixed_P(1, S3, crossing ? (T3 + Tcross) / 2 : T3,
                                              (V4 + V3) / 2);
        // once more from state 3 with the volume of a gas brought to 1 bar, then from halfway
        // down to the boiling point as an ideal gas at 1 bar
        if (errorflag)
          calculate_isentropic_point_at_fixed_P(1, S3, T3, V3 * P3);
        if (errorflag) {
          const double Tmid = 0.5 * (T3 + ex.T);
          calculate_isentropic_point_at_fixed_P(1, S3, Tmid, kGasConstant * Tmid / 1e5);
        }
        if (errorflag)
          endWhy = refusal;
        T4 = P4 = nan;
        wr = wr1 = errorflag ? nan : (U3 - U) * perKg;
        wr2 = nan;
      } else {
        // a liquid that boils below 1 bar stays liquid down to it: all of its work is single
        // phase, and like the steam that reaches 1 bar as steam it has no two-phase part (nan,
        // as T4 and P4)
        set_the_phase_as(kLiquid);
        calculate_isentropic_point_at_fixed_P(1, S3, T3, V3);
        if (errorflag)
          endWhy = refusal;
        const bool liquid = !errorflag && V < WaterEOS::kCriticalVolume;
        set_the_phase_as(kLiquid);
        T4 = P4 = nan;
        wr = wr1 = liquid ? (U3 - U) * perKg : nan;
        wr2 = nan;
      }
      if (!std::isfinite(wr)) {
        leaveOut(T3, P3,
                 ("its isentrope reaches no state at 1 bar" +
                  (endWhy.empty() ? std::string() : " (" + endWhy + ")"))
                     .c_str());
        continue;
      }
      // U5 + Pex V5 = U3 + Pex V3 on the lever of the saturated water at 1 bar, else one phase
      double firr = (Pex * (V3 - ex.Vv) - ex.Uv + U3) / (Pex * (ex.Vl - ex.Vv) + (ex.Ul - ex.Uv));
      double w, tirr, virr;
      if (firr >= 0 && firr <= 1) {
        tirr = ex.T;
        virr = firr * ex.Vl + (1 - firr) * ex.Vv;
        w = -Pex * (virr - V3);
      } else {
        const bool steam = firr < 0;
        const double liquidStart = Vl0;
        Vl0 = Vstart;
        calculate_irreversible_decompression_point_at_fixed_p(T3, V3, Pex, 0, Tstart);
        Vl0 = liquidStart;
        // the end on the side of the boiling point that the balance says
        if (!errorflag && (steam ? T > ex.T : T < ex.T)) {
          Tstart = tirr = T;
          Vstart = virr = V;
          w = -Pex * (V - V3);
        } else {
          w = tirr = virr = nan;
        }
        firr = nan;
      }
      if (!std::isfinite(w)) {
        leaveOut(T3, P3, "its irreversible expansion against 1 bar finds no end state");
        continue;
      }
      ++written;
      // the end volume (m3/mol) in significant digits: "%12f" shows a liquid's as 0.000018
      std::fprintf(file, "%12f %12f %12f %12f %12f %12f %12.6g %12f %12f %12f %12f %12f %12f\n",
                   printable(T3, 6), printable(P3, 6), printable(T4, 6), printable(P4, 6),
                   printable(S3, 6), printable(tirr, 6), printable(virr, 6), printable(firr, 6),
                   printable(-w * perKg, 6), printable(wr, 6), printable(wr1, 6),
                   printable(wr2, 6), printable((V3 - 1.2e-5) * P3 * 1e5, 6));
    }
  }
  std::fputs("\nEND\n", file);
  closeWrittenFile(file, name);
  if (dropped > 0)
    std::fprintf(stderr, "%s: %d of %d states left out.\n", study, dropped, dropped + written);
}

}  // namespace kaldux
