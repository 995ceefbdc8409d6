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
//   WaterEOSCurves.cpp       isobars, characteristic curves, tie-lines, fluid inclusions
//   WaterEOSIce.cpp          melting and sublimation pressures of the ices, their curve
//                            files, activity of water at ice saturation
//   WaterEOSDielectric.cpp   dielectric constant and Born functions, dielectric grid
//   WaterEOSTransport.cpp    viscosity and thermal conductivity (IAPS), report row and grid
//   WaterEOSDensity.cpp      density correlations of water and brines, apparent-molal shift,
//                            comparisons of models
//   WaterEOSNaCl.cpp         H2O-NaCl: vapour pressure and boiling temperature of NaCl
//                            solutions, activity models, ice melting, brine densities
//   kaldux/magma/WaterEOSMagmaBlock.cpp         latent-heat terms of the magma block
//   kaldux/magma/WaterEOSSaturatedExpansion.cpp expansion work of saturated water and steam
//   kaldux/magma/WaterEOSExsolution.cpp         exsolution work and iso-work curves
//   kaldux/magma/WaterEOSDecompression.cpp      decompression end states
//   kaldux/magma/WaterEOSIsobaricHeating.cpp    isobaric heating work and its heat balance
//   kaldux/magma/WaterEOSPeakTemperature.cpp    peak states after heating by magma
//   kaldux/magma/WaterEOSExpansionWork.cpp      expansion work of heated water
//   kaldux/magma/WaterEOSHeatingDecompression.cpp  heating-decompression paths
//   kaldux/magma/WaterEOSPyroclastExpansion.cpp pyroclast-heated expansion
//   kaldux/magma/WaterEOSCycle.cpp              water-magma cycle
//   kaldux/magma/WaterEOSCycleChains.cpp        cycles with recharge or fractionation
//   kaldux/magma/WaterEOSEnergyDiagram.cpp      energy-versus-mass diagrams
//   kaldux/magma/WaterEOSIgorScripts.cpp        IGOR scripts of the cycles and diagrams
//   kaldux/magma/WaterEOSCommands.cpp           the water-magma command interpreter
//   kaldux/magma/WaterEOSCycleStudies.cpp       Wohletz and phreatic cycle studies
#include <cstdint>
#include <string>

#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/magma/IsoWorkCurve.h"
#include "kaldux/magma/ScriptFlag.h"

namespace kaldux {

struct WaterMagmaCalculationInfo;
struct WaterMagmaCalculationResult;
struct WaterSaturationResult;

// Which input fixes a saturation state: its temperature or its pressure.
enum class SaturationInput { Temperature, Pressure };

// The saturated liquid and vapour at one pressure: T (K), volumes (m3/mol), U and H (J/mol),
// S (J/(mol K)).
struct SaturatedPair {
  double T = 0;
  double Vl = 0, Vv = 0;
  double Ul = 0, Uv = 0;
  double Hl = 0, Hv = 0;
  double Sl = 0, Sv = 0;
};

// Start values of a saturation solve: temperature (K) and liquid and vapour volumes (m3/mol).
struct SaturationStart {
  double T = 0;
  double Vl = 0, Vv = 0;
};

class WaterEOS : public FluidPhase {
public:
  // Molar mass (kg/mol), critical temperature (K) and density (kg/m3) of water.
  static constexpr double kMolarMass = 0.018015268;
  static constexpr double kTc = 647.096;
  static constexpr double kRhoc = 322.0;
  // Critical pressure of the auxiliary saturation equations and triple-point pressure (Pa):
  // water boils between them.
  static constexpr double kPc = 2.2064e7;
  static constexpr double kTriplePressure = 611.657;
  // Below Tc by less than this (K) the saturation solve may not resolve the two phases.
  static constexpr double kUnresolvedBelowTc = 0.01;
  // Critical molar volume (m3/mol) and molar entropy (J/(mol K)) that the water routines use
  // with every water model: IAPWS-95's, the entropy that of its equation at its critical point
  // (647.0960000002318 K, 55.9480373696 cm3/mol; 79.392599542 at 647.096 K and M/322).
  static constexpr double kCriticalVolume = kMolarMass / kRhoc;
  static constexpr double kCriticalEntropy = 79.39259957386;

  // The number of terms, the phase kind and the dynamic-pressure flag go to FluidPhase; then
  // the water constants: critical-search guesses 650 K and 6e-5 m3/mol, critical molar volume
  // M/322, critical molar entropy 79.3926 J/(mol K), lowest curve temperature 230 K (the lowest
  // saturated state too, unless the model states its own), M.
  WaterEOS(int numberOfTerms, int phaseKind, char withVenturi);
  ~WaterEOS() override;

  // The critical point of the model's own equation: temperature (K) and pressure (Pa), its
  // volume in Vc. Those of the reference water (647.096 K, 220.64 bar, M/322) unless the model
  // sets its own: the saturation solves keep the liquid below and the vapour above Vc, and the
  // start values of the saturation solves reach up to criticalTemperature.
  double criticalTemperature = kTc;
  double criticalPressure = kPc;

  // The ideal-gas heat capacity at constant volume of water (IAPWS-95), J/(mol K), at T (K):
  // the stability test of a one-component model without one of its own (Anderko H2O, Duan)
  // takes it; 0 for a phase of several components (not judged on Cv).
  double substanceIdealGasCv(double T) override;
  const char* substanceIdealGasName() const override;
  // 3R for pure water: its molecule is non-linear.
  LeastHeatCapacity leastHeatCapacityOfMolecules() const override;

