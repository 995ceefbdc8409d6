/*
 * Builds the Helmholtz energy sum of the carbon dioxide term as a node graph: density powers from
 * the base class times temperature powers, with constant weights. The constructor ties the graph
 * once. At a new temperature calculate_fixed_parameters rewrites only the temperature leaf, from
 * which the higher powers are formed by their nodes.
 */
#include "kaldux/eos/co2/IUPAC.h"

#include <cstdio>

#include "kaldux/expression/OwnedNodes.h"

namespace kaldux {

IUPACTemperaturePowers::IUPACTemperaturePowers()
{
  Y2.tie1(Y1);
  Y3.tie2(Y2, Y1);
  Y4.tie2(Y3, Y1);
  Y5.tie2(Y4, Y1);
  Y6.tie2(Y5, Y1);
  Expression* powers[7] = {nullptr, &Y1, &Y2, &Y3, &Y4, &Y5, &Y6};
  for (int j = 0; j < 7; ++j)
    Y[j] = powers[j];
  nameAndHold({{&Y1, "Y1"}, {&Y2, "Y2"}, {&Y3, "Y3"}, {&Y4, "Y4"}, {&Y5, "Y5"}, {&Y6, "Y6"}});
}

// Y = T*/T - 1: the derivatives of T*/T
void IUPACTemperaturePowers::write(double T)
{
  Y1.writeReciprocal(0, kTr, T);
  *Y1.dv() -= 1.0;
}

std::array<double, 7> IUPAC::zeroDensityCoefficients()
{
  std::array<double, 7> c{};
  for (int j = 0; j < 7; ++j) {
    double sum = -b(0, j);
    // At W = -1 the factor W^(i+1) is -1 for even i and +1 for odd i; column 6 has one row, so c_6
    // = -b(0, 6) = 0.149156928.
    for (int i = 1; i < kRows[j]; ++i)
      sum += (i % 2 ? 1.0 : -1.0) * b(i, j);
    c[static_cast<size_t>(j)] = sum;
  }
  return c;
}

// a = sum b_i0 W^(i+1) + sum over j >= 1 of b_ij W^(i+1) Y^j - ln V
IUPAC::IUPAC() : IUPACDensityTerm(kVr, 1.0)
{
  A = new Sum;
  // Slots 0 to 9 take the pure density powers, 10 to 49 the products and 50 the -ln V leaf; index
  // 51 is the additive constant.
  A->number_of_terms(kTerms + 1);
  int slot = 0;
  for (int i = 0; i < kRows[0]; ++i) {
    A->tiei(slot, *W[i + 1]);
    A->set_scalar(slot++, b(i, 0));
  }
  int product = 0;
  for (int j = 1; j < 7; ++j)
    for (int i = 0; i < kRows[j]; ++i) {
      Product& p = Aij[product++];
      p.tie2(*W[i + 1], Y.power(j));
      A->tiei(slot, p);
      A->set_scalar(slot++, b(i, j));
    }
  A->tiei(slot, mlogV);
  A->set_scalar(slot, 1.0);
  A->set_scalar(kTerms + 1, 0.0);
  root = A;

  A->setName("A");
  char name[24];
  product = 0;
  for (int j = 1; j < 7; ++j)
    for (int i = 0; i < kRows[j]; ++i) {
      std::snprintf(name, sizeof name, "A%d%d", i, j);
      nameAndHold({{&Aij[product++], name}});
    }
  setModelName("IUPAC");
}

IUPAC::~IUPAC()
{
  // Done in the destructor body, while the member nodes that the sum links still exist.
  releaseRoot();
}

void IUPAC::number_of_components(int count)
{
  sizeForOneComponent(count, Y.leaf());
}

void IUPAC::calculate_fixed_parameters()
{
  Y.write(T);
}

}  // namespace kaldux
