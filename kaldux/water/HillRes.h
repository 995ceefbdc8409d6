#pragma once
// HillRes: the volume-dependent part of the Hill water model, the ideal-gas ln(Vc/V) and the
// whole residual function, as one term of A/(RT) of one mole over [T, V, x]. With tau = Tc/T,
// delta = Vc/V and the temperature variable T1 = -tau (every temperature power is a power of
// T1, so odd powers carry a minus sign):
//
//   A  = ln delta + W1 + E W2 + G W3 + H W4
//   E  = exp(-delta^2),  G = exp(340 tau - 130 tau^2 + 23 delta - 12 delta^2 - 221),
//   H  = exp(4 tau - 12)
//   W1 = sum c R_i T1^k (18 terms),  W2 = sum c delta^j T1^k (25 terms),
//   W3 = sum c delta^j T1^k (12 terms),  W4 = sum c R_i T1^k (9 terms)
//   R1 = (1 - E)/delta,  R2 = (1 - E) ln delta - delta^2 ln delta + delta^2/2,
//   R3 .. R7 = (1 - E) delta^1 .. delta^5
//
// Tc = 647.067 K and Vc = 5.594826086956522e-05 m3/mol (the ideal-gas term Hillid uses the same
// two doubles). The coefficients are the doubles of the tables below; the model's critical
// point lies near 690 K. Powers and the functions R are nodes of their own, shared by the sums
// that use them. The nodes are members, operands declared before the nodes that link them;
// only the root sum is allocated apart. The graph depends on T and V only, for any number of
// components.
#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/fluid/Interaction.h"

namespace kaldux {

class HillRes : public MultiParInteraction {
public:
  // Reducing temperature (K) and volume (m3/mol).
  static constexpr double Tc = 647.067;
  static constexpr double Vc = 5.594826086956522e-05;

  // --- Coefficients, in the order of the sums -------------------------------------------------
  // A term c R_r T1^k of W1 and W4 (r = 1 .. 7).
  struct RTerm {
    int r;
    int k;
    double c;
  };
  // A term c delta^j T1^k of W2 and W3.
  struct DeltaTerm {
    int j;
    int k;
    double c;
  };
  static constexpr RTerm kW1[18] = {
      {4, 0, 0.3384249125},     {5, 0, -0.07153393406},  {7, 0, 0.0005493680814},
      {3, 1, 0.04933218501},    {6, 1, -0.02328491212},  {7, 1, 0.002402095181},
      {1, 2, 0.7529422956},     {3, 2, -2.28026007},     {2, 3, 1.142004144},
      {3, 3, -2.619059624},     {5, 3, 0.4395237702},    {6, 3, -0.03161046646},
      {7, 3, 0.0006814467692},  {1, 4, -0.3924227294},   {3, 4, -0.2738770648},
      {4, 5, -0.01943443857},   {5, 5, 0.003048860434},  {3, 6, 0.003946510403},
  };
  static constexpr DeltaTerm kW2[25] = {
      {1, 0, 0.2243610314},   {2, 0, 0.1193250201},   {5, 0, 0.06582959348},
      {5, 1, 0.1651430628},   {1, 2, -2.178969357},   {2, 2, 0.2674090542},
      {3, 2, 0.8647490995},   {1, 3, -0.1530432257},  {3, 3, 2.059881454},
      {6, 3, -0.4888628703},  {7, 3, 0.1375328753},   {5, 4, -0.9015180666},
      {6, 4, -0.1444258609},  {7, 4, 0.1558046279},   {4, 5, -2.740652563},
      {6, 5, 0.4983771706},   {4, 6, -3.261978564},   {5, 6, 1.609338784},
      {1, 7, 0.03484674963},  {2, 7, -1.537646434},   {5, 7, 0.2316225257},
      {2, 8, -1.419249232},   {3, 8, 0.7969984635},   {5, 9, 0.007510544627},
      {1, 11, 0.0005364384732},
  };
  static constexpr DeltaTerm kW3[12] = {
      {2, 2, 0.6109381296},   {4, 1, -0.01906644459}, {6, 2, 0.007976092188},
      {2, 3, 1.934466766},    {2, 4, 1.921820547},    {4, 4, -0.04410105919},
      {2, 5, 0.6130354419},   {3, 5, -0.2855258689},  {6, 5, -0.7473862920000001},
      {3, 6, -0.2374074642},  {5, 6, 0.03855866402},  {6, 6, 0.00804167215},
  };
  static constexpr RTerm kW4[9] = {
      {3, 0, -16.3543903},       {1, 1, -50.25818675},     {2, 3, 0.164900304},
      {1, 4, -0.8499893502},     {1, 8, 0.008314382544},   {2, 8, 0.0008781327858},
      {2, 9, 0.001537391213},    {3, 9, -0.0009016873786}, {5, 9, 0.0003326628664},
  };

  HillRes();
  ~HillRes() override;

  // Sizes the graph for [T, V, x_0 .. x_(n-1)]: T1 depends on T only, delta and ln delta on V
  // only.
  void number_of_components(int n) override;
  // T1 = -Tc/T with its T derivatives to fourth order.
  void calculate_fixed_parameters() override;
  // ln(Vc/V) and Vc/V with their V derivatives to fourth order.
  void calculate_volume_dependent_parameters() override;

private:
  // The node of delta^j (j = 1 .. 7), of R_r (r = 1 .. 7) and of T1^k (k = 1 .. 9, 11).
  Expression& deltaPower(int j);
  Expression& R(int r);
  Expression& T1Power(int k);

  // --- Leaves -------------------------------------------------------------------------------
  Leaf mLogV_;  // ln(Vc/V)
  Leaf rho_;    // delta = Vc/V
  Leaf T1_;     // -tau = -Tc/T

  // --- Powers and logarithm of delta ----------------------------------------------------------
  Square rho2_;
  Cube rho3_;
  Square rho4_;
  Power rho5_, rho6_, rho7_;
  Logarithm logrho_;

  // --- Powers of T1 -------------------------------------------------------------------------
  Square T2_;
  Cube T3_;
  Square T4_;
  Product T5_;
  Square T6_;
  Product T7_;
  Square T8_;
  Product T9_;
  Product T11_;

  // --- E, 1 - E and the functions R1 .. R7 -----------------------------------------------------
  Exponential E_;  // exp(-delta^2)
  Sum1 mE_;        // 1 - E
  Product mElogrho_;
  Product rho2logrho_;
  Division Ra1_;
  Sum Ra2_;
  Product Ra3_, Ra4_, Ra5_, Ra6_, Ra7_;

  // --- G and H ------------------------------------------------------------------------------
  Sum G0_;
  Exponential G_;
  Sum1 H0_;
  Exponential H_;

  // --- Products R_r T1^k and delta^j T1^k, each made once --------------------------------------
  static constexpr int kRProducts = 21;
  static constexpr int kDeltaProducts = 31;
  Product RT1_[kRProducts];
  Product deltaT1_[kDeltaProducts];

  // --- The four sums and their products with E, G and H ---------------------------------------
  Sum W1_, W2_, W3_, W4_;
  Product EW2_, GW3_, HW4_;
  Sum* sum_ = nullptr;
};

}  // namespace kaldux
