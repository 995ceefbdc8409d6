// FluidPhase: base versions of the small virtual operations that models override (stability,
// surface tension, binary-parameter corrections, mixture drivers; a mixture curve the model
// does not trace fails with a message). The saturation start volumes are in
// FluidPhaseSaturation.cpp, the critical point in FluidPhaseCritical.cpp.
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

double FluidPhase::estimate_Vl0()
{
  return Vl0;
}

char FluidPhase::isInstable(double, double)
{
  return 0;
}

bool FluidPhase::spinodalBounds(double, double, double&, double&)
{
  return false;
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

void FluidPhase::initializeFlash2(double, double) {}

void FluidPhase::initializeBubblePoint2(double, double) {}

namespace {

// A curve of a mixture that the model does not trace: said, the flag set, nothing written.
void noCurve(FluidPhase& p, const char* what)
{
  std::fprintf(stderr, "This model has no %s: nothing is written\n", what);
  p.errorflag = 1;
}

}  // namespace

void FluidPhase::calculateTheTernaryDiagram(double, double, const char*)
{
  noCurve(*this, "ternary diagram");
}

void FluidPhase::calculateTheCriticalCurve(const char*)
{
  noCurve(*this, "critical curve of a mixture");
}

void FluidPhase::calculateTheIsopleth2(const char*, double, double, double)
{
  noCurve(*this, "isopleth of two components");
}

void FluidPhase::calculateTheIsopleth3(const char*, double, double, double, double)
{
  noCurve(*this, "isopleth of three components");
}

void FluidPhase::calculateTheLiquidLiquidIsopleth3(const char*, double, double, double, double)
{
  noCurve(*this, "liquid-liquid isopleth");
}

int FluidPhase::doCommandEx(int, char* const*)
{
  return 0;
}

}  // namespace kaldux