  // ==== States of water the model gives (WaterEOS.cpp) ===========================================
  // The phase is water alone: one component, H2O (not a salt, nor a mixture built on the model).
  bool isPureWater() const;
  // Water alone: pure water, or a fluid of several components of which water is the whole
  // (the water end of a salt-water fluid) but for a trace of the others, at most
  // kTraceOfOthers in mole fraction together.
  bool isWaterAlone() const;
  // Salt raises water's critical temperature by some 2.8e3 K per mole fraction at the water
  // end (H2O-NaCl, Knight and Bodnar 1989: 8.8 K per wt% NaCl), so a trace of 1e-6 moves it by
  // 3e-3 K, under a hundredth of the 0.4 K over which water's saturation pressure changes by
  // the phase tolerance (0.5 % of 215 bar at dPsat/dT 2.6 bar/K near 645 K) and a thousandth of
  // the 4 K between Anderko H2O's hottest served pair and water's critical point: the states
  // of such a fluid are judged as water's.
  static constexpr double kTraceOfOthers = 1e-6;
  // A band of temperatures (K) where the model's states are not water's (Hill: near its own
  // critical point); 0, 0 for none.
  double notWaterFrom = 0, notWaterTo = 0;
  // The model is IAPWS-95 itself, whose own saturation is water's.
  bool isIAPWS95 = false;
  // Refuses, for a model of pure water, a state at T inside that band, and a stable state at
  // (T, P) below water's critical temperature whose phase is not water's there: a vapour where
  // water is liquid or a liquid where it is vapour, by more than kPhaseTolerance of water's
  // saturation pressure (IAPWS-95's own, by Maxwell's rule; the auxiliary equation only
  // screens pressures more than 2 % from it); within the tolerance the model's own saturation
  // pressure decides. The refusal names the state, water's phase and what the model gives.
  // A stable state this rule lets through (within the tolerance too) that water has not at all
  // (whyNoPhaseOfSubstance: past IAPWS-95's spinodal) is refused for that reason, as the same
  // state given by T and V is. A stable state, or none (neither kind has a root at T and P),
  // is refused where water has no phase there at all (whyWaterHasNoPhase), for that reason.
  // The stable state of water alone in a salt-water fluid is judged by the phase rule and
  // whyNoPhaseOfSubstance.
  bool refusesState(double T, double P, double V, bool stable) override;
  // That phase rule: for water alone (isWaterAlone) below water's critical temperature and above 0 bar, the
  // model's phase (a liquid below Vc) on the other side of IAPWS-95's saturation pressure,
  // beyond kPhaseTolerance of it or not.
  OtherPhaseOfSubstance otherPhaseOfSubstance(double T, double P, double V) const override;
  // For pure water: whyNoPhaseOfWater (VapourOfWater.h); between the saturated liquid and
  // vapour of the model's own saturation at T, below its critical temperature.
  std::string whyNoPhaseOfSubstance(double T, double P, double V) const override;
  bool liesInsideTheSaturationCurve(double T, double V) override;
  // IAPWS-95's saturation is water's; another model's is its own.
  bool ownSaturationIsTheSubstances() const override;
  std::string noteWhereASolidIsStable(double T, double P, double V) override;
  // Water denser than three critical volumes has Cv below 50 R (IAPWS-95: about 9 R in the
  // liquid, 15 R within a kelvin of the critical point, where its Cv diverges): a larger one,
  // a kelvin or more from the model's critical temperature, is no water's.
  bool exceedsHeatCapacityOfAnyFluid(double T, double V, double Cv) override;
  // criticalTemperature and criticalPressure with the model's name: those of each model's own
  // equation (Duan's one constant set); none for a mixture.
  bool criticalPointOfTheEquation(double& Tc, double& Pc) const override;
  // Pure water at the model's critical point to rounding: T within kCriticalPointAccuracy of
  // criticalTemperature (relative; each model keeps the point of its own equation to the last
  // digit, and crit prints T to 1e-10 K, so a T typed from it lies within 5e-11 K, 7.7e-14 of
  // 647 K), V within kCriticalVolumeAccuracy of Vc. IAPWS-95's published 647.096 K lies 2.3e-10
  // K below its equation's own critical temperature, which crit prints (647.0960000002 K): its
  // window runs from the one to the other. Beyond the window the state is the equation's.
  bool isAtTheCriticalPoint(double T, double V) const override;
  static constexpr double kCriticalPointAccuracy = 1e-13;
  // Off Vc at Tc the isotherm's slope grows as -c x^2 Pc/Vc, x = V/Vc - 1 (c 0.05 to 1.2 for
  // the models, Hill's 32), while a T within kCriticalPointAccuracy of Tc leaves a slope of 3e-13
  // to 1.3e-12 Pc/Vc (Hill's 5.5e-12) at Vc. The two meet at 4e-7 to 2.5e-6 of Vc: nearer, a
  // state cannot be told from the critical point; farther, its dP/dV is resolved (1e-5 off: 3.5
  // to 600 times the window's) and the state is computed, or refused where dP/dV >= 0 (IAPWS-95
  // at 647.096 K, below its equation's Tc, out to 4.7e-6 of Vc). P alone would allow
  // (1e-13)^(1/3) = 4.6e-5 of Vc, where dP/dV is long resolved.
  static constexpr double kCriticalVolumeAccuracy = 1e-6;
  // Below the model's lowest saturated state (lowestSaturationTemperature, Tmin where it states
  // none) or from its critical temperature up: where its saturation is given, from that state
  // (supercooled below water's triple point) to that critical temperature. Within
  // kUnresolvedBelowTc below the critical temperature: that the saturated phases lie too close
  // for the solve (a solve that failed there).
  std::string outsideSaturationRange(double T) override;
  // Water's critical temperature for water alone on a model whose own critical temperature
  // lies above it (Duan, Anderko H2O, Keenan, HGK): water has no saturated pair above it.
  double highestSaturationTemperature() const override;
  // Why a saturation at T (K) above water's critical temperature is refused, with the
  // temperatures served from `lowest` (K) to the hottest pair served, the model named `name`
  // (its model_name where null).
  std::string waterHasNoSaturationAbove(double T, double lowest, const char* name = nullptr);
  // That hottest pair's temperature (K): water's critical temperature (highestResolved-
  // SaturationT where the model's own critical point lies no higher), or below it the edge of
  // the model's refused pairs; NaN where neither is stated or none is found. Solved once per
  // equation and thread; the phase's state is kept.
  double hottestServedSaturationOfWater();
  // Why a saturation at P (bar) above the pressure of the hottest pair the model serves is
  // refused: water's critical temperature where that pair lies there, else the pair itself
  // (the model's pairs above it are none of water's); empty for a lower pressure or another
  // model. The phase's state is kept.
  std::string waterHasNoSaturationAtP(double P);
  // The highest temperature (K) whose saturation the model serves, just below its critical
  // temperature: above it the saturated volumes, held to the digits P's rounding leaves over
  // dP/dV (some four), print apart at one temperature and alike at the next as that rounding
  // crosses a digit (IAPWS-95 from 4.4e-8 K below its Tc), so none is served there. Stated
  // about 1.5 times the widest such band below Tc; 0 where the model states none.
  double highestResolvedSaturationT = 0;
  // Whether T (K) lies above highestResolvedSaturationT and below the critical temperature.
  bool beyondResolvedSaturation(double T) const;
  // The saturation pressure (bar) at highestResolvedSaturationT (at hottestServedSaturationOf-
  // Water where highestSaturationTemperature is lower), rounded down to ten digits:
  // the highest pressure whose saturation the model serves below its critical point; NaN where
  // it states none or no pair holds there. The phase is left at that saturation.
  double highestResolvedSaturationPressure();
  static constexpr double kPhaseTolerance = 0.005;
  // Why a model's saturated states end where its supercooled liquid's spinodal reaches the
  // saturation pressure (IAPWS-95 at 233.593 K, from 1.98e-4 bar).
  // Why a model's saturated states end where the heat capacity at constant volume of its
  // saturated liquid or vapour falls to the least water's molecules carry (3R): below, one of
  // them has less, which no fluid has.
  std::string heatCapacityEndsTheSaturation() const;
  static constexpr const char* kSpinodalEndsTheLiquid =
      "where the liquid's spinodal reaches the saturation pressure (no supercooled liquid "
      "coexists with the vapour below)";
  // Why those of a model whose own liquid reaches further end there all the same: below
  // kWaterLowestSaturationT its saturated liquid lies below IAPWS-95's liquid spinodal.
  static constexpr const char* kWaterSpinodalEndsTheLiquid =
      "where the liquid spinodal of water (IAPWS-95's) reaches the saturation pressure (water "
      "has no liquid below)";

  // ==== Start values of the saturation solves ===================================================
  // Liquid and vapour start volumes Vl0, Vv0 at T (K) for "H2O": the fits of the reference
  // water (4.5e-5 and 7e-5 m3/mol above 646.75 K), and above 646.75 K on a model of another
  // critical point, as above 647.096 K on any, those about the model's own critical point; at
  // or above the model's critical temperature (or for a T that is no number) prints
  // "Supercritical fluid" and changes nothing. Any other component takes the FluidPhase
  // version.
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
  // Start values of a saturation solve from the auxiliary equations taken about the model's
  // own critical point (theta = 1 - T/criticalTemperature, densities relative to M/Vc): at T
  // below criticalTemperature, or at P (bar) below criticalPressure with the temperature of
  // the equation of the vapour pressure. Near the critical point they follow any water model.
  SaturationStart saturationStartAboutTheCriticalPoint(double T) const;
  double saturationPressureAboutTheCriticalPoint(double T) const;  // Pa
  SaturationStart saturationStartAboutTheCriticalPointAtP(double P) const;
  // The saturation state of the auxiliary equations of water at P (bar), 0.0061 to 220.64.
  static SaturationStart saturationStartOfWaterAtP(double P);

  // ==== Saturation and metastable points (WaterEOSSaturation.cpp) ==============================
  // Each computes fitted start values and calls one FluidPhase solve, which sets errorflag;
  // nothing is retried or reported on failure. P in bar, S in J/(mol K), V in m3/mol.
  //
  // Saturation at P from the start values of initializeSaturationVolumesFromP (T the start
  // temperature); where its vapour volume (fitted for P above 8 bar, ten times too large below)
  // misleads the solve, once more from the ideal-gas vapour volume, then from the auxiliary
  // equations of water and from those about the model's critical point. A solve counts when
  // it ends at P with two distinct phases (holdsSaturationAtP) whose loop's areas cancel
  // (boundsEqualAreas); else errorflag 1. T, Vl, Vv as the last solve leaves them.
  void solveSaturationFromP(double P);
  // Saturation at P (bar) from the start state (T in K, volumes in m3/mol), judged as each
  // solve of solveSaturationFromP is; false with errorflag 1 where it does not hold.
  bool solveSaturationFromPAt(double P, const SaturationStart& start);
  // Whether the phase holds a saturation state at P (bar): solve flag clear, a temperature,
  // the pressure P and two phases (holdsTwoPhases); at T (K): the flag clear, that
  // temperature, a pressure and two phases.
  bool holdsTwoPhases() const;  // Vl <= Vc <= Vv, Vl < Vv
  bool holdsSaturationAtP(double P) const;
  bool holdsSaturationAtT(double T) const;
  // Whether the saturated pair Vl, Vv at the pressure P bounds a loop of the isotherm at T (K)
  // whose areas cancel (Maxwell) to 1e-4 of the loop's or to the rounding of P: checked within
  // 0.1 K below criticalTemperature, where a Newton solve can stop on a pair of equal
  // pressures off the equilibrium; true further below. The state is kept.
  bool boundsEqualAreas(double T);
  // Whether the solve just ended holds the saturation at P (bar) with a loop of equal areas;
  // next to the critical point its pair is then the one the areas give.
  bool heldSaturationAtP(double P);
  // Saturation at T: from the start values of initializeSaturationVolumesFromT, then from those
  // about the model's critical point, then by the stable roots of the volume solves
  // (FluidPhase::saturationFromStableRootsAtT); errorflag 1 when none holds a saturation state
  // at T (at or above criticalTemperature after the first).
  void solveSaturationAtT(double T) override;
  // The pair as every saturation of water: on both sides of the critical volume, and next to
  // the critical point bounding a loop of equal areas (boundsEqualAreas).
  bool holdsSaturatedPairAtT(double T) override;
  // The pressure (Pa) from which solveSaturationAtT seeks the saturation at T by the stable
  // roots when its other starts fail: the auxiliary equation about the model's own critical
  // point; a model of water takes waterSaturationPressureStart.
  virtual double saturationPressureStart(double T);
  // Saturation at P: from the pressure fits (vapour start 1 m3/mol where its fit turns
  // negative), then as solveSaturationFromP. Leaves T, the saturated volumes Vl and Vv, the
  // fitted start volumes, the saturated vapour as the current state (V = Vv, state
  // functions computed, also after a failed solve) and deltaHvap = H(vapour) - H(liquid).
  // print: the saturation line and the state reports of both phases.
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
  // Liquid spinodal point at P (negative pressures allowed); errorflag set when no point on
  // the liquid side at P is found.
  void calculateTheLiquidSpinodalTemperatureFromP(double P);
  // Liquid spinodal temperature at the molar volume V; prints the point when found.
  void calculateTheLiquidSpinodalTemperatureFromV(double V);
  // Where to look whether a mechanically stable volume at T lies on a branch, from the fitted
  // spinodal volumes (FluidPhase::liesInsideTheSpinodals).
  bool spinodalBounds(double T, double V, double& liquidSide, double& vapourSide) override;
  // Numerical beside analytic Cp next to the critical point (647.096 K, 220.64 bar).
  void checkCp();

