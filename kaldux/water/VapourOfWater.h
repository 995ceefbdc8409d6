#pragma once
// The liquid and vapour that water has, judged on the reference water (IAPWS-95): the other
// water models carry their vapour branches past water's vapour spinodal (at 25 C to 3.7 bar for
// HGK, 1.7 bar for Saul and Wagner, where water's ends at 0.367 bar), and their stretched
// liquids past its liquid spinodal (Saul and Wagner at 300 K below -1666 bar, water's at
// -1658.8 bar); such a vapour or liquid is none of water's.
#include <string>

#include "kaldux/fluid/DiluteGas.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

// IAPWS-95's liquid spinodal, rising by 35 bar/K as T falls, reaches its saturation pressure
// (1.99e-4 bar) at 233.592867 K: below it no liquid of water's coexists with the vapour, and
// no water model has saturated states. The bound is that temperature rounded up, where the
// spinodal lies 1.2e-3 bar below the saturation pressure.
inline constexpr double kWaterLowestSaturationT = 233.5929;  // K

// Both of IAPWS-95's spinodals are searched from 200 K up (the liquid's at 1309 bar there);
// the bound takes in a temperature typed as -73.15 °C, 199.99999999999997 K once converted.
inline constexpr double kWaterLowestSpinodalT = 200 - 1e-9;  // K

// The saturation pressure (bar) of water at T (K), IAPWS-95's own (the equal Gibbs energies
// of its liquid and vapour) from 233.5929 K, where its supercooled liquid begins to coexist
// with the vapour, to the critical point: the auxiliary equation of Wagner and Pruss is 0.73 %
// high at 235 K and 3e-5 off above the triple point. Below 233.5929 K, and where the solve
// fails, the auxiliary equation's. NaN at and above 647.096 K and for no temperature.
double waterSaturationPressure(double T);

// The pressure (bar) of the vapour spinodal of water at T (K), IAPWS-95's: where its isotherm,
// followed from the dilute vapour towards smaller volumes, first has dP/dV = 0. Above it water
// has no vapour, not even a metastable one. At 647.096 K the critical pressure; NaN above it
// and below 200 K.
double waterVapourSpinodalPressure(double T);

// The pressure (bar) of the liquid spinodal of water at T (K), IAPWS-95's: where its isotherm,
// followed from the saturated liquid towards larger volumes, first has dP/dV = 0. Below it
// water has no liquid, not even a stretched one: below 233.59 K, where the spinodal lies above
// the saturation pressure (125.95 bar at 230 K), no liquid at all. At 647.096 K the critical
// pressure; NaN above it and below 200 K.
double waterLiquidSpinodalPressure(double T);

// Cheap screens of the two searches above, for states next to water's saturation: whether
// IAPWS-95's liquid at T (K), followed from its saturated liquid (the auxiliary equation's) on
// the liquid search's steps while A_VV > 0, falls to P (bar, above 0) or below: then P is not
// below the liquid spinodal, the lowest pressure of that branch. Likewise whether its vapour,
// followed from the saturated vapour towards smaller volumes, rises to P or above: then P is
// not above the vapour spinodal. False when a dozen steps do not decide; the searches do then.
bool liquidOfWaterReaches(double T, double P);
bool vapourOfWaterReaches(double T, double P);

// A_VV of the model w at its temperature and V (m3/mol), whose sign is that of -dP/dV; NaN
// where it gives none. Leaves w at V, its evaluation flag clear.
double avvOf(WaterEOS& w, double V);

// The first spinodal of the model w on its isotherm (its temperature set) met from v (m3/mol,
// A_VV > 0 there) on steps of the factor `step` towards the critical volume vc (below 1: the
// vapour's, from the dilute side; above 1: the liquid's, from the dense side), bisected on the
// sign of A_VV to 1e-13 of V: its pressure (bar), NaN where none is met before vc or within a
// factor of e^40 of v. Leaves w at the last volume evaluated, its status flag clear.
double spinodalPressureFrom(WaterEOS& w, double v, double step, double vc);

// Below 200 K, where IAPWS-95's spinodals are not traced, a vapour of water at T (K) above its
// saturation pressure psat (bar) is not judged: the reason, for a pressure P (bar) above it.
std::string whyNoVapourBelowTheSpinodals(double T, double P, double psat);

// Why a vapour the model w gives at T (K), P (bar) and V (m3/mol) is none that water has: on
// the vapour side of the model's critical volume at a pressure above water's vapour spinodal at
// T (below 200 K, above its saturation pressure by more than the phase tolerance). Empty for every other state, and for a model of another substance than water or a
// mixture of which water is not the whole (the water end of a salt-water fluid is judged).
std::string whyNoVapourOfWater(const WaterEOS& w, double T, double P, double V);

// Why a liquid the model w gives at T (K), P (bar) and V (m3/mol) is none that water has: on
// the liquid side of the model's critical volume at a pressure below water's liquid spinodal
// at T. Empty for every other state, and for a model of another substance than water or a
// mixture of which water is not the whole.
std::string whyNoLiquidOfWater(const WaterEOS& w, double T, double P, double V);

// Above water's critical temperature (647.096 K) water is one fluid, denser than its critical
// density (322 kg/m3) only at pressures above IAPWS-95's at that density, its isotherm falling
// monotonically there. That pressure (bar) at T (K); NaN at and below 647.096 K.
double waterCriticalDensityPressure(double T);
// IAPWS-95's density (kg/m3) of water at T (K) above 647.096 K and P (bar) above 0, its one
// fluid there; NaN elsewhere.
double supercriticalWaterDensity(double T, double P);

// Why a state the model w gives at T (K) above water's critical temperature, P (bar) and V
// (m3/mol) is none that water has: denser than water's critical density (liquid-like) at a
// pressure where IAPWS-95's water is less dense than it (gas-like). Empty for every other
// state, and for a fluid that is not water alone.
std::string whyNoDenseFluidOfWater(const WaterEOS& w, double T, double P, double V);

// Why the state the model w gives at T (K), P (bar) and V (m3/mol) is no phase that water has:
// the vapour's reason, the liquid's or the dense fluid's; empty for a state water has.
std::string whyNoPhaseOfWater(const WaterEOS& w, double T, double P, double V);

// Why water has no phase at all at T (K) and P (bar): below its critical temperature, below
// IAPWS-95's liquid spinodal and above its vapour spinodal (below 233.59 K, where the liquid
// spinodal lies above the vapour's, 55.90 bar against 2.7e-4 bar at 232 K). Empty elsewhere.
std::string whyWaterHasNoPhase(double T, double P);

// The same for the water model w, and besides, below 1e-30 bar (where any gas is ideal to
// thirty digits), a pressure whose ideal-gas volume R T/P the model cannot evaluate: a term
// that fails there, a V dZ/dV that is not the ideal gas's nought (at 500 K IAPWS-95 from about
// 1e-103 bar, Anderko H2O and Hill from 1e-100 bar, where volume derivatives fall below the
// smallest normal double), or a dP/dV within a thousand times that smallest double (every
// model from about 3e-156 bar). The model's state is kept.
std::string whyNoVapourThatDilute(WaterEOS& w, double T, double P);

}  // namespace kaldux
