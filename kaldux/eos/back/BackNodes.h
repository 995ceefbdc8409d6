#pragma once
// Parts of the graphs of the BACK terms (HCB1, Kreglewski1, HCB2, Kreglewski2), each a group of
// member nodes that a term holds, builds once and names with the names of its own table:
//
//   StateNodes        T, V and their inverses 1/T, 1/V
//   CoreVolume        V0 = V00 [1 - C exp(-3 u0/T)]^3 (m3/mol)
//   BinaryCoreVolume  x1, x2 and V0 = x1^2 V01 + 2 x1 x2 V12 + x2^2 V02, V12 = f (V01 + V02)/2
//   HardBodyNodes     -ln V, the packing fraction zeta = 0.74048 V0/V, zeta^2, -zeta, (1 - zeta)^2
//                     and the root -ln V + A0 + A1 of the hard-convex-body terms
//   AttractionSeries  sum(n = 1..4, m = 1..M(n)) D_nm u^n w^m over the reduced energy u = u/(kT)
//                     and the reduced density w = V0/V (Chen and Kreglewski)
//
// Every node of a group is named and retained once by build(); a group is declared after the
// nodes it links and before those that link it, so that parents are destroyed first.
#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Function.h"
#include "kaldux/expression/OwnedNodes.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"

namespace kaldux {

// sum = e11 + 2 e12 + e22, the symmetric quadratic form of a binary.
void buildPairSum(Sum& sum, Expression& e11, Expression& e12, Expression& e22);

// "T_", "V_" (variables 0 and 1), "mT" = 1/T, "mV" = 1/V.
struct StateNodes {
  FVar T;
  FVar V;
  Inverse mT;
  Inverse mV;

  void build();
};

// The core volume of one component: factor = 1 - C exp(-3 u0/T), volume = V00 factor^3.
struct CoreVolume {
  Exponential factor;
  Cube volume;

  void build(Expression& mT, const char* factorName, const char* volumeName);
  // V00 in m3/mol, u0 = u0/k in K.
  void set(double V00, double u0, double C);
};

// The mixture core volume of a binary: "x1_", "x2_" (variables 2 and 3), "x1x1", "x2x2",
// "x1x2", "A01"/"V01" and "A02"/"V02", "V12", "x1x1V01", "x1x2V12", "x2x2V02" and "V0".
struct BinaryCoreVolume {
  FVar x1;
  FVar x2;
  Square x1x1;
  Square x2x2;
  Product x1x2;
  CoreVolume first;
  CoreVolume second;
  Sum2 V12;
  Product x1x1V01;
  Product x1x2V12;
  Product x2x2V02;
  Sum V0;

  void build(Expression& mT);
  void finalize(double V00_1, double u0_1, double V00_2, double u0_2, double C,
                double V12_factor);
};

// The nodes common to the two hard-convex-body terms: "mlogV" = -ln V, "dzeta" = zeta =
// 0.74048 V0/V (0.74048: pi sqrt(2)/6 to five decimals, as the equation has it), "dzeta2",
// "mdzeta" = -zeta and "A11" = (1 - zeta)^2.
struct HardBodyNodes {
  Logarithm mlogV;
  Product dzeta;
  Square dzeta2;
  Sum1 mdzeta;
  Sum2 A11;

  void build(Expression& V, Expression& V0, Expression& mV);
  // root = -ln V + A0 + A1.
  void buildRoot(Sum& root, Expression& A0, Expression& A1);
};

// The BACK attraction series: "u2", "u3", "u4", "w2" .. "w9" and the 24 products "A11" ..
// "A44" (u^n w^m), tied to a root Sum with the constants D_nm as weights and constant 0.
struct AttractionSeries {
  // One constant D_nm, n the power of u/(kT), m the power of V0/V.
  struct Constant {
    int n, m;
    double D;
  };
  // The 24 BACK attraction constants, in the order of the root sum (D_25 as -133.7005).
  static constexpr Constant kD[24] = {
      {1, 1, -8.8043},     {1, 2, 4.164627},    {1, 3, -48.203555},  {1, 4, 140.4362},
      {1, 5, -195.23339},  {1, 6, 113.515},     {2, 1, 2.9396},      {2, 2, -6.0865383},
      {2, 3, 40.137956},   {2, 4, -76.230797},  {2, 5, -133.7005},   {2, 6, 860.25349},
      {2, 7, -1535.3224},  {2, 8, 1221.4261},   {2, 9, -409.10539},  {3, 1, -2.8225},
      {3, 2, 4.7600148},   {3, 3, 11.257177},   {3, 4, -66.382743},  {3, 5, 69.248785},
      {4, 1, 0.34},        {4, 2, -3.1875014},  {4, 3, 12.231796},   {4, 4, -12.110681},
  };

  Square u2;
  Cube u3;
  Square u4;
  Square w2;
  Cube w3;
  Square w4;
  Product wHigh[5];  // w^5 .. w^9
  Product A[24];

  // u = u/(kT) and w = V0/V are the term's own nodes; root becomes the series.
  void build(Expression& u, Expression& w, Sum& root);

private:
  Expression& uPower(Expression& u, int n);
  Expression& wPower(Expression& w, int m);
};

}  // namespace kaldux
