#include "kaldux/eos/anderko/H2ODisp.h"

#include "kaldux/platform/Fatal.h"

namespace kaldux {

namespace {

// c[0] + c[1] Tr + c[2] Tr^2 + c[3] Tr^4
void tieTemperatureSum(Sum& s, Expression& tr, Expression& tr2, Expression& tr4,
                       const double c[4])
{
  s.number_of_terms(3);
  s.tie_(&tr, &tr2, &tr4);
  s.set_scalars_(c[1], c[2], c[3], c[0]);
}

}  // namespace

// C1 = a1, C2 = b a1 c1, C3 = b^2 a1 d1, C4 = b^3 a1 e1 over Tr = 647.067 / T
H2ODisp::H2ODisp()
{
  Tr = nodes_.make<Inverse>("Tr");
  Tr2 = nodes_.make<Square>("Tr2");
  Tr4 = nodes_.make<Square>("Tr4");
  a1 = nodes_.make<Sum>("a1");
  c1 = nodes_.make<Sum>("c1");
  d1 = nodes_.make<Sum>("d1");
  e1 = nodes_.make<FVar>("e1");
  acb1 = nodes_.make<Product>("acb1");
  adb1 = nodes_.make<Product>("adb1");
  aeb1 = nodes_.make<Product>("aeb1");

  Tr->tie1(*T_);
  Tr->set_scalars1(kTr);
  Tr2->tie1(*Tr);
  Tr4->tie1(*Tr2);
  tieTemperatureSum(*a1, *Tr, *Tr2, *Tr4, ka1);
  tieTemperatureSum(*c1, *Tr, *Tr2, *Tr4, kc1);
  tieTemperatureSum(*d1, *Tr, *Tr2, *Tr4, kd1);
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
  if (count != 1)
    fatal();
  e1->setVariableIndex(0);
  sizeGraph(1);
}

void H2ODisp::set_covolume(double b)
{
  covolume_ = b;
  if (b == 0.0)
    return;
  acb1->set_scalars1(b);
  adb1->set_scalars1(b * b);
  aeb1->set_scalars1(b * b * b);
  scaled_ = true;
}

void H2ODisp::calculate_fixed_parameters()
{
  if (!scaled_)
    failed = 1;
}

}  // namespace kaldux