  // ==== Isobars, characteristic curves, tie-lines, fluid inclusions (WaterEOSCurves.cpp) ======
  // Start values fitted for water, then one FluidPhase builder or solve; errorflag as the
  // builder or solve leaves it. P in bar, T in K, V in cm3/mol where the name says so. File
  // names are a fixed prefix followed by the caller's suffix (a refused suffix writes nothing).
  //
  // Start of the isobar at P (bar) on the liquid side (side 0: 250 K, volume fitted in P) or
  // the gas side (any other side: 1500 K, volume fitted in ln P); T0 in K, V0 in m3/mol.
  struct IsobarStart {
    double T0, V0;
  };
  static IsobarStart isobarStart(double P, char side);
  // The isobar at P from its start, on the liquid side upwards in T (or V) and on the gas side
  // downwards, inside 200-1500 K, ending at the first mechanically unstable point; rows of 13
  // numbers (V cm3/mol, T, P bar, A, H, U, S, G, Cv, Cp, fugacity bar, rho, Joule-Thomson
  // coefficient K/Pa) into "isob" + suffix (formats 1 and 2) or the array (6).
  void calculateTheIsobar(double P, char side, char format, const char* suffix,
                          CurveArray* array);
  // The Joule, ideal, Boyle and Joule-Thomson inversion curves from 473.15 K, upwards into
  // prefix + suffix + "0" and downwards into prefix + suffix + "1" (prefixes "joul", "ideal",
  // "boyle", "joule"), IGOR files whose waves end in suffix + "0" and suffix + "1".
  void calculateTheJouleCurve(const char* suffix);
  void calculateTheIdealCurve(const char* suffix);
  void calculateTheBoyleCurve(const char* suffix);
  void calculateTheJouleThomsonCurve(const char* suffix);
  // Tie-line at P from the fitted boiling temperature, into "conop" + suffix; at T from the
  // fitted saturated volumes, into "cono" + suffix (format 1 IGOR, any other a "# " table).
  using FluidPhase::calculateTheConodeFromP;
  void calculateTheConodeFromP(double P, char format, const char* suffix);
  void calculateTheConodeFromT(double T, char format, const char* suffix);
  // The tie-line at T into the IGOR file "cono0"; the console loop of it ("T (K) (0 to
  // quit) :  ", ends on 0 or at the end of the input).
  void calculateTheConodeInteractiveFromT(double T);
  void calculateTheConodes();
  // Start of a homogenisation solve of an inclusion of molar volume V (cm3/mol): the
  // temperature (K) and the start volume of the other phase (m3/mol).
  struct HomogenisationStart {
    double T, V;
  };
  static HomogenisationStart gasThStart(double V);
  static HomogenisationStart liquidThStart(double V);
  // Homogenisation temperature of an inclusion of molar volume V (cm3/mol) into the vapour
  // (gas) or into the liquid: T is left at it, Vl and Vv at the coexisting volumes (one of
  // them 1e-6 V); and their console loops ("V (cm3/mol) (0 to quit) : "). The gas start stays
  // below Tc; a solve that fails from the fitted start is tried once more from the auxiliary
  // saturation equations. The liquid root is the one above the density maximum (about
  // 277 K): a solve that ends on the supercooled root is tried again from above it, and
  // errorflag is 1 when no root above it is found.
  void calculateTheGasTh(double V);
  void calculateTheLiquidTh(double V);
  void calculateTheGasThs();
  void calculateTheLiquidThs();
  // Saturation at the homogenisation temperature Th (K) from fitted start volumes, silently:
  // leaves P (Pa) and the saturated volumes Vl, Vv (the inclusion's density is M / Vl). Where
  // those starts fail (the fitted vapour volume is negative below about 360 K), once more from
  // the start of initializeSaturationVolumesFromT below Tc. It hides the printing FluidPhase
  // routine of the same name on a water model.
  void calculateTheDensityFromTh(double Th);
  // An inclusion trapped at Ttrap (K) and Ptrap (bar): prints the trapped state, solves its
  // homogenisation temperature (into the liquid below 55.5 cm3/mol, else into the vapour) and
  // writes its isochor from there to Ttrap into the IGOR file "isocc1". The trapped state is
  // the stable one at (Ttrap, Ptrap). Nothing after a failed volume solve of the trapped state;
  // no isochor, with a message, when the homogenisation fails (errorflag 1). The phase kind
  // and the start volumes are those of the call, so that each inclusion gives what it gives on
  // a new object.
  void calculateTheFluidInclusionProperties(double Ttrap, double Ptrap);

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
  std::string cycleFailure;       // why the last cycle (or its preparation) failed, else empty

  // ==== Expansion work of saturated water and steam (kaldux/magma/WaterEOSSaturatedExpansion.cpp)
  // Saturation at P (bar) by solveSaturationFromP, then the state functions of the saturated
  // liquid and of the vapour, at which the model is left; errorflag is that of the solve.
  SaturatedPair calculateSaturatedPairAtP(double P);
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
  // that is not above 0 K) computes nothing and writes nothing (errorflag 1). With start
  // values the saturation solve starts from them in place of the fits of the reference water,
  // and the limits 647.096 K and 220.64 bar no longer apply: a model whose own critical point
  // lies elsewhere is solved up to it.
  void calculateSaturatedExpansionWork(SaturationInput given, double T, double P,
                                       WaterSaturationResult* result, double Pex,
                                       const SaturationStart* start = nullptr);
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
  // The same on fixed saturated states of water at 1 bar (IAPWS-95); also writes their boiling
  // point T = 372.756 K and P = 1e5 Pa.
  double calculateIsentropicVaporization(double S);
  // Decompression to 1 bar on the model's saturated states at 1 bar; outputs as above without
  // the flow works, nothing limited. errorflag when the model finds no saturation at 1 bar.
  void calculateSaturationExpansionWork(double Vl, double Vv, double Ul, double Uv, double Sl,
                                        double Sv, double& xRevLiquid, double& xIrrLiquid,
                                        double& xRevSteam, double& xIrrSteam, double& wRevLiquid,
                                        double& wIrrLiquid, double& wRevSteam,
                                        double& wIrrSteam);

  // ==== Ice: melting and sublimation (WaterEOSIce.cpp) ==========================================
  // IAPWS 1993 equations of the melting and sublimation curves (Wagner, Saul and Pruss 1994);
  // T in K, pressures in bar. They use no equation of state. Each holds in the range of
  // temperature the release gives it; outside, no value: NaN, errorflag 1 and, once for the
  // object and curve, a message on the standard error stream (inside, errorflag 0). Against the
  // IAPWS 2011 revision: sublimation within 0.3 %, ice Ih melting within 1.7 % (at 270 K,
  // 0.05 K in temperature), ice III within 0.64 %, ices V, VI and VII the same equations.
  //
  // Sublimation pressure of ice Ih, 190 to 273.16 K.
  double calculateSublimationP(double T);
  // Melting pressure of ice Ih, 251.165 to 273.16 K.
  double calculateMeltingP(double T);
  // Melting pressure of the high-pressure ice next to the liquid at T, 251.165 to 715 K: ice
  // III below 256.164 K, V below 273.31 K, VI below 355 K, VII from 355 K on.
  double calculateMeltingP1(double T);
  // The sublimation curve from 273.16 K down to 190 K in 1 K steps into "sublim" + suffix;
  // the melting curve of ice Ih from 273.16 K down to 251.165 K, then of the high-pressure ices
  // from 251.165 K up to 715 K, into "melt" + suffix. Rows P (bar), T (K); format 1 IGOR, any
  // other a "# " table; a null suffix names the file by its prefix.
  void calculateSublimationCurve(char format, const char* suffix);
  void calculateMeltingCurve(char format, const char* suffix);
  // Activity of liquid water in equilibrium with ice Ih at the phase's T and P into a, for
  // liquid water from 251.165 to 273.16 K up to 50 bar; elsewhere NaN and errorflag 1.
  void calculateIceActivity(double& a);

