// WaterEOS: empirical density correlations of water and of vapour-saturated NaCl solutions,
// the shift of the state functions to the apparent-molal reference, and printed comparisons of
// a water model with reference volumes, with another model and with the correlations.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WagnerPruss.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

// A state with a reference molar volume: T (K), P (bar), V (cm3/mol).
struct VolumePoint {
  double T, P, V;
};

// High-pressure, high-temperature reference volumes.
constexpr VolumePoint kHighPT[] = {
    {523.15, 50000, 12.08},   {773.15, 15000, 16.37},   {773.15, 20000, 15.38},
    {773.15, 25000, 14.72},   {1073.15, 25000, 15.98},  {1073.15, 70000, 12.48},
    {1373.15, 10000, 23.71},  {1373.15, 80000, 12.62},  {1773.15, 1000, 153.69},
    {1773.15, 10000, 27.85},  {1773.15, 20000, 20.65},  {1773.15, 100000, 12.49}};

// Steam-table volumes: t in degrees C, P (bar), V (cm3/mol).
constexpr VolumePoint kSteamTable[] = {
    {1200, 100, 1224.3}, {1600, 100, 1564.0},  {2000, 100, 1900.3},
    {1200, 1000, 124.2}, {1600, 1000, 163.3},  {2000, 1000, 199.7},
    {1200, 5000, 33.58}, {1600, 5000, 41.49},  {2000, 5000, 49.18},
    {1200, 10000, 23.47}, {1600, 10000, 27.15}, {2000, 10000, 30.82}};

// Pressures (bar) from first to last in steps, appended to list.
void appendRange(std::vector<double>& list, double first, double last, double step)
{
  for (double p = first; p <= last; p += step)
    list.push_back(p);
}

// Table of 100 (V - Vref)/Vref of a correlation of T (K) and P (bar) against the liquid of
// the reference model, over the temperatures (degrees C) and 21 pressures from -100 to
// 2400 bar.
void printVolumeDeviations(double (*correlation)(double, double), const double* temperatures,
                           int count)
{
  std::vector<double> pressures{-100, 1, 20, 50};
  appendRange(pressures, 100, 1000, 100);
  appendRange(pressures, 1200, 2400, 200);
  WagnerPruss reference(kLiquid);
  CNumericLocale c;
  std::printf("P(bar)\\ T(°C)");
  for (int k = 0; k < count; ++k)
    std::printf("%12lg ", temperatures[k]);
  std::printf("\n");
  for (double p : pressures) {
    std::printf("%12lg ", p);
    reference.pressure(p);
    for (int k = 0; k < count; ++k) {
      const double t = temperatures[k] + 273.15;
      const double v = correlation(t, p);
      reference.temperature(t);
      reference.calculate_molar_volume();
      std::printf("%12lg ", printable(100 * (v - reference.V) / reference.V));
    }
    std::printf("\n");
  }
}

double spiveyVolume(double T, double P)
{
  return WaterEOS::calculateSpiveyVolume(T, P, nullptr);
}

}  // namespace

// rho = rho0(t) (1 + c (A + B c)) / (1 + C c), c = P - P0 the pressure above one atmosphere
// (Pa); the numerator of V is 0.01805153, not the molar mass.
double WaterEOS::calculateKellVolume(double T, double P)
{
  constexpr double P0 = 101325;  // Pa
  const double t = T - 273.15;
  const double c = 1e5 * P - P0;
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t, t5 = t4 * t;
  const double rho0 =
      t > 0 ? (999.7288674246 + 17.47708651063 * t - 0.006264585790285 * t2 -
               0.0001441155798427 * t3 + 9.946550817119e-7 * t4 - 2.570908432001e-9 * t5) /
                  (1 + 0.0173501647237 * t)
            : 999.7288674246;
  const double A = 1e-11 * (372.5521271008 + 1.034746625297 * t - 0.006070583965464 * t2 -
                            0.0002686165304632 * t3 + 3.516845517367e-6 * t4 -
                            1.053116366218e-8 * t5);
  const double B = 1e-19 * (6.484328907587 + 0.05740478812446 * t - 0.0001316385847198 * t2 -
                            6.523885561357e-7 * t3);
  const double C = 1e-11 * (318.4478303394 + 1.455981185666 * t - 0.01040326427194 * t2 -
                            0.0002844295376173 * t3 + 3.789774548168e-6 * t4 -
                            1.132544975117e-8 * t5);
  return 0.01805153 * (1 + C * c) / ((1 + c * (A + B * c)) * rho0);
}

