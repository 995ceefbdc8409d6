#pragma once
// WaterEOS: the fluid-phase base of every water model. It sets the water constants that the
// saturation, spinodal and critical-point solves read from the phase, seeds the saturation
// solves of water with fitted start temperatures and volumes, and carries the water routines
// as non-virtual members, so that they run unchanged on whichever water model the object is
// and reach the model only through the FluidPhase virtual operations.
//
// Units: T in K, P in bar at the entry points (Pa inside the phase), V in m3/mol.
//
// Sources by topic:
//   WaterEOS.cpp             construction, start values of the saturation solves, the IAPWS
//                            auxiliary saturation equations and the fitted spinodal volumes
//   WaterEOSSaturation.cpp   saturation at a pressure, boiling and condensation points,
//                            spinodal points
//   kaldux/magma/WaterEOSMagmaBlock.cpp         latent-heat terms of the magma block
//   kaldux/magma/WaterEOSSaturatedExpansion.cpp expansion work of saturated water and steam
// Later topics (isobars and curves, H2O-NaCl, water-magma energetics) add their members in
// sections of their own and sources named after them.
#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

struct WaterSaturationResult;

// Which input fixes a saturation state: its temperature or its pressure.
enum class SaturationInput { Temperature, Pressure };

class WaterEOS : public FluidPhase {
public:
  // Molar mass (kg/mol), critical temperature (K) and density (kg/m3) of water.
  static constexpr double kMolarMass = 0.018015268;
  static constexpr double kTc = 647.096;
  static constexpr double kRhoc = 322.0;
  // Critical pressure of the auxiliary saturation equations (Pa).
  static constexpr double kPc = 2.2064e7;

  // The number of terms, the phase kind and the dynamic-pressure flag go to FluidPhase; then
  // the water constants: critical-search guesses 650 K and 6e-5 m3/mol, critical molar volume
  // M/322, critical molar entropy 79.394 J/(mol K), lowest curve temperature 230 K, M.
  WaterEOS(int numberOfTerms, int phaseKind, char withVenturi);
  ~WaterEOS() override;

  // ==== Start values of the saturation solves ===================================================
  // Liquid and vapour start volumes Vl0, Vv0 at T (K) for "H2O"; at or above 647.096 K (or for
  // a T that is no number) prints "Supercritical fluid" and changes nothing. Any other component
  // takes the FluidPhase version.
  void initializeSaturationVolumesFromT(const char* component, double T) override;
  // A start saturation temperature, written into the phase's T field (not through the setter),
  // and the start volumes Vl0, Vv0 at P (bar). The component name is not examined.
  void initializeSaturationVolumesFromP(const char* component, double P) override;
  // Fitted saturation pressure of water at T (K), in Pa.
  double initializeSaturationPressure(double T) const;
  // The pressure fits of the start values, P in bar: start temperature (K), liquid volume and
  // vapour volume (cm3/mol). The vapour fit is made for P above 8 bar and turns negative at
  // low pressures (or infinite where its density passes through zero).
  static double startTemperatureFromP(double P);
  static double startLiquidVolumeFromP(double P);
  static double startVapourVolumeFromP(double P);

  // ==== IAPWS auxiliary equations of the saturation curve (Wagner and Pruss 1993) ===============
  // Vapour pressure (Pa), saturated liquid and vapour densities (kg/m3) at T (K).
  static double saturationPressureWagnerPruss(double T);
  static double saturatedLiquidDensityWagnerPruss(double T);
  static double saturatedVapourDensityWagnerPruss(double T);

  // ==== Saturation and metastable points (WaterEOSSaturation.cpp) ==============================
  // Each computes fitted start values and calls one FluidPhase solve, which sets errorflag;
  // nothing is retried or reported on failure. P in bar, S in J/(mol K), V in m3/mol.
  //
  // Saturation at P from the start values of initializeSaturationVolumesFromP (T the start
  // temperature); where its vapour volume (fitted for P above 8 bar, ten times too large below)
  // misleads the solve, once more from the ideal-gas vapour volume. T, Vl, Vv and errorflag as
  // calculate_saturation_temperature leaves them.
  void solveSaturationFromP(double P);
  // Saturation at P. Leaves T, the saturated volumes Vl and Vv, the fitted start volumes, the
  // saturated vapour as the current state (V = Vv, state functions computed, also after a
  // failed solve) and deltaHvap = H(vapour) - H(liquid). print: the saturation line and the
  // state reports of both phases.
  void calculateTheSaturationTemperature(double P, char print);
  // Saturation point whose liquid (boiling point) or vapour (condensation point) has the molar
  // entropy S. The boiling point leaves the saturated liquid as the current state on success,
  // the condensation point the saturated vapour of the solve's last evaluation.
  void calculateBoilingPointFromS(double S);
  void calculateCondensationPointFromS(double S);
  // The same for the entropy of the state that the volume solve finds at T (K) and P.
  void calculateBoilingPointFromTP(double T, double P);
  void calculateCondensationPointFromTP(double T, double P);
  // Spinodal point of entropy S: on the liquid branch below the critical entropy Sc, on the
  // vapour branch from it on.
  void calculateTheSpinodalPointFromS(double S);
  // Liquid spinodal point at P (negative pressures allowed); errorflag is not meaningful to
  // callers, who test the state.
  void calculateTheLiquidSpinodalTemperatureFromP(double P);
  // Liquid spinodal temperature at the molar volume V; prints the point when found.
  void calculateTheLiquidSpinodalTemperatureFromV(double V);
  // Start volumes of the spinodal searches that tell whether a mechanically stable volume at T
  // lies on a branch, from the fitted spinodal volumes (FluidPhase::liesInsideTheSpinodals).
  bool spinodalSearchStarts(double T, double V, double& VlStart, double& VvStart) override;
  // Numerical beside analytic Cp next to the critical point (647.096 K, 220.64 bar).
  void checkCp();

