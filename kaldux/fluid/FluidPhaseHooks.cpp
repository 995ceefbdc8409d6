// FluidPhase: base versions of the small virtual operations that models override (stability,
// surface tension, binary-parameter corrections, mixture drivers). The saturation start
// volumes are in FluidPhaseSaturation.cpp, the critical point in FluidPhaseCritical.cpp.
#include <cstdio>

#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

short FluidPhase::describe()
{
  calculate_molar_volume();
  if (errorflag == 0)
    calculate_fugacities();
  return errorflag;
}

// Predefined chemical systems are configured by the models that know them; the base knows
// none yet.
void FluidPhase::setSystemCode(char code)
{
  systemCode = code;
  std::fprintf(stderr, "FluidPhase system type %d not implemented\n",
               static_cast<int>(static_cast<signed char>(code)));
}

double FluidPhase::estimate_Vl0()
{
  return Vl0;
}

char FluidPhase::isInstable(double, double)
{
  return 0;
}

void FluidPhase::calculate_the_pseudo_critical_point(double& Tc, double& Pc, double& Vc_)
{
  Tc = Pc = Vc_ = 0;
}

void FluidPhase::correct_BIP(double) {}

void FluidPhase::calculate_corrected_BIP(double) {}

void FluidPhase::calculateParachor(double, double)
{
  parachor = 0;
}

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
