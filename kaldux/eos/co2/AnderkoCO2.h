#pragma once
// AnderkoCO2: carbon dioxide by the Anderko-Pitzer equation of state (Anderko and Pitzer
// 1993), the hard-sphere repulsion Boublik (which carries -ln V) and the perturbation term
// CO2Disp, for one component "CO2" of covolume b = 4.952e-5 m3/mol and molar mass
// 0.0440095 kg/mol. T in K, V in m3/mol.
//
// The model has no ideal-gas term: Z, P, the fugacities and every equilibrium at one
// temperature are complete; A, U, H, S, G, Cv and Cp lack the ideal-gas part that depends on
// temperature alone.
//
// Range: 400 to 1273.15 K and up to 8000 bar. Anderko and Pitzer fitted the perturbation term
// to supercritical states (the fit below is at 473.15 K) for the high-temperature fluids of
// their salt-water-gas model, and give no range of their own for pure CO2; here the model
// keeps within 1.5 % of the IUPAC equation from 400 K on and matches Shmonov's volumes to
// 8000 bar, while its own critical point lies near 330 K (at 320 K and 100 bar it answers a
// liquid 39 % too dense). Outside it no state is returned (errorflag 1, see
// FluidPhase::setPublishedRange).
//
// It carries the fit of the perturbation term's four temperature-independent coefficients to
// seven pressure-volume points at 473.15 K.
#include <array>

#include "kaldux/eos/co2/CO2EOS.h"

namespace kaldux {

class AnderkoCO2 : public CO2EOS {
public:
  static constexpr double kCovolume = 4.952e-5;  // m3/mol
  // The range: K, K, bar.
  static constexpr double kTmin = 400.0, kTmax = 1273.15, kPmax = 8000.0;

  // The fit's data at 473.15 K: pressures (Pa) and molar volumes (m3/mol).
  static constexpr double kFitTemperature = 473.15;  // K
  static constexpr int kFitPoints = 7;
  static constexpr double pexp[kFitPoints] = {62611000.0, 37920000.0, 21420000.0, 9885100.0,
                                              5831300.0,  4373600.0,  3944300.0};
  static constexpr double vexp[kFitPoints] = {6.6616e-5,  9.2149e-5,  1.5868e-4, 3.7855e-4,
                                              6.4132e-4,  8.6571e-4,  9.6347e-4};

  // What the fit ended with: the outcome of the regression (Fitting::Result), the weighted
  // sum of squares and the parameters of the last accepted step (those of the constant terms
  // of a1, ac1 and ad1 and of ae1).
  struct FitResult {
    short status = 0;
    double sumOfSquares = 0;
    std::array<double, 4> parameters = {};
  };

  // kind: 1 vapour, 2 liquid, 5 vapour whose volume solve starts from its start volume.
  // Start volumes 2e-5 (liquid) and 2e-4 m3/mol (vapour); critical-point search from 305 K
  // and 9.4e-5 m3/mol.
  explicit AnderkoCO2(int kind);
  ~AnderkoCO2() override;

  // Weighted least squares (1 % of each measured pressure) of the pressures at the seven
  // volumes over the four coefficients, from 0.37, -0.39, 1.6 and -3.0; the iterations and
  // the summary (or the regression's failure message) go to the standard output. The model is
  // left at 473.15 K, at the last volume the regression evaluated, and with the parameters
  // of the result in its perturbation term.
  FitResult fitParameters();

  // The model function of the fit: the pressure F (Pa) at the molar volume X[0] (m3/mol)
  // with the parameters P[0..3]; G, the additional values and the error code stay untouched.
  void equationToFit(double* X, double* P, double& F, double& G, double* additional,
                     int& error);
};

}  // namespace kaldux
