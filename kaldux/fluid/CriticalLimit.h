#pragma once
// The limits a pure fluid's state functions take at its critical point.
#include <string>

#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

// The relative distance from the critical pressure within which a pressure is that of the
// critical point: what the critical window in T (1e-13 of Tc) and the equation's rounding
// leave of P at Vc (IAPWS-95 at 647.096 K: 5e-11 bar below 220.64, 2.3e-13). On the flat
// critical isotherm V - Vc grows as the cube root of P - Pc: 5e-9 of P is 0.7 % of V.
constexpr double kCriticalPressureRounding = 1e-12;

// Whether Cv grows without bound towards the critical point the phase holds (T and V), on its
// critical isochore: true for an equation with non-analytic terms (IAPWS-95), false for an
// analytic one, whose Cv tends to a finite value. The phase is left at that point, its state
// functions computed.
bool heatCapacityDivergesAtCriticalPoint(FluidPhase& p);

// The caloric values at the critical point the phase holds, Cv (J/(mol K)) the finite value
// computed there. dP/dV is 0 from below there, whatever sign rounding leaves it: Cp has no
// bound, nor Cv where the equation's diverges (cvInfinite; Cv then left as given, a rounding
// residue). The Joule-Thomson coefficient
// (-T (dP/dT)_V - V (dP/dV)_T) / (Cv (dP/dV)_T - T (dP/dT)_V^2) tends to 1/(dP/dT)_V, the
// speed of sound to sqrt(T/Cv) (dP/dT)_V V / sqrt(M), 0 where Cv diverges. The phase keeps its
// state, pressure and error flag.
// Whether the phase's state is its model's critical point to rounding, where a report takes the
// limits below: T and V within isAtTheCriticalPoint's window, whatever sign rounding leaves
// dP/dV. Farther off the state is resolved: IAPWS-95 at 647.096 K and Vc (1 + 8e-6) has Cp
// 3.04e15 J/(kg K) and a sound speed of 5.64 m/s, not the limits.
bool isTheCriticalState(const FluidPhase& p);

// The significant digits, at most `wanted`, that the equation's rounding leaves in dP/dV at
// constant T and in what it divides (expansivity, compressibility, Cp): dP/dV sums terms of
// the size of R T / V^2 that cancel towards the critical point, each rounded to some 1e-15
// of that size (IAPWS-95 next to its critical point: up to 9e-15), so its error is measured at
// the state, as 1.5 times the spread of dP/dV over the states up to three units in the last
// place of T and V away, at least 4e-15 R T / V^2; and 3e-13 more where the terms of a dense liquid at
// low T cancel in its sum (IAPWS-95 at 20 cm3/mol and 300.5 K: 1.3e-13, at 18.1 cm3/mol
// 1.1e-14). `wanted` away from the critical point; at least 1.
int trueDigitsOfdPdV(FluidPhase& p, int wanted);
// That relative error of dP/dV; infinite where dP/dV is 0. The phase is left at its state,
// its state functions computed again, P, Cv, Cp, JT, the sound speed and the derivatives of
// P and Z as given.
double roundingOfdPdV(FluidPhase& p);
// The relative error of the phase's volume solved from its pressure: P's rounding, some 1e-16
// to 1e-15 of R T / V, over dP/dV, 3e-15 R T / (V^2 |dP/dV|) (IAPWS-95's saturated liquid by
// equal areas 0.006 K below Tc is off by 2.6e-15 R T / (V^2 |dP/dV|), 1e-4 K below by 4e-16).
double roundingOfVolumeAtP(const FluidPhase& p);
// The rounding of the phase's pressure at its state (Pa), measured there: the largest departure
// from the tangent of P over the 16 representable volumes on either side of V, plus the step
// of P over one unit in V's last place. A dense liquid's terms of 1e4 bar leave its P some
// 1e-11 bar of noise (KCl at 430 K, 43 cm3/mol: 8e-6 Pa), far above a salt's vapour pressure.
// The phase is left at V, its fugacities and state functions computed, errorflag as it was.
double roundingOfPressure(FluidPhase& p);
// v rounded to the decimals an error of `error` leaves (those whose half unit exceeds it), as
// a value printed with them reads; v where that rounding is beyond v's own digits.
double roundedToItsError(double v, double error);
// The significant digits, from 1 to `wanted`, a value of that relative error holds: those
// whose half unit exceeds the error, so that the value printed is correctly rounded.
int digitsHeld(double relativeError, int wanted);
// The significant digits, from 1 to `wanted`, that `value` of that relative error prints
// correctly rounded: those digitsHeld leaves, fewer while value (1 - error) and value
// (1 + error) round apart at them (56.86696851 of error 1.5e-9 may be 56.86696848, whose eight
// digits are 56.866968: seven held, 56.86697).
int digitsHeld(double value, double relativeError, int wanted);
// Whether `value` of that relative error holds its first significant digit: value (1 - error)
// and value (1 + error) round to the same one (IAPWS-95 at 647.096 K and Vc (1 + 5e-6), where
// dP/dV's rounding is some 13 %, holds none of its compressibility, 3.6e5 Pa-1).
bool holdsADigit(double value, double relativeError);
// The relative error of a volume solved from a given pressure (a state at T and P): the
// pressure is met to about 5e-14 of it (IAPWS-95 next to the critical point: up to 2.8e-14),
// which over dP/dV is 5e-14 |P| / (V |dP/dV|); at least roundingOfVolumeAtP.
double roundingOfVolumeSolvedAtP(const FluidPhase& p);
// How many times a relative error of V is amplified in dP/dV, and in what divides it (Cp,
// expansivity, compressibility): 1 + |V (d2P/dV2) / (dP/dV)|. The phase is left as it was.
double amplificationOfVolumeInDPdV(FluidPhase& p);
// The relative error of dP/dV and of what it divides (Cp, expansivity, compressibility) at
// the phase's state whose volume has the relative error volumeRounding (0 for a volume
// given): roundingOfdPdV plus volumeRounding amplified (amplificationOfVolumeInDPdV). The
// phase is left as it was.
double roundingOfCp(FluidPhase& p, double volumeRounding);
// The same with dP/dV's rounding at the state already measured (roundingOfdPdV), which costs
// some fifty evaluations of the state.
double roundingOfCp(FluidPhase& p, double volumeRounding, double dPdVRounding);
// The relative error of cv, the phase's Cv as shown (with the ideal-gas part of the model or of
// its substance): the rounding of T in the reduced temperature (2.2e-16 of it) amplified by the
// slope T dCv/dT of the model's Cv, taken over a step of 1e-13 of T. The slope grows without
// bound towards the critical point of an equation whose Cv diverges (IAPWS-95 on its critical
// isochore 1e-8 K above Tc: 2e10 times Cv, the Cv computed off by 7e-7 of it); next to a
// spinodal away from it Cv stays smooth. NaN where the model gives no Cv. The phase is left at
// its state, its state functions computed again (P, Cv, Cp, JT and the sound speed as given).
double roundingOfCv(FluidPhase& p, double cv);
// The relative error of cv at a volume of the relative error volumeRounding (0 for a volume
// given): roundingOfCv plus that volume's, which moves Cv by (dCv/dV)_T = T (d2P/dT2)_V per
// unit of V (IAPWS-95's saturated liquid 1e-5 K below Tc, its volume true to 1.5e-7: Cv by
// 1.2e-7). The phase is left as roundingOfCv leaves it.
double roundingOfCvAtVolume(FluidPhase& p, double cv, double volumeRounding);

