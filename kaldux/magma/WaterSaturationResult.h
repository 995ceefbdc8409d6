#pragma once
// Properties of saturated liquid water and steam at one temperature or pressure, and the
// works they release when decompressed to an external pressure Pex. Works here are positive
// when the water gives energy away. A new record is all zero.
namespace kaldux {

struct WaterSaturationResult {
  double psat = 0;          // saturation pressure, bar (written only when T is given)
  double tsat = 0;          // saturation temperature, K
  double vl = 0, vv = 0;    // molar volumes, cm3/mol
  double vls = 0, vvs = 0;  // specific volumes, cm3/g
  double rhol = 0, rhov = 0;  // densities, g/cm3
  // liquid
  double ul = 0, hl = 0, al = 0, gl = 0;  // J/mol
  double cvl = 0, cpl = 0, sl = 0;        // J/(mol K)
  double soundl = 0;   // m/s
  double alphal = 0;   // (dV/dT)_P / V, 1/K
  double betal = 0;    // 1 / (V (dP/dV)_T), 1/Pa
  double jtl = 0;      // Joule-Thomson coefficient, K/Pa
  double deltal = 0;   // isothermal throttling coefficient -cpl jtl, m3/mol
  // steam
  double uv = 0, hv = 0, av = 0, gv = 0;
  double cvv = 0, cpv = 0, sv = 0;
  double soundv = 0;
  double alphav = 0;
  double betav = 0;
  double jtv = 0;
  double deltav = 0;
  // decompression of the saturated liquid: steam mass %, works J/g, steam volume %
  double frevliq = 0, firrliq = 0;
  double wrevliq = 0, wirrliq = 0;
  double vrevliq = 0, virrliq = 0;
  // decompression of the saturated steam
  double frevgas = 0, firrgas = 0;
  double wrevgas = 0, wirrgas = 0;
  double vrevgas = 0, virrgas = 0;
  double vlex = 0, vvex = 0;  // saturated volumes at Pex, m3/mol
  double fugacity = 0;             // of the saturated liquid, Pa
  double fugacityCoefficient = 0;  // fugacity / P
  double flowliq = 0, flowgas = 0; // flow works (enthalpy drops to Pex), J/g
};

// Steam volume percentage of a mixture of f steam mass percent, liquid and steam of the molar
// volumes Vlex and Vvex (any one unit). Defined in WaterEOSSaturatedExpansion.cpp.
double steamVolumePercent(double f, double Vlex, double Vvex);

}  // namespace kaldux

static_assert(sizeof(kaldux::WaterSaturationResult) == 50 * sizeof(double),
              "the saturation record is 50 plain doubles");
