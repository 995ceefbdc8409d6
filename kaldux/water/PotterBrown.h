#pragma once
// PotterBrown: densities of aqueous NaCl solutions by trilinear interpolation in the table of
// Potter and Brown (U.S. Geol. Surv. Bull. 1421-C, 1977), 25 to 500 degrees C, 1 to 2000 bar,
// 0 to 6 mol/kg, with holes (value 0) where the table gives no density. A lookup whose
// contributing nodes are all holes gives 0 with errorflag 1.
//
// The published densities are not part of this build: the shipped table is empty, so every
// lookup reports "no value". A table of the published layout can be handed to the constructor.
//
// Units: T in K, P in bar at the lookup (Pa in the phase), densities of the table in g/cm3,
// of calculate_density in kg/m3.
#include <vector>

#include "kaldux/water/DensityModel.h"

namespace kaldux {

class PotterBrown : public DensityModel {
public:
  // The grid: pressures (bar), temperatures (degrees C), molalities (mol/kg).
  static constexpr double pbTab[15] = {1,   100, 200, 300,  400,  500,  600, 700,
                                       800, 900, 1000, 1250, 1500, 1750, 2000};
  static constexpr double tcTab[20] = {25,  50,  75,  100, 125, 150, 175, 200, 225, 250,
                                       275, 300, 325, 350, 375, 400, 425, 450, 475, 500};
  static constexpr double mmTab[13] = {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6};
  static constexpr int kNodes = 13 * 20 * 15;

  // Densities (g/cm3, 0 for a hole) for molality index i, temperature index j and pressure
  // index k at i * 300 + j * 15 + k; empty when there is no table.
  using Table = std::vector<double>;

  // The shipped (empty) table.
  PotterBrown();
  // A table of kNodes values; any other size is refused with a message and leaves the model
  // without a table.
  explicit PotterBrown(Table densities);
  ~PotterBrown() override;

  // Whether the model holds a table (the shipped one is empty).
  bool hasTable() const { return !table_.empty(); }
  // Said by the comparisons with the table when it is missing.
  static constexpr const char* kNoTableMessage =
      "The Potter-Brown density table is missing (not shipped with this build): nothing "
      "compared\n";

  // Density (g/cm3) at T (K), P (bar) and m (mol/kg); errorflag 1 when it is 0 (no value).
  double calculate_Potter_Brown_density(double T, double P, double m);
  // 1000 times the lookup at the phase's state (kg/m3), V and the specific volume; where the
  // table has no value errorflag 1 and the three NaN.
  double calculate_density() override;
  // The same, without result.
  void calculate_molar_volume() override;
  // The pressure at which the molar volume is V (m3/mol) at the current T and molality, by a
  // secant solve from the current pressure; the model is left at the last pressure tried.
  // errorflag 1, with a message, on failure.
  void calculate_pressure(double V);
  // Residual of that solve at P (Pa): molar volume - *(double*)target.
  double equation_for_pressure(double P, void* target);

private:
  Table table_;
};

}  // namespace kaldux
