// FluidPhase: base versions of the small virtual operations that models override (start
// volumes, stability, surface tension, binary-parameter corrections, mixture drivers).
#include <cstdio>
#include <cstring>

#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

short FluidPhase::describe()
{
  calculate_molar_volume();
  if (errorflag == 0)
    calculate_fugacities();
  return errorflag;
}

double FluidPhase::estimate_Vl0()
{
  return Vl0;
}

char FluidPhase::isInstable(double, double)
{
  return 0;
}

// The critical-point search comes with the pure-fluid phase equilibria; until then the base
// reports a failed search.
void FluidPhase::calculateTheCriticalPoint(char, const char*)
{
  std::fprintf(stderr, "Not implemented\n");
  errorflag = 1;
}

void FluidPhase::equationForCalculatingCriticalPoint1(double*, double*, double**, int& err, int,
                                                      void*)
{
  err = 1;
}

void FluidPhase::calculate_the_pseudo_critical_point(double& Tc, double& Pc, double& Vc_)
{
  Tc = Pc = Vc_ = 0;
}

void FluidPhase::correct_BIP(double) {}

void FluidPhase::calculate_corrected_BIP(double) {}

// The base knows no parachor of its own: it keeps the one stored before (by the emulsion
// set-up), 0 when none was set.
void FluidPhase::calculateParachor(double, double) {}

// sigma = ((1/V1 - 1/V2) parachor M)^4, V1 and V2 the liquid and vapour volumes (m3/mol).
void FluidPhase::calculateSigma(double V1, double V2)
{
  calculateParachor(V1, V2);
  if (parachor == 0) {
    sigma = 0;
    return;
  }
  const double s = (1 / V1 - 1 / V2) * parachor * M;
  sigma = s * s * s * s;
}

namespace {

// Saturated liquid and vapour densities rho(T) = c0 + c1 T + ... + c7 T^7 (kg/m3; g/cm3 for
// NaCl, whose molar mass is given in kg/mol / 1000 so that M / rho is in m3/mol).
struct SaturationDensityFit {
  const char* name;
  double M;
  double liquid[8];
  double vapour[8];
};

constexpr SaturationDensityFit kSaturationFits[] = {
    {"CO2",
     0.044,
     {455953, -15410, 222.198, -1.76512, 0.00833974, -2.34335e-5, 3.62592e-8, -2.38378e-11},
     {-186768, 6701.9, -101.777, 0.848022, -0.00418769, 1.22592e-5, -1.97056e-8, 1.3423e-11}},
    {"CH4",
     0.016,
     {41123, -2313.6, 55.9336, -0.743545, 0.00586391, -2.7431e-5, 7.0479e-8, -7.67459e-11},
     {-40084.4, 2336.37, -57.5453, 0.776516, -0.00620161, 2.9324e-5, -7.60445e-8, 8.34812e-11}},
    {"N2",
     0.014,
     {3022360, -214049, 6473.09, -108.337, 1.08379, -0.0064807, 2.14489e-5, -3.03119e-8},
     {-3281190, 232544, -7036.37, 117.834, -1.17952, 0.00705772, -2.33747e-5, 3.30576e-8}},
    {"H2S",
     0.034,
     {173090, -4938.08, 60.1873, -0.403419, 0.00160502, -3.79009e-6, 4.91907e-9, -2.70771e-12},
     {-65796.9, 2026.81, -26.3365, 0.187165, -0.000785899, 1.95058e-6, -2.65098e-9,
      1.52296e-12}},
    {"NaCl",
     5.85e-5,
     {13.126, -0.073559, 0.0001951, -2.7501e-7, 2.2286e-10, -1.045e-13, 2.6381e-17, -2.7786e-21},
     {-2.7469, 0.018524, -5.1599e-5, 7.7032e-8, -6.6664e-11, 3.3508e-14, -9.0791e-18,
      1.0265e-21}},
};

double horner(const double c[8], double T)
{
  double r = c[7];
  for (int k = 6; k >= 0; --k)
    r = r * T + c[k];
  return r;
}

}  // namespace

void FluidPhase::initializeSaturationVolumesFromT(const char* component, double t)
{
  if (!component)
    return;
  for (const SaturationDensityFit& fit : kSaturationFits)
    if (std::strcmp(component, fit.name) == 0) {
      Vl0 = fit.M / horner(fit.liquid, t);
      Vv0 = fit.M / horner(fit.vapour, t);
      return;
    }
}

void FluidPhase::initializeSaturationVolumesFromP(const char*, double)
{
  std::fprintf(stderr, "InitializeSaturationVolumesFromP not implemented\n");
}

void FluidPhase::initializeFlash2(double, double) {}

void FluidPhase::initializeBubblePoint2(double, double) {}

void FluidPhase::calculateTheTernaryDiagram(double, double, const char*) {}

void FluidPhase::calculateTheCriticalCurve(const char*) {}

void FluidPhase::calculateTheIsopleth2(const char*, double, double, double) {}

void FluidPhase::calculateTheIsopleth3(const char*, double, double, double, double) {}

void FluidPhase::calculateTheLiquidLiquidIsopleth3(const char*, double, double, double, double) {}

int FluidPhase::doCommandEx(int, char* const*)
{
  return 0;
}

}  // namespace kaldux
