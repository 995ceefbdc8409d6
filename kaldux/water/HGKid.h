#pragma once
// HGKid: the ideal-gas function of temperature of the Haar-Gallagher-Kell equation of state
// for water (L. Haar, J. S. Gallagher and G. S. Kell, NBS/NRC Steam Tables, 1984), the
// separate ideal-gas term of a fluid; the density dependence ln(rho R T/P0) is carried by the
// model's base-function term. With tau = T/(100 K):
//
//   a = -1.0000532256309838 [ 1 + (c1/tau + c2) ln tau + sum(i = 3..18) c_i tau^(i-6)
//                             - 7.6180802 - 4328.455039/T ]
//
// In fugacity mode (Interaction::fugacity_mode) the leaf holds -ln(1e-6 R M T/P0), minus the
// logarithm of the ideal gas's volume at P0 in m3/mol (R = 0.4615 J/(g K), M = 18.015268 g/mol,
// P0 = 0.101325 MPa): with the base term's ln(R M T/P0) - ln(1e6 V) it leaves -ln V, and the
// phase's fugacity coefficient of the HGK model tends to 1 at vanishing density.
// A model whose own terms carry the ideal-gas -ln V (the Duan-Moller-Weare gas and the
// hard-sphere fluid) switches that form off: the term then adds 0 in fugacity mode.
//
// The graph is one leaf (the root, on the heap), a function of T alone for any number of
// components; the two models of the salt-water-gas family use it for water as well.
#include "kaldux/fluid/IdealLeaf.h"

namespace kaldux {

class HGKid : public IdealLeaf {
public:
  // c_1 .. c_18, in the order of the publication.
  static constexpr double kC[18] = {
      19.730271018,      20.9662681977,     -0.483429455355,   6.05743189245,
      22.56023885,       -9.87532442,       -4.3135538513,     0.458155781,
      -0.047754901883,   0.0041238460633,   -0.00027929052852, 1.4481695261e-05,
      -5.6473658748e-07, 1.6200446e-08,     -3.303822796e-10,  4.51916067368e-12,
      -3.70734122708e-14, 1.37546068238e-16,
  };
  // The constant and the 1/T term of the bracket, and the factor of the ordinary form.
  static constexpr double kConstant = -7.6180802;
  static constexpr double kInverseT = -4328.455039;  // K
  static constexpr double kFactor = -1.0000532256309838;
  // Constants of the fugacity form.
  static constexpr double kR = 0.4615;              // J/(g K)
  static constexpr double kMolarMass = 18.015268;  // g/mol
  static constexpr double kP0 = 0.101325;          // MPa

  HGKid();
  ~HGKid() override;

  // The ordinary or, in fugacity mode, the fugacity form with its T derivatives (0 with the
  // fugacity form off).
  void calculate_fixed_parameters() override;
  // On (the default): the fugacity form above; off: 0 in fugacity mode.
  void useFugacityForm(bool on) { fugacityForm_ = on; }
  bool usesFugacityForm() const { return fugacityForm_; }

private:
  bool fugacityForm_ = true;

  // The ordinary form at T (K): value and first to fourth T derivatives.
  static void ordinaryForm(double T, double d[5]);
};

}  // namespace kaldux
