#pragma once
// SpiveyDensityModel: density of NaCl brines after Spivey, McCain and North (J. Can. Pet.
// Technol. 43 (2004) 52): the density at the reference pressure 70 MPa and a logarithmic
// compressibility integral, rational functions of the Celsius temperature, with molality terms
// in powers 0.5, 1, 1.5 and 2.
//
// Units as DensityModel: T in K, P in Pa (bar at the setter), density in kg/m3.
#include "kaldux/water/DensityModel.h"

namespace kaldux {

class SpiveyDensityModel : public DensityModel {
public:
  // NaCl (system type 7); the validity range of the correlation, 273.15 to 548.15 K, 0.1 to
  // 200 MPa and 0 to 6 mol/kg, in Tmin, Tmax, Pmin, Pmax and maximumMolality.
  SpiveyDensityModel();
  ~SpiveyDensityModel() override;

  // Density (kg/m3) at the phase's T, P and molality, with V and the specific volume;
  // errorflag 1 and NaN (once for the object a message on the standard error stream) outside
  // the validity range (ends included), below the pressure at which the brine boils
  // (DensityModel::boilingPressure) or where the correlation gives no finite positive density.
  // Vphi is left as it is.
  double calculate_density() override;
  // Densities beside those of the Potter-Brown table (which = 0; "nan" where the table has no
  // value; nothing written, with a message, when the table is missing) or of the Mao-Duan model
  // with water from the reference model (which = 1), from 0 to 275 degrees C, 0 to 2000 bar
  // and 0 to 6 mol/kg, into "res" + which + ".txt" (this model's "nan" at 0 bar, below its
  // range); any other value does nothing.
  void compare_with_model(int which);
  // Pure-water densities beside the reference model's liquid over the same temperatures and
  // pressures, into "res.text" ("nan" at 0 bar).
  void compare_with_Wagner_Pruss();
};

}  // namespace kaldux
