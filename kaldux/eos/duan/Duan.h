#pragma once
// Duan: the base of the Duan-Moller-Weare terms (Duan, Moller and Weare 1992). With the
// reducing volume Vc = R Tc / Pc, Vr = V/Vc and Tr = T/Tc the equation's compressibility
// factor is
//
//   Z = 1 + B/Vr + C/Vr^2 + D/Vr^4 + E/Vr^5 + (F/Vr^2) (beta + gamma/Vr^2) exp(-gamma/Vr^2)
//
// and the term's reduced Helmholtz energy, with -ln V for the ideal-gas volume dependence,
//
//   a = -ln V + B/Vr + C/(2 Vr^2) + D/(4 Vr^4) + E/(5 Vr^5)
//       + (F/(2 gamma)) (beta + 1 - (beta + 1 + gamma/Vr^2) exp(-gamma/Vr^2)).
//
// The graph evaluates a in dimensional form, V in m3/mol, over seven coefficient expressions
// that carry the powers of Vc: Bd = B Vc, Cd = C Vc^2, Dd = D Vc^4, Ed = E Vc^5, Fd = F Vc^2,
// beta1 = beta + 1 and gama = gamma Vc^2:
//
//   a = -ln V + Bd/V + Cd/(2V^2) + Dd/(4V^4) + Ed/(5V^5) + beta1 Fd/(2 gama)
//       - (1/2) (beta1 Fd/gama + Fd/V^2) exp(-gama/V^2)
//
// A subclass creates the seven coefficient expressions, stores them in the slots and calls
// build_parse_graph; the nodes that link them hold them. The base owns the volume leaves and
// the operator nodes as members; the root sum, on the heap, is deleted by the subclass.
#include <array>
#include <cstdio>

#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/fluid/Interaction.h"

namespace kaldux {

class Duan : public Interaction {
public:
  // The constant set of a fluid: a1 ... a12, alpha, beta, gamma.
  static constexpr int kConstants = 15;
  using Constants = std::array<double, kConstants>;

  // A fluid's critical constants and constant set as a term holds them.
  struct FluidConstants {
    double Tc = 0;  // K
    double Pc = 0;  // Pa
    double Vc = 0;  // m3/mol, R Tc / Pc
    Constants a = {};
    // Tc (K), Pc (bar) and the fifteen constants; true when Vc is a positive number.
    bool load(double criticalTemperature, double criticalPressureBar, const double* constants);
  };

  ~Duan() override;

  // Any number of components: the graph over [T, V, x_0 .. x_(n-1)], the volume leaves
  // functions of V alone. The subclasses replace it.
  void number_of_components(int n) override;
  // The five volume leaves with their V derivatives to fourth order.
  void calculate_volume_dependent_parameters() override;
  // "Virial coefficients\nBd %lg  Cd %lg  Dd %lg\nEd %lg  Fd %lg  beta1 %lg\ngama %lg" with the
  // current values of the coefficients, no line end after the last.
  void print_parameters(std::FILE* file) override;

protected:
  Duan();

  // Links the graph over the seven coefficient slots (all set), makes the root and names the
  // nodes; once, from the subclass constructor.
  void build_parse_graph();
  // The volume leaves of orders from..to (0 the value) at the term's V.
  void writeVolumeLeaves(int from, int to);
  // Marks the volume leaves as functions of V alone in a graph over n components.
  void declareVolumeLeaves(int n);
  // tau^2 and tau^3, tau = Tc/T, with their first to fourth T derivatives.
  static void tauPowers(double Tc, double T, double t2[5], double t3[5]);
  // A coefficient of the form scale (c0 + c2 tau^2 + c3 tau^3) with its four T derivatives
  // into a leaf, from tauPowers.
  static void writeVirialLeaf(Expression& leaf, double scale, double c0, double c2, double c3,
                              const double t2[5], const double t3[5]);
  // The base's nodes let go of the seven coefficients (a coefficient no other node holds is
  // deleted now): for a subclass whose coefficients link its own members, before they go.
  void releaseCoefficients();

  // --- The coefficient slots, filled by the subclass --------------------------------------
  Expression* Bd = nullptr;
  Expression* Cd = nullptr;
  Expression* Dd = nullptr;
  Expression* Ed = nullptr;
  Expression* Fd = nullptr;
  Expression* beta1 = nullptr;
  Expression* gama = nullptr;

  Sum* A = nullptr;  // the root

private:
  // --- Member nodes, operands before the nodes that link them ------------------------------
  Leaf mlogV;         // -ln V
  Leaf mV;            // 1/V
  Leaf mV2;           // 1/V^2
  Leaf mV4;           // 1/V^4
  Leaf mV5;           // 1/V^5
  Product A1;         // Bd mV
  Product A2;         // Cd mV2
  Product A3;         // Dd mV4
  Product A4;         // Ed mV5
  Product beta1F;     // beta1 Fd
  Division beta1Fgama;  // beta1F / gama
  Product gamaV2;     // gama mV2
  Product FV2;        // Fd mV2
  Sum2 Ex0;           // beta1Fgama + FV2
  Exponential Ex;     // exp(-gamaV2)
  Product Ex2;        // Ex0 Ex
};

}  // namespace kaldux