// rho = rho0 exp(I - I0) with I = ln|E p/pr + F| / E, I0 = ln|E + F| / E and rho0, E, F
// rational functions of t (degrees C); pr = 82.848 MPa.
double WaterEOS::calculateSpiveyVolume(double T, double P, double* dPdV)
{
  constexpr double pr = 828.4824883882e5;  // Pa
  const double t = T - 273.15, t2 = t * t;
  const double p = 1e5 * P;
  const double rho0 = (1.038141022582 + 0.006501972326197 * t - 1.18732805767e-5 * t2) /
                      (1 + 0.006431352544984 * t - 6.253822893485e-6 * t2);
  const double E = (6.436908162241 + 0.0376502338715 * t + 0.0005705153039515 * t2) /
                   (1 + 0.0122631984855 * t + 3.768498102164e-5 * t2);
  const double F = (23.44232339029 + 0.3101997351492 * t - 0.001164743459658 * t2) /
                   (1 + 0.004875357385255 * t + 2.144463181668e-5 * t2);
  const double I = std::log(std::fabs(E * p / pr + F)) / E;
  const double I0 = std::log(std::fabs(E + F)) / E;
  const double rho = 1000 * rho0 * std::exp(I - I0);  // kg/m3
  if (dPdV) {
    const double drhodp = rho / (pr * (E * p / pr + F));
    *dPdV = -rho * rho / (kMolarMass * drhodp);
  }
  return kMolarMass / rho;
}

// Haas (1976), U.S. Geol. Surv. Bull. 1421-A: volume of the saturated liquid w (cm3/g) from
// theta = 647.27 - T, and the solution's specific volume per gram of solution.
double WaterEOS::calculateHaasVolume(double T, double m)
{
  const double th = 647.27 - T;
  const double X = std::cbrt(th);
  const double w = (3.1975 - 0.315154 * X - 0.001203374 * th + 7.48908e-13 * std::pow(th, 4)) /
                   (1 + 0.1342489 * X - 0.003946263 * th);
  const double c = w / (3.1975 - w);
  return (1000 * w +
          m * (-167.219 + 448.55 * w - 261.07 * w * w + std::sqrt(m) * c * c * (13.97 * w - 13.644))) /
         (1000 + 58.4428 * m);
}

void WaterEOS::convertToMolalApparent()
{
  S += 63.334986;
  U -= 284141.0385;
  H -= 287824.2785;
  G -= 218301.21022424;
  A -= 214638.89772424;
}

void WaterEOS::checkHighPTExtrapolation()
{
  std::string name;
  std::FILE* file = openFileWithSuffix("extra", "", "wt", name);
  if (!file)
    return;
  for (const VolumePoint& point : kHighPT) {
    calculateFromTP(point.T, point.P, 1);
    const double v = 1e6 * V;
    CNumericLocale c;
    std::fprintf(file, "%12f %12f %12f %12f %12f\n", point.T, point.P, printable(v), point.V,
                 printable(100 * (v - point.V) / point.V));
  }
  closeWrittenFile(file, name);
}

void WaterEOS::compareNBSSteamTable(FluidPhase* model)
{
  if (!model) {
    std::fprintf(stderr, "Steam-table comparison: no model\n");
    return;
  }
  CNumericLocale c;
  double sum = 0;
  for (const VolumePoint& point : kSteamTable) {
    model->temperature(point.T + 273.15);
    model->pressure(point.P);
    model->calculate_molar_volume();
    const double v = 1e6 * model->V;
    const double dev = 100 * (v - point.V) / point.V;
    std::printf("T %12lg\tP %12lg\tVcalc %12lg\tVexp %12lg\tDev(%%) %12lg\n", point.T, point.P,
                printable(v), point.V, printable(dev));
    sum += std::fabs(dev);
  }
  std::printf("AADP %lg\n", printable(sum / std::size(kSteamTable)));
}

void WaterEOS::compareWithEOS(FluidPhase* other)
{
  if (!other || other->n < 1 || n < 1) {
    std::fprintf(stderr, "Fugacity comparison: no model of water to compare with\n");
    return;
  }
  constexpr double temperatures[] = {0, 100, 200, 300, 400, 500, 600, 800, 1000, 1200};
  std::vector<double> pressures{1, 20, 50};
  appendRange(pressures, 100, 1000, 100);
  appendRange(pressures, 1200, 5000, 200);
  appendRange(pressures, 5500, 10000, 500);
  CNumericLocale c;
  std::printf("P(bar)\\ T(°C)");
  for (double t : temperatures)
    std::printf("%12lg ", t);
  std::printf("\n");
  for (double p : pressures) {
    std::printf("%12lg ", p);
    other->pressure(p);
    pressure(p);
    for (double t : temperatures) {
      other->temperature(t + 273.15);
      other->calculate_molar_volume();
      if (!other->errorflag) {
        other->calculate_state_functions();
        other->calculate_fugacities();
      }
      temperature(t + 273.15);
      calculate_molar_volume();
      calculate_fugacities();
      std::printf("%12lg ", printable(100 * (other->fugcoef[0] - fugcoef[0]) / fugcoef[0]));
    }
    std::printf("\n");
  }
}

void WaterEOS::compareKellWithIUPAC()
{
  constexpr double temperatures[] = {-20, -10, 0, 50, 150, 200};
  printVolumeDeviations(calculateKellVolume, temperatures, std::size(temperatures));
}

void WaterEOS::compareSpiveyWithIUPAC()
{
  constexpr double temperatures[] = {-20, -10, 0, 50, 150, 200, 250, 300};
  printVolumeDeviations(spiveyVolume, temperatures, std::size(temperatures));
}

}  // namespace kaldux