  // ==== Dielectric constant (WaterEOSDielectric.cpp) ============================================
  // T in K, V in m3/mol, rho = 0.001 M/V in g/cm3. The row routines return epsilon and write
  // one row T (K), P (bar), V (cm3/mol), rho, epsilon, Z, Q, Y, X into file (none when file is
  // null). With recompute set they first set T and V and compute the state functions, else
  // the row takes the pressure and (dP/dV)_T that the phase holds.
  // Born functions: Z = -1/eps, Q = -(M/V^2) eps_rho / ((dP/dV)_T eps^2) with M/V in kg/m3
  // and (dP/dV)_T in Pa mol/m3, Y = eps_T / eps^2, X = eps_TT / eps^2 - 2 eps Y^2; eps_T and
  // eps_TT are taken at constant rho with respect to T* = T/298.15 (Johnson-Norton,
  // Uematsu-Franck) or T (Helgeson-Kirkham).
  //
  // Each form answers only inside the range its authors give it (below); outside, no value:
  // NaN in the row and returned, errorflag 1 and, once for the object and form, a message on
  // the standard error stream; inside, errorflag 0. The pressure judged is the one the row
  // shows: of (T, V) with recompute, else the one the phase holds. Measured against the IAPWS
  // 1997 release (Fernandez et al. 1997) at IAPWS-95 densities.
  //
  // Johnson and Norton (1991), 0 to 1000 C (273.15 to 1273.15 K) up to 5 kbar, water and
  // steam: within 3.1 % of the release in the liquid (-3.04 % at 0 C and 5 kbar, 2 % from 200
  // to 350 C), 9.5 % in steam and near the critical point, 17 % in the supercritical
  // fluid at 925 C and 2 kbar, 20 % at 1000 C (the release extrapolated beyond 873 K).
  double calculateEpsilon_JohnsonNorton(double T, double V, std::FILE* file, char recompute);
  // Uematsu and Franck (1980), for 0 to 550 C (273.15 to 823.15 K) up to 5 kbar, water and
  // steam: within 0.2 % of the release from 0 to 200 C in the liquid up to 1 kbar, 3.1 % up
  // to 5 kbar (-3.01 % at 0 C and 5 kbar), 6.8 % in steam (39 % low at 1073 K and 10 kbar).
  double calculateEpsilon_UematsuFranck(double T, double V, std::FILE* file, char recompute);
  // Helgeson and Kirkham (1974), the liquid and the dense fluid from 0 to 600 C (273.15 to
  // 873.15 K) up to 5 kbar at 0.35 g/cm3 or denser (their polynomial is 0.55 at 773 K and
  // 100 bar and 16.3 at 1073 K and 1 kbar, where water has 1.17 and 2.47): within 3.4 % of
  // the release in the liquid (0.3 % to 200 C up to 1 kbar), 13 % in the supercritical fluid
  // at 400-600 C.
  double calculateEpsilon_HelgesonKirkam(double T, double V, std::FILE* file, char recompute);
  // Kirkwood form with the Pitzer correlation factor, meant for high temperatures: from 300 to
  // 1000 C (573.15 to 1273.15 K) up to 5 kbar, within 1.9 % of the release in the liquid,
  // 10.4 % in steam and the supercritical fluid; below 300 C it strays (13 % high at 25 C,
  // 30 % at -20 C and 1 kbar). Q, Y, X are written as "nan".
  double calculateEpsilon_Pitzer(double T, double V, std::FILE* file, char recompute);
  // Bradley and Pitzer (1979) at T and P (bar), the liquid from 0 to 350 C (273.15 to
  // 623.15 K) up to 1 kbar as published (within 0.5 % of the IAPWS 1997 release below 200 C,
  // 3.6 % at 350 C and 1 kbar), taken down to 253.15 K for supercooled brines (within 0.6 %
  // there), at or above the saturation pressure of water (the
  // auxiliary equation of Wagner and Pruss, less 0.1 %): in steam it gives the liquid's
  // value (19.2 at 573 K and 1 bar, 34.5 at 473 K and 1 bar, where water has 1.003 and 1.004).
  // (d eps/dP)_T in 1/bar into dEpsdP when it is not null. With recompute set, T and P are set
  // and the molar volume solved first. The row (only when file is not null) takes V from the
  // phase; Q, Y, X are written as "nan". Outside that range (32 % high at 773 K and 1 kbar),
  // or where eps is not finite and positive, no value: NaN for eps and its derivative,
  // errorflag 1 and, once for the object, a message on the standard error stream; a valid one
  // leaves errorflag as it was (as the volume solve left it, with recompute).
  double calculateEpsilon_BradleyPitzer(double T, double P, std::FILE* file, char recompute,
                                        double* dEpsdP);
  // The Bradley-Pitzer constant of the solvent of a brine at T and P (bar), which may lie below
  // the saturation pressure of water (down to where the brine boils): the form inside its
  // temperature range and up to 1 kbar, NaN outside, without message or flag; the caller
  // answers for its brine being a liquid. (d eps/dP)_T into dEpsdP when it is not null.
  static double bradleyPitzerSolventEpsilon(double T, double P, double* dEpsdP);
  // The Johnson-Norton rows on the grid T = Tmin, Tmin + 1 ... <= Tmax (K) by P = Pmin,
  // Pmin + 1 ... <= Pmax (bar), each after a volume solve, into the IGOR file "eps" + suffix; a
  // state whose volume solve fails has a row of NaN after its T and P. A grid that reaches
  // outside the range of Johnson and Norton is refused with a message and errorflag 1, and
  // nothing is written.
  void calculateEpsilonGrid(double Tmin, double Tmax, double Pmin, double Pmax,
                            const char* suffix);

  // ==== Transport properties (WaterEOSTransport.cpp) ============================================
  // IAPS Formulations 1985 for the viscosity and the thermal conductivity of ordinary water
  // substance; T in K, P in Pa, rho in kg/m3, kappaT = -1/(V (dP/dV)_T) in 1/Pa, alpha =
  // (dV/dT)_P / V in 1/K.
  //
  // Viscosity (Pa s); NaN outside the range of validity (0 to 900 degrees C, 5000 bar).
  static double calculateViscosity(double T, double P, double rho, double kappaT);
  // Thermal conductivity (W/(m K)) with its critical enhancement; NaN outside the range of
  // validity (0 to 800 degrees C, 4000 bar).
  static double calculateConductivity(double T, double P, double rho, double alpha,
                                      double kappaT);
  // One report row at T and V (m3/mol) into file: T, P (bar), V (cm3/mol), rho, a second
  // evaluation eta0 (Pa s) beside the viscosity, a second evaluation lambda0 beside the
  // conductivity (W/(m K)), kinematic viscosity and thermal diffusivity (m2/s), Prandtl
  // number, (dP/dT)_V (bar/K), sound speed (m/s). Outside the range of the viscosity (of the
  // conductivity) both of its evaluations are NaN, and so are the columns derived from them.
  // With recompute set, T and V are set and the state functions computed first. No row for a
  // mechanically unstable state (dP/dV >= 0).
  void calculateTransportProperties(double T, double V, std::FILE* file, char recompute);
  // Report rows from Tmin to Tmax in 5 K steps, each isotherm from Vmin to Vmax (m3/mol) in
  // volume steps of about 1e7 Pa (within [1e-8, 1e-6] m3/mol), into the IGOR file
  // "transport" + suffix; one "nan" row where an isotherm first turns unstable and one after
  // each isotherm.
  void calculateTransportGrid(double Tmin, double Tmax, double Vmin, double Vmax,
                              const char* suffix);

  // ==== Density correlations and comparisons (WaterEOSDensity.cpp) ==============================
  // Molar volume of liquid water (m3/mol) at T (K) and P (bar) from a Kell-type density and
  // compressibility correlation.
  static double calculateKellVolume(double T, double P);
  // Molar volume of water (m3/mol) at T (K) and P (bar) from the correlation of Spivey, McCain
  // and North; (dP/dV)_T (Pa mol/m3) into dPdV when it is not null.
  static double calculateSpiveyVolume(double T, double P, double* dPdV);
  // Specific volume (cm3/g) of a vapour-saturated NaCl solution of molality m (mol/kg) at
  // T (K), after Haas (1976).
  static double calculateHaasVolume(double T, double m);
  // Shifts S, U, H, G and A to the apparent-molal reference.
  void convertToMolalApparent();
  // The model's molar volumes at twelve high-pressure, high-temperature states beside
  // reference values: state reports on the standard output, rows T, P, V, Vref (cm3/mol) and
  // the deviation (%) into the file "extra".
  void checkHighPTExtrapolation();
  // The model's molar volumes beside twelve steam-table points from 1200 to 2000 degrees C
  // and 100 to 10000 bar, with the mean absolute deviation, on the standard output.
  static void compareNBSSteamTable(FluidPhase* model);
  // Deviation (%) of the other model's fugacity coefficient from this one's on a grid of
  // pressures (1 to 10000 bar) and temperatures (0 to 1200 degrees C), on the standard output.
  void compareWithEOS(FluidPhase* other);
  // Deviations (%) of the Kell and Spivey volumes from the reference water model on a
  // pressure-temperature grid, on the standard output.
  void compareKellWithIUPAC();
  void compareSpiveyWithIUPAC();

