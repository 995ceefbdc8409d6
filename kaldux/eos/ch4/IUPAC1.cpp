/*
 * Builds the residual Helmholtz energy of methane as a graph of linked nodes that later
 * evaluations reuse. The temperature helper supplies powers of tau and the D sums; the density
 * powers come from the base class. The constructor joins the two into fifteen weighted terms under
 * one root. Before an evaluation only the tau leaf and the root's constant are rewritten, by
 * calculate_fixed_parameters, since the other coefficients are fixed at construction.
 */
#include "kaldux/eos/ch4/IUPAC1.h"

#include "kaldux/expression/OwnedNodes.h"

namespace kaldux {

// D0 = -9.19269130423 tau^3 - 1.36468925696 tau^4, D2 ... D10 likewise
IUPAC1Temperature::IUPAC1Temperature()
{
  t2_.tie1(t1_);
  t3_.tie2(t2_, t1_);
  // Each power is the one before times tau, so t2 must be tied first: t3 = t2 t1, t4 = t3 t1, t5 =
  // t4 t1.
  t4_.tie2(t3_, t1_);
  t5_.tie2(t4_, t1_);
  D0_.tie2(t3_, t4_);
  D0_.set_scalars3(-9.19269130423, -1.36468925696, 0.0);
  D2_.tie2(t3_, t5_);
  D2_.set_scalars3(-11.669982483, 0.485346197864, 0.0);
  D4_.tie2(t3_, t4_);
  D4_.set_scalars3(-3.3840871158, 0.16922194059, 0.0);
  D6_.tie2(t3_, t5_);
  D6_.set_scalars3(-1.51553322986, -0.0806250313879, 0.0);
  D8_.tie2(t3_, t4_);
  D8_.set_scalars3(-0.0369326536783, 0.0528555059265, 0.0);
  // D10 runs over three powers of tau, one more than a Sum2 links, hence the general Sum with its
  // term count set before tying. The fourth scalar is the constant, here zero.
  D10_.number_of_terms(3);
  D10_.tie_(&t3_, &t4_, &t5_);
  D10_.set_scalars_(-0.0478198692008, -0.00692834320138, 0.00057222052999, 0.0);
  Expression* d[6] = {&D0_, &D2_, &D4_, &D6_, &D8_, &D10_};
  for (int k = 0; k < 6; ++k)
    D_[k] = d[k];
  nameAndHold({{&t1_, "t1"}, {&t2_, "t2"}, {&t3_, "t3"}, {&t4_, "t4"}, {&t5_, "t5"},
               {&D0_, "D0"}, {&D2_, "D2"}, {&D4_, "D4"}, {&D6_, "D6"}, {&D8_, "D8"},
               {&D10_, "D10"}});
}

void IUPAC1Temperature::write(double T)
{
  t1_.writeReciprocal(0, kTr, T);
}

// a = -ln V + sum (1/i) omega^i C_i + Y0 D0 + sum Y_2k Y0 D_2k + c_f
IUPAC1::IUPAC1() : IUPACDensityTerm(kVr, 0.0)
{
  t12.tie1(t.t1());
  t12.set_scalars3(1.0, 0.5, 0.0);

  // C1 = -0.133485595546 + 2.57395483665 tau^0.5 - 4.21259560708 tau + 1.21838193459 tau^2
  //      - 0.567664713645 tau^3, ...
  C1.number_of_terms(4);
  C1.tie_(&t12, &t.t1(), &t.t2(), &t.t3());
  C1.set_scalars_(2.57395483665, -4.21259560708, 1.21838193459, -0.567664713645,
                  -0.133485595546);
  C2.number_of_terms(3);
  C2.tie_(&t.t1(), &t.t2(), &t.t3());
  C2.set_scalars_(0.218272994555, -1.67854271263, 11.9046702802, 0.14135782061);
  C3.tie2(t.t1(), t.t2());
  C3.set_scalars3(0.222991427494, 0.989983917221, -0.055049624997);
  C5.tie2(t.t2(), t.t3());
  C5.set_scalars3(-0.40886564015, -1.35937688339, 0.0);
  C7.tie2(t.t2(), t.t3());
  C7.set_scalars3(-0.0135078041807, 0.214314159875, 0.0);

  Y0.tie1(W2);
  Y0.set_scalars3(0.0, 1.0 / (kGamma + kGamma), kGamma);
  Y2.tie1(W2);
  Y2.set_scalars2(1.0, -1.0 / kGamma);
  Sum2* Y[5] = {nullptr, &Y4, &Y6, &Y8, &Y10};
  Expression* previous = &Y2;
  // Integration by parts gives this recurrence: the omega derivative of Y_2k Y0 must come out as
  // omega^(2k+1) exp(gamma omega^2). Y4, for example, is omega^4 - (2/gamma) Y2, so the loop has
  // to climb from Y2.
  for (int k = 2; k <= 5; ++k) {
    Y[k - 1]->tie2(*W[2 * k], *previous);
    Y[k - 1]->set_scalars3(1.0, -k / kGamma, 0.0);
    previous = Y[k - 1];
  }
  S2.tie2(Y2, Y0);
  S4.tie2(Y4, Y0);
  S6.tie2(Y6, Y0);
  S8.tie2(Y8, Y0);
  S10.tie2(Y10, Y0);

  A1.tie2(W1, C1);
  A2.tie2(W2, C2);
  A3.tie2(*W[3], C3);
  // C4, C6 and C8 are single powers of tau, so no sum node is made for them; their coefficients
  // sit in the root's weights.
  A4.tie2(*W[4], t.t1());
  A5.tie2(*W[5], C5);
  A6.tie2(*W[6], t.t2());
  A7.tie2(*W[7], C7);
  A8.tie2(*W[8], t.t3());
  B0.tie2(Y0, t.D(0));
  B2.tie2(S2, t.D(1));
  B4.tie2(S4, t.D(2));
  B6.tie2(S6, t.D(3));
  B8.tie2(S8, t.D(4));
  B10.tie2(S10, t.D(5));

  A = new Sum;
  A->number_of_terms(15);
  A->tie_(&mlogV, &A1, &A2, &A3, &A4, &A5, &A6, &A7, &A8, &B0, &B2, &B4, &B6, &B8, &B10);
  // The weights follow the order of tie_: -ln V, then 1/i for A1 to A8 (times the coefficient for
  // i = 4, 6 and 8), then 1 for the six exponential terms, and the constant last.
  A->set_scalars_(1.0, 1.0, 0.5, 1.0 / 3.0, 0.0895580146022 / 4, 0.2, 0.147116126108 / 6,
                  1.0 / 7.0, -0.0359787643676 / 8, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.0);
  root = A;

  A->setName("A");
  nameAndHold({{&t12, "t12"}, {&C1, "C1"},   {&C2, "C2"}, {&C3, "C3"}, {&C5, "C5"},
               {&C7, "C7"},   {&Y0, "Y0"},   {&Y2, "Y2"}, {&Y4, "Y4"}, {&Y6, "Y6"},
               {&Y8, "Y8"},   {&Y10, "Y10"}, {&S2, "S2"}, {&S4, "S4"}, {&S6, "S6"},
               {&S8, "S8"},   {&S10, "S10"}, {&A1, "A1"}, {&A2, "A2"}, {&A3, "A3"},
               {&A4, "A4"},   {&A5, "A5"},   {&A6, "A6"}, {&A7, "A7"}, {&A8, "A8"},
               {&B0, "B0"},   {&B2, "B2"},   {&B4, "B4"}, {&B6, "B6"}, {&B8, "B8"},
               {&B10, "B10"}});
  setModelName("IUPAC1");
}

IUPAC1::~IUPAC1()
{
  releaseRoot();
}

void IUPAC1::number_of_components(int count)
{
  sizeForOneComponent(count, t.t1());
}

void IUPAC1::calculate_fixed_parameters()
{
  // Index 15 is the constant behind the fifteen weights 0 to 14. It is written in both modes, so a
  // change of mode leaves no old value behind.
  A->set_scalar(15, fugacity_mode ? kFugacityConstant : 0.0);
  t.write(T);
}

}  // namespace kaldux
