#pragma once
// CriticalInterpolationCubic: CriticalInterpolationMix of named components from the built-in
// table ("C1" or "CH4", "CO2", "N2", "H2S", "C2" ... "nC10"; no other formula names), with the
// Soave alpha function times a per-component correction factor,
//   a_ii = (1 - kaij_ii) ac alpha(T) corr(T),  b_ii = (1 - kbij_ii) bc,
//   corr = 1 + A                              for T < T*,
//   corr = 1 + A exp(-10 (T - T*)/T*)         for T >= T*,
// continuous at T* (its derivative is not), and 1 while the amplitude A is 0 (the default).
// The concrete model's constructor sets m0, m1, m2 and the cubic's constants.
#include "kaldux/eos/cubic/CriticalInterpolationMix.h"

namespace kaldux {

class CriticalInterpolationCubic : public CriticalInterpolationMix {
public:
  CriticalInterpolationCubic() = default;

  // Sizes the phase once and the component arrays (all 0).
  void number_of_components(int n) override;
  // Looks the name up and derives m, ac, bc, no translation; after the last component,
  // read_BIP. A name outside the table leaves the component without data.
  void read_component_data(int index, const char* name) override;
  // a_ij, b_ij and their T derivatives at the current T with the effective kaij and kbij.
  void calculate_parameters_of_pure_components() override;

  double m0 = 0, m1 = 0, m2 = 0;             // m(w) = m0 + m1 w + m2 w^2
  std::vector<double> Tc;                    // K
  std::vector<double> Pc;                    // Pa
  std::vector<double> correction_temperature;  // T*, K
  std::vector<double> omega;
  std::vector<double> m;
  std::vector<double> ac;  // Pa m6/mol2
  std::vector<double> bc;  // m3/mol
  std::vector<double> correction_amplitude;  // A
};

}  // namespace kaldux
