#pragma once
// Heyen: the three-parameter cubic of Heyen's form with constants from the measured critical
// compressibility zc = Pc Vc/(R Tc), the exponential alpha function
//   alpha = exp(m (1 - Tr^nn)),  m the "slope",
// a covolume that steps with temperature,
//   b_T = bc (1 - mb tanh(teta (Tr - 1)/2)),
// and the attraction rule with pair weights G_ij (all 1, the quadratic rule of HCubic):
//   Q_i = sum_j G_ij x_j,  R_i = sum_j G_ij x_j A_ij,  A = sum_i x_i R_i/Q_i,
//   S_i = sum_j x_j G_ji (A_ij - R_j/Q_j)/Q_j,  share q_i = 1 + (S_i + R_i/Q_i)/A.
// At T = Tc, a_T = ac and b_T = bc. Components from "compo/" files, keywords Tc (K), Pc (Pa),
// omega, Vc (m3/mol), slope (alpha slope m), nn, m (covolume amplitude mb), teta,
// mw (kg/mol). The Omegas after the last component are that component's (see ThreePar).
//
// The member G (the pair weights) hides the phase's Gibbs energy: read that one as
// FluidPhase::G.
#include "kaldux/eos/heyen/ThreePar.h"

namespace kaldux {

class Heyen : public ThreePar {
public:
  // kind: 1 vapour, 2 liquid.
  explicit Heyen(int kind);

  // Sizes the phase once and the arrays below (G all 1).
  void number_of_components(int n) override;
  // Reads "compo/<name>" ("Cannot find %s file !" when missing: no data for the component,
  // and no read_BIP even for the last one); Tc, Pc or Vc missing or not positive leave the
  // component without data.
  void read_component_data(int index, const char* name) override;
  void calculate_parameters_of_pure_components() override;
  void calculate_mixing_parameters() override;
  void calculate_fugacities() override;

  std::vector<double> Vc;    // m3/mol
  std::vector<double> nn;    // exponent of Tr in the alpha function
  std::vector<double> mb;    // amplitude of the covolume step
  std::vector<double> teta;  // steepness of the covolume step
  std::vector<double> G;     // n x n pair weights, element (i, j) at i n + j
  std::vector<double> Ri, Qi;
};

}  // namespace kaldux
