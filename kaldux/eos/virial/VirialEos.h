#pragma once
// VirialEos: the second-virial gas, a phase made of one Virial term (which carries the ideal
// gas) and no ideal-gas term; model name "virial". The variant (0 binary mixture with
// constant pair coefficients, 1 pure gas with B(T) from a small built-in table) is kept in the
// system-code member. Volume, pressure, fugacities and state functions are the framework's.
//
// Built-in pure gases, B(T) = c1 T + c2 T^2 + c3 in m3/mol (T in K), each with the range of
// temperature where its B keeps to the measured one, and the highest pressure where Z = 1 + B/V,
// the equation truncated after B, keeps within 1 % of the gas's Z:
//   N2 0.02801348 kg/mol, Ar 0.04, CH4 0.016: 275 to 400 K (N2 and CH4 within 3 cm3/mol of the
//     reference equations' B; at 200 K they would be 47 % and 30 % off); N2 up to 60 bar and
//     CH4 up to 40 bar (the truncation leaves 1 % of the equation of Span et al. 2000 first at
//     69 bar and of the IUPAC methane at 45 bar, both at 300 K: about a fifth of the critical
//     density; N2 at 300 K and 500 bar had Z 0.909 against 1.364, CH4 at 350 K and 200 bar
//     0.743 against 0.923), Ar up to 50 bar (a fifth of its critical density at 275 K)
//   H2O 0.018015268 kg/mol, c3 = -0.0140017 m3/mol: 300 to 380 K (within 7.1 % of the B of
//     IAPWS-95; the c3 of -0.140017 that the row once carried made B 280 times too large), up
//     to 1.29 bar, its saturation pressure at 380 K, and at each temperature up to water's
//     saturation pressure (IAPWS-95's auxiliary equation): above it steam is supersaturated,
//     a state the truncated equation does not describe
// Outside its range a gas has no state (errorflag 1, see FluidPhase::setPublishedRange);
// coefficients set with set_virial_coefficients carry no range.
// In the pure-gas variant a name outside the table has no data: the volume, pressure and
// fugacity operations then fail. In the binary variant names are labels only.
#include <initializer_list>

#include "kaldux/eos/cubic/ComponentCheckedPhase.h"
#include "kaldux/eos/virial/Virial.h"

namespace kaldux {

class VirialEos : public ComponentCheckedPhase {
public:
  // One term Virial(variant), sized for 2 components (variant 0) or 1 (variant 1); liquid
  // start volume 2e-5 m3/mol.
  VirialEos(int kind, int variant, char dynamic);
  ~VirialEos() override;

  // Variant 1: the molar mass and B(T) of a built-in gas; variant 0 stores only the name.
  void read_component_data(int index, const char* name) override;
  // B11, B12, B22 (variant 0) or c1, c2, c3 (variant 1), handed to the term; the range of a
  // built-in row no longer applies.
  void set_virial_coefficients(double c1, double c2, double c3);

  // B (cm3/mol) at the phase's state and, for B < 0, the volume where dP/dV of the truncated
  // equation vanishes (V1 = -2B) and the inflection volume (V2 = -3B) with their pressures
  // (cm3/mol, bar), on the standard output.
  void printVirial();
  // V (m3/mol), Z and V (Z - 1) (cm3/mol) from 0.01 to 1000 m3/mol in 100 geometric steps at
  // the phase's temperature and composition, on the standard output.
  void plotVirial();
  // The model's own demonstration (variant 0: H2O-CO2 at 298.15 K; variant 1: H2O at
  // 373.15 K and 0.01 bar), on the standard output.
  void test();

  Virial* term() { return static_cast<Virial*>(interactions[0]); }

  // The pressure bound at T (Pa): for the table's water, the lower of 1.29 bar and water's
  // saturation pressure at T.
  double publishedPmaxAt(double T) const override;

private:
  bool water_ = false;  // the table's H2O row is in force
};

}  // namespace kaldux
