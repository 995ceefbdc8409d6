/*
 * Builds the Helmholtz-energy graph shared by the Duan terms and fills its volume leaves. A
 * subclass constructor sets the seven coefficient slots, then build_parse_graph links them with
 * the member leaves under the root A. At evaluation the subclass writes the temperature side
 * through tauPowers and writeVirialLeaf, while writeVolumeLeaves supplies -ln V and the inverse
 * powers of V. The subclass destructor must delete A, because the base one just clears root.
 */
#include "kaldux/eos/duan/Duan.h"

#include <cmath>
#include <utility>

#include "kaldux/expression/OwnedNodes.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

constexpr double R = kGasConstant;  // J/(mol K)

}  // namespace

// The fields are overwritten even when the result is false, so the caller has to keep the result.
// For water, 647.25 K and 221.19 bar give Pc = 2.2119e7 Pa and Vc of about 2.433e-4 m3/mol.
bool Duan::FluidConstants::load(double criticalTemperature, double criticalPressureBar,
                                const double* constants)
{
  Tc = criticalTemperature;
  Pc = criticalPressureBar * 1e5;
  for (int i = 0; i < kConstants; ++i)
    a[static_cast<size_t>(i)] = constants[i];
  Vc = Tc * R / Pc;
  return std::isfinite(Vc) && Vc > 0;
}

Duan::Duan() = default;

Duan::~Duan()
{
  // the subclass deleted the root; the members let go of the coefficients as they go
  root = nullptr;
}

// a = mlogV + A1 + A2/2 + A3/4 + A4/5 - Ex2/2 + beta1Fgama/2
void Duan::build_parse_graph()
{
  A = new Sum;
  root = A;
  A->number_of_terms(7);
  A->tie_(&mlogV, &A1, &A2, &A3, &A4, &Ex2, &beta1Fgama);
  // The weights follow the operand order of tie_ above: -0.5 belongs to Ex2 and 0.5 to beta1Fgama.
  // Change both lists together.
  A->set_scalars_(1.0, 1.0, 0.5, 0.25, 0.2, -0.5, 0.5, 0.0);

  A1.tie2(*Bd, mV);
  A2.tie2(*Cd, mV2);
  A3.tie2(*Dd, mV4);
  A4.tie2(*Ed, mV5);
  Ex2.tie2(Ex0, Ex);
  beta1F.tie2(*beta1, *Fd);
  beta1Fgama.tie2(beta1F, *gama);
  gamaV2.tie2(*gama, mV2);
  // At large V, FV2 goes to 0 and Ex to 1, so -Ex2/2 cancels beta1Fgama/2 and no constant is left
  // beside -ln V.
  Ex0.tie2(beta1Fgama, FV2);
  Ex0.set_scalars3(1.0, 1.0, 0.0);
  FV2.tie2(*Fd, mV2);
  Ex.tie1(gamaV2);
  Ex.set_scalars3(0.0, 1.0, -1.0);

  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));

  // the root its name only, every member its name and the term's own reference, the
  // coefficients their names (the nodes that link them hold them)
  A->setName("A");
  nameAndHold({{&mlogV, "mlogV"}, {&A1, "A1"}, {&A2, "A2"}, {&A3, "A3"}, {&A4, "A4"},
               {&Ex2, "Ex2"}, {&Ex0, "Ex0"}, {&Ex, "Ex"}, {&beta1F, "beta1F"},
               {&beta1Fgama, "beta1Fgama"}, {&gamaV2, "gamaV2"}, {&FV2, "FV2"}, {&mV, "mV"},
               {&mV2, "mV2"}, {&mV4, "mV4"}, {&mV5, "mV5"}});
  for (auto [node, name] :
       {std::pair<Expression*, const char*>{Bd, "Bd"}, {Cd, "Cd"}, {Dd, "Dd"}, {Ed, "Ed"},
        {Fd, "Fd"}, {beta1, "beta1"}, {gama, "gama"}})
    node->setName(name);
}

