#include "kaldux/eos/ch4/CH4EOS.h"

#include <cmath>
#include <cstdio>

#include "kaldux/eos/DeviationGrid.h"
#include "kaldux/numeric/Solver.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// The seed relation of the saturated states: liquid specific volume (m3/kg) against vapour
// density (kg/m3), v_l = kSeedVolume + kSeedSlope rho_v.
constexpr double kSeedVolume = 0.0023175;
constexpr double kSeedSlope = 1.7294e-5;

// Coefficients c_0 .. c_7 of the liquid density in powers of 1/T, d_0 .. d_7 of the vapour
// density in powers of T.
constexpr double kLiquidDensity[8] = {-371276.186715,       340853760.188,
                                      -133451041544.0,      28888071611900.0,
                                      -3732219373110000.0,  2.87719671015e17,
                                      -1.22534320071e19,    2.22390396733e20};
constexpr double kVapourDensity[8] = {-137283.4763,    7159.45145,      -158.8598971,
                                      1.944281102,     -0.01417702859,  6.159580845e-5,
                                      -1.476737086e-7, 1.507456071e-10};

// sum c_k x^k, k = 0 .. 7, in Horner form
double polynomial(const double (&c)[8], double x)
{
  double sum = c[7];
  for (int k = 6; k >= 0; --k)
    sum = sum * x + c[k];
  return sum;
}

// A measured state of Vennix: t in degrees Celsius, P in bar, V in cm3/mol.
struct VennixPoint {
  double t, P, V;
};

constexpr VennixPoint kVennix[14] = {
    {-49.32, 38.48, 392.0},  {-33.35, 42.59, 392.0},  {-20.32, 45.9, 392.0},
    {-10.28, 48.56, 392.0},  {-29.38, 88.94, 155.0},  {-10.96, 103.61, 155.0},
    {-43.1, 83.61, 155.0},   {-24.71, 100.76, 138.7}, {-20.3, 105.76, 138.6},
    {-10.11, 114.23, 138.6}, {-48.13, 225.97, 57.0},  {-40.07, 259.96, 57.0},
    {-14.51, 366.6, 57.0},   {-6.4, 400.09, 57.0}};

}  // namespace

CH4EOS::CH4EOS(int numberOfTerms, int phaseKind, char venturi)
    : FluidPhase(numberOfTerms, phaseKind, venturi)
{
  Tmin = 100.0;
}

CH4EOS::~CH4EOS() = default;

FluidPhase::LeastHeatCapacity CH4EOS::leastHeatCapacityOfMolecules() const
{
  return n == 1 ? leastHeatCapacityOfNonLinearMolecules()
                : FluidPhase::leastHeatCapacityOfMolecules();
}

// --- Correlations ------------------------------------------------------------------------------

double CH4EOS::get_saturation_temperature_from_liquid_density(double rho)
{
  return 220.32 + rho * (-0.59061 + rho * (0.0041869 + rho * (-1.1633e-5 + rho * 9.0633e-9)));
}

double CH4EOS::get_saturation_liquid_density_from_temperature(double T)
{
  return polynomial(kLiquidDensity, 1.0 / T);
}

double CH4EOS::get_saturation_vapour_density_from_temperature(double T)
{
  return polynomial(kVapourDensity, T);
}

double CH4EOS::get_saturation_pressure_from_temperature(double T)
{
  const double x = 1.0 / T;
  return std::exp(12.876 + x * (-2718.8 + x * (269530 + x * -15261000)));
}

double CH4EOS::get_saturation_temperature_from_vapour_density(double rho)
{
  return 191.61 - 64.197 * std::exp(-0.029868 * rho) - 27.659 * std::exp(-0.49601 * rho);
}

// --- Homogenization temperatures ---------------------------------------------------------------

void CH4EOS::calculateLiquidTh(double v)
{
  const double rhoL = kCorrelationMolarMass / v;
  const double T0 = get_saturation_temperature_from_liquid_density(rhoL);
  const double rhoV = (1.0 / rhoL - kSeedVolume) / kSeedSlope;
  if (!(rhoV > 0)) {
    CNumericLocale c;
    std::fprintf(stderr,
                 "Homogenization into the liquid: %lg kg/m3 is denser than the seed relation "
                 "allows (431.5 kg/m3)\n",
                 printable(rhoL));
    errorflag = 1;
    return;
  }
  Vv0 = kCorrelationMolarMass / rhoV;
  temperature(T0);
  FluidPhase::calculateLiquidTh(v);
  if (errorflag == 0)
    return;
  // again from the equation's own saturation state of that liquid
  retryFromTheSaturationCurve(T0, v, true);
}

