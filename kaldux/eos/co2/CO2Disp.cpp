/*
 * Builds the four volume coefficients of the perturbation in two layers: sums over the reduced
 * temperature, then nodes that scale three of them by powers of the covolume. Keeping the layers
 * apart lets a fit or a new covolume rewrite one without touching the other.
 */
#include "kaldux/eos/co2/CO2Disp.h"

namespace kaldux {

// C1 = a1, C2 = b ac1, C3 = b^2 ad1, C4 = b^3 ae1 over Tr = 304.2 / T
CO2Disp::CO2Disp()
{
  makeReducedTemperature(kTr);
  a1 = makeTemperatureSum("a1", ka1);
  ac1 = nodes_.make<Sum1>("ac1");
  ad1 = nodes_.make<Sum1>("ad1");
  ae1 = nodes_.make<FVar>("ae1");
  acb1 = nodes_.make<Sum1>("acb1");
  adb1 = nodes_.make<Sum1>("adb1");
  aeb1 = nodes_.make<Sum1>("aeb1");

  ac1->tie1(*Tr);
  ad1->tie1(*Tr);
  setFittingParameters(ka1[0], kac1[0], kad1[0], kae1);
  acb1->tie1(*ac1);
  adb1->tie1(*ad1);
  aeb1->tie1(*ae1);
  scaleCoefficients(1.0, 1.0, 1.0);

  C1 = a1;
  C2 = acb1;
  C3 = adb1;
  C4 = aeb1;
  finish_parse_graph();
}

CO2Disp::~CO2Disp() = default;

void CO2Disp::number_of_components(int count)
{
  sizeForOneComponent(count, *ae1);
}

void CO2Disp::setFittingParameters(double p0, double p1, double p2, double p3)
{
  // Index 3 is the constant behind the Tr, Tr^2 and Tr^4 weights, which stay as they are.
  a1->set_scalar(3, p0);
  ac1->set_scalars2(kac1[1], p1);
  ad1->set_scalars2(kad1[1], p2);
  ae1->set_scalars2(0.0, p3);
}

void CO2Disp::scaleCoefficients(double b, double b2, double b3)
{
  acb1->set_scalars2(b, 0.0);
  adb1->set_scalars2(b2, 0.0);
  aeb1->set_scalars2(b3, 0.0);
}

}  // namespace kaldux