// Each T derivative lowers the power of T by one, which gives the factors -2, 6, -24, 120 and -3,
// 12, -60, 360. With Tc = 600 and T = 300, tau is 2, t2[0] is 4 and t2[1] is -2 * 4 / 300 =
// -0.0267. T must not be zero.
void Duan::tauPowers(double Tc, double T, double t2[5], double t3[5])
{
  const double tau = Tc / T, r = 1.0 / T;
  t2[0] = tau * tau;
  t2[1] = -2 * t2[0] * r;
  t2[2] = 6 * t2[0] * r * r;
  t2[3] = -24 * t2[0] * r * r * r;
  t2[4] = 120 * t2[0] * r * r * r * r;
  t3[0] = t2[0] * tau;
  t3[1] = -3 * t3[0] * r;
  t3[2] = 12 * t3[0] * r * r;
  t3[3] = -60 * t3[0] * r * r * r;
  t3[4] = 360 * t3[0] * r * r * r * r;
}

// c0 enters the value alone, as its T derivatives vanish.
void Duan::writeVirialLeaf(Expression& e, double scale, double c0, double c2, double c3,
                           const double t2[5], const double t3[5])
{
  *e.dv() = scale * (c0 + c2 * t2[0] + c3 * t3[0]);
  *e.dv(0) = scale * (c2 * t2[1] + c3 * t3[1]);
  *e.dv(0, 0) = scale * (c2 * t2[2] + c3 * t3[2]);
  *e.dv(0, 0, 0) = scale * (c2 * t2[3] + c3 * t3[3]);
  *e.dv(0, 0, 0, 0) = scale * (c2 * t2[4] + c3 * t3[4]);
}

void Duan::releaseCoefficients()
{
  // These eight nodes are the ones tied directly to a coefficient. Fd and gama each hang on two of
  // them, so both must let go.
  for (BinOp* node : {static_cast<BinOp*>(&A1), static_cast<BinOp*>(&A2),
                      static_cast<BinOp*>(&A3), static_cast<BinOp*>(&A4),
                      static_cast<BinOp*>(&beta1F), static_cast<BinOp*>(&beta1Fgama),
                      static_cast<BinOp*>(&gamaV2), static_cast<BinOp*>(&FV2)})
    node->untie();
  // A released coefficient may already be deleted, so no slot may keep its address.
  Bd = Cd = Dd = Ed = Fd = beta1 = gama = nullptr;
}

void Duan::declareVolumeLeaves(int count)
{
  // Index 1 is V and is skipped; for two components, indices 0, 2 and 3 are marked.
  for (Leaf* leaf : {&mlogV, &mV, &mV2, &mV4, &mV5})
    for (int i = 0; i < count + 2; ++i)
      if (i != 1)
        leaf->specify_variable_dependency(i, 0);
}

void Duan::number_of_components(int count)
{
  sizeTemperatureVolumeGraph(count, {}, {&mlogV, &mV, &mV2, &mV4, &mV5});
}

void Duan::writeVolumeLeaves(int from, int to)
{
  mlogV.writeLogReciprocal(1, 1.0, V, from, to);
  mV.writeInversePower(1, 1.0, V, 1, from, to);
  mV2.writeInversePower(1, 1.0, V, 2, from, to);
  mV4.writeInversePower(1, 1.0, V, 4, from, to);
  mV5.writeInversePower(1, 1.0, V, 5, from, to);
}

void Duan::calculate_volume_dependent_parameters()
{
  // V is variable 1, so a graph with fewer than two variables has no V derivatives to fill.
  if (A && A->getNumberOfVariables() >= 2)
    writeVolumeLeaves(0, 4);
}

void Duan::print_parameters(std::FILE* file)
{
  if (!A)
    return;
  CNumericLocale c;
  std::fprintf(file,
               "Virial coefficients\nBd %lg  Cd %lg  Dd %lg\nEd %lg  Fd %lg  beta1 %lg\n"
               "gama %lg",
               printable(*Bd->dv()), printable(*Cd->dv()), printable(*Dd->dv()),
               printable(*Ed->dv()), printable(*Fd->dv()), printable(*beta1->dv()),
               printable(*gama->dv()));
}

}  // namespace kaldux
