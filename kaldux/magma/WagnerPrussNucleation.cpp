// Rates of homogeneous bubble nucleation in superheated water on the reference model: the
// nucleus is the vapour of the liquid's Gibbs energy (so of equal fugacity) at the liquid's
// temperature, of radius r = 2 sigma/(Pv - Pl); the work of forming it
// W = 16 pi sigma^3 / (3 k T (Psat - Pl)^2 phi^2), and the rate
// J = n kin c exp(-(1 - 2 delta) W) with n the number density of the liquid, the kinetic factor
// kin = sqrt(2 sigma NA / (pi M B)), B = 1 - (1 - Pl/Pv)/3, and c the correction for the
// heat that the growing nucleus draws from the liquid. The surface tension is the model's
// correlation.
#include <cmath>
#include <cstdio>
#include <string>

#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"
#include "kaldux/water/WagnerPruss.h"

namespace kaldux {

namespace {

constexpr double kAvogadro = 6.02213674e23;           // 1/mol
constexpr double kBoltzmann = 1.38065812e-23;         // J/K
constexpr double kBoltzmannSquared = 1.9062168443219346e-46;
constexpr double kTwoR = 16.62868;                    // J/(mol K)
constexpr double kSixteenPiOverThree = 16.755160819145562;
constexpr double kPi = 3.141592653589793;
// Water boils between its triple-point and critical pressures (bar).
constexpr double kTriplePressureBar = WaterEOS::kTriplePressure * 1e-5;
constexpr double kCriticalPressureBar = WaterEOS::kPc * 1e-5;

// The nucleus found by the last bubble-nucleus search: pressures of the liquid and the vapour
// (Pa) and their enthalpies (J/mol), at the search's volumes, and the liquid's dP/dV.
struct Nucleus {
  double Vl, Vv, Pl, Pv, Hl, Hv, dPdVl;
  // a nucleus at all: the vapour above the liquid's pressure (at the saturation the search finds
  // the saturated vapour, of the liquid's pressure and an infinite radius)
  bool exists() const { return Pv - Pl > 1e-6 * std::fmax(std::fabs(Pl), std::fabs(Pv)); }
};

Nucleus nucleusState(WagnerPruss& w)
{
  Nucleus n{w.Vl, w.Vv, 0, 0, 0, 0, 0};
  w.set_the_phase_as(kLiquid);
  w.volume(n.Vl);
  w.calculate_state_functions();
  n.Pl = w.P;
  n.Hl = w.H;
  n.dPdVl = w.dPdV;
  w.set_the_phase_as(kVapour);
  w.volume(n.Vv);
  w.calculate_state_functions();
  n.Pv = w.P;
  n.Hv = w.H;
  return n;
}

// The trace line of one nucleus: the liquid's chemical potential, the volumes (cm3/mol), the
// pressures (bar), the radius (nm), J per cm3 and s and per litre and day.
void printNucleus(double mu, const Nucleus& n, double r, double J)
{
  std::printf("¬¨—í¬¨¬µ %12.4lf Vl %12.4lf Vv %12.4lf Pl %12.4lf Pv %12.4lf r %12.4lf J %12.8lg"
              "\tnucleus %12.8lg\n",
              printable(mu), printable(1e6 * n.Vl), printable(1e6 * n.Vv), printable(1e-5 * n.Pl),
              printable(1e-5 * n.Pv), printable(r * 1e9), printable(J * 1e-6),
              printable(J * 1e-9 * 24 * 3600));
}

}  // namespace

void WagnerPruss::calculateHeatingNucleationRate(double Pbar, double dTdt)
{
  // the liquid boils at P only between the triple point and the critical point
  if (!(Pbar > kTriplePressureBar && Pbar < kCriticalPressureBar) || !std::isfinite(dTdt)) {
    CNumericLocale c;
    std::fprintf(stderr, "Heating nucleation: the pressure must lie above %s bar and below %s "
                         "bar, and the heating rate must be a number (%s bar, %s given); "
                         "nothing is computed.\n",
                 formatC("%.6g", kTriplePressureBar).c_str(),
                 formatC("%.6g", kCriticalPressureBar).c_str(), numberAsGiven(Pbar).c_str(),
                 numberAsGiven(dTdt).c_str());
    errorflag = 1;
    return;
  }
  const double delta = 0.4375 * std::exp(-dTdt);
  const double Jest = -6999999999.999999 * (1 - 2 * delta) * dTdt * std::log(0.5) * 1e-6;
  const double dTest = dTdt / (Jest * 1e-5);

  calculateTheSaturationTemperature(Pbar, 0);
  if (errorflag) {
    CNumericLocale c;
    std::fprintf(stderr, "Heating nucleation: no saturation at %g bar; nothing is computed.\n",
                 printable(Pbar));
    return;
  }
  double liquidVolume = Vl;
  const double Tsat = T;
  std::string name;
  std::FILE* file =
      openFileWithSuffix("nuclea", formatC("%.0f", printable(10 * Pbar)), "wt", name);
  if (!file) {
    errorflag = 1;
    return;
  }
  CNumericLocale c;
  std::fprintf(file, "# P (bar)                               : %12g\n", printable(Pbar));
  std::fprintf(file, "# dTdt                                  : %12g\n", printable(dTdt));
  std::fprintf(file, "# Estimated J at nucleation temperature : %12g\n", printable(Jest));
  std::fprintf(file, "# Estimated liquid temperature increase : %12g\n", printable(dTest));
  std::fprintf(file, "\n%12s %12s %12s %12s %12s %12s %12s %12s %12s %12s\n", "# T(1)", "Vl(2)",
               "Vv(3)", "Pl(4)", "Pv(5)", "r(6)", "J(7)", "J0(8)", "tau(9)", "deltac(10)");

  errorflag = 0;
  // the superheat grows until the nucleus cannot be found; the study has succeeded when it
  // wrote a row
  int rows = 0;
  for (double t = Tsat; !errorflag && std::isfinite(t); t += 1) {
    calculateTheSaturationPressure(t);
    if (errorflag)
      break;
    const double Psat = P;
    calculateSigma(Vl, Vv);
    const double k = calculateWaterConductivity(t);
    const double VvSat = Vv;
    set_the_phase_as(kLiquid);
    Vl0 = liquidVolume;
    temperature(t);
    pressure(Pbar);
    calculate_molar_volume();
    // beyond its spinodal the liquid is gone: a volume solve that ends on the vapour side of the
    // critical volume ends the study
    if (errorflag || !(V < kCriticalVolume)) {
      errorflag = 1;
      break;
    }
    calculate_state_functions();
    const double VlLiquid = V;
    searchBubbleNucleusPressure(t, VlLiquid, VvSat);
    liquidVolume = VlLiquid;
    if (errorflag)
      break;
    const double mu = G0;
    const Nucleus n = nucleusState(*this);
    if (!n.exists()) {
      // at the boiling point itself: no superheat, no nucleus, no row
      std::fprintf(stderr, "Heating nucleation at %g bar: no nucleus at %.2f K (the vapour is not "
                           "above the liquid's pressure); no row.\n",
                   printable(Pbar), printable(t));
      continue;
    }
    const double dh = (n.Hv - n.Hl) / kAvogadro;
    const double r = 2 * sigma / (n.Pv - n.Pl);
    const double deltac = dh * dh / (kBoltzmannSquared * t * t) * std::sqrt(kTwoR / (kPi * M * t)) *
                          sigma / k * n.Pv / (n.Pv - n.Pl);
    const double number = kAvogadro / n.Vl;
    const double B = 1 - (1 - n.Pl / n.Pv) / 3;
    const double kin = std::sqrt(2 * sigma * kAvogadro / (kPi * M * B));
    const double correction = 1 / (deltac + 1);
    const double phi = n.Vl * n.Vl / (n.Vv * n.Vv) * 0.5 + (1 - n.Vl / n.Vv);
    const double W = kSixteenPiOverThree * sigma * sigma * sigma /
                     (kBoltzmann * t * (Psat - n.Pl) * (Psat - n.Pl) * phi * phi);
    const double W0 = kSixteenPiOverThree * sigma * sigma * sigma /
                      (kBoltzmann * t * (n.Pv - n.Pl) * (n.Pv - n.Pl));
    const double J = number * kin * correction * std::exp(-(1 - 2 * delta) * W);
    const double J0 = number * kin * correction * std::exp(-(1 - 2 * delta) * W0);
    printNucleus(mu, n, r, J);
    std::fprintf(file,
                 "%12.2f %12.4lf %12.4lf %12.4lf %12.4lf %12.5G %12.3e %12.3e %12.3e % 12.4e \n",
                 printable(t), printable(1e6 * n.Vl), printable(1e6 * n.Vv),
                 printable(1e-5 * n.Pl), printable(1e-5 * n.Pv), printable(r * 1e9),
                 printable(J * 1e-6), printable(J0 * 1e-6),
                 printable(1 / (J * 1e-9 * 24 * 3600)), printable(deltac));
    ++rows;
  }
  errorflag = closeWrittenFile(file, name) && rows > 0 ? 0 : 1;
}

void WagnerPruss::calculateNucleationRate(double t, double dTdt)
{
  CNumericLocale c;
  calculateTheSaturationPressure(t);
  if (errorflag) {
    std::fprintf(stderr, "Nucleation at %g K: no saturation; nothing is computed.\n", printable(t));
    return;
  }
  const double Psat = P;
  double liquidVolume = Vl, vapourStart = Vv;
  calculateSigma(Vl, Vv);
  const double delta = 0.4375 * std::exp(-dTdt);
  // the liquid is stretched until the nucleus cannot be found or the liquid reaches its
  // spinodal; the study has succeeded when it printed a row
  int rows = 0;
  for (double steps = 0; steps < 1e7; ++steps) {
    searchBubbleNucleusPressure(t, liquidVolume, vapourStart);
    if (errorflag)
      break;
    const double mu = G0;
    const Nucleus n = nucleusState(*this);
    // the stretched liquid ends at its spinodal, where dP/dV reaches 0
    if (!(n.dPdVl < 0)) {
      std::fprintf(stderr, "Nucleation at %g K: the liquid reaches its spinodal before %.4f "
                           "cm3/mol; the isotherm ends.\n",
                   printable(t), printable(1e6 * n.Vl));
      break;
    }
    liquidVolume = n.Vl + 1e-8;
    vapourStart = n.Vv;
    errorflag = 0;
    if (!n.exists()) {
      // the saturated liquid, whose nucleus is the saturated vapour itself
      std::fprintf(stderr, "Nucleation at %g K: no nucleus at %.4f cm3/mol (the vapour is not "
                           "above the liquid's pressure); no row.\n",
                   printable(t), printable(1e6 * n.Vl));
      continue;
    }
    const double phi = n.Vl * n.Vl / (n.Vv * n.Vv) * 0.5 + (1 - n.Vl / n.Vv);
    const double W = kSixteenPiOverThree * sigma * sigma * sigma /
                     (kBoltzmann * t * (Psat - n.Pl) * (Psat - n.Pl) * phi * phi);
    const double B = 1 - (1 - n.Pl / n.Pv) / 3;
    if (!(B > 0)) {
      // a liquid stretched below -2 Pv leaves the kinetic factor no rate
      std::fprintf(stderr, "Nucleation at %g K: from %.4f cm3/mol (%.2f bar) the liquid lies "
                           "below -2 times the nucleus pressure, where the rate's kinetic factor "
                           "is not positive; the isotherm ends.\n",
                   printable(t), printable(1e6 * n.Vl), printable(1e-5 * n.Pl));
      break;
    }
    const double kin = std::sqrt(2 * sigma * kAvogadro / (kPi * M * B));
    const double J = kAvogadro / n.Vl * kin * 1 / (1 + 0.81) * std::exp(-(1 - 2 * delta) * W);
    printNucleus(mu, n, 2 * sigma / (n.Pv - n.Pl), J);
    ++rows;
  }
  errorflag = rows > 0 ? 0 : 1;
}

}  // namespace kaldux