  // ==== H2O-NaCl (WaterEOSNaCl.cpp) =============================================================
  // Water with dissolved NaCl, the water from the object's own model; T in K, P in bar,
  // molalities m in mol/kg of water.
  //
  // Brine density (kg/m3) of the Mao-Duan model with water from the Spivey correlation; NaN
  // where the model gives none.
  static double calculate_Mao_Duan_density(double T, double P, double m);
  // Brine density (g/cm3) of the Potter-Brown table; NaN where it has no value (everywhere
  // while the table is missing).
  static double calculate_Potter_Brown_density(double T, double P, double m);
  // Vapour pressure of the solution at T: the liquid of water activity aw (Pitzer 1984) in
  // equilibrium with pure steam, aw f_liquid = f_vapour. Leaves P (the vapour's), Vl, Vv,
  // saltMolality, waterActivity, osmoticCoefficient, the vapour state; errorflag 1 on failure.
  // The NaCl parameters of Pitzer, Peiper and Busey hold from 0 to 300 C (273.15 to 573.15 K),
  // up to 1 kbar and 6 mol/kg: outside, errorflag 1 and, once for the object, a message on the
  // standard error stream, nothing solved.
  void calculateOsmoticPressure(double T, double m);
  // Boiling temperature of the solution at P: the same equilibrium at the pressure P; prints
  // the temperature on success, errorflag 1 on failure (a boiling temperature outside that
  // range among them, with the message).
  void calculateOsmoticTemperature(double P, double m);
  // Vapour pressures from 273.15 K upwards in 1 K steps below 573.15 K into "satos" + suffix,
  // and from m = 0 upwards in steps of 0.1 up to 6 mol/kg into "osmo" + suffix (the range of
  // the activity model): rows T, m, P (bar), x, Vl, Vv (cm3/mol), aw, phi; format 1 with the
  // IGOR header and "END". The curve ends at the first failed point (a molality or
  // temperature outside the range fails the first point: the file holds no row).
  void calculateOsmoticIsopleth(double m, char format, const char* suffix);
  void calculateOsmoticIsotherm(double T, char format, const char* suffix);
  // The NaCl molality at which ice melts at T and 1 bar, with the water activity lowered by
  // the factor 1 - y: into saltMolality on success (Thurmond model; activityModel stays 1).
  // The phase is set liquid first; errorflag 1 (saltMolality kept) when no molality is found.
  void calculateIceMeltingH2ONaCl(double T, double y);
  // The ice-melting molality from 273.15 K down to 253.15 K in steps of 0.2 K into
  // "ice" + suffix: rows T, m, x, wt % NaCl, aw; format 1 with the IGOR header and "END". A
  // point without a molality is written with nan and said on stderr.
  void calculateIceMeltingH2ONaClCurve(char format, const char* suffix);
  // Water activity aw, mean activity coefficient gamma (0 where the model has none) and
  // osmotic coefficient phi of a NaCl solution of molality m at the phase's T, P and V, the
  // phase being liquid water: Pitzer and co-workers (1984), Thurmond, Debye-Hueckel limiting
  // law, or the model that activityModel selects. For a phase that is no liquid (its volume
  // not below the critical one: steam), outside the range of Pitzer (1984) (above),
  // of Thurmond (253.15 to 298.15 K, 0 to 6.15 mol/kg), of the limiting law (m >= 0 with
  // phi > 0), or for the last two outside that of the dielectric constant of Bradley and
  // Pitzer (their Debye-Hueckel slope, 253.15 to 623.15 K up to 1 kbar), NaN for all three,
  // errorflag 1 and, once for the object, a message; inside, errorflag as it was.
  void calculatePitzer84(double m, double& aw, double& gamma, double& phi);
  void calculateThurmond(double m, double& aw, double& gamma, double& phi);
  void calculateDebyeHuckel(double m, double& aw, double& gamma, double& phi);
  void calculateActivity(double m, double& aw, double& gamma, double& phi);
  // Residuals: unknowns (Vl, Vv), F = (aw fl - fv, Pl - Pv); unknowns (Vl, Vv, T),
  // F = (aw fl - fv, Pl - Ptarget, Pv - Ptarget).
  void equationForCalculatingOsmoticPressure(double* X, double* F, double** J, int& err,
                                             int jacobian, void* data);
  void equationForCalculatingOsmoticTemperature(double* X, double* F, double** J, int& err,
                                                int jacobian, void* data);
  // Residual of the ice melting at m: a_ice - aw (1 - y), data = (a_ice, y).
  double equationForIceMelting(double m, void* data);
  // Whether (T K, P bar, m mol/kg) lies outside the range of Pitzer (1984): then errorflag 1
  // and, the first time for the object, the message.
  bool refusedOutsidePitzerRange(double T, double Pbar, double m);
  // Whether the Debye-Hueckel slope Aphi has no value (the phase's T and P outside the range
  // of Bradley and Pitzer): then errorflag 1 and, the first time for the object, the message.
  bool refusedWithoutDebyeHuckelSlope(double Aphi);
  // Whether the phase's volume is no liquid's (not below Vc, or none): then errorflag 1 and,
  // the first time for the object, the message. A brine's liquid may lie below water's
  // saturation pressure, so the volume tells, not the pressure.
  bool refusedUnlessLiquidWater();
  // 1: the ice-melting curve into "ice0" (IGOR); other values nothing.
  void test1(int type);

  // ==== Exsolution work and iso-work curves (kaldux/magma/WaterEOSExsolution.cpp) ============
  // Water dissolved in a magma with the partial molar volume Vdiss (m3/mol) that exsolves at T
  // and P expands to the molar volume V of free water (the vapour-kind root at T, P) and does
  // the work We = P (V - Vdiss) / M, here in J/g (P in Pa, M in kg/mol).
  //
  // Residual of the temperature solve: We(T, P) - W at the trial temperature T (K), with the
  // data block {P bar, Vdiss m3/mol, W J/g}. Leaves the model at (T, P), state functions and
  // fugacities computed; a state the model cannot compute (or a residual that is no number)
  // raises evaluationError.
  double equationForExsolutionWork(double T, void* data);
  // Prints the state at T (K) and P (bar) and then its exsolution work and the magma coolings
  // per per cent of exsolved water, with a magma heat capacity of 1200 J/(kg K), without and
  // with an exsolution enthalpy of 1e4 J/mol. Below the critical temperature the free water is
  // vapour: where the stable water at (T, P) is liquid (P above the boiling pressure), as where
  // no state is found, the reason is said on stderr and nothing is reported (errorflag set).
  void calculateExsolutionWork(double T, double P, double Vdiss);
  // Whether the stable water at T (K) and P (bar) is liquid: below the critical temperature,
  // P above the saturation pressure (boilingPressure, bar; NaN when no saturation is solved at
  // T, and then the root of the lower Gibbs energy decides). Leaves the model as its solves do.
  bool exsolvedWaterIsLiquid(double T, double P, double& boilingPressure);
  // The temperature at which the exsolution work at P (bar) is W (J/g), starting from the
  // model's temperature; leaves the model there. errorflag 0 on success, 1 when the secant
  // fails, its last state could not be computed or is a vapour where water is liquid.
  void calculateTemperatureForGivenExsolutionWorkAndPressure(double W, double P, double Vdiss);
  // The iso-work curve of W (J/g) at the pressures P0, P0 + dP, ... up to P1 (bar), each
  // temperature solve starting from the one before (the first from T0, K). The curve ends at the
  // first pressure whose solve fails, with errorflag 1; P1 below P0 gives no point and
  // errorflag 0. A step that is not positive, or that gives more than a million pressures,
  // traces nothing and sets errorflag.
  IsoWorkCurve calculateExsolutionWorkIsoCurve(double W, double T0, double P0, double P1,
                                               double dP, double Vdiss);