  // ==== Magma block and latent-heat terms (kaldux/magma/WaterEOSMagmaBlock.cpp) ================
  // Latent heat of the magma released (negative) or absorbed (positive) between the
  // temperatures a and b (K), J per kg of magma: L (f(b) - f(a)) with the molten fraction
  // f = 0 below Tsol, (T - Tsol)/(Tliq - Tsol) inside, 1 above Tliq; with Tsol = Tliq all of L
  // when the interval is crossed.
  double calculateLatentHeatTerm(double a, double b) const;
  // The entropy of the same melting or crystallisation, J/(kg K) per kg of magma:
  // L/(Tliq - Tsol) ln(g(b)/g(a)) with g(T) = T limited to [Tsol, Tliq]; L/Tsol when
  // Tsol = Tliq and the interval is crossed.
  double calculateLatentHeatEntropicTerm(double a, double b) const;

  // The magma block: one water-magma calculation carried from one operation to the next.
  double magmaMassRatio = 0;      // kg of water per kg of magma
  double magmaTemperature = 0;    // K, before heating
  double magmaHeatCapacity = 0;   // J/(kg K)
  double magmaLatentHeat = 0;     // J/kg
  double magmaTliq = 0;           // K
  double magmaTsol = 0;           // K
  double initialWaterEnergy = 0;  // J per kg of magma, m U2 / M
  double peakTemperature = 0;     // K, T3 of the last cycle
  double peakVolume = 0;          // m3/mol at T3 of the last cycle

  // ==== Expansion work of saturated water and steam (kaldux/magma/WaterEOSSaturatedExpansion.cpp)
  // Works are in J/g and positive when the water gives energy away: reversible (U_i - U_f)/M,
  // irreversible Pex (V_f - V_i)/M, flow (H_i - H_f)/M. x is the liquid mass fraction of the
  // final mixture at Pex.
  //
  // Saturated liquid and steam at T (K) or P (bar), their properties and their decompression
  // to Pex (bar), into result; without a result the report goes to the standard output. P of
  // exactly 0 means that T is given. Above 220.64 bar nothing is written; from 647.096 K on
  // both phases are taken at the critical volume. errorflag is that of the saturation solve,
  // and set as well when the saturation at Pex failed (an external pressure above the critical
  // one) or nothing was computed. The model is left in the mixture state of the steam's
  // reversible decompression.
  void calculateSaturatedExpansionWork(double T, double P, WaterSaturationResult* result,
                                       double Pex);
  // The same with the leading input named: a pressure that is not above 0 (or a temperature
  // that is not above 0 K) computes nothing and writes nothing (errorflag 1).
  void calculateSaturatedExpansionWork(SaturationInput given, double T, double P,
                                       WaterSaturationResult* result, double Pex);
  // Decompression to Pex (Pa) of the saturated liquid (Vl, Ul, Sl, Hl) and steam (Vv, Uv,
  // Sv, Hv) on the saturated states at Pex (Vlex ... Svex); m3/mol, J/mol, J/(mol K).
  // Outputs: x reversible and irreversible of the liquid, of the steam; reversible and
  // irreversible works of the liquid, of the steam; flow works of the liquid and the steam.
  // A reversible x outside [0, 1] is limited and its work set to 0.
  void calculateSaturationExpansionWorkForPex(
      double Vl, double Vv, double Ul, double Uv, double Sl, double Sv, double Hl, double Hv,
      double Pex, double Vlex, double Vvex, double Ulex, double Uvex, double Hlex, double Hvex,
      double Slex, double Svex, double& xRevLiquid, double& xIrrLiquid, double& xRevSteam,
      double& xIrrSteam, double& wRevLiquid, double& wIrrLiquid, double& wRevSteam,
      double& wIrrSteam, double& flowLiquid, double& flowSteam);
  // Lever rule at the entropy S between saturated liquid and vapour: x = (S - Sv)/(Sl - Sv),
  // not limited; writes the mixture's U, H, S and V into the model (T and P untouched).
  double calculateIsentropicVaporization(double S, double Ul, double Uv, double Hl, double Hv,
                                         double Sl, double Sv, double Vl, double Vv);
  // The same on fixed saturated states at 100 degrees C and 1 bar; also writes T = 373.15 K
  // and P = 1e5 Pa.
  double calculateIsentropicVaporization(double S);
  // Decompression to 1 bar on fixed saturated states at 1 bar; outputs as above without the
  // flow works, nothing limited.
  void calculateSaturationExpansionWork(double Vl, double Vv, double Ul, double Uv, double Sl,
                                        double Sv, double& xRevLiquid, double& xIrrLiquid,
                                        double& xRevSteam, double& xIrrSteam, double& wRevLiquid,
                                        double& wIrrLiquid, double& wRevSteam,
                                        double& wIrrSteam);

  // ==== Data of the H2O-NaCl routines ===========================================================
  double saltMolality = 0.0;        // mol/kg of water
  double waterActivity = 1.0;       // last computed
  double osmoticCoefficient = 1.0;  // last computed
  int activityModel = 0;            // 0 Pitzer (1984), 1 Thurmond, other Debye-Hueckel
};

// Fitted molar volumes (m3/mol) of the vapour and liquid spinodals of water at T (K), for
// T below 647.1 K (no number at or above it; the vapour fit turns negative below about 253 K).
double getVapourSpinodalVolume(double T);
double getLiquidSpinodalVolume(double T);

}  // namespace kaldux