struct CriticalCaloricLimits {
  double Cv, Cp, JT, soundSpeed;
  bool cvInfinite;
};
CriticalCaloricLimits caloricLimitsAtCriticalPoint(FluidPhase& p, double Cv);

// Where the phase holds its model's critical state (isTheCriticalState), its state put at the
// limits a report gives there (caloricLimitsAtCriticalPoint): Cp infinite, Cv too where the
// equation's diverges, the Joule-Thomson coefficient and the speed of sound at their limits,
// dV/dT infinite and dP/dV -0 (0 from below: the compressibility -1/(V dP/dV) infinite). The
// rest stays as solved (P, H, G, Z as the solve put them). Whether it held that state;
// elsewhere the phase is left as it was.
bool settleAtTheCriticalState(FluidPhase& p);

// Newton steps on A_VV = A_VVV = 0 from the point the phase holds (a search's), kept while they
// stay within 1e-6 of it; the phase is left there, its pressure and state functions computed.
// Whether they closed in on the point to the last digits of T and V.
bool refineCriticalPoint(FluidPhase& p);

// Whether (T, V) is a critical point of the pure fluid the phase is: dP/dV and d2P/dV2 vanish
// there, |V dP/dV| within 1e-9 and |V^2 d2P/dV2| within 1e-5 of the pressure (T within about
// 1e-10 of the point's, V within about 1e-5; 0.02 K and 0.003 % off give 2.5e-4). The phase
// keeps its T, V and error flag.
bool isCriticalPointOf(FluidPhase& p, double T, double V);

// The critical state at T, the phase's critical temperature to rounding, as the saturation at
// T: V, Vl and Vv the stored critical volume Vc, its pressure, no enthalpy of vaporization,
// errorflag 0. Where (T, Vc) is no critical point of the equation (isCriticalPointOf) or has
// no pressure: errorflag 1 and the refusal says so.
bool takeTheCriticalStateAt(FluidPhase& p, double T);

// Why a critical search from T0 (K) finds no point: a start outside the published range (a salt
// alone in a brine model, near 2167 K where the brine ends at 1073.15 K) names that range;
// empty where T0 lies inside it.
std::string whyNoCriticalPointNear(const FluidPhase& p, double T0);

}  // namespace kaldux
