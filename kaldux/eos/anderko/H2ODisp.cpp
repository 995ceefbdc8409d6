#include "kaldux/eos/anderko/H2ODisp.h"

namespace kaldux {

// C1 = a1, C2 = b a1 c1, C3 = b^2 a1 d1, C4 = b^3 a1 e1 over Tr = 647.067 / T
H2ODisp::H2ODisp()
{
  makeReducedTemperature(kTr);
  a1 = makeTemperatureSum("a1", ka1);
  c1 = makeTemperatureSum("c1", kc1);
  d1 = makeTemperatureSum("d1", kd1);
  e1 = nodes_.make<FVar>("e1");
  acb1 = nodes_.make<Product>("acb1");
  adb1 = nodes_.make<Product>("adb1");
  aeb1 = nodes_.make<Product>("aeb1");

  e1->set_scalars2(0.0, ke1);
  acb1->tie2(*a1, *c1);
  adb1->tie2(*a1, *d1);
  aeb1->tie2(*a1, *e1);

  C1 = a1;
  C2 = acb1;
  C3 = adb1;
  C4 = aeb1;
  finish_parse_graph();
}

H2ODisp::~H2ODisp() = default;

void H2ODisp::number_of_components(int count)
{
  sizeForOneComponent(count, *e1);
}

void H2ODisp::scaleCoefficients(double b, double b2, double b3)
{
  acb1->set_scalars1(b);
  adb1->set_scalars1(b2);
  aeb1->set_scalars1(b3);
}

}  // namespace kaldux