  // ==== Decompression end states (kaldux/magma/WaterEOSDecompression.cpp) ======================
  // End state of the adiabatic expansion of (T0 K, V0 m3/mol) against the constant pressure
  // Pex (Pa), with C (J/(mol K) per mole of water; 0 for water alone) of magma fragments that
  // exchange heat with the water, searched in T from Tstart; when that fails, once more from
  // 640 K (Pex above 220 bar) or from 590 K with the liquid start volume 0.00026 m3/mol, in steps
  // of at most 10 K. Leaves the model at the end state (the last trial) and Vl0 at its volume;
  // errorflag when none was found. Hides the FluidPhase version, whose balance has neither the
  // tests of the state nor the magma's latent heat.
  void calculate_irreversible_decompression_point_at_fixed_p(double T0, double V0, double Pex,
                                                             double C, double Tstart);
  // The same from a start of internal energy U0 (J/mol) at (T0, V0): a two-phase mixture,
  // which no single state of the model at T0 and V0 stands for.
  void calculateIrreversibleDecompressionFromEnergy(double T0, double V0, double U0, double Pex,
                                                    double C, double Tstart);
  // Its residual at T (K), J/mol, for the liquid-kind state at (T, Pex):
  //   (U - U0) + C (T - T0) + Lambda(T0, T) M/m + Pex (V - V0)
  // (the magma terms only when C is not 0). data: five doubles Pex (Pa), V0, U0, C, T0. A state
  // whose volume solve fails, with U < 0, or beyond a spinodal below 647.1 K is rejected.
  double equationForIrreversibleDecompression(double T, void* data);
  // The single-phase state of entropy S (J/(mol K)) at Pex (bar), at any Pex from the triple
  // point to the critical pressure: from start temperatures and volumes fitted in S at 1 bar
  // (a vapour's volume that of the ideal gas at Pex) and eight further start pairs, then from
  // the ideal gas above the saturated vapour at Pex, and where none reaches it by bisection in
  // T on its side of the isobar. Only the stable water of entropy S at Pex is taken: its
  // entropy and pressure as asked, liquid at or below the saturated liquid's entropy at Pex
  // and vapour at or above the saturated vapour's (a liquid may be supercooled, down to the
  // model's lowest temperature). Where there is none (S between the saturated entropies, a
  // two-phase mixture) or it is not found, "Failed to find decompression point" goes to stderr
  // with the reason and errorflag stays set.
  void calculateAtmosphericDecompressionPoint(double S, double Pex);
  // Water of entropy S0 at T (K) that has taken up the entropy of the magma cooled from T0
  // (M cp/m ln(T0/T)): its liquid fraction on the saturation at T (0 and the superheated state
  // of that entropy above the vapour entropy). NaN with errorflag set and the reason in
  // `refusal` when the saturation at T or that vapour cannot be computed.
  double calculateIsentropicMixtureState(double S0, double T0, double T);

  // ==== Isobaric heating (kaldux/magma/WaterEOSIsobaricHeating.cpp) ============================
  // Water heated at P (bar) from T0 to T1 (K): both states and the work P (V1 - V0) printed on
  // the standard output. At and above the model's critical pressure both are solved as liquid
  // kind; otherwise a state at or above the boiling temperature (647.0 K when its solve fails)
  // as vapour kind, and a state below the model's lowest saturated state (water below
  // 233.5929 K, on no side of a boiling point) as its stable state at T and P. A state that is
  // not found is said on stderr and nothing is reported (errorflag set).
  void calculateIsobaricHeatingWork(double P, double T0, double T1);
  // The phase kinds of those two states (kLiquid or kVapour).
  void isobaricHeatingPhaseKinds(double P, double T0, double T1, int& kind0, int& kind1);
  // One of them: the state at (T K, P bar) solved from the start of its kind (once more from
  // the liquid start volume 1.6e-5 m3/mol when that fails and retry is set), with its state
  // functions. errorflag when no state was found.
  void calculateIsobaricHeatingState(double P, double T, int kind, bool retry);
  // Heat balance of a kilogram of magma that heats water at constant pressure to T (K), J/kg:
  //   cm (Tm - T) - Lambda(Tm, T) - m (H - Href)/M - (T - Ts) m sediTerm
  // on the record of a cycle (its isobaric outcome, state 2 and the flash point). T outside the
  // range of the outcome, or a state that cannot be computed, is rejected.
  double equationForIsobaricHeating(double T, void* record);

  // ==== Peak state after heating by magma (kaldux/magma/WaterEOSPeakTemperature.cpp) ===========
  // Each solve leaves the model at its last trial temperature (the peak when it converged),
  // with errorflag set when it did not converge.
  // Water of (T K, V m3/mol, or the liquid at P bar when V is 0) heated at constant volume, with
  // Cs (J/K per kg of water) of sediment starting at Ts (K); with a table, one row of m, the
  // peak temperature and the estimate for a constant water heat capacity. initialWaterEnergy
  // is written.
  void calculateIsochoricPeakTemperature(double T, double V, double P, double Cs, double Ts,
                                         std::FILE* table);
  // The same with the constant molar heat capacity cw (J/(mol K)) of the water.
  void calculateWohletzPeakTemperature(double T, double V, double P, double cw, double Cs,
                                       double Ts);
  // Water heated at the constant pressure p2 of the record by the outcome prepared there:
  // metastable liquid, two-phase at the flash point, vapour, or one phase at p2 (at or above
  // the model's critical pressure, or steam at state 2). Writes fl4, isobaricType and state 3
  // (with state 4 = state 3 at the flash point) into the record; errorflag on failure (a
  // liquid whose peak is not found says why in cycleFailure and keeps the record's state 3).
  void calculateIsobaricPeakTemperature(WaterMagmaCalculationResult& r);
  // Heating-curve table "heat" + suffix + ".txt": the isochoric peak of water from 293.15 K and
  // 1 bar for mass ratios 0.01 to 10.1 with the magma block as it stands (format 1 IGOR text,
  // any other a "# " table; Tm is printed in the header, the other four values have no role).
  void calculateEquilibriumCurve(double Tm, double, double, double, double, char format,
                                 const char* suffix);
  // Residuals, J per kg of magma, rejecting T below 273 K: isochoric heating (data Cs, Ts), the
  // Wohletz artifice (data cw, T2, Cs, Ts), and the common temperature of the magma at p0 (K)
  // and the water of internal energy p1 (J/mol) at the volume the model holds, exchanging heat
  // at constant volume: m (U(T, V) - p1) / M + cm (T - p0) + Lambda(p0, T) (data p0, p1; the
  // model is left at T).
  double equationForIsochorHeating(double T, void* data);
  double equationForWohletzHeating(double T, void* data);
  double equationForHeatingDecompressionEquilibriumTemperature(double T, void* data);

  // ==== Expansion work of heated water (kaldux/magma/WaterEOSExpansionWork.cpp) ================
  // Works are final minus initial energy in J per gram of water (negative when the water does
  // work); the record is described with its fields.
  // The saturated states at the external pressure Pex (bar) into the record (Pex ... Hvex); NaN
  // with errorflag set when Pex lies outside the triple-point to critical range or the
  // saturation is not found.
  void prepareExpansionWorkCalculation(double Pex, WaterMagmaCalculationResult& r);
  // Water at state 3 of the record (t3, v3, u3, h3, s3) decompressed to Pex: reversibly along
  // its isentrope, through the saturation crossing (state 4) when it lies above Pex, to state 5
  // on the isobar; irreversibly against Pex; with the heat since state 2, the steam fractions
  // of the water and of the water-magma mixture, the path curves when the record asks for them
  // (target 1: IGOR files "isoc0", "isos1", "isoss2"; target 6: new arrays), and then the
  // pyroclast-heated case. Nothing without the saturated states at Pex (errorflag set). The
  // lever at Pex keeps s3; a crossing above Pex (s3 between the saturated entropies at Pex)
  // that is not found sets errorec and leaves NaN in state 4, its works and the reversible
  // work (no point stands for it); a single-phase end not found leaves NaN at state 5 and in the
  // reversible work; a failed irreversible search writes NaN into tirr and wirr.
  void calculateExpansionWork(WaterMagmaCalculationResult& r);
  // The saturation crossing of the isentrope of entropy S (J/(mol K)): the boiling point below
  // the critical entropy, the condensation point from it on; when that solve fails, a bisection
  // on the temperature with the saturation solve started from the IAPWS auxiliary densities;
  // within the last hundredth of a kelvin below Tc, where that solve cannot resolve the phases,
  // the critical point stands for the crossing. True with the saturated liquid or vapour (or
  // the critical point) as the current state (T, P, V, U, S).
  bool calculateSaturationCrossingFromS(double S);
  // The single-phase end at the record's Pex of the isentrope of s3: t5, u5, h5, s5, p5, and the
  // liquid (entropy below the critical) or vapour fractions with the magma. False, with
  // errorflag set and NaN in t5, u5, h5, s5 and the fractions, when the end state was not
  // found.
  bool calculateSinglePhaseExpansionEnd(WaterMagmaCalculationResult& r);
  // The irreversible expansion against the record's Pex of the state (T0 K, U0 J/mol, V0
  // m3/mol): the liquid fraction firr of the end state on U + Pex V kept; inside [0, 1] the
  // two-phase end at Tex, else the single-phase end searched from Tstart (K) with firr and firv
  // limited to 1 or 0. Writes firr, firv, tirr, sirr, wirr and the steam fractions with the
  // magma; the work adds the heating work w2 (J/mol) to its expansion term, w2Outside in place
  // of it for a single-phase end. A failed search writes NaN into tirr and wirr (errorflag stays
  // set).
  void calculateIrreversibleExpansionEnd(WaterMagmaCalculationResult& r, double T0, double U0,
                                         double V0, double w2, double w2Outside, double Tstart);

