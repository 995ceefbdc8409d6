#pragma once
// CriticalInterpolationMix: closed-form cubic mixtures whose binary parameters move with
// temperature along a hyperbolic-tangent step between a low- and a high-temperature limit,
//   k(T) = (k_low + k_high)/2 + (k_high - k_low)/2 tanh((T - T_center)/width),
// blended with the low limit by an interpolation factor f:
//   k_effective = f k(T) + (1 - f) k_low.
// The effective kaij and kbij are recomputed only by correct_BIP and calculate_corrected_BIP
// (at the temperature of that call) and by read_BIP (back to the low limits); the pure and
// pair parameters use them with the quadratic mixing rule of ClassicalCubic. Built-in limits
// for three pairs, by name in either order (read_BIP). Subclasses fill the pure parameters
// and set the cubic's constants.
#include <cstdio>
#include <vector>

#include "kaldux/eos/cubic/ClassicalCubic.h"

namespace kaldux {

class CriticalInterpolationMix : public ClassicalCubic {
public:
  CriticalInterpolationMix() = default;

  // Sizes the phase once and the ten pair arrays (widths 1 K, everything else 0).
  void number_of_components(int n) override;
  // The quadratic mixing rule of the pair parameters.
  void calculate_mixing_parameters() override;
  // calculate_corrected_BIP with the factor calculate_interpolation_factor(value).
  void correct_BIP(double value) override;
  // Effective kaij and kbij of every pair at the current T with the factor f.
  void calculate_corrected_BIP(double f) override;
  // The factor of correct_BIP: 0 here (the effective parameters stay at the low limits).
  virtual double calculate_interpolation_factor(double value);

  // Limits, centres (K) and widths (K) of three pairs: methane ("CH4" or "C1") with CO2,
  // methane with N2, CO2 with N2; their effective values at the low limits.
  void read_BIP();
  // Pure, pair and mixture a and b with the effective kaij ("bpa") and kbij ("bpb").
  void print_parameters(std::FILE* file);

  // n x n, element (i, j) at i n + j, written in both halves
  std::vector<double> kaij, kaij_low, kaij_high;
  std::vector<double> kbij, kbij_low, kbij_high;
  std::vector<double> kaij_width, kbij_width;    // K
  std::vector<double> kaij_center, kbij_center;  // K
};

}  // namespace kaldux
