#pragma once
// MaoDuanSalinityModel: density of a solution of one chloride (NaCl, LiCl, CaCl2, KCl,
// MgCl2, SrCl2, BaCl2) from T, P and molality with the volumetric Pitzer model of Mao and Duan
// (S. Mao and Z. Duan, J. Chem. Thermodyn. 40 (2008) 1046): the volume of the solution that
// holds 1 kg of water relative to its value V_r at a reference molality m_r, with a
// Debye-Hueckel term and second and third virial terms. Pure water from the owned reference
// model or the Spivey correlation, its dielectric constant after Bradley and Pitzer.
//
// Units as DensityModel: T in K, P in Pa (bar at the setter), density in kg/m3.
#include "kaldux/water/DensityModel.h"

namespace kaldux {

class WaterEOS;

class MaoDuanSalinityModel : public DensityModel {
public:
  // flag: where pure water comes from (see setWaterModelFlag). NaCl is selected.
  explicit MaoDuanSalinityModel(int flag);
  ~MaoDuanSalinityModel() override;

  // 0: the owned reference model; 1: the Spivey correlation; any other value: no density.
  void setWaterModelFlag(int flag);
  // The salt data, then the salt's coefficient set and validity range; NaCl of the Spivey
  // correlation (7) and unknown types keep the previous coefficient set and range.
  void setSystemType(DM_SystemType type);
  // Density (kg/m3) with V, the specific volume, the ion molalities and Vphi, errorflag 0.
  // No density (errorflag 1, results NaN; once for the object a message on the standard error
  // stream) outside the validity range of the salt's set (Tmin, Tmax, Pmin, Pmax, 0 to
  // maximumMolality, ends included; NaCl 273.15-573.15 K, 1-1000 bar, 0-6 mol/kg), below the
  // pressure at which the brine boils (DensityModel::boilingPressure), where pure water has none
  // from the
  // water model (a failed solve, a root on the gas side), the dielectric constant is not
  // finite and positive or the solution's volume is not. 0 with errorflag 1, no other field
  // touched, for a water-model flag other than 0 and 1.
  double calculate_density() override;
  // Densities beside those of the Potter-Brown table on its grid (25 to 300 degrees C, 100 to
  // 1000 bar, all molalities), with the mean absolute deviation, on the standard output.
  void compare_with_Potter_Brown();

  // ==== Data, in declaration order =============================================================
  WaterEOS* water = nullptr;  // owned; the reference model, a liquid
  double c[23] = {};          // c1 ... c23 of the salt
  double referenceMolality = 0;  // m_r, mol/kg
  int waterModelFlag = 0;

private:
  // errorflag 1, the density, V, the specific volume and Vphi NaN; returns NaN.
  double failedDensity();
};

}  // namespace kaldux