  // ==== Heating-decompression paths (kaldux/magma/WaterEOSHeatingDecompression.cpp) ==========
  // Water of (T0 K, V0 m3/mol) expanding while it stays in contact with magma fragments (the
  // magma block): isentropic steps (-1 K or -1 bar first, then by the state), each followed by
  // the exchange of heat at constant volume to the common temperature (where the water's gain
  // U(Te, V) - U(T, V) is the magma's sensible and latent heat), while Tmin < T < Tmax
  // and until the pressure falls below Pex (Pa) or the path meets the saturation curve. Sums
  // the work and the heat and leaves them with the crossing and the end state in the
  // heating-decompression block. Rows of 13 values: T (K), V (cm3/mol), P (bar), A, H, U
  // (kJ/mol), S (J/(mol K)), G (kJ/mol), Cv, Cp (J/(mol K)), the magma's temperature (K), the
  // summed work and heat (J/mol); format 1 the IGOR file "isoh" + suffix, 2 its "# " table,
  // 6 the array, any other value none (also when the file cannot be opened, said on stderr).
  void calculateHeatingDecompression(double V0, double T0, double Tmin, double Tmax, double Pex,
                                     char format, const char* suffix, CurveArray* array);
  // The path of the mass ratio m from (T K, V m3/mol) with the magma at T, down to 1 bar, into
  // the IGOR file "isoh3" (the name is not used).
  void calculateHeatingDecompressionPath1(const char* name, double T, double V, double m);
  // Two-phase water on the saturation curve from T1 down to T2 (K) in steps of 1 K, its entropy
  // S0 (J/(mol K)) raised by the magma cooling with it; the summed work and heat into wbip and
  // qbip (J/g) and, when a path is given, the rows into that file.
  void calculateHeatingDecompressionPath2(const char* path, double T1, double S0, double T2,
                                          WaterMagmaCalculationResult& r);

  // ==== Pyroclast-heated expansion (kaldux/magma/WaterEOSPyroclastExpansion.cpp) =============
  // The expansion of state 3 to Pex with the magma fragments heating the water on the way
  // (reversible through state 41 to state 51, and irreversible), for a record that holds the
  // adiabatic expansion; nothing when hasIsothermal is 0. The magma's sensible and latent heat
  // and entropy between the crossing (or the peak, for an isobaric peak that reaches its
  // boiling point or Pex on its isentrope with no heat) and state 51 go to the water, whose
  // work closes its energy balance; a one-phase end (vapour with no liquid left, liquid with no
  // steam formed) lies at the common temperature of water and magma at Pex (NaN and errorflag
  // when it is not found). The irreversible end is that of state 3 (also a two-phase mixture
  // at the flash point) against Pex with the magma's heat from t3.
  void calculateIsothermalExpansionWork(WaterMagmaCalculationResult& r);
  // Residual of the common end temperature T (K) of water and magma at the external pressure
  // when the water ends as one phase: the water's entropy at (T, p2 bar) minus what the entropy
  // balance of water and magma from the crossing (p0 K, p1 J/(mol K)) leaves it, with p3 the
  // magma's heat capacity per mole of water (J/(mol K)) and p4 the phase kind (kLiquid, else
  // vapour). Data p0 to p4; rejects T below 273 K or a state not found; leaves the model at the
  // water of T.
  double equationForPyroclastEndTemperature(double T, void* data);
  // The heat (J per mole of water) that the magma block's magma gives up cooling from `from`
  // to `to` (K), sensible and latent.
  double magmaHeatPerMoleOfWater(double from, double to) const;
  // Vapour at PexBar at the common end temperature of water and magma: the water's entropy s
  // (J/(mol K)) raised by the entropy the magma gives up cooling from tMagma (K), searched
  // between Tlow and tMagma. Leaves the model at that vapour; false with errorflag set when it
  // is not found.
  bool calculateCommonVapourEnd(double tMagma, double s, double PexBar, double Tlow);
  // The same for liquid at PexBar, searched between 273 K and Thigh (the boiling point).
  bool calculateCommonLiquidEnd(double tMagma, double s, double PexBar, double Thigh);

  // ==== Water-magma cycle (kaldux/magma/WaterEOSCycle.cpp) ======================================
  // Water at the surface (state 1) carried to depth (state 2), heated by magma to a peak
  // (state 3) and expanded to the surface pressure through its saturation crossing (state 4)
  // to state 5, reversibly and irreversibly (and, when asked, kept hot by the pyroclasts). The
  // inputs are in their stored units (K, bar, m, K/m, J/(kg K), J/kg).
  //
  // The magma block and states 1 and 2 from the inputs (the stable water at their temperature
  // and pressure: liquid, or steam above the boiling point), the sediment terms and, for
  // isobaric heating of liquid below the model's critical pressure, the saturation, spinodal
  // and flash points at p2 (steam at state 2 is heated as one phase at p2, isobaricType 4, and
  // so is liquid within a hundredth of a bar below the critical pressure where its spinodal is
  // not resolved). False,
  // with errorflag set and a message on stderr, when the inputs are refused (refusal() of the
  // inputs; nothing is written), when states 1 or 2 have no state of water, or when the liquid
  // spinodal at p2 or its flash point cannot be solved.
  bool prepareCycleCalculation(WaterMagmaCalculationInfo& info, WaterMagmaCalculationResult& r);
  // One cycle in the heating mode of the inputs (0 isochoric, 1 isobaric, 2 Wohletz artifice).
  // calculatePaths: the path curves, by the record's graphic; report: 0 none, else the result
  // report (graphic 1 standard output, 6 the results log), 2 with the inputs summary first in
  // the results log. A failed preparation, peak or saturation at the surface pressure ends the
  // cycle with errorflag set and its reason on stderr (with a report): no expansion, no report.
  // So does a Wohletz peak whose state 3 is no stable water (at or below the saturation
  // pressure at T3) or whose energy gain u3 - u2 misses the magma's heat by more than 5 % of
  // it or by more than 20 % of the reversible work (found first without the paths). A
  // cycle whose end at the surface pressure, crossing or works (and pyroclast-heated works) are
  // not all found reports what it has (NaN for what is missing), says what is missing and sets
  // errorflag; a complete one clears it. cycleFailure holds the reason, with or without a
  // report.
  void calculateWaterMagmaCycle(WaterMagmaCalculationInfo& info, WaterMagmaCalculationResult& r,
                                char calculatePaths, char report);
  // The expansion of a peak reached by isobaric heating, by its outcome fl4: two-phase at the
  // flash point, vapour (a failed saturation crossing ends it at once with errorflag and errorec
  // set and NaN in t4, p4, w, wirr and tirr), or metastable liquid (likewise); then the heating
  // path file "isop0" when asked and the pyroclast-heated case. q is the magma's heat to state
  // 3 and w2 = u3 - u2 - q the work done on the water on its way (with the isentropic
  // compression to the flash point); the works count the compression of a metastable liquid to
  // its boiling point (state 4) too, so that u5 - u2 = q + w. A metastable liquid that boils
  // below Pex ends at Pex as the liquid of its entropy (states 4 and 5); a vapour whose
  // crossing lies below Pex ends as the steam of its entropy there. Where that one-phase end
  // is not found the expansion ends at once (NaN in states 4 and 5 and the works, errorflag
  // set).
  void calculateWorkForIsobaricHeating(WaterMagmaCalculationResult& r);

  // ==== Cycles with recharge or fractionation (kaldux/magma/WaterEOSCycleChains.cpp) ==========
  // A magma cooled by one cycle meets fresh water again at its new temperature, the peak of that
  // cycle: recharge (an open system, every cycle with the whole mass ratio) or fractionation
  // (a closed system, the water in frac equal batches). Works are summed over the chain.
  //
  // The console's cycle: one cycle with its report, path files and IGOR script ("igor0.itx",
  // opened in an interactive session) and, with recharge or fractionation, a chain while the
  // magma stays above 373.15 K (at most max cycles, or frac batches of m/frac) into the file
  // "recharge" with its summary on the standard output; the eruption energies and the
  // calculation time last; the script written last, over the data this command wrote. False,
  // with the reason on stderr, when the cycle failed. A cycle of the chain that fails ends the
  // chain: the cycles before it stand in "recharge" and in the summary, which says why the
  // chain stopped.
  bool drawWaterMagmaCycle(WaterMagmaCalculationInfo& info, ScriptFlag flag);
  // One cycle, or a chain while the magma stays above the boiling temperature at the surface
  // pressure (at most max cycles with recharge, frac batches of m/frac with fractionation; frac
  // not above 0 counts as 1). Rows into "recharge" (graphic 1) or the results log (graphic 6
  // with a report, which shows the log); the sums into wrevrec, wirrrec, qrec and nrec. The
  // record keeps the first cycle's states and works; the inputs get their mass ratio and magma
  // temperature back. A chain also ends when a cycle no longer cools the magma, and when a
  // later cycle fails: the cycles before stand as the chain's result (record and sums, the
  // status flag clear) and cycleFailure names the failed cycle; it is empty when the chain ran
  // to its end. A failed first cycle sets the status flag.
  void calculateWaterMagmaCycleWithRecharge(WaterMagmaCalculationInfo& info,
                                            WaterMagmaCalculationResult& r, char calculatePaths,
                                            char report);

