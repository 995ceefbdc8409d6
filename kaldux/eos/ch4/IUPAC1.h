#pragma once
// IUPAC1: the IUPAC equation of state of methane (Angus, Armstrong and de Reuck 1978) as one
// term, in tau = T*/T (T* = 190.555 K) and omega = V*/V (V* = 1/10109.5 m3/mol):
//
//   a = -ln V + sum over i = 1 .. 8 of (1/i) omega^i C_i(tau) + Y0 D0(tau)
//       + sum over k = 1 .. 5 of Y_2k Y0 D_2k(tau) + c_f
//   Y0 = exp(gamma omega^2) / (2 gamma),  Y2 = omega^2 - 1/gamma,
//   Y_2k = omega^2k - (k/gamma) Y_2(k-1),  gamma = -0.98113911
//   Z = 1 + sum omega^i C_i + exp(gamma omega^2) sum over k = 0 .. 5 of omega^(2k+2) D_2k
//
// with C_i and D_2k sums of powers of tau (tau^0.5 to tau^5), and c_f = -5.92995 in fugacity
// mode, 0 otherwise. V in m3/mol, T in K. One component only.
//
// The tau^5 coefficient of D10 is +0.00057222052999. The methane saturation correlations of
// CH4EOS were fitted to the equation with that coefficient negative, which misplaced the
// liquid (0.44 bar at the normal boiling point); they only seed solves.
#include "kaldux/eos/IUPACDensityTerm.h"
#include "kaldux/expression/Exponential.h"

namespace kaldux {

// tau = T*/T (T* = 190.555 K), its powers tau^2 .. tau^5 and the six exponential temperature
// functions D0 ... D10 of the IUPAC methane terms, named "t1" ... "t5" and "D0" ... "D10" and
// held by their owner.
class IUPAC1Temperature {
public:
  static constexpr double kTr = 190.555;  // K

  IUPAC1Temperature();
  Leaf& t1() { return t1_; }
  Square& t2() { return t2_; }
  Product& t3() { return t3_; }
  // D_2k, k = 0 .. 5.
  Expression& D(int k) { return *D_[k]; }
  // tau and its four T derivatives at T (K).
  void write(double T);

private:
  Leaf t1_;
  Square t2_;
  Product t3_, t4_, t5_;
  Sum2 D0_, D2_, D4_, D6_, D8_;
  Sum D10_;
  Expression* D_[6] = {};
};

class IUPAC1 : public IUPACDensityTerm {
public:
  static constexpr double kVr = 9.891686037885158e-5;  // m3/mol, 1/10109.5
  static constexpr double kTr = IUPAC1Temperature::kTr;
  static constexpr double kGamma = -0.98113911;
  // The constant of the term in fugacity mode.
  static constexpr double kFugacityConstant = -5.92995;

  IUPAC1();
  ~IUPAC1() override;

  // One component: the graph over [T, V, x_0]. Any other count is refused
  // (takesComponentCount: a message, the failure flag, the term unsized).
  void number_of_components(int n) override;
  // The constant for the mode the term is in, and tau with its T derivatives.
  void calculate_fixed_parameters() override;

private:
  // --- Nodes over the density powers of the base, operands before the nodes that link them
  IUPAC1Temperature t;
  Power t12;                    // tau^0.5
  Sum C1, C2;
  Sum2 C3, C5, C7;
  Exponential Y0;               // exp(gamma omega^2) / (2 gamma)
  Sum1 Y2;                      // omega^2 - 1/gamma
  Sum2 Y4, Y6, Y8, Y10;         // omega^2k - (k/gamma) Y_2(k-1)
  Product S2, S4, S6, S8, S10;  // Y_2k Y0
  Product A1, A2, A3, A4, A5, A6, A7, A8;  // omega^i C_i (C4, C6, C8 as tau, tau^2, tau^3)
  Product B0, B2, B4, B6, B8, B10;         // Y0 D0, S_2k D_2k
};

}  // namespace kaldux
