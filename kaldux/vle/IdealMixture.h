#pragma once
// IdealMixture: the VLE of an ideal mixture by Raoult's law. Each component has an equilibrium
// ratio K_i = Psat_i(T)/P from a vapour-pressure correlation chosen by its name; the phase
// compositions follow from the vapour fraction F by the Rachford-Rice relations
//   x_i = z_i / (K_i F + 1 - F),  y_i = K_i x_i,  residual sum_i (x_i - y_i),
// and one unknown (F, P or T) is found by Muller's method. The two fluid models are not
// consulted. It also seeds the equation-of-state equilibrium (initialization mode 2).
//
// Built-in correlations (exact, case-sensitive names): Clapeyron lines through the normal
// boiling and the critical point of CO2, CH4 (C1) and N2; Antoine constants of H2S, C2H6 (C2),
// C3H8 (C3), iC4H10 (iC4) and nC4H10 (nC4). Other names get none.
#include <memory>
#include <vector>

#include "kaldux/fluid/PsatCorr.h"
#include "kaldux/numeric/Solver.h"
#include "kaldux/vle/VLE.h"

namespace kaldux {

class IdealMixture : public VLE {
public:
  IdealMixture();
  IdealMixture(FluidPhase& a, FluidPhase& b);
  ~IdealMixture() override;

  // Installs the correlation of the component from the built-in table (none for another name).
  void read_component_data(int index, const char* name) override;
  // Flash at T_spec and P_spec: Fv, nV, nL, x, y.
  void calculate_with_fixed_P_and_T() override;
  // Pressure of vapour fraction nV_spec at T_spec (bubble point for 0, dew point for 1).
  void calculate_with_fixed_T_and_Fv() override;
  // Temperature of vapour fraction nV_spec at P_spec.
  void calculate_with_fixed_P_and_Fv() override;
  // The base members, an empty correlation table and a new solver.
  void reset_to_zero() override;
  void number_of_components(int n) override;
  // Codes 12/21, 13/31, 23/32; 15/51 and 25/52 at the molar fraction of a volumetric one (the
  // vapour taken as 10 times the liquid's molar volume); 14, 24, 41, 42 accept the prepared
  // state. A failed solve still becomes the start of the next calculation.
  void calculateVLE() override;

  // Vapour pressure (Pa) of component i at T (K), temperature (K) at P (Pa); NaN without a
  // correlation.
  double Psat(int i, double T);
  double Tsat(int i, double P);

  // Rachford-Rice residuals: in the vapour fraction F (K fixed), in P (Pa) at T_spec and F =
  // nV_spec, in T (K) at P_spec and F = nV_spec. Each writes x, y and K.
  double equation1(double F, void* info);
  double equation2(double P, void* info);
  double equation3(double T, void* info);

  std::vector<std::unique_ptr<PsatCorr>> psat_correlations;
  std::vector<double> K;  // Psat_i/P of the last evaluation
  std::unique_ptr<Muller> muller;

private:
  // sum_i (x_i - y_i) at vapour fraction F with the current K, writing x and y.
  double rachfordRice(double F);
  // False, with a message and error_flag 1, when a component has no correlation.
  bool correlationsPresent();
  // Muller on residual from the bracket (lo, hi), widened by 0.9 and 1.1 after each failure,
  // up to 10 attempts; the last root.
  double solveWidening(double (IdealMixture::*residual)(double, void*), double epsilon,
                       double lo, double hi);
};

}  // namespace kaldux