  // ==== Energy-versus-mass diagrams (kaldux/magma/WaterEOSEnergyDiagram.cpp) ====================
  // One point at the mass ratio m: 1 when produced (a row into r.igorFile for graphic 1, 31
  // numbers appended to the array for graphic 6), 0 when the chain's first cycle failed.
  int calculateEnergyDiagramPoint(double m, WaterMagmaCalculationInfo& info,
                                  WaterMagmaCalculationResult& r, CurveArray* array);
  // The diagram over the mass ratios 0.001 to 0.010 by 0.001, 0.02 to 2.00 by 0.01 and 2.05 to
  // 7.00 by 0.05 (the last segment up to mMax when it lies beyond 7.05), limited to
  // [mMin, mMax]: into the file "wm" + suffix with its IGOR script "igor1.itx" (graphic 1; a
  // progress display on the standard output when progress is set) or into the array (graphic 6).
  // A point whose first cycle fails is left out and said on stderr with the cycle's reason; a
  // chain stopped by a later cycle's failure gives the sums of the cycles before, said on
  // stderr with the reason. False (errorflag set, with the
  // reason on stderr and an earlier file left alone) when the inputs are refused, no cycle can
  // be started (prepareCycleCalculation, which no mass ratio changes, fails), the file cannot
  // be written or no point was produced.
  bool drawWaterMagmaDiagram(WaterMagmaCalculationInfo& info, ScriptFlag flag, char progress,
                             CurveArray* array, double mMin, double mMax);
  // The diagram file from an array of 31-number points; an incomplete last point is ignored.
  void produceIgorFileFromArray(WaterMagmaCalculationInfo& info, const CurveArray& array);

  // ==== IGOR scripts (kaldux/magma/WaterEOSIgorScripts.cpp) =====================================
  // Command files for IGOR Pro in the working directory, each with the launcher "igor00.itx"
  // that loads it into a new experiment; the data are found through the working directory in
  // IGOR's colon form. No script is written (said on stderr) when that directory holds a double
  // quote, a backslash or a control character.
  //
  // A script is written only when every data file it loads was put in place by this command
  // (AtomicFile, after the mark dataSince taken when the command began): else it is not written
  // (said on stderr, counted as a file not written), and an earlier script stays. The launcher
  // is written once its script is in place.
  //
  // "igor0.itx" of a cycle heated at constant volume or by the Wohletz artifice ("isoc0"), and
  // of a cycle heated at constant pressure ("isop0"), with "isos1", "isoh3" (pyroclast-heated),
  // "isoss2" (biphasic decompression) and "recharge" (a chain).
  void writeIgorScriptForWaterMagmaCycle(WaterMagmaCalculationResult& r, unsigned long dataSince);
  void writeIgorScriptForWaterMagmaCycle1(WaterMagmaCalculationResult& r,
                                          unsigned long dataSince);
  // "igor1.itx" of the energy-versus-mass diagram "wm" + suffix.
  void writeIgorScriptForWaterMagmaDiagram(char pyroclast, char recharge, const char* suffix,
                                           unsigned long dataSince);
  // "igor2.itx" of the saturation curve "satu0" (type 1) or the spinodals "spino1" and
  // "spino2" (type 2): drawn when draw is 1, in a new graph with the launcher when newGraph is
  // set, else appended to the graph on top.
  void writeIgorScriptForPhaseDiagram(int type, int draw, int newGraph, unsigned long dataSince);

  // ==== Wohletz and phreatic cycle studies (kaldux/magma/WaterEOSCycleStudies.cpp) ===============
  // Water from 1 + dP bar and 293.15 + 0.3 dP K heated by 0 (computed at 0.001 K), 1, 2 ... K
  // while below the magma temperature Tm (K), at constant volume (Wohletz) or at constant
  // pressure (phreatic), and decompressed to 1 bar alone (fluid set) or with the magma that keeps
  // heating it: a trace on the standard output and a row a step into "wohl0" (fluid) or "wohl1",
  // or "heatirr" + suffix (format 1 IGOR text waves, else a "# " table). The phreatic study stops
  // after its headers when the liquid spinodal at 1 + dP bar is not found (errorflag set). A Tm
  // that is no number, not above 0 or above 5000 K, or a dP below 0 or beyond 1e4 bar, is
  // refused with a message before anything is written (errorflag set).
  void calculateWohletzCycle(double dP, double Tm, char fluid);
  void calculatePhreaticCycle(double dP, double Tm, char fluid, char format, const char* suffix);

  // ==== Water-magma command interpreter (kaldux/magma/WaterEOSCommands.cpp) =====================
  // The words of a command line, the first being the program's name: the menu when there is no
  // other, else the command in the second word with the words after it. Returns the program's
  // exit status: 0 when the command ran and succeeded, 1 when it failed or refused its inputs
  // (said on stderr), 2 for a word that is no command ("--help" too), after the menu.
  int doWaterMagmaCommand(int count, const char* const* words);
  // One command of the menu with its n words; the exit status as above.
  int doMenuCommand(const char* command, int n, const char* const* words);

  // The heating-decompression block: where the last path met the saturation curve and where it
  // reached the external pressure. Works and heats summed from the start in J/mol (works final
  // minus initial energy), T in K, P in Pa, V in m3/mol. A flag holds -1 when the path never
  // stood on the outer side of the saturation curve (above the external pressure), 0 when it
  // did and the members hold its last such state, 1 when the crossing (end state) was found;
  // members whose flag is -1 keep the values of an earlier path.
  double crossingWork = 0;
  double crossingHeat = 0;
  double crossingTemperature = 0;
  double crossingPressure = 0;
  double crossingVolume = 0;
  std::int8_t crossingFlag = -1;
  double endWork = 0;
  double endHeat = 0;
  double endTemperature = 0;
  double endPressure = 0;
  double endVolume = 0;
  std::int8_t endFlag = -1;

  // ==== Data of the H2O-NaCl routines ===========================================================
  double saltMolality = 0.0;        // mol/kg of water
  double waterActivity = 1.0;       // last computed
  double osmoticCoefficient = 1.0;  // last computed
  int activityModel = 0;            // 0 Pitzer (1984), 1 Thurmond, other Debye-Hueckel

protected:
  // The construction shared by the one-component water models, in this order: the residual
  // term in slot 0 and the ideal-gas term (both owned by the phase from here on), start
  // volumes 1.8e-5 (liquid) and 2e-4 m3/mol (vapour), the model name, one component "H2O"
  // with mole fraction 1, and the molar mass of water for it and the mixture.
  void assembleWaterModel(Interaction* residual, Interaction* ideal, const char* modelName);
  // The end of a water model's construction, once its terms are in place: the model name, the
  // liquid and vapour start volumes (m3/mol), one component "H2O" with mole fraction 1 (which
  // sizes the terms) and the molar mass of water.
  void setUpWater(const char* modelName, double liquidStartVolume, double vapourStartVolume);
  // The critical point of the model's equation: T (K), P (bar) and V (m3/mol), as its
  // critical-point search from TcEstimate and VcEstimate finds it, to the last digit (its
  // dP/dV changes sign within 1e-12 of T).
  void setCriticalPoint(double T, double Pbar, double V);
  // The saturation pressure (Pa) of water's auxiliary equation below kTc - 10 K, closer to the
  // critical point the model's own (saturationPressureAboutTheCriticalPoint).
  double waterSaturationPressureStart(double T) const;

private:
  // solveSaturationAtT and solveSaturationFromP before their pair is judged
  // (refusesSaturatedPair): the pairs of the equal areas next to the critical point come from
  // no solve that judges them.
  void solvePairAtT(double T);
  void solvePairFromP(double P);
  // calculateTheFluidInclusionProperties without restoring the phase kind and start volumes.
  void fluidInclusion(double Ttrap, double Ptrap);
  // The common end of water and magma at PexBar of calculateCommonVapourEnd, for the phase kind
  // (kVapour or kLiquid) between Tlow and Thigh (K): the root's own state at PexBar, checked to
  // close the entropy balance.
  bool calculateCommonEnd(int kind, double tMagma, double s, double PexBar, double Tlow,
                          double Thigh);

  // Whether a dielectric form has said once that a state lies outside its range.
  bool johnsonNortonRangeSaid_ = false;
  bool uematsuFranckRangeSaid_ = false;
  bool helgesonKirkhamRangeSaid_ = false;
  bool kirkwoodPitzerRangeSaid_ = false;
  bool bradleyPitzerRangeSaid_ = false;
  // Whether the osmotic routines have said once that a state lies outside Pitzer's range.
  bool pitzerRangeSaid_ = false;
  // Whether the activity models have said once that they have no Debye-Hueckel slope.
  bool debyeHuckelSlopeSaid_ = false;
  // Whether the activity models have said once that the phase is no liquid.
  bool nonLiquidSaid_ = false;
  // Whether the ice-melting routine has said once that a temperature has no molality.
  bool iceMeltingSaid_ = false;
  // Whether Thurmond's model and the limiting law have said once that a state lies outside
  // their range.
  bool thurmondRangeSaid_ = false;
  bool debyeHuckelRangeSaid_ = false;
  // Whether an ice curve has said once that a temperature lies outside its range.
  bool sublimationRangeSaid_ = false;
  bool meltingRangeSaid_ = false;
  bool highPressureMeltingRangeSaid_ = false;
  // Whether the ice activity has said once that a state lies outside its range.
  bool iceActivityRangeSaid_ = false;
};

// Fitted molar volumes (m3/mol) of the vapour and liquid spinodals of water at T (K), for
// T below 647.1 K (no number at or above it; the vapour fit turns negative below about 253 K).
double getVapourSpinodalVolume(double T);
double getLiquidSpinodalVolume(double T);

}  // namespace kaldux