void CH4EOS::calculateGasTh(double v)
{
  const double rhoV = kCorrelationMolarMass / v;
  const double T0 = get_saturation_temperature_from_vapour_density(rhoV);
  Vl0 = kCorrelationMolarMass * (kSeedVolume + kSeedSlope * rhoV);
  temperature(T0);
  FluidPhase::calculateGasTh(v);
  if (errorflag == 0)
    return;
  // again from the equation's own saturation state of that vapour
  retryFromTheSaturationCurve(T0, v, false);
}

double CH4EOS::equationForSaturatedDensity(double t, void* datum)
{
  const auto& goal = *static_cast<const SaturatedDensity*>(datum);
  temperature(t);
  calculate_saturation_pressure();
  if (errorflag != 0) {
    evaluationError = 1;
    return 0;
  }
  Vl0 = Vl;
  Vv0 = Vv;
  return 1 / (goal.liquid ? Vl : Vv) - goal.rho;
}

void CH4EOS::retryFromTheSaturationCurve(double T0, double v, bool liquid)
{
  // the seeds and the failed solve's state stay as they were unless the retry succeeds
  const double seedL = Vl0, seedV = Vv0, failedT = T, failedVl = Vl, failedVv = Vv;
  (liquid ? Vl0 : Vv0) = v;
  // secant steps in T of at most 10 K along the model's own saturation curve, to the state
  // whose liquid (vapour) has the volume v: the correlations seed from the equation they were
  // fitted to, and where its own curve lies too far from them this brings the seed onto it
  SaturatedDensity goal{1 / v, liquid};
  Secant walk;
  walk._setEquationToSolve(this, equationMember(&CH4EOS::equationForSaturatedDensity), &goal);
  walk.set_maximum_number_of_iterations(60);
  walk.set_epsilon(1e-10);
  walk.set_variations_limit(10);
  walk.set_initial_values(T0, T0 - 1);
  const double t = walk.solve();
  bool ok = walk.good() &&
            std::fabs(equationForSaturatedDensity(t, &goal)) <= 1e-7 * goal.rho &&
            evaluationError == 0;
  evaluationError = 0;
  if (ok) {
    if (liquid) {
      Vv0 = Vv;
      FluidPhase::calculateLiquidTh(v);
    } else {
      Vl0 = Vl;
      FluidPhase::calculateGasTh(v);
    }
    ok = errorflag == 0;
  }
  Vl0 = seedL;
  Vv0 = seedV;
  if (!ok) {
    temperature(failedT);
    Vl = failedVl;
    Vv = failedVv;
    errorflag = 1;
  }
}

void CH4EOS::test(int flag)
{
  if (flag != 0)
    return;
  calculateLiquidTh(kCorrelationMolarMass / 350.0);
  calculateGasTh(kCorrelationMolarMass / 150.0);
}

// --- Comparison with measured volumes ----------------------------------------------------------

void CH4EOS::compareVennixData(FluidPhase* phase)
{
  if (!phase)
    return;
  CNumericLocale c;
  double sum = 0;
  int count = 0;
  for (const VennixPoint& p : kVennix) {
    phase->temperature(p.t + 273.15);
    phase->pressure(p.P);
    phase->calculate_molar_volume();
    if (phase->errorflag != 0) {
      // a state the model refuses (outside its range) or cannot solve: no volume
      std::printf("T %12lg\tP %12lg\tVcalc %12s\tVexp %12lg\tDev(%%) %12s\n",
                  printable(phase->T - 273.15), printable(phase->P * 1e-5), "failed", p.V,
                  "-");
      continue;
    }
    const double Vcalc = phase->V * 1e6;
    const double dev = (Vcalc - p.V) / p.V * 100;
    std::printf("T %12lg\tP %12lg\tVcalc %12lg\tVexp %12lg\tDev(%%) %12lg\n",
                printable(phase->T - 273.15), printable(phase->P * 1e-5), printable(Vcalc),
                p.V, printable(dev));
    sum += std::fabs(dev);
    ++count;
  }
  if (count > 0)
    std::printf("AADP %lg\n", printable(sum / count));
  else
    std::printf("AADP -\n");
}

// --- Comparison with another model ------------------------------------------------------------

void CH4EOS::compareWithIUPAC(FluidPhase* other)
{
  printDeviationGrid(*this, other, true);
}

}  // namespace kaldux
