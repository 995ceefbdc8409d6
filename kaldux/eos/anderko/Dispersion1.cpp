/*
 * Builds the same kind of four-term series in 1/V from computed nodes instead of written leaves,
 * so the graph derives K and the volume powers from T_ and V_. The constructor links the fixed
 * part, and finish_parse_graph attaches C1 to C4, which must exist by then. Evaluations fail until
 * set_covolume has scaled the coefficients.
 */
#include "kaldux/eos/anderko/Dispersion1.h"


namespace kaldux {

// A = K (C1 d + C2 d2 + C3 d3 + C4 d4),  K = -1/(R T),  d = 1/V, d2 = d^2/4, d3 = d^3/16,
// d4 = d2^2/4
Dispersion1::Dispersion1()
{
  A = nodes_.make<Product>("A");
  T_ = nodes_.make<FVar>("T_");
  K = nodes_.make<Inverse>("K");
  A0 = nodes_.make<Sum>("A0");
  A1 = nodes_.make<Product>("A1");
  A2 = nodes_.make<Product>("A2");
  A3 = nodes_.make<Product>("A3");
  A4 = nodes_.make<Product>("A4");
  V_ = nodes_.make<FVar>("V_");
  d = nodes_.make<Inverse>("d");
  d2 = nodes_.make<Square>("d2");
  d3 = nodes_.make<Cube>("d3");
  d4 = nodes_.make<Square>("d4");

  K->tie1(*T_);
  K->set_scalars1(kMinusInverseR);
  d->tie1(*V_);
  d2->tie1(*d);
  d2->set_scalars1(0.25);
  d3->tie1(*d);
  d3->set_scalars1(0.0625);
  // Squares d2, not d: 0.25 (d^2/4)^2 = d^4/64.
  d4->tie1(*d2);
  d4->set_scalars1(0.25);
  A0->number_of_terms(4);
  A0->tie_(A1, A2, A3, A4);
  A0->set_scalars_(1.0, 1.0, 1.0, 1.0, 0.0);
  A->tie2(*K, *A0);
  root = A;
}

Dispersion1::~Dispersion1()
{
  root = nullptr;
  nodes_.releaseAll();
}

void Dispersion1::finish_parse_graph()
{
  A1->tie2(*C1, *d);
  A2->tie2(*C2, *d2);
  A3->tie2(*C3, *d3);
  A4->tie2(*C4, *d4);
}

void Dispersion1::set_covolume(double b)
{
  covolume_ = b;
  // A zero covolume is stored but scales nothing and leaves scaled_ as it was.
  if (b == 0.0)
    return;
  scaleCoefficients(b, b * b, b * b * b);
  scaled_ = true;
}

void Dispersion1::calculate_fixed_parameters()
{
  if (!scaled_)
    failed = 1;
}

// Tr holds Tc/T, so it is 2 at half of Tc.
void Dispersion1::makeReducedTemperature(double Tc)
{
  Tr = nodes_.make<Inverse>("Tr");
  Tr2 = nodes_.make<Square>("Tr2");
  Tr4 = nodes_.make<Square>("Tr4");
  Tr->tie1(*T_);
  Tr->set_scalars1(Tc);
  Tr2->tie1(*Tr);
  Tr4->tie1(*Tr2);
}

// c[0] + c[1] Tr + c[2] Tr^2 + c[3] Tr^4
Sum* Dispersion1::makeTemperatureSum(const char* name, const double c[4])
{
  Sum* s = nodes_.make<Sum>(name);
  s->number_of_terms(3);
  s->tie_(Tr, Tr2, Tr4);
  // The constant c[0] goes last, after the three factors.
  s->set_scalars_(c[1], c[2], c[3], c[0]);
  return s;
}

void Dispersion1::sizeForOneComponent(int count, FVar& constant)
{
  if (!takesComponentCount(count, 1))
    return;
  constant.setVariableIndex(0);
  sizeGraph(1);
}

void Dispersion1::sizeGraph(int count)
{
  Interaction::number_of_components(count);
  A->number_of_variables(count + 2);
  T_->setVariableIndex(0);
  V_->setVariableIndex(1);
  // The analysis comes after the sizing and both variable indices it relies on.
  A->analyze_dependencies();
}

}  // namespace kaldux
