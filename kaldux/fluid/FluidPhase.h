#pragma once
// FluidPhase: a phase whose reduced Helmholtz energy a = A/(RT) is the sum of a list of
// Interaction terms, an optional separate ideal-gas term and, when asked for at construction,
// a dynamic-pressure term in an extra last slot. Models made of terms fill the list in their
// constructors and inherit the pressure, the volume and temperature solves, the state
// functions and the fugacities; closed-form models leave the list empty and override those
// operations. The phase also holds the working state of the saturation, critical-point,
// spinodal and path calculations.
//
// Units: SI (K, Pa, m3/mol, J/mol, kg/mol) except the pressure setter, which takes bar.
// The phase owns its terms, its ideal-gas term, its two solvers and every array below.
//
// Sources by topic:
//   FluidPhase.cpp                 construction, sizing, term list, state setters
//   FluidPhaseHooks.cpp            base versions of the small virtual operations
//   FluidPhasePressure.cpp         pressure, its derivatives, volume and temperature solves
//   FluidPhaseStateFunctions.cpp   state functions and fugacities
//   FluidPhaseCombined.cpp         states from (T, P), (T, V) and (V, P)
//   FluidPhaseReport.cpp           state report, parse trees and derivative self-checks
//   FluidPhaseSystems.cpp          predefined chemical systems
//   FluidPhaseSaturation.cpp       saturation pressure and temperature, their start volumes
//   FluidPhaseSaturationCurve.cpp  the saturation curve and its tangent predictor
//   FluidPhaseCritical.cpp         Helmholtz derivative sums, pure and binary critical points
//   FluidPhaseSpinodal.cpp         mechanical spinodal points and curves
//   FluidPhaseThermalStability.cpp thermal stability of a state (Cv > 0, real sound speed)
//   FluidPhasePublishedRange.cpp   the range of T and P the model's authors state
//   FluidPhaseDecompression.cpp    isentropic and irreversible decompression, isentropes
//   FluidPhaseSaturatedStates.cpp  saturated states of given entropy or volume, tie-lines
//   FluidPhaseTwoPhaseLines.cpp    two-phase lines of constant entropy, volume, H or U
//   FluidPhaseIsenthalps.cpp       isenthalpic points and isenthalps
//   FluidPhaseIsolines.cpp         isotherms, isochors and isobars
//   FluidPhaseBinarySpinodal.cpp   spinodal and equilibrium points and spinodal curves of
//                                  binary mixtures
//   FluidPhaseSurfaces.cpp         P-V-T surfaces, isochor and isotherm diagrams
//   FluidPhaseEnthalpyDiagrams.cpp T-H, P-H and H-S diagrams
//   FluidPhaseCharacteristicCurves.cpp  Joule-Thomson inversion, Boyle, ideal and Joule curves
//   FluidPhaseVirial.cpp           virial coefficients, ideal-gas limit, properties grid and
//                                  the disequilibrated liquid
//   FluidPhaseCurveDrivers.cpp     curve drivers with the phase's own estimates, diagnostics
//                                  of one term
//   FluidPhaseNuclei.cpp           bubble nuclei, emulsion stability curves, Salla spinodal
// Mixture phase behaviour adds its members from kaldux/vle/:
//   FluidPhaseCriticalConditions.cpp  second- and third-order critical blocks, the spinodal and
//                                     G-function residuals, the critical point along the
//                                     spinodal, the check of the block
//   FluidPhaseCriticalCurve.cpp       the slopes and the tracer of a binary critical curve
//   FluidPhaseSpecialPoints.cpp       mathematical double points, critical pressure step points
//                                     and G4 points over a model parameter
//   FluidPhaseSpecialPointLines.cpp   lines of double points and step points over a second one
//   FluidPhaseCriticalFit.cpp         the fit of two parameters to a critical curve, the map of
//                                     the pure critical residuals
//   FluidPhaseTricritical.cpp         composition derivatives G2x .. G6x, tricritical residuals
//                                     and the search of a tricritical point
//   FluidPhaseTricriticalCurves.cpp   tricritical curves in a parameter or in x1, their stability
//   FluidPhaseBinaryEquilibria.cpp    bubble, dew, given-pressure dew and flash points
//   FluidPhaseBinaryIsotherm.cpp      pressure-composition isotherms ("bino", "binop")
//   FluidPhaseThreePhaseLine.cpp      liquid-liquid-gas points and the three-phase line
//   FluidPhaseCriticalEndpoint.cpp    critical endpoints and the double-endpoint scan
//   FluidPhaseAzeotrope.cpp           azeotropic points and the azeotropic line
//   FluidPhaseCommand.cpp             the fluid command interpreter
//   FluidPhaseGibbsTransect.cpp       the Gibbs-energy transect of a binary
//   FluidPhaseIsopleth.cpp            bubble and dew isopleths
//   FluidPhaseMulticomponent.cpp      flash and bubble points of n components, ternary flashes
#include <cstdio>
#include <string>

#include "kaldux/fluid/Interaction.h"
#include "kaldux/fluid/Phase.h"
#include "kaldux/platform/CurveArray.h"
#include "kaldux/numeric/Newton.h"
#include "kaldux/numeric/NewtonRaphson.h"

namespace kaldux {

// Kind of dispersed phase of the saturation residuals: 0 none.
using EmulsionFlag = int;
// 1: the Laplace pressure 2 sigma/r is added to the liquid side of the saturation residuals;
// 2: to the vapour side.
enum : EmulsionFlag { kNoEmulsion = 0, kLiquidDroplets = 1, kVapourBubbles = 2 };

// Unknowns of a binary critical-point search: (T, V) at fixed composition, or (x, V) at
// fixed temperature (x the mole fraction of component 1).
enum CriticalPointFlag { kCriticalPointTV = 0, kCriticalPointXV = 1 };

// Start of a binary critical curve: the pure critical point of component 0 or 1 and the first
// mixture point at the start offset from it, searched in (T, V); or the current state, its
// first point searched in (x, V) at the current temperature (30, 31) or, for any other value,
// in (T, V) at the current composition.
using CriticalCurveFlag = int;
enum : CriticalCurveFlag {
  kCriticalCurveFromComponent0 = 0,
  kCriticalCurveFromComponent1 = 1,
  kCriticalCurveFromState = 2,
  kCriticalCurveFromStateAtT = 30,
  kCriticalCurveFromStateAtT1 = 31,
};

// The overall quantity that a two-phase line keeps constant, with its file tag.
enum IsoParameterFlag {
  kIsoEntropy = 1,   // "ss", J/(mol K)
  kIsoVolume = 2,    // "vv", m3/mol
  kIsoEnthalpy = 3,  // "hh", J/mol
  kIsoEnergy = 4,    // "uu", J/mol (internal energy)
};

// The property contoured by a property surface (its column in "parsurf.txt" is the value + 2).
enum ThermoCalcFlag {
  kThermoPressure = 1,  // bar
  kThermoA = 2,         // J/mol
  kThermoH = 3,         // J/mol
  kThermoU = 4,         // J/mol
  kThermoS = 5,         // J/(mol K)
  kThermoG = 6,         // J/mol
  kThermoCv = 7,        // J/(mol K)
  kThermoCp = 8,        // J/(mol K)
};

class FluidPhase : public Phase {
public:
  // numberOfTerms slots (one more holding a VenturiInteraction when withVenturi is set;
  // no list at all for 0 terms), the phase kind, the dynamic-pressure flag.
  FluidPhase(int numberOfTerms, int phaseKind, char withVenturi);
  ~FluidPhase() override;

  // ==== Term list, sizing and state ===========================================================
  // k empty slots (k + 1 with the dynamic-pressure term in the last one).
  void createInteractions(int numberOfTerms);
  // Stores the term in slot index; the phase owns it from then on. A false index prints a
  // message and stores nothing (the term stays the caller's).
  void set_interaction(int index, Interaction* term);
  // Sizes the phase and every term once; a later call changes nothing. A term made for
  // another count refuses it (takesComponentCount): errorflag 1 and a message, and the
  // fugacities are refused (errorflag 1) while a term is not sized for the phase.
  void number_of_components(int n) override;
  // Whether the phase has components and every term is sized for their count.
  bool termsSized() const;
  // Store the value in the phase and in every term (and the ideal-gas term).
  void temperature(double T) override;
  void volume(double V) override;
  void composition_of_component(int i, double x) override;
  // Vl0 for a liquid, else Vv0.
  void set_initial_volume(double V);
  void print_parameters(std::FILE* file);
  // Releases everything the phase owns; afterwards the phase can only be destroyed.
  void purge();

  // ==== Pressure, volume and temperature solves (FluidPhasePressure.cpp) =======================
  // Temperature-dependent leaves of every term.
  void calculate_fixed_parameters();
  // Z and P at the current T, V and composition; Z = P = 0 at or below the minimum volume.
  // errorflag 1 (never cleared here) there, when a term refuses the state and for a state
  // outside the published range. A phase without components or with a term that refused their
  // count: errorflag 1, nothing computed (as for the state functions and the fugacities).
  virtual void calculate_pressure();
  // First and second T and V derivatives of Z and P, dV/dT and d2V/dT2 along the isobar.
  void calculate_expansivity_derivative();
  // Minimum volume of the first term (0 for a phase without terms), m3/mol.
  double getVolumeMinimum();
  // Residual of the volume solve at given T and P (the target in P).
  void equationForCalculating_V_FromTP(double V, double& f, double& dfdV);
  // Residual of the temperature solve at given V and P.
  void equationForCalculating_T_FromVP(double T, double& f, double& dfdT);
  // V at the current T, P and composition; errorflag 1 when the solve fails, and when the
  // volume found misses P beyond the solver's tolerance, is mechanically unstable or lies
  // between the spinodals (the restarts of the phase kind are tried first); a failed solve
  // leaves V, Z, dZdV, dPdV and dZdP as they were before it, and in `refusal` why the first
  // root it refused as no phase (between the spinodals, thermally unstable) is none.
  void calculate_molar_volume() override;
  // T at the current V, P and composition; errorflag 1 when the solve fails, ends on a T that
  // is not positive or misses P beyond the solver's tolerance, or when V or P is no state.
  void calculate_temperature();

  // ==== State functions and fugacities (FluidPhaseStateFunctions.cpp) =========================
  // errorflag 1 (never cleared here) when a term refuses the state and for a state outside the
  // published range.
  virtual void calculate_state_functions();
  // Fugacities and their derivatives at T, V and x (Z and P recomputed). errorflag 1 (never
  // cleared here) at a volume at or below the first term's minimum (Z and P 0, no fugacities),
  // when a fugacity or its coefficient is not finite, when a term refuses the state and for a
  // state outside the published range.
  virtual void calculate_fugacities();

  // ==== Combined calculations (FluidPhaseCombined.cpp); P in bar, print: state report ==========
  // errorflag as the solve leaves it (the state functions are computed whatever it says);
  // calculateFromTV sets it for a state with a pressure or energy that is no number. A T or V
  // that is not positive or not finite (a P that is not finite), or a V inside the first
  // term's excluded volume, computes nothing: errorflag 1.
  void calculateFromTP(double T, double P, char print);
  // The kind (kLiquid or kVapour) whose root of the volume at (T, P bar) has the lower molar
  // Gibbs energy, the liquid kind when both find one state; kPhaseUnset when neither finds a
  // root, when a root lies inside the mixture's diffusion spinodal, and when the model refuses
  // the state as one of its substance (refusesState, said first where neither finds one), with
  // the reason in `refusal`. The phase is left at the last root solved, its kind unchanged.
  int stableKindAtTP(double T, double P);
  // The roots of the liquid and of the vapour kind at (T, P bar): molar volumes and Gibbs
  // energies, NaN where a kind finds none, with what the solve said of a root it refused. The
  // phase kind is kept, the phase left at the last root solved.
  struct KindRoots {
    double vl = 0, gl = 0, vv = 0, gv = 0;
    std::string liquidRefusal, vapourRefusal;
  };
  KindRoots rootsOfBothKindsAtTP(double T, double P);
  // The stable state at (T, P bar): calculateFromTP with the kind of stableKindAtTP set;
  // errorflag 1 when there is none (the reason in `refusal` where one is known).
  void calculateStableStateFromTP(double T, double P, char print);
  void calculateFromTV(double T, double V, char print);
  void calculateFromVP(double V, double P, char print);

  // ==== Report and self-checks (FluidPhaseReport.cpp) =========================================
  // State report on the standard output, each value with the digits its rounding leaves;
  // volumeRounding is the relative error of a volume solved from P
  // (roundingOfVolumeSolvedAtP), 0 for a volume given.
  void dump(double volumeRounding = 0);
  // Formulas and values of every term's graph.
  void print_parse_tree(std::FILE* file);
  // Analytic fugacity derivatives beside centred differences, on the standard output.
  void check_fugacities();
  // Analytic derivatives of Z, P and V beside centred differences, into "Check.report".
  void check_expansivity_parameters();

  // ==== Predefined chemical systems (FluidPhaseSystems.cpp) ===================================
  // Maps the name ("H2O-NaCl", exact) to its system code and configures the phase through
  // setSystemCode; a name without a code is refused: a message, errorflag 1, the phase as it
  // was.
  void setSystemType(const char* name);

  // ==== Model lookup by name (kaldux/eos/FluidPhaseGetEOS.cpp) ================================
  // A new liquid model for the short name (exact, case-sensitive): "wagner" the reference water
  // model, "AnderkoH2O" the Anderko-Pitzer water model, and the salt-water-gas model set to
  // "hnc" H2O-NaCl-CH4, "hn" H2O-NaCl, "hk" H2O-KCl, "hnk" H2O-NaCl-KCl, "NaCl" or "KCl".
  // The caller deletes it. Null for any other name, and for a system the model refuses (with
  // its message).
  static FluidPhase* getEOS(const char* name);

  // ==== Small virtual operations (FluidPhaseHooks.cpp) ========================================
  // calculate_molar_volume, then calculate_fugacities when it succeeded; the status flag.
  short describe() override;
  // Stores the system code and configures the phase for it (FluidPhaseSystems.cpp).
  virtual void setSystemCode(char code);
  virtual double estimate_Vl0();
  // Non-zero for a state the model knows to be unstable.
  virtual char isInstable(double T, double V);
  // Where to look whether the mechanically stable volume V (dP/dV < 0) at T lies between the
  // spinodals, on a stretch where an isotherm of the model turns back: false when V lies on a
  // branch for sure; else true with a volume below V on the dense side of the liquid spinodal
  // and one above V beyond the vapour spinodal (m3/mol; 0: the vapour spinodal lies beyond V).
  // The base answers false: an isotherm with one loop has dP/dV > 0 between its spinodals.
  virtual bool spinodalBounds(double T, double V, double& liquidSide, double& vapourSide);
  virtual void calculateTheCriticalPoint(char format, const char* suffix);
  virtual void calculate_the_pseudo_critical_point(double& T, double& P, double& V);
  virtual void correct_BIP(double value);
  virtual void calculate_corrected_BIP(double value);
  virtual void calculateParachor(double V1, double V2);
  // Surface tension from the parachor and the liquid and vapour molar volumes.
  virtual void calculateSigma(double V1, double V2);
  // Start volumes of the saturation solves at T (K) or P (bar) for the named component.
  virtual void initializeSaturationVolumesFromT(const char* component, double T);
  virtual void initializeSaturationVolumesFromP(const char* component, double P);
  // Start values of a two-phase state at T (K) and P (bar) in Vl0, Vv0, xl, xv; a model that
  // finds none sets errorflag (with its reason). The base leaves the state as it is.
  virtual void initializeFlash2(double a, double b);
  virtual void initializeBubblePoint2(double a, double b);
  // Mixture curves of the command interpreter; a model without one fails (errorflag, a
  // message on stderr, nothing written).
  virtual void calculateTheTernaryDiagram(double a, double b, const char* suffix);
  virtual void calculateTheCriticalCurve(const char* suffix);
  virtual void calculateTheIsopleth2(const char* suffix, double a, double b, double c);
  virtual void calculateTheIsopleth3(const char* suffix, double a, double b, double c, double d);
  virtual void calculateTheLiquidLiquidIsopleth3(const char* suffix, double a, double b, double c,
                                                 double d);
  // Number of arguments consumed by a command of the model's own; 0 for none. The command
  // sets errorflag when it fails (doCommand clears it before).
  virtual int doCommandEx(int argc, char* const* argv);

  // ==== Saturation points (FluidPhaseSaturation.cpp) ===========================================
  // Residual of the saturation pressure at the current T: unknowns x = (Vl, Vv), residuals
  // (fl - fv, Pl - Pv - pressureOffset) for the major component, J[i][k] = df_i/dx_k.
  void equationForCalculatingPsatFromVlVv(double* x, double* f, double** J, int& err, int order,
                                          void* data);
  // Residual of the saturation temperature at Ptarget: unknowns x = (Vl, Vv, T), residuals
  // (fl - fv, Pl - Ptarget, Pv - Ptarget) with the pressure offset on one side.
  void equationForCalculatingTsatFromVlVv(double* x, double* f, double** J, int& err, int order,
                                          void* data);
  // Saturated volumes Vl, Vv at the current T from the start volumes Vl0, Vv0; errorflag 1
  // when the solve fails.
  void calculate_saturation_pressure();
  // Saturation temperature at P (Pa, not bar) from (Vl0, Vv0, T0): the result in T, Vl, Vv.
  void calculate_saturation_temperature(double P, double T0);
  // Index of the component with the largest mole fraction (the lower one on a tie).
  int getMajorComponentIndex();
  // Saturation at T from the default start volumes of the major component, and deltaHvap.
  void calculateTheSaturationPressure(double T);
  // The saturation at T (K) as the model solves it: here from the start volumes of
  // initializeSaturationVolumesFromT; a model may try further starts. T, P, Vl, Vv and
  // errorflag as calculate_saturation_pressure leaves them.
  virtual void solveSaturationAtT(double T);
  // The judge of the saturated pair a solve left at T (K), as psat and each row of the
  // saturation curve take one: the flag clear, that temperature, a finite pressure above 0,
  // two distinct phases (Vv > Vl) of equal molar Gibbs energy (to 1e-9 of |G| + RT, where no
  // offset shifts the two sides); a model may judge further (water: the loop's equal areas
  // next to its critical point). The stability of each phase is the solve's own test. The
  // state is kept.
  virtual bool holdsSaturatedPairAtT(double T);
  // Saturation of a pure fluid by the stable roots of the volume solves: at T (K), the
  // pressure between one where the vapour root and one where the liquid root is the stable
  // state (a Gibbs energy lower, or the only root), narrowed by bisection from the guess P0
  // (bar); at P (bar), the temperature the same way from T0. For isotherms whose unstable part
  // the Newton solves cannot cross. True with T, P, Vl < Vv set (the phase at the vapour, its
  // kind kept); false with errorflag 1 when no such pair is found.
  bool saturationFromStableRootsAtT(double T, double P0);
  bool saturationFromStableRootsAtP(double P, double T0);
  // The judge of a saturated pair at T, Vl and Vv, that of every saturation solve: whether a
  // phase of it cannot exist (thermally or mechanically unstable) or is none of the model's
  // substance, each phase judged at its own pressure as TV judges a single state
  // (whyNoPhaseOfSubstance). The last says why in pairRefusal. The phase stays at V and P.
  bool refusesSaturatedPair();
  // Why a saturated pair was refused as none of the substance's since the saturation entry
  // cleared it, empty for none, and the temperature (K) and pressure (Pa) of that pair.
  std::string pairRefusal;
  double pairRefusedT = 0, pairRefusedP = 0;

  // ==== Temperatures of the saturated pairs served (FluidPhaseServedSaturation.cpp) ==========
  // The band of temperatures (K) around T where the model's saturated pairs are refused:
  // `below` the highest served below it, `above` the lowest served above it, each NaN where
  // none is found (within 64 K below; up to where the model has no saturation above). The
  // phase's state is kept.
  struct RefusedSaturationBand {
    double below, above;
  };
  RefusedSaturationBand refusedSaturationBandAround(double T);
  // The critical point (K, Pa) that with the model's name identifies its equation and its
  // coefficients, for what depends on the equation alone (the band is searched once per
  // equation and thread); false where the phase cannot tell (the base, a mixture), and the
  // band is kept per phase.
  virtual bool criticalPointOfTheEquation(double& Tc, double& Pc) const;
  // The refusal of the saturation at T (K) whose pair was refused (pairRefusal), with the
  // temperatures where the model serves saturated pairs about it.
  std::string saturatedPairRefusalAt(double T);

private:
  // The pair of stable roots at (T, P bar) as a saturation state when they are two phases of
  // equal molar Gibbs energy (errorflag 0), else errorflag 1.
  bool takeStableRoots(double T, double P);

public:

  // ==== Saturation curve (FluidPhaseSaturationCurve.cpp) =======================================
  // Traces the coexistence curve in T and writes rows of the 28-value saturation record.
  // type 0: from T up to the critical point (closing critical row); 1: from T down;
  // 2: from the critical point (searched from T and the volume Vl) down; other: from T with
  // dT as given. Vl, Vv: start volumes (m3/mol); Tmin: lowest temperature (K). errorflag 0
  // when the curve was walked to its end (type 0: and closed) and written, else 1.
  void calculate_saturation_curve(const char* path, short type, double T, double dT, double Vl,
                                  double Vv, double Tmin, char format, const char* suffix,
                                  CurveArray* array);
  // Slopes dVl/dT and dVv/dT of the saturated volumes at the current T, Vl and Vv.
  void next_saturation_point(double& dVl, double& dVv);

  // ==== Critical point (FluidPhaseCritical.cpp) ================================================
  // A, A_V, A_VV, A_VVV, A_VVVV, A_T, A_VT, A_VVT, A_VVVT of a pure fluid; A_x = 0.
  void calculate_critical_parameters_of_pure_fluid();
  // The whole derivative record of a binary but A_TT, ideal mixing included; errorflag 1
  // when a term fails (or the phase has fewer than two components).
  void calculate_critical_parameters();
  // Residual of the pure-fluid critical point, unknowns (T, V): (A_VV, A_VVV).
  void equationForCalculatingCriticalPoint1(double* U, double* G, double** J, int& err,
                                            int jacobian, void* info);
  // Residuals (F1, F2) of a binary critical point, unknowns (T, V) or (x, V).
  void equationForCalculatingCriticalPoint2TV(double* U, double* G, double** J, int& err,
                                              int jacobian, void* info);
  void equationForCalculatingCriticalPoint2xV(double* U, double* G, double** J, int& err,
                                              int jacobian, void* info);
  // Binary critical point from the current state; also criticality4.
  void search_a_critical_point(CriticalPointFlag flag);
  // Pure-fluid critical point from the current T and V; on success the phase holds it with
  // its pressure and state functions. Prints its iterations only when the system solver's
  // printing is on (the critical-point report turns it on for its search).
  void search_the_critical_point_of_the_pure_component();

  // ==== Critical conditions of binary mixtures (kaldux/vle/FluidPhaseCriticalConditions.cpp) ===
  // The critical block (CriticalBlock.h) at the current T, V and composition from the term list
  // and the ideal mixing, without the separate ideal-gas term: to second or third order.
  // errorflag 1 when a term reports failure (the block still holds the sums).
  void calculate_second_order_critical_parameters();
  void calculate_third_order_critical_parameters();
  // Every entry but the second temperature derivatives, from the term list alone (no ideal-gas
  // term, no ideal mixing); neither errorflag nor the terms' failures are looked at.
  void calculate_residual_critical_parameters();
  // Composition spinodal at fixed V and x: sets T, third-order fill, f = G2x, dfdT = dG2x/dT.
  void equationForCalculating_Spinodal(double T, double& f, double& dfdT);
  // Secant residuals; an invalid trial sets errorflag and evaluationError and returns 0.
  // G2x after setting the model parameter parIndex1 to p.
  double equationForG2x(double p, void* info);
  // G3x at T on the spinodal reached by solving the model parameter from par1Previous (the
  // solved value into par1).
  double equationForG3x(double T, void* info);
  // G3x at V (>= 1e-8 m3/mol) on the spinodal reached by solving T from refT.
  double equationForG3xFromV(double V, void* info);
  // Critical point at the current composition along the spinodal, searched in V from refV
  // (each spinodal temperature from refT). Leaves T, V, P = -A_V, the whole block and
  // criticality4 at the point; errorflag 1 when the search fails.
  void search_a_critical_point1();
  // The analytic block beside central differences (T, V, x steps 1e-5, 1e-12, 1e-9) on the
  // standard output; binary phases only. Restores the state.
  void check_critical_parameters();

  // ==== Critical curve of a binary mixture (kaldux/vle/FluidPhaseCriticalCurve.cpp) =============
  // Slopes dT/dx1 (K) and dV/dx1 (m3/mol) along the critical curve at a critical point whose
  // whole block is in place; a singular system prints a message and writes neither.
  void next_critical_point(double& dTdx, double& dVdx);
  // Traces the critical curve into path (opened as given, whatever the format) in rows of 16
  // numbers: P (bar), V (cm3/mol), T, x0, x1, U, H, S, A, G (J/mol, J/(mol K)), U/M, H/M (J/kg),
  // G4x (NaN for a pure component), rho (kg/m3), dT/dx1 (K), dV/dx1 (m3/mol). Steps: dT (K) or
  // dx (x1), signed; offset: x1 of the first mixture point from a pure start; Pmax (Pa, <= 0
  // none): no retry after a failure above it; stop non-zero: end at the first point of negative
  // G4x. Formats 1 IGOR (wave names with the suffix), 2 table, 5 binary doubles, 6 the array;
  // any other value only computes; a mixture row only where the point moved (MovedRows on P, V,
  // T, x0, x1), the pure rows always. A path that cannot be opened, or a step that is not a number
  // able to move the point (stepMoves): errorflag 1, nothing traced, no file. A solved point
  // with P <= 0, T <= 0 or T more than 50 K from its prediction is another solution of the
  // critical conditions, not written: a failed point (the step is halved; as the first point,
  // errorflag 1 and a message). The walk stops after 100000 points, or at a point that
  // repeats the one before, with errorflag 1 and no pure row after it; it stops too at a
  // point above 1e5 bar, and (written forms) at a point of G4x >= 0 that a phase of another x
  // or density undercuts (past a critical endpoint), neither written (a message).
  void calculate_the_critical_curve(const char* path, CriticalCurveFlag flag, short stop,
                                    double dT, double dx, double offset, double Pmax, char format,
                                    const char* suffix, CurveArray* array);

  // ==== Double points, step points, G4 points (kaldux/vle/FluidPhaseSpecialPoints.cpp) ========
  // Searches for a value of the model parameter `index` (set_model_parameter, from p0) nested
  // around the critical conditions, each with secant solvers of its own. A residual reports an
  // invalid trial (an inner solve failed, x1 outside [0, 1], T < 0, V <= 0, a parameter the
  // model refuses, a jump of more than 500 K) through evaluationError and returns 0, so that
  // the enclosing secant stops; a search that fails sets errorflag. Binaries only.
  // Mathematical double point, from the current T, V and x1: the parameter solves G2x = 0, T
  // G3x = 0, V equationForMDP2 = 0 and x1 equationForMDP1 = 0 (the Jacobian of G2x and G3x in
  // (T, V, x) loses rank). Leaves the state, the work point and par1Previous at the point found
  // (or the last trial) and prints its report, also on failure (titled "... not found").
  void search_a_mathematical_double_point(int index, double p0);
  // dG2x/dV dG3x/dT - dG2x/dT dG3x/dV at x1, V solved from refV at T = refT.
  double equationForMDP1(double x1, void* info);
  // dG2x/dT dG3x/dx - dG2x/dx dG3x/dT at V, T solved from refT so that G3x = 0 (and the
  // parameter so that G2x = 0); P = -A_V.
  double equationForMDP2(double V, void* info);
  // Critical pressure step point, from the current state: at a critical point (dG2x/dT)_P = 0
  // (the parameter) and G4x (d2G2x/dT2)_P - ((dG3x/dT)_P)^2 = 0 (the outer variable). mode
  // kCriticalPointXV: the outer secant in T, each critical point in (x1, V) at that T;
  // kCriticalPointTV: outer in x1, critical points in (T, V). Stored in cpspMode. Leaves the
  // tolerance of the phase's system solver at 1e-13 for later critical-point solves; prints
  // its report, also on failure (titled "... not found").
  void search_a_critical_pressure_step_point(int index, double p0, CriticalPointFlag mode);
  // The outer residual at u (T or x1 as cpspMode says), the parameter solved from par1Previous.
  double equationForCPSP(double u, void* info);
  // (dG2x/dT)_P at the critical point of parameter value p, searched from the work point.
  double equationForGxxT(double p, void* info);
  // The parameter value at which the critical point at x1, searched in (T, V) from T (K) and
  // V (m3/mol), has G4x = 0; the result in par1, the point in the phase and the work point.
  void search_G4_point(double T, double V, double x1, double p0, int index);
  // G4x of the critical point of parameter value p at the work x1 (a jump of more than 500 K
  // from the work temperature is invalid).
  double equationForG4x(double p, void* info);

  // ==== Lines of double points and step points (kaldux/vle/FluidPhaseSpecialPointLines.cpp) =====
  // The points while the model parameter index2 steps from p2 by step, parameter index1 solved
  // from p1, from the current state; a four-line report per point on the standard output.
  // Double points: rows T (K), V (m3/mol), P (Pa), x1, parameter 1, parameter 2 into path,
  // until the first failed search, whose row is written too. Step points (searches with
  // kCriticalPointXV): rows T, V, x0, x1, P (bar), parameter 1, parameter 2; the first row
  // whatever its search gave, then each converged point; a failed point is retried from the
  // last converged one with half the step factor, and the file ends with "END" (no newline)
  // once the factor falls below 1e-4. Both stop with a message after maxPoints rows; a path
  // that cannot be opened, or a second parameter the model refuses: a message, errorflag 1.
  void calculate_the_MDP_curve(const char* path, int index1, int index2, double p1, double p2,
                               double step, int maxPoints = 10000);
  void calculate_the_CPSP_curve(const char* path, int index1, int index2, double p1, double p2,
                                double step, int maxPoints = 10000);

  // ==== Fits to critical curves, critical residual map (kaldux/vle/FluidPhaseCriticalFit.cpp) ===
  // Fits the two parameters of tune (from p1, p2) to the critical pressures of the named-column
  // file path (columns "T" K, "Pr" bar, "x1", "Vest" m3/mol, "stdP" Pa, "stdx"), by weighted
  // least squares in the pressure (Fitting type 3, the report into path + ".hist"), then writes
  // each row's critical point with the parameters found into path + ".res": T (K), P (bar),
  // measured P (bar), x1, measured x1, errorflag. A file that cannot be read or lacks a column:
  // a message, nothing fitted or written, errorflag 1; rows with a missing value are skipped.
  void fit_the_critical_curve(const char* path, double p1, double p2);
  // The model of the fit: tune(parameters), then the critical point at the row's composition
  // (extra = Vest, x1) searched in (T, V) from (X[0], Vest): its pressure (Pa), x1, errorflag.
  void testModelParametersForCriticalCurve(double* X, double* parameters, double& P, double& x1,
                                           double* extra, int& error);
  // The residuals (A_VV, A_VVV) of the pure-fluid critical point over T in TcEstimate -+ 200 K
  // and V from VcEstimate - 5e-5 to VcEstimate + 1e-4 m3/mol, 100 points each way, into the IGOR
  // file "mapcrit0" (NLESolver::map).
  void mapTheCriticalField();

  // ==== Tricritical conditions and point (kaldux/vle/FluidPhaseTricritical.cpp) ================
  // Derivatives of the molar Gibbs energy in x1 at constant T and P from the term list alone
  // (no ideal-gas term, no ideal mixing): the residual parts of G2x .. G5x (G6x), then the parts
  // of the ideal mixing, I2 = RT/(x0 x1), I3 = RT (1/x0^2 - 1/x1^2), I4 = 2RT (1/x0^3 + 1/x1^3),
  // I5 = 6RT (1/x0^4 - 1/x1^4), I6 = 24RT (1/x0^5 + 1/x1^5) (J/mol); Gn = residual + In. The
  // block entries of fifth and sixth order come from fills at x1 -+ 1e-4 (at most half of x0
  // and x1) and V -+ 1e-4 V. T, V and the composition stay; the block of the term list is left
  // filled at the state.
  void calculate_tricritical_parameters(double& g2, double& g3, double& g4, double& g5,
                                        double& i2, double& i3, double& i4, double& i5);
  // ... with G6x and I6, the pressure of the term list -A_V (Pa) and A_VV.
  void calculate_tricritical_parameters(double& g2, double& g3, double& g4, double& g5,
                                        double& g6, double& i2, double& i3, double& i4,
                                        double& i5, double& i6, double& P, double& AVV);
  // The totals G3x .. G6x beside central differences of G2x .. G5x in x1 (-+ 1e-9, the volume
  // solved at the term list's pressure from V), eight lines "g3x ana. %lg" ... "g6x num. %lg" on
  // the standard output; the composition is restored, V stays as last solved. A volume that
  // cannot be solved: a message, no lines.
  void check_tricritical_parameters();
  // Residuals of the outer secants, at the G4 point (search_G4_point of parIndex1 from the work
  // point and par1Previous) at x1, or at the current x1 with parameter parIndex2 set to p (kept
  // in par2): print the point and its G2x .. G5x, make it the work point and return G5x. An
  // invalid trial (x1 outside [0, 1], a failed G4 search, a parameter the model refuses, a point
  // more than 500 K (100 K in p) from the work temperature) returns 0 with both flags, the
  // state and the work point back at the last accepted point.
  double equationForG5xFromX(double x1, void* info);
  double equationForG5xFromPar(double p, void* info = nullptr);
  // Tricritical point: the parameter index from p0 set, the critical curve from the start flag
  // traced (into a private temporary) to its first point of negative G4x, then x1 solved so
  // that G5x = 0 with the parameter solved so that G4x = 0 at each x1. Prints G2x .. G5x at the
  // start and the point found; the point in the phase, errorflag 1 on failure.
  void search_the_tricritical_point(int index, double p0, CriticalCurveFlag flag);

  // ==== Tricritical curves and their stability (kaldux/vle/FluidPhaseTricriticalCurves.cpp) ====
  // From the current state, a tricritical point or near one for the parameters p1 (index1,
  // solved for G4x = 0) and p2 (index2); rows T (K), V (m3/mol), x0, x1, par1, par2 into path
  // (no header) and a report block per point on the standard output. A path that cannot be
  // opened or a parameter the model refuses: a message, errorflag 1. Both stop with a message
  // after maxPoints rows.
  // par2 in equal steps, x1 solved; rows "%#.10lg". A start that is no tricritical point writes
  // nothing (errorflag 1); the walk ends, as it should (errorflag 0), at the first par2 with no
  // point or that the model refuses.
  void calculate_the_tricritical_curve(const char* path, int index1, int index2, double p1,
                                       double p2, double step, int maxPoints = 10000);
  // x1 in steps of lambda step, par2 solved; rows "%#.16lg". A failed point is retried from the
  // last accepted x1 with half the factor, which grows by 1.4 after a point while below 0.6;
  // the walk ends once it falls below 1e-4 (a point its last retry found is written first).
  void calculate_the_tricritical_curve1(const char* path, int index1, int index2, double p1,
                                        double p2, double step, int maxPoints = 10000);
  // For each row of the named columns "T V x0 x1 par1 par2" of input, G6x at the state with both
  // parameters set (the composition from the smaller mole fraction): rows T, V (cm3/mol), -A_V
  // (bar), x0, x1, A_VV, par1, par2, G6x into output, and T, x1, -A_V (Pa), G6x on the standard
  // output. A file that cannot be read or lacks a column: a message, nothing written.
  void test_stability_of_the_tricritical_curve(const char* input, const char* output,
                                               int index1, int index2);

  // ==== Bubble, dew and flash points of binaries (kaldux/vle/FluidPhaseBinaryEquilibria.cpp) ====
  // One phase plays the liquid (kind 2, composition (1 - x1, x1), volume Vl) and the vapour
  // (kind 1, (1 - y1, y1), Vv) in turn. Residuals in Pa: fugacities f_il - f_iv, then Pl - Pv
  // (+ pressureOffset B, so that Pv - Pl = B at a solution), or for the given-pressure dew point
  // also Pl - P, for the flash Pl - Ptarget and Pv - Ptarget. Unknowns: bubble (Vl, Vv, y1),
  // dew (Vl, Vv, x1), dew at given P (Vl, Vv, x1, T; info points to P in Pa), flash
  // (Vl, Vv, x1, y1). A trial with a volume at or below the covolume, Vl > Vv, volumes closer
  // than 1e-4 relative (flash 0.01), a composition outside [-1e-8, 1 + 1e-8] or T <= 0 is
  // refused. Each writes Vl, Vv and the solved compositions into xl and xv.
  void equationForBubblePoint(double* U, double* G, double** J, int& err, int jacobian,
                              void* info);
  void equationForDewPoint(double* U, double* G, double** J, int& err, int jacobian, void* info);
  void equationForDewPointFromGivenP(double* U, double* G, double** J, int& err, int jacobian,
                                     void* info);
  void equationForFlash(double* U, double* G, double** J, int& err, int jacobian, void* info);
  // The points on the phase's system solver from the start volumes Vl, Vv (m3/mol) and the
  // guesses; T in K, P in Pa. The result in T, P, Vl, Vv (also in Vl0, Vv0), xl[1], xv[1].
  // errorflag 1, `refusal` naming the point and why, when the solve fails or ends on a state
  // other than the one asked (no number, another T; flash, dew at P: P off by 1e-6; P <= 0; Vv
  // not above Vl; one phase taken twice, a side that cannot exist, PhaseStability.h), else 0.
  // The flash leaves the solver quiet and its relaxation limit at 1e-8 until another residual
  // is bound. The bubble and dew points for a caller are also refused (errorflag 1, `refusal`
  // naming the phase, its distance) where a third phase lies below their tangent plane, a second
  // liquid inside a liquid-liquid gap: such a point is metastable. The curve tracers solve
  // them as solveBubblePoint, solveDewPoint and solveDewPointAtP do, without that test: a
  // trace past a three-phase point finds its metastable points and bisects back to it.
  void calculate_bubble_point(double T, double Vl, double Vv, double x1, double y1);
  void calculate_dew_point(double T, double Vl, double Vv, double x1, double y1);
  void calculate_dew_point_for_given_P(double P, double T, double Vl, double Vv, double x1,
                                       double y1);
  void solveBubblePoint(double T, double Vl, double Vv, double x1, double y1);
  void solveDewPoint(double T, double Vl, double Vv, double x1, double y1);
  void solveDewPointAtP(double P, double T, double Vl, double Vv, double x1, double y1);
  void calculate_flash_point(double T, double P, double Vl, double Vv, double x1, double y1);

  // ==== Pressure-composition isotherms (kaldux/vle/FluidPhaseBinaryIsotherm.cpp) ===============
  // dVl/dx1, dVv/dx1, dy1/dx1 and dP/dx1 (Pa) along the bubble curve at the bubble point held in
  // T, Vl0, Vv0, xl and xv; a singular system prints a message and writes none of them.
  void next_bubble_point(double& dVl, double& dVv, double& dy1, double& dP);
  // Traces the P-x isotherm at T (K) from a bubble point (start nonzero, x1 fixed) or a flash
  // point at the phase's pressure, in x1 steps dx through bubble points, or in pressure steps dP
  // (bar) through flash points where |dP/dx1| > 1e6 Pa, until the step factor falls to 1e-8, the
  // pressure passes Pmax (bar), both phases reach the pure component the steps point to, or
  // after 100000 points (errorflag 1, as for a point that repeats the one before). A branch
  // that a third phase undercuts past a liquid-liquid-vapour point (its tangent plane, tested
  // at its end and bisected back) ends at that point, said on stderr, no row written past it;
  // a start that one undercuts starts from the flash at its pressure on that phase. Rows of 19
  // numbers (T, P bar, x0, x1, y0, y1, Vl, Vv cm3/mol, rhol, rhov, ul, uv, hl, hv J/mol, the
  // four per kg, row number), a row only where the point moved (MovedRows), into path: format
  // 1 IGOR (wave names with the suffix), any other bare rows. A path that cannot be opened, or steps that are not numbers able to move the
  // point (stepMoves): errorflag 1, nothing traced. Binaries only: another phase gets a message
  // and errorflag 1, and is left untouched.
  void calculate_an_isotherm_of_the_binary_system(const char* path, short start, double dx,
                                                  double dP, double Pmax, double T, double Vl,
                                                  double Vv, double x1, double y1, char format,
                                                  const char* suffix);
  // From pure component 0 (start volumes from initializeSaturationVolumesFromT) at T into the
  // IGOR file "bino" + suffix.
  void calculateTheBinaryIsotherm(double T, const char* suffix);
  // Both branches through the flash point at T and P (bar) (start values from
  // initializeFlash2; none, errorflag and nothing written), traced into private temporary files and joined into the IGOR file
  // "binop" + suffix: the decreasing-x1 branch from its far end, then the other branch.
  void calculateTheBinaryIsothermFromP(double T, double P, const char* suffix);

  // ==== Three-phase line of a binary (kaldux/vle/FluidPhaseThreePhaseLine.cpp) ================
  // Two liquids p and l (kind 2) and the vapour v (kind 1) played in turn by the phase.
  // Unknowns in solver order U = (Vp, Vl, Vv, xp, xl, xv) (m3/mol, mole fractions of component
  // 1); the operations below take and return them in the order (Vl, Vp, Vv, xl, xp, xv).
  // Residuals in Pa: f0p - f0v, f0l - f0v, f1p - f1v, f1l - f1v, Pp - Pv, Pl - Pv. A trial with
  // a negative volume, a composition outside [0, 1], |xp - xl| < 1e-4 or |xv - xl| < 1e-4 (or a
  // volume at or below the covolume) is refused. Stores Vp, Vl0 = Vl, Vv0 = Vv (also Vl and
  // Vv), xp[1], xl[1] and xv[1]; the phase is left with the vapour's pressure.
  void equationForLLG(double* U, double* G, double** J, int& err, int jacobian, void* info);
  // The three-phase point at T (K) from the start values (m3/mol, mole fractions), on the
  // phase's system solver (relaxation limit 1e-12, tolerance 1e-9, residue bound 1e-8, 50
  // iterations), printing nothing; errorflag 1 when the solve fails.
  void solveLLGPoint(double T, double Vl, double Vp, double Vv, double xl, double xp, double xv);
  // solveLLGPoint, then prints the nine-line block "err", "T", "P" (bar), "Vp", "Vl", "Vv"
  // (cm3/mol), "xp", "xl", "xv".
  void calculate_LLG_point(double T, double Vl, double Vp, double Vv, double xl, double xp,
                           double xv);
  // d/dT of (Vl, Vp, Vv, xl, xp, xv) along the line at the point held in Vl0, Vp, Vv0, xl,
  // xp, xv. A singular system sets errorflag and writes none of them.
  void next_LLG_point(double& dVl, double& dVp, double& dVv, double& dxl, double& dxp,
                      double& dxv);
  // Traces the line from the point of T (K) and the start values in steps dT (K, signed, no
  // temperature bound) into path: rows T, P (bar), 1 - xp, xp, 1 - xl, xl, 1 - xv, xv, Vp, Vl,
  // Vv (cm3/mol), no header. A failed step halves the step factor (which grows by 1.4 while
  // below 0.7); the line ends where the factor falls to 1e-4 (where two phases merge) with
  // errorflag 0, or after 100000 rows with errorflag 1. Every solved point prints its block.
  // No start point: a message, an empty file, errorflag 1; a path that cannot be opened, a
  // step that is 0 or no number, or a phase that is not binary: a message, errorflag 1, no
  // trace.
  void calculate_the_LLG_curve(const char* path, double dT, double T, double Vl, double Vp,
                               double Vv, double xl, double xp, double xv);

  // ==== Critical endpoints (kaldux/vle/FluidPhaseCriticalEndpoint.cpp) =========================
  // A critical phase (x1 = xc, V = Vc) in equilibrium with a vapour (y1, Vv). Unknowns
  // U = (Vv, y1, T); at each trial the critical phase is searched at T in (x1, V) from xl[1] and
  // Vl0 on the system solver, its tangent (next_critical_point) carries the temperature column
  // along the critical curve. Residuals in Pa: f0c - f0v, f1c - f1v, Pc - Pv. A trial with Vv
  // < 0, y1 outside [0, 1.00000001], T < 0 or no critical point is refused. Stores xl[1] = xc,
  // xv[1] = y1, Vl0 = Vl = Vc, Vv0 = Vv and refT = T.
  void equationForEndPoint(double* U, double* G, double** J, int& err, int jacobian, void* info);
  // The endpoint from the guesses T (K), Vl (critical volume), Vv (m3/mol), x1 (critical
  // composition) and y1, on a solver of its own (relaxation limit 1e-8, tolerance 1e-9,
  // residue bound 1e-8, 25 iterations). Then, whatever the outcome, the slopes of the critical
  // curve (slopec) and of the three-phase line (slopea) there, in Pa/K, and the block "err",
  // "T", "P" (bar, the vapour's), "Vl", "Vv" (cm3/mol), "xl", "xv", "slopec", "slopea".
  // errorflag 1 when the solve fails.
  void calculate_critical_endpoint1(double T, double Vl, double Vv, double x1, double y1);
  // The endpoints for the model parameter `index` at p, p - 1e-5, p - 2e-5, ..., each solved
  // from the same guesses after "\nPARAMETER p\t", until the first value without an endpoint
  // (the phase keeps it), a value the model refuses or after maxValues values (a message and
  // errorflag 1 for the last two).
  void search_a_double_critical_endpoint(int index, double p, double T, double Vl, double Vv,
                                         double x1, double y1, int maxValues = 10000);

  // ==== Azeotropes of a binary (kaldux/vle/FluidPhaseAzeotrope.cpp) ============================
  // Liquid (kind 2, Vl) and vapour (kind 1, Vv) of one composition (1 - x1, x1); U =
  // (Vl, Vv, x1). Residuals: ln f_il - ln f_iv = rcp_il - rcp_iv - ln(Vl/Vv) and Pl - Pv (Pa).
  // A trial with a negative volume, |Vl - Vv| < 1e-10 m3/mol, Vl > Vv or x1 outside [0, 1] is
  // refused (so is a volume at or below the covolume). Writes Vl and Vv.
  void equationForAzeotrope(double* U, double* G, double** J, int& err, int jacobian,
                            void* info);
  // The azeotrope at T (K) from Vl, Vv (m3/mol) and x1, on the system solver; the result in
  // Vl0 = Vl, Vv0 = Vv, xl[1] = x1, P (the vapour's). errorflag 1 when the solve fails.
  void calculate_azeotropic_point(double T, double Vl, double Vv, double x1);
  // dVl/dT, dVv/dT and dx1/dT along the azeotropic line at the point held in T, Vl0, Vv0 and
  // xl[1]. A singular system sets errorflag and writes none of them.
  void next_azeotropic_point(double& dVl, double& dVv, double& dx1);
  // Traces the line from the azeotrope at T in steps dT (K, signed, no temperature bound) into
  // path: rows T, P (bar), 1 - x1, x1, Vl (cm3/mol), no header; step factor, end and failures
  // as calculate_the_LLG_curve, with no message for a missing start point.
  void calculate_the_azeotropic_curve(const char* path, double dT, double T, double Vl,
                                      double Vv, double x1);

  // ==== Fluid command interpreter (kaldux/vle/FluidPhaseCommand.cpp) ===========================
  // Runs the words: each command word takes its values from the words that follow (numbers as
  // atof reads them in the "C" locale, a word that is no number as 0 with a message; suffixes
  // as they stand) and asks on the console for those missing at the end of the list ("Expected
  // <prompt> for <word> command."); end of input there drops the command and ends the run.
  // doCommandEx is offered every position first. Commands: crit, crit2, sat, psat, spino,
  // spinox, isoc, x, ter, T, V, TV, TP, isotherm, tree, isop, ll3, bino, binop (V in cm3/mol,
  // P in bar); an unknown word is reported and skipped, "spinox" on a phase that is not binary
  // is reported and skipped with its values. A command that fails (errorflag set by its
  // operation, or a TP state that misses the pressure asked) is reported on the standard error
  // stream; TV and TP print no state report for a state not computed, psat prints the
  // saturation state it found. Ends with "\nTime <clock ticks> \n" and errorflag set when any
  // command failed, was refused or not recognised; an empty list prints nothing.
  void doCommand(int argc, char* const* argv);

  // ==== Gibbs-energy transect (kaldux/vle/FluidPhaseGibbsTransect.cpp) =========================
  // The binary phase at T (K) and P (bar) across x1 = 0, 0.001, ..., 1 (1001 rows, the last at
  // x1 = 1 exactly), each composition's volume solved as the phase kind says from the last
  // root found, into the IGOR file "gibbs" + suffix: x0, x1, V, Vex (cm3/mol), dPdV (bar
  // mol/m3), G, Gex (J/mol; G minus the pure components' G plus the ideal mixing, the Gibbs
  // energy of mixing), fug0, fug1 (bar), the activities a0, a1 and coefficients g0, g1 (also
  // into gamma), G2x = A_VV A_xx - A_xV^2, and err, the volume solve's status flag. A refused
  // suffix, a file that cannot be created or a phase that is not binary: a message, errorflag
  // 1, nothing written; otherwise errorflag 0.
  void calculateGibbsTransect2(double T, double P, const char* suffix);

  // ==== Isopleths (kaldux/vle/FluidPhaseIsopleth.cpp) ==========================================
  // Slopes of the dew curve at fixed y1 (bubble curve at fixed x1) at the point held in T, Vl0,
  // Vv0, xl and xv: dVl/dT, dVv/dT, dx1/dT (dy1/dT) and dP/dT (Pa/K); variable 0 (T) only. A
  // singular system prints a message and writes none of them.
  void next_dew_point_for_isopleth(double& dVl, double& dVv, double& dx1, double& dPdT,
                                   int variable);
  void next_bubble_point_for_isopleth(double& dVl, double& dVv, double& dy1, double& dPdT,
                                      int variable);
  // Traces the bubble (type 2, x1 fixed) or dew (type 1, y1 fixed) curve from T (K) in steps dT
  // (K, signed), a dew curve in pressure steps dP (Pa) where |dP/dT| > 1e5 Pa/K; ends when the
  // step factor falls below 1e-6 (next to the critical point, the phase volumes within half the
  // liquid's of each other, as it should: errorflag 0; elsewhere a stop, errorflag 1, each
  // said), the pressure passes Pmax (Pa) or after 100000 points (errorflag 1). Rows T, P (bar), x0, x1, y0, y1, Vl, Vv (m3/mol), a row only where the point moved
  // (MovedRows), into "isop" + suffix (format 1 IGOR, 2 table) or the array (6); other formats
  // only compute. A temperature step (or, for a dew
  // curve, a pressure step) that is not a number able to move the point is refused: errorflag
  // 1, no file.
  void calculate_an_isopleth(double T, double Vl, double Vv, double x1, double y1, double Pmax,
                             double dT, double dP, int type, char format, const char* suffix,
                             CurveArray* array);

  // ==== Flash and bubble points of n components (kaldux/vle/FluidPhaseMulticomponent.cpp) ======
  // One phase plays the liquid (kind 2, composition x, volume Vl) and the vapour (kind 1, y, Vv);
  // x_0 = 1 - sum x_k, y_0 = 1 - sum y_k over k = 1..n-1. Flash unknowns (Vl, Vv, x_1..,
  // y_1..): rows f_il - f_iv, Pl - Ptarget, Pv - Ptarget and, for n > 2, the n - 2 lever rows
  // that keep x, y and the bulk composition xf on one line. Bubble unknowns (Vl, Vv, y_1..) at
  // the liquid composition xl: rows f_il - f_iv and Pl - Pv. Volumes closer than 0.01 relative
  // (bubble 1e-4), Vl > Vv, a volume at or below the covolume or a fraction (component 0's
  // included) outside [-1e-8, 1 + 1e-8] is refused. Each writes Vl, Vv and the solved
  // compositions into xl, xv.
  void equationForFlashX(double* U, double* G, double** J, int& err, int jacobian, void* info);
  void equationForBubblePointX(double* U, double* G, double** J, int& err, int jacobian,
                               void* info);
  // The flash at T (K) and P (Pa) of the bulk z from the start volumes (m3/mol) and the guesses
  // x, y (n fractions each), and the bubble point at T of the liquid x from the guess y; on the
  // phase's solver with its trace printed. The result in Vl, Vv (also Vl0, Vv0), xl, xv;
  // errorflag 1 when the solve fails, at P <= 0, for one phase taken twice (PhaseStability.h)
  // and for a flash whose tie line does not hold the bulk between its ends (the bulk is one).
  void calculate_flash_pointX(double T, double P, double Vl, double Vv, const double* x,
                              const double* y, const double* z);
  void calculate_bubble_pointX(double T, double Vl, double Vv, const double* x, const double* y);
  // Ternaries: flashes at T (K) and P (Pa) from the bulk (1 - z1 - z2, z1, z2), the bulk moved
  // by step along the line that keeps z1:z2 (z0 falling), into the IGOR file "ter" + name; a
  // failed flash halves the step for the rest of the diagram, which ends below 1e-4 of it
  // (errorflag 0 where the last flash converged to no tie line through the bulk: it has left
  // the two-phase region; 1 otherwise), where the next bulk leaves the triangle (errorflag 0) or
  // after 100000 flashes (errorflag 1, a message). Rows T, P (bar), Vl, Vv (m3/mol), x, y, z, every fraction in
  // [0, 1], a row only where the point moved (MovedRows). Refused with errorflag 1 and no file:
  // a phase of another count than three, a name refused, a step that is not a number able to
  // move the bulk (stepMoves), z1 + z2 not positive (each with a message), a first flash that
  // fails ("Cannot find first point").
  void calculateTernary(double T, double P, double z1, double z2, double step, const char* name,
                        double Vl, double Vv, const double* x, const double* y);

  // ==== Mechanical spinodal (FluidPhaseSpinodal.cpp) ===========================================
  // Spinodal volume at T from V0 (Newton-Raphson in V).
  void calculateSpinodalPoint(double T, double V0);
  // Whether the mechanically stable state at the current T and V lies between the liquid and
  // vapour spinodals, where no phase can exist (below the critical temperature only): the
  // isotherm turns back (dP/dV >= 0) both between V and the liquid side and between V and the
  // vapour side that spinodalBounds gives, sampled in steps of 5 % in V. The phase is left at V
  // with its results; the terms are evaluated at V as by calculate_Z.
  bool liesInsideTheSpinodals();

  // ==== Published range (FluidPhasePublishedRange.cpp) ========================================
  // The range its authors state for the model: T from Tmin to Tmax (K), P up to Pmax (bar);
  // 0 for no bound. Every term of the phase (its ideal-gas term aside) fails outside
  // [Tmin, Tmax], so that no solve returns such a state; a volume solve at a P above Pmax is
  // refused, and calculate_pressure, calculate_state_functions and calculate_fugacities set
  // errorflag for a state outside the range (as for a state where a term fails). Set once the
  // terms exist.
  void setPublishedRange(double Tmin, double Tmax, double PmaxBar);
  // Whether T, or P where a bound is set, lies outside the range.
  bool outsidePublishedRange() const;
  // The same for T (K) and P (Pa) given; NaN crosses no bound, nor does a T a few ulps past or
  // a P within a volume solve's rounding (1e-9) past.
  bool outsidePublishedRangeAt(double T, double P) const;
  // The range as a refusal names it at T (K): "up to 1273.15 K, up to 4000 bar" (empty when
  // none is set).
  std::string publishedRangeBounds(double T) const;
  // The highest pressure (Pa) of the range at T (0 for none): Pmax in the base; a gas the
  // model describes only below its condensation lowers it there.
  virtual double publishedPmaxAt(double T) const;
  // outsidePublishedRange, with a line naming the model, the state and the range on the
  // standard error stream the first time for the object.
  bool refusedOutsidePublishedRange();
  // That line as a refusal gives it ("<model> has no state at ..."; empty inside the range):
  // the volume solve, the stable state at (T, P) and the state at (T, V) leave it in `refusal`.
  std::string publishedRangeRefusal() const;
  // Why the state at the current T and P lies outside the range ("no state at ... K and ...
  // bar, outside its published range (...)"); empty inside it.
  std::string publishedRangeText() const;
  // The note a refusal at T (K) adds after the range (rangeNote, with ": " before it), or
  // nothing: a note on a pressure bound goes only with a state whose temperature is inside,
  // that of a partly published range (on which bound is whose) with every refusal.
  std::string rangeNoteAt(double T) const;
  // The model's name as a range refusal gives it (its chemical system's for one without).
  const char* rangeModelName() const;
  // Whether a term failed at its last evaluation.
  bool aTermFailed() const;
  double rangeTmin = 0, rangeTmax = 0;  // K
  double rangePmax = 0;                 // Pa
  // What a refusal adds after the range (empty: nothing); with a pressure bound, to it alone.
  std::string rangeNote;
  // Whether the range is the one its authors state, or a bound of this program's where they
  // state none (where the model keeps to measured values; rangeNote says which): the refusals
  // call it the "published range" or the "range of validity".
  bool rangePublished = true;
  // Of a range of validity, whether its pressure bound is the authors' (the temperature bound
  // then ours): the "partly published range".
  bool rangePressurePublished = false;
  const char* rangeKind() const
  {
    if (rangePublished)
      return "published range";
    return rangePressurePublished ? "partly published range" : "range of validity";
  }
  bool rangeRefusalSaid = false;

  // ==== Thermal stability (FluidPhaseThermalStability.cpp) ====================================
  // Where the ideal-gas part of the heat capacities comes from: the model's own ideal-gas term,
  // the substance's (substanceIdealGasCv, for a model whose term carries none), or nowhere (the
  // heat capacities, the Joule-Thomson coefficient and the speed of sound cannot be computed).
  enum class IdealGasPart { kOwn, kSubstance, kNone };
  // The heat capacities (J/(mol K)), the isentropic pressure derivative and the Joule-Thomson
  // coefficient (K/Pa) at the current T and V with that ideal-gas part; all NaN for kNone, and
  // `failed` where a term cannot be evaluated there.
  struct HeatCapacities {
    IdealGasPart part = IdealGasPart::kNone;
    double Cv = 0, Cp = 0, dPdVS = 0, JT = 0;  // dPdVS: (dP/dV) at constant S, Pa mol/m3
    bool failed = false;
  };
  HeatCapacities heatCapacities();
  // Whether the state at the current T and V cannot exist as a homogeneous phase because its
  // heat capacity at constant volume is not positive, or below the least its molecules carry
  // (leastHeatCapacityOfMolecules), or its speed of sound is not real, with the ideal-gas part the
  // state report shows (heatCapacities; a term failing there counts as unstable), or because
  // its Cv is more than the model's substance can have (exceedsHeatCapacityOfAnyFluid). A model without any ideal-gas heat capacity is judged on
  // its pressure alone. The phase's fields are left as they were; the terms hold their cells
  // at (T, V).
  bool isThermallyUnstable();
  // Whether Cv (J/(mol K)) at T (K) and V (m3/mol) is more than a phase of the model's
  // substance can have; false in the base.
  virtual bool exceedsHeatCapacityOfAnyFluid(double T, double V, double Cv);
  // The least heat capacity at constant volume (J/(mol K)) of any fluid of the model's
  // molecules, with its name in R and what carries it. Classically Cv = Cv(kinetic) +
  // <dU^2>/(k T^2), never below the kinetic part: translation and rotation of a rigid molecule,
  // 3R for a non-linear one (H2O, CH4), 5R/2 for a linear one (CO2, N2); vibration only adds.
  // The base names no molecule: 3R/2, translation alone.
  struct LeastHeatCapacity {
    double Cv;           // J/(mol K)
    const char* inR;     // "3R/2"
    const char* origin;  // "the translational part alone"
  };
  virtual LeastHeatCapacity leastHeatCapacityOfMolecules() const;
  // The least heat capacities of the two kinds of rigid molecule.
  static LeastHeatCapacity leastHeatCapacityOfNonLinearMolecules();
  static LeastHeatCapacity leastHeatCapacityOfLinearMolecules();
  // Whether T (K) and V (m3/mol) are the model's critical point to the digits a state is given
  // with, where dP/dV = 0 and the two phases are one: that state is the limit of both and no
  // phase is refused it for a dP/dV that rounding leaves at or above 0; false in the base.
  virtual bool isAtTheCriticalPoint(double T, double V) const;
  // isThermallyUnstable for the saturated liquid Vl and vapour Vv at T; the phase stays at V.
  bool saturatedPhasesAreThermallyUnstable();
  // Why the state at the current T and V (its pressure and state functions computed) is no
  // phase: a pressure that is no number, dP/dV >= 0 (but at the critical point), a volume
  // between the spinodals, a mixture inside its diffusion spinodal (the Hessian of the molar
  // Gibbs energy in the mole fractions not positive definite), a heat capacity at constant
  // volume that is not positive, below the least its molecules carry or above any fluid's, or
  // a speed of sound that is not real; empty for a state a phase can have. The phase's results are left as they were.
  std::string whyNoPhase();
  // whyNoPhase less the mechanical conditions, which a curve that skips the volumes where
  // dP/dV >= 0 checks on its own: a pressure that is no number or a thermally unstable state.
  std::string whyThermallyNoPhase();
  // The judge of a state at the current T and V (its pressure and state functions computed),
  // that of the TV command and of every point of a curve: "is refused: <why>" for a state the
  // model refuses as one of its substance (refusesState, a state given by T and V), "is no
  // phase (<why>)" for one no phase has (whyNoPhase, or whyThermallyNoPhase unless
  // `mechanically`), empty for a sound state.
  std::string refusalOfState(bool mechanically);
  // The judge of a state asked at T and V (m3/mol) once calculateFromTV has run: why it is
  // refused or no state ("lies within the model's excluded volume", the range, a term that
  // cannot be evaluated, or refusalOfState(true)), empty for a sound state. Leaves it in
  // `refusal` and sets errorflag where it is not empty.
  std::string judgeStateAtTV(double V);
  // Ideal-gas heat capacity at constant volume (J/(mol K)) of the substance the model stands
  // for, at T (K), for models whose ideal-gas term carries none; 0 where it is not known.
  virtual double substanceIdealGasCv(double T);
  // The name of that substance's ideal gas in reports ("" in the base).
  virtual const char* substanceIdealGasName() const;
  // Whether the ideal-gas term's heat capacity is that of the phase (true in the base); where
  // it is not, the phase is judged as one without it.
  virtual bool idealGasTermGivesHeatCapacity();

  // ==== States of the substance the model stands for (FluidPhaseCombined.cpp) =================
  // Whether the model refuses the state at T (K), P (bar) and V (m3/mol) as one of the
  // substance it stands for: `stable` for the stable state at (T, P), else a state given by
  // T and V. A refusal says why in `refusal`. The base refuses nothing.
  virtual bool refusesState(double T, double P, double V, bool stable);
  // Why a single state at T (K), P (bar) and V (m3/mol) that the model gives sound is no phase
  // of the substance it stands for (a water model's vapour past water's vapour spinodal); empty
  // for one that is, and in the base. judgeStateAtTV, the judge of single states (the TV
  // commands), adds it after the model's own judge; so does the judge of the model's curves
  // (refusalOfCurveState, CurveEnd.h).
  virtual std::string whyNoPhaseOfSubstance(double T, double P, double V) const;
  // Whether V (m3/mol) lies inside the substance's saturation curve at T (K), where a sound
  // state is metastable (the model's own saturation, solved on the phase: call it before the
  // state is calculated); false in the base.
  virtual bool liesInsideTheSaturationCurve(double T, double V);
  // Whether that saturation of the model's own is its substance's (a fluid that is its own
  // substance, the reference equation of water): inside another model's curve a state is
  // metastable on that model alone. True in the base.
  virtual bool ownSaturationIsTheSubstances() const;
  // The note on the state at T (K), P (bar) and V (m3/mol) where a solid of the substance is
  // the stable phase (a water model's supercooled liquid: iceNote); empty in the base.
  virtual std::string noteWhereASolidIsStable(double T, double P, double V);
  // The phase the model gives at T (K), P (bar) and V (m3/mol) where it is not the one the
  // substance has there: the model's phase (a liquid below its critical volume), the
  // substance's saturation pressure at T (bar) that the state lies on the wrong side of, the
  // substance's name and the equation that pressure comes from.
  struct OtherPhaseOfSubstance {
    bool other = false;  // false: the substance has the model's phase there, or no judge
    // the model is the substance's reference equation, its own saturation the substance's:
    // liesInsideTheSaturationCurve is the judge of its states given by T and V
    bool modelIsTheReference = false;
    bool modelGivesLiquid = false;
    // farther from the substance's saturation pressure than the stable state's tolerance
    bool beyondTolerance = false;
    double psat = 0;  // bar
    const char* substance = "";
    const char* reference = "";
  };
  // The judge of the stable state at (T, P), refusesState's: a phase on the other side of the
  // substance's saturation pressure (beyondTolerance: by more than the tolerance the stable
  // state refuses), below the substance's critical temperature and above 0 bar (a water
  // model: IAPWS-95's); none in the base.
  virtual OtherPhaseOfSubstance otherPhaseOfSubstance(double T, double P, double V) const;
  // Why the last stable state, or the last saturation, was refused (empty when it was not).
  std::string refusal;
  // Lowest temperature of the model's saturated states, K (0: no bound of its own): below it a
  // saturation solve fails.
  double lowestSaturationTemperature = 0;
  // Why the saturated states end there, added to the refusal (empty: nothing).
  std::string lowestSaturationNote;
  // Whether T (K) lies below it; then `refusal` says so.
  bool belowLowestSaturation(double T);
  // Highest temperature of the saturated states the model serves, K, where that lies below
  // its own critical point (a model of water whose equation's critical point lies above
  // water's: water's critical temperature); 0 where its critical point bounds them. Above it
  // a saturation is refused, outsideSaturationRange saying why.
  virtual double highestSaturationTemperature() const;
  // Why a saturation at T (K) that could not be solved lies outside the temperatures where the
  // model's saturated liquid and vapour are given, with that range; empty inside it (the base
  // knows no range).
  virtual std::string outsideSaturationRange(double T);
  // Why an isotherm started from a pressure (binop) has no start where component 0 has no
  // saturation at its temperature; empty when it has one.
  virtual std::string noStartFromPressure();
  // Spinodal temperature at V from T0; prints the point when found.
  void calculateSpinodalPoint1(double V, double T0);
  // Spinodal point at P (bar), unknowns (T, V) from (T0, V0).
  void calculateSpinodalPoint2(double P, double V0, double T0);
  // Spinodal point of entropy S (J/(mol K)), unknowns (T, V) from (T0, V0).
  void calculateSpinodalPointFixedS(double S, double V0, double T0);
  void equationForCalculatingSpinodal0(double V, double& f, double& dfdV);
  void equationForCalculatingSpinodal1(double T, double& f, double& dfdT);
  void equationForSpinodalPoint(double* U, double* G, double** J, int& err, int jacobian,
                                void* info);
  void equationForSpinodalPointFixedS(double* U, double* G, double** J, int& err, int jacobian,
                                      void* info);
  // One branch (0 liquid, 1 gas) of the spinodal from the critical point (searched from T0,
  // V0) down to Tmin, in rows of the 12-value spinodal record. The gas branch ends where it
  // would leave P < Pc and V > Vc of that critical point; a branch ends, as it should, at the
  // model's published range and where it turns back in T with no point of the model below. A
  // row the model refuses or that is no phase as TV judges one is traced through, not written;
  // a branch lost otherwise, or with no row, writes nothing (errorflag 1).
  void calculateSpinodalCurve(const char* path, double T0, double V0, char branch, double Tmin,
                              char format, const char* suffix, CurveArray* array);

  // ==== Isentropic and irreversible decompression (FluidPhaseDecompression.cpp) ================
  // Target entropy S0 of the isentropic solves, J/(mol K).
  void set_entropy(double S);
  // S - S0 at V and the current T.
  double equationForIsentropic(double V, void* extra);
  // (S - S0, P - Ptarget), unknowns (T, V).
  void equationForCalculatingTVFromPS(double* U, double* G, double** J, int& err, int jacobian,
                                      void* info);
  // Energy balance of an irreversible decompression at T; record: external pressure (Pa),
  // initial V, initial U, added heat capacity, initial T.
  double equationForIrreversibleDecompression(double T, void* record);
  // V of entropy S at T, from V0.
  void calculate_isentropic_point_at_fixed_T(double T, double S, double V0);
  // T and V of entropy S at P (bar), from (T0, V0).
  void calculate_isentropic_point_at_fixed_P(double P, double S, double T0, double V0);
  // The state given by T and S, from the current V; print: state report.
  void calculateFromTS(double T, double S, char print);
  // End state of the decompression of (T0, V0) against Pex (Pa) with an added heat capacity
  // cm (J/(mol K)): the stable state at Pex that closes the balance, searched from the
  // temperature Ts and, where that misses, bracketed on the stable states at Pex
  // (bracketRootOnSide); a two-phase end is refused. errorflag clear with the phase at the
  // end, else set with the reason in `refusal`.
  void calculate_irreversible_decompression_point_at_fixed_p(double T0, double V0, double Pex,
                                                             double cm, double Ts);
  // Isentrope of entropy S from T0 in steps dT (or 1 bar where it is steep), within
  // (Tmin, Tmax) and [Pmin, Pmax] (Pa), in rows of the 13-value path record; file "isos" +
  // suffix for the text forms. Its points are judged as TV judges a state (PathTrace): a
  // stretch of no row is said and the path goes on past it, broken there (a row of nan,
  // CurveWriter::breakRow); where no stable state of the path is found it ends with its note.
  // errorflag 1 when it gives no row (or its file is refused or not written), else 0.
  void calculateTheIsentropicCurve(double S, double T0, double dT, double Tmin, double Tmax,
                                   double Pmin, double Pmax, char format, const char* suffix,
                                   CurveArray* array);
  // The same through the state given by T and P (bar) when V is not positive, else T and V.
  void calculateTheIsentropicCurve(double T, double P, double V, double dT, double Tmin,
                                   double Tmax, double Pmin, double Pmax, char format,
                                   const char* suffix, CurveArray* array);

  // ==== Saturated states of given entropy or volume, tie-lines (FluidPhaseSaturatedStates.cpp) ==
  // Residuals of the saturated state whose liquid (or vapour) has the entropy S0: unknowns
  // x = (T, Vl, Vv), f = (fl - fv, Pl - Pv + pressureOffset, Sl - S0) (Sv - S0), fl and fv the
  // fugacities of the major component; J[i][k] = df_i/dx_k. Entries that do not depend on an
  // unknown are left to the solver's zero-filled Jacobian.
  void equationForLiquidSaturationFromS(double* x, double* f, double** J, int& err, int order,
                                        void* data);
  void equationForGasSaturationFromS(double* x, double* f, double** J, int& err, int order,
                                     void* data);
  // Residuals of the saturation with one volume given (homogenisation of an inclusion):
  // unknowns (T, Vv) with the liquid volume fixed at Vl, or (T, Vl) with the vapour volume fixed
  // at Vv; f = (fl - fv, Pl - Pv + pressureOffset).
  void equationForLiquidTh(double* x, double* f, double** J, int& err, int order, void* data);
  void equationForGasTh(double* x, double* f, double** J, int& err, int order, void* data);
  // The saturated state whose liquid (vapour) has the entropy S (J/(mol K)), from the current
  // T and the start volumes Vl0, Vv0. Result in T, Vl, Vv and errorflag; the phase is left at
  // the saturated liquid (vapour) with its state functions, and its kind is left vapour.
  void calculateLiquidSaturationFromEntropy(double S);
  void calculateGasSaturationFromEntropy(double S);
  // Homogenisation temperature of a liquid (vapour) of volume V (m3/mol) from the current T
  // and the start volume Vv0 (Vl0) of the other phase. The phase kind is left vapour.
  void calculateLiquidTh(double V);
  void calculateGasTh(double V);
  // Tie-line at P (bar, from the start temperature T0) or at T (from Vl0, Vv0): state reports
  // of both ends on the standard output and one row a phase into the open file (12 values at
  // P, 13 at T; no row when file is null). A failed saturation: errorflag 1, nothing reported,
  // the reason in `refusal` and on stderr.
  void calculateConodeFromP(double P, double T0, std::FILE* file);
  void calculateConodeFromT(double T, std::FILE* file);
  // The same into the file "conop" + suffix ("cono" + suffix); format 1 IGOR, else "# " table.
  void calculateTheConodeFromP(double P, double T0, char format, const char* suffix);
  void calculateTheConodeFromT(double T, char format, const char* suffix);

  // ==== Two-phase lines (FluidPhaseTwoPhaseLines.cpp) ===========================================
  // Walks the saturation curve as calculate_saturation_curve does (type, T, dT, Vl, Vv, Tmin
  // alike) and writes, at every saturated temperature where the liquid-vapour mixture of the
  // given overall entropy, volume, enthalpy or internal energy exists (vapour fraction q in
  // [0, 1]), one 14-value row of mixture properties into "iso" + tag + suffix (format 1 IGOR,
  // any other the text table). errorflag 1 when no row is written (or the file is refused or
  // not written), else 0.
  void calculateIsoBiphasic(IsoParameterFlag flag, double value, short type, double T,
                            double dT, double Vl, double Vv, double Tmin, char format,
                            const char* suffix);

  // ==== Isenthalpic points and curves (FluidPhaseIsenthalps.cpp) ================================
  // H - H0 at V and the current T.
  double equationForIsenthalpic(double V, void* extra);
  // (H - H0, P - Ptarget), unknowns (T, V).
  void equationForCalculatingTVFromPH(double* U, double* G, double** J, int& err, int jacobian,
                                      void* info);
  // V of enthalpy H (J/mol) at T, from V0.
  void calculate_isenthalpic_point_at_fixed_T(double T, double H, double V0);
  // T and V of enthalpy H at P (bar), from (T0, V0); solved to a residue of 1e-6, after which
  // the system solver's maximum residue is 1e-8.
  void calculate_isenthalpic_point_at_fixed_P(double P, double H, double T0, double V0);
  // Isenthalp of enthalpy H from T0, in steps dT taken where the pressure falls (2 bar
  // pressure steps where |(dP/dT)_H| > 1e6 Pa/K), within (Tmin, Tmax) and [Pmin, Pmax] (Pa),
  // in rows of the 13-value path record; file "isoh" + suffix for the text forms, its points
  // judged as the isentrope's. errorflag 1 when it gives no row (or its file is refused or not
  // written), else 0.
  void calculateTheIsenthalpicCurve(double H, double T0, double dT, double Tmin, double Tmax,
                                    double Pmin, double Pmax, char format, const char* suffix,
                                    CurveArray* array);
  // The same through the state given by T and P (bar) when V is not positive, else T and V.
  void calculateTheIsenthalpicCurve(double T, double P, double V, double dT, double Tmin,
                                    double Tmax, double Pmin, double Pmax, char format,
                                    const char* suffix, CurveArray* array);

  // ==== Isotherms, isochors and isobars (FluidPhaseIsolines.cpp) ================================
  // Each sets errorflag when it gives no point (or its file is refused or not written), and
  // clears it otherwise. Where one goes on past a stretch without rows, a break row (nan,
  // writeCurveBreak) stands between the rows on its two sides.
  //
  // Mechanically stable points of the isotherm T for V over [V1, V2] in n geometric steps,
  // upwards (direction 0) or downwards (1); the branch it starts on ends with a "nan" break
  // line at its spinodal. With bothBranches the trace goes on past the loop (its gap said once)
  // along the other branch. Rows of 13 values into file (formats 1 and 2) or array (format 6).
  void calculate_isotherm(std::FILE* file, double T, double V1, double V2, int n, int direction,
                          char format, CurveArray* array, bool bothBranches = false);
  // The isotherm in 1000 steps into "isot" + suffix (formats 1 and 2) or the array.
  void calculateTheIsotherm(double T, double V1, double V2, int direction, char format,
                            const char* suffix, CurveArray* array, bool bothBranches = false);
  // n + 1 temperatures from T1 to T2 in geometric steps at the volume V; rows of 13 values for
  // the stable points.
  void calculate_isochor(std::FILE* file, double V, double T1, double T2, int n, char format,
                         CurveArray* array);
  // The same with T (K) and P (bar) only, at every point.
  void calculate_simplified_isochor(std::FILE* file, double V, double T1, double T2, int n,
                                    char format, CurveArray* array);
  // The isochor with about one point a kelvin into "isoc" + suffix (formats 1 and 2, with the
  // gnuplot script "g105.gp" for 2) or the array. A volume that is not a positive number, or
  // lies inside the first term's excluded volume, is refused with a message and errorflag 1
  // before any file is touched.
  void calculateTheIsochor(double V, double T1, double T2, int simplified, char format,
                           const char* suffix, CurveArray* array);
  // Isobar at p (bar) from (T0, V0) inside Tmin <= T <= Tmax, Vmin < V < Vmax, with nominal
  // steps dT (K) and dV (m3/mol) whose ratio dV/dT decides between steps in T and in V; a
  // non-zero stop ends it at the first unstable point. Rows of 13 values into "isob" + suffix
  // (formats 1 and 2) or the array (6; the array row differs from the file row). Where solves
  // keep failing the step is halved and, below 1e-4 of it, the phase kind is switched: the
  // phase keeps the kind it was switched to. No step, a step that no longer moves the state and
  // the most points a curve has end it with errorflag set. Vl0 and Vv0 are restored on return.
  void calculate_TV_isobar(double p, double T0, double V0, double Tmin, double Tmax, double Vmin,
                           double Vmax, double dT, double dV, char stop, char format,
                           const char* suffix, CurveArray* array);

  // ==== Binary mixtures: spinodal and equilibrium points (FluidPhaseBinarySpinodal.cpp) =========
  // x is the mole fraction of component 1; D2 = A_VV A_xx - A_xV^2 from the mixture sum.
  // One-unknown residuals: A_VV in V; D2 in V (the liquid one flags points with dD2/dx > 0);
  // D2 in x.
  void equationForCalculatingMechanicalSpinodal(double V, double& f, double& dfdV);
  void equationForCalculatingSpinodalFromV(double V, double& f, double& dfdV);
  void equationForCalculatingLiquidSpinodalFromV(double V, double& f, double& dfdV);
  void equationForCalculatingSpinodalFromX(double x, double& f, double& dfdx);
  // Mechanical spinodal volume at T from V0 at the current composition.
  void calculateMechanicalSpinodalPoint(double T, double V0);
  // Diffusion spinodal volume at T and composition (1 - x, x) from V0; prints a progress line.
  void calculateLiquidSpinodalPointInMixtureIterateV(double T, double V0, double x);
  void calculateSpinodalPointInMixtureIterateV(double T, double V0, double x);
  // Diffusion spinodal composition at T and V from x0; prints the solver trace and a line.
  void calculateSpinodalPointInMixtureIterateX(double T, double V, double x0);
  // Residuals (f0 - fugacityTarget0, f1 - fugacityTarget1), unknowns (V, x), of a liquid
  // (vapour) state; every trial volume is stored in Vl (Vv).
  void equationForLiquidEquilibriumPoint(double* U, double* G, double** J, int& err,
                                         int jacobian, void* info);
  void equationForGasEquilibriumPoint(double* U, double* G, double** J, int& err, int jacobian,
                                      void* info);
  // The liquid (vapour) state at T whose fugacities are f0 and f1 (Pa), from the start (Vs, xs),
  // paired with the state (Vo, xo). On success Vl0 and xl[1] (Vv0 and xv[1]) hold it. The phase
  // kind is left liquid (vapour) and the composition at the last trial.
  void calculate_liquid_equilibrium_point(double T, double Vo, double xo, double f0, double f1,
                                          double xs, double Vs);
  void calculate_gas_equilibrium_point(double T, double Vo, double xo, double f0, double f1,
                                       double xs, double Vs);
  // Cp at (T, P bar) by a central difference of H/M beside the analytic Cp/M, J/(kg K), on the
  // standard output.
  void checkCpAt(double T, double P);

  // ==== Binary mixtures: spinodal curves (FluidPhaseBinarySpinodal.cpp) =========================
  // Mechanical spinodal at T, composition marching from pure component 0 to pure component 1,
  // into "spinom" + suffix (IGOR).
  void calculateIsothermalMechanicalSpinodal(double T, double V0, const char* suffix);
  // Diffusion spinodal at T with its paired equilibrium states, into "spinox" + suffix (IGOR):
  // mode 0 steps x down by 0.001 and pairs a vapour, mode 1 steps V up by 1e-7 m3/mol and pairs
  // a liquid; non-zero fromCritical starts from the critical point in (x, V).
  void calculateIsothermalSpinodalCurveInMixture(const char* suffix, double T, double V0,
                                                 double x0, char mode, char fromCritical);
  // Diffusion spinodal at the current composition from T0 in steps dT down to Tmin, branch 0 on
  // the liquid side (dD2/dV <= 0), 1 on the vapour side; rows of the spinodal record into
  // "spinot" + suffix (format 1 IGOR, else the text table). Non-zero fromCritical starts from
  // the critical point in (T, V).
  void calculateSpinodalCurveInMixture(double T0, double V0, char branch, double Tmin, double dT,
                                       char format, const char* suffix, char fromCritical);

  // ==== P-V-T surfaces and diagrams (FluidPhaseSurfaces.cpp) ===================================
  // Temperatures in K, volumes in m3/mol. Surfaces: nT + 1 temperatures from T1 to T2 and the
  // volumes V1 g^j <= V2, g = (V2/V1)^(1/nV), j = 0 ... nV, contoured by gnuplot.
  // The chosen property at every node into "parsurf.txt" and the script "g52.gp"; levels in the
  // property's unit (bar for the pressure), or null for count automatic levels.
  void calculate_iso_surface(const double* levels, int count, double T1, double T2, double V1,
                             double V2, int nT, int nV, ThermoCalcFlag property);
  // P at every node into "psurf.txt" and the script "g8.gp" at count >= 1 levels (bar).
  void calculate_P_surface(const double* levels, int count, double T1, double T2, double V1,
                           double V2, int nT, int nV);
  // The isochor V from T1 to T2 (T2 included) in n geometric steps into "pt" + suffix, and the
  // isotherm T from V1 to V2 (V2 excluded) into "pvt" + suffix + ".txt"; format 1 IGOR, any
  // other bare rows.
  void calculate_PT_isochor(double V, double T1, double T2, int n, char format,
                            const char* suffix);
  void calculate_PV_isotherm(double T, double V1, double V2, int n, char format,
                             const char* suffix);
  // One isochor per volume (isotherm per temperature), curve i into the file of suffix + (i + 1);
  // format 1 IGOR files, format 2 bare rows and the script "g6.gp" ("g5.gp"), any other nothing.
  // The suffix holds 1 to 7 characters.
  void build_PT_isochor_diagram(const double* volumes, int count, double T1, double T2, int n,
                                char format, const char* suffix);
  void build_PV_isotherm_diagram(const double* temperatures, int count, double V1, double V2,
                                 int n, char format, const char* suffix);

  // ==== Enthalpy diagrams (FluidPhaseEnthalpyDiagrams.cpp) =====================================
  // gnuplot scripts over a saturation file (28-value rows), an optional curve file of the
  // caller's (or null) and the isobar files "isob" + 100 p (p in bar) or isotherm files
  // "isot" + 100 T (T in K) written beforehand. Enthalpies in J/mol, or in kJ/kg with perMass
  // set (T-H, P-H) or molar clear (H-S).
  // T-H diagram into "g62.gp" (not run).
  void draw_enthalpic_diagram_HT(const char* saturation, const char* extra, char perMass,
                                 const double* pressures, int count);
  // P-H diagram into "g61.gp" (not run).
  void draw_enthalpic_diagram_HP(const char* saturation, const char* extra, char perMass,
                                 const double* temperatures, int count);
  // H-S diagram into "g63.gp", handed to gnuplot.
  void draw_enthalpic_diagram_HS(const char* saturation, const char* extra, char molar,
                                 const double* temperatures, int nTemperatures,
                                 const double* pressures, int nPressures);

  // ==== Characteristic curves (FluidPhaseCharacteristicCurves.cpp) =============================
  // Residuals at the trial volume V (after calculate_state_functions): JT, dZdV, Z - 1, dZdT.
  double equationForJouleThomsonInversionTemperature(double V, void* datum);
  double equationForBoylePoint(double V, void* datum);
  double equationForIdealPoint(double V, void* datum);
  double equationForJoulePoint(double V, void* datum);
  // The point of the curve at T (K), searched in V from V0 (m3/mol) by a secant solve; the
  // phase is left at the solution with its state functions; errorflag 1 when the solve fails
  // (for the Joule-Thomson inversion also when the state found is mechanically unstable or
  // lies between the spinodals), and when its volume exceeds 10 m3/mol or its pressure is not
  // finite: the curves end there, at about zero pressure.
  void calculateJouleThomsonInversionTemperature(double T, double V0);
  void calculateBoylePoint(double T, double V0);
  void calculateIdealPoint(double T, double V0);
  void calculateJoulePoint(double T, double V0);
  // The curve from (T0, V0) in steps dT while the next temperature stays in [Tmin, Tmax], into
  // the file path (format 1 IGOR, any other a "# " table; rows T (K), V (cm3/mol), P (bar)).
  // A failed point is retried at the last temperature plus dT/2, dT/4 ... dT/128 before the
  // curve ends with errorflag 1. A null suffix names the columns "T(1)", "V(2)", "P(3)".
  void calculateJouleThomsonInversionCurve(const char* path, double T0, double V0, double dT,
                                           double Tmin, double Tmax, char format,
                                           const char* suffix);
  void calculateBoyleCurve(const char* path, double T0, double V0, double dT, double Tmin,
                           double Tmax, char format, const char* suffix);
  void calculateIdealCurve(const char* path, double T0, double V0, double dT, double Tmin,
                           double Tmax, char format, const char* suffix);
  void calculateJouleCurve(const char* path, double T0, double V0, double dT, double Tmin,
                           double Tmax, char format, const char* suffix);

  // ==== Virial coefficients, ideal-gas limit, properties grid (FluidPhaseVirial.cpp) ============
  // B0, B1 (cm3/mol) and C (cm6/mol2) at T on the standard output; the phase ends at
  // V = 100 m3/mol.
  void calculateVirialCoefficients(double T);
  // T, P at 100 m3/mol (bar), B0, B1, C and the signed square root of C from T1 to T2 in steps
  // of 1 K into "virial" + suffix (format 1 IGOR, any other bare rows).
  void plotVirialCoefficients(double T1, double T2, char format, const char* suffix);
  // Z and da = sum of the terms' a (fugacity form) + ln V + Z - 1 at the volume V from T1 to T2
  // in steps of 1 K into "inf" + suffix (format 1 IGOR with comments, any other bare rows).
  void checkInfiniteVolumes(double V, double T1, double T2, char format, const char* suffix);
  // rho, Cv, Cp, alpha, beta and (d alpha/dT)_P from T1 to T2 in steps of 5 K and from V1 to V2
  // (m3/mol) in steps of about 1e7 Pa, into the IGOR file "prop" + suffix; one "nan" row for a
  // run of unstable points and after each temperature. A row ends where the step no longer
  // moves V or after 1e6 nodes, the grid after 1e7 nodes.
  void calculatePropertiesGrid(double T1, double T2, double V1, double V2, const char* suffix);
  // Residuals (G - Gt, P - Pv), unknowns (T, V), as a liquid; info: target Gibbs energy
  // (J/mol) and vapour pressure (bar). Points below 270 K or 1.7e-5 m3/mol are invalid.
  void equationForDisequilibratedLiquid(double* U, double* G, double** J, int& err, int jacobian,
                                        void* info);
  // The liquid at Pv = P + 1 bar whose Gibbs energy exceeds the vapour's at (T, Pv) by
  // 17000 J/mol, solved from (373.15 K, 1.8e-5 m3/mol) with the solver trace; prints both.
  void calculateDisequilibratedLiquid(double T, double P);
  // ==== Curve drivers and diagnostics (FluidPhaseCurveDrivers.cpp) ==============================
  // File names are the prefix followed by the suffix; a refused suffix writes nothing (the
  // curve drivers then set errorflag). The curve drivers otherwise report through the builders
  // they call.
  // Saturation curve from the critical point (searched from TcEstimate, VcEstimate) down to
  // Tmin in 1 K steps, into "satu" + suffix in the given output format.
  void calculateTheSaturationCurve(const char* suffix, char format);
  // Saturation at T (K), then the curve up in 1 K steps with the closing critical row, into
  // the IGOR file "satu" + suffix.
  void calculateTheSaturationCurveFromT(double T, const char* suffix);
  // Liquid and gas spinodal curves from the critical point down to Tmin into the IGOR files
  // "spino" + suffixL and "spino" + suffixG; one suffix for both is refused with a message
  // (errorflag 1, nothing written).
  void calculateTheSpinodals(const char* suffixL, const char* suffixG);
  // Both diffusion spinodal branches of the binary of composition (1 - x1, x1) from its
  // critical point (searched from T0, V0) down to Tmin in 1 K steps, or to where a branch turns
  // back (it ends there, flag clear), into the IGOR files "spinot" + suffixL and "spinot" +
  // suffixG; a branch that fails keeps the earlier file of its name. A phase that is not binary, or one suffix for
  // both, is refused: the message ("Not a binary mixture. N = <n>"), errorflag 1, nothing
  // traced.
  void calculateTheSpinodals2(double T0, double V0, double x1, const char* suffixL,
                              const char* suffixG);
  // Prints the saturated liquid volume, density and pressure at the homogenisation
  // temperature T (K); prints nothing when the saturation solve fails.
  void calculateTheDensityFromTh(double T);
  // Value and first derivative with respect to variable `variable` (0 T, 1 V, 2 + i x_i) of
  // the node named `node` of term `term` (-1: the ideal-gas term; the root when no node of
  // that name exists), for the variable running from `from` to `to` in steps `step`, into the
  // IGOR file "par" + suffix. An index that selects no term writes nothing.
  void plotParameterVariation(int term, const char* node, int variable, double from, double to,
                              double step, const char* suffix);
  // Connection check, evaluation and node values of term `term` (-1: the ideal-gas term), on
  // the standard output; the name is not read.
  void checkInteraction(int term, const char* name);

  // ==== Bubble nuclei, emulsions, Salla spinodal (FluidPhaseNuclei.cpp) =========================
  // G - G0 of the vapour of volume V at the current T; V is stored in Vv. A V that is negative
  // or within 1e-8 m3/mol of Vl is flagged through evaluationError.
  double equationForBubbleNucleus(double V, void* extra);
  // Vapour of a bubble nucleus in equilibrium with the liquid of volume Vl at T (K), searched
  // from the vapour volume Vv0 (m3/mol): the phase is left in that vapour state, its pressure
  // the pressure inside the nucleus; errorflag 1 when the solve fails.
  void searchBubbleNucleusPressure(double T, double Vl, double Vv0);
  void setEmulsion(EmulsionFlag kind, double radius, double parachor);
  // Saturation curves of an emulsion, one for each of the n radii (m; > 0 droplets: liquid
  // pressure, < 0 bubbles: vapour pressure, 0 plain saturation), from the critical point
  // (searched from T and V) down to Tmin in steps dT, into the text tables "emuls0" ...; then
  // the gnuplot script "g58.gp" of the pressures against T. The last radius's emulsion stays.
  void plot_emulsion_stability_curves(const double* radii, int n, double T, double dT, double V,
                                      double Tmin, double parachor);
  // 2U - U1 - U2 of the saturated liquid at T; record: U1, U2 (J/mol).
  double equationForSallaSpinodal(double T, void* record);
  // Temperature at which the saturated liquid's internal energy is the mean of the liquid and
  // vapour internal energies of the 1-bar boiling point; printed with the status flag.
  void calculateTheSallaSpinodalTemperature();

  // ==== Data, in declaration order =============================================================
  // Term list and identity
  short calculated = 0;  // set and tested only by models that solve their own state
  int nInteractions = 0;
  Interaction** interactions = nullptr;
  Interaction* idealInteraction = nullptr;
  char systemCode = 0;

  // Public results
  double Z = 0;
  double A = 0, U = 0, H = 0, S = 0, G = 0;  // J/mol, S in J/(mol K)
  double Cv = 0, Cp = 0;                      // J/(mol K)
  double* rcp = nullptr;                      // ln(fugcoef_i Z)
  double* dfugcoefdT = nullptr;               // at constant V
  double* dfugcoefdP = nullptr;               // at constant T
  double* dfugcoefdV = nullptr;               // at constant T
  double** dfugcoefdx = nullptr;              // [i][j] at constant T and V
  double* drcpdT = nullptr;
  double* drcpdV = nullptr;
  double** drcpdx = nullptr;
  double* drcpdP = nullptr;

  // Start, saturation and equilibrium values
  double Vl0 = 0, Vv0 = 0;  // liquid and vapour start volumes, m3/mol
  double Vp = 0;            // third-phase molar volume
  double Vl = 0, Vv = 0;    // saturated liquid and vapour volumes
  short majorComponentIndex = 0;
  int cpspMode = 1;
  double* xl = nullptr;  // liquid, vapour, third-phase and feed compositions
  double* xv = nullptr;
  double* xp = nullptr;
  double* xf = nullptr;
  double Ptarget = 0;  // Pa
  double S0 = 0, H0 = 0, G0 = 0;
  double bipWeight = 0;

  // Derivatives of the state
  double dZdV = 0, dZdP = 0;
  double dPdT = 0, dPdV = 0;  // Pa/K at constant V; Pa mol/m3 at constant T
  double dZdT = 0;
  double dVdT = 0;  // at constant P
  double dHdT = 0, dHdV = 0;
  double dSdT = 0, dSdV = 0;
  double* dVdx = nullptr;  // at constant T and P
  double* dZdx = nullptr;  // at constant T and V
  double* dPdx = nullptr;  // at constant T and V
  double d2ZdT2 = 0, d2ZdTdV = 0, d2ZdV2 = 0;
  double d2PdT2 = 0, d2PdV2 = 0, d2PdTdV = 0;
  double d2VdT2 = 0;
  // Derivative record of A(T, V, x) in J/mol, in the order of the derivative set
  double A_V = 0, A_x = 0, A_xx = 0, A_xV = 0, A_VV = 0, A_xxx = 0, A_xxV = 0, A_xVV = 0,
         A_VVV = 0, A_xxxx = 0, A_xxxV = 0, A_xxVV = 0, A_xVVV = 0, A_VVVV = 0, A_T = 0,
         A_TT = 0, A_VT = 0, A_xT = 0, A_VVT = 0, A_xVT = 0, A_xxT = 0, A_VVVT = 0, A_xVVT = 0,
         A_xxVT = 0, A_xxxT = 0, A_VTT = 0, A_xVTT = 0, A_VVTT = 0, A_xxTT = 0;
  double criticality4 = 0;
  double JT = 0;          // Joule-Thomson coefficient, K/Pa
  double soundSpeed = 0;  // m/s
  double deltaHvap = 0;   // J/mol
  // dV/dP at constant T: 0 for phases made of terms (closed-form cubics store 1/(dP/dV))
  double dVdP = 0;
  double* dHdx = nullptr;  // dH/dx_i, written by the closed-form cubics

  // Solvers and searches
  NewtonRaphson* volumeSolver = nullptr;  // shared by the volume and temperature solves
  Newton* systemSolver = nullptr;         // rebound by every two-unknown solve
  // Work point of the critical and special-point searches: work temperature (K), volume
  // (m3/mol) and x1; the index of the model parameter searched (parIndex1), its last solved
  // value (par1) and the start of its next solve (par1Previous); cpspMode the search mode of
  // the special points; a second parameter's index and value (parIndex2, par2).
  double refT = 0, refV = 0, refX = 0;
  int parIndex1 = 0, parIndex2 = 0;
  double par1 = 0, par1Previous = 0, par2 = 0;
  char withVenturi = 0;

  // Surface and emulsion values
  EmulsionFlag emulsion = 0;
  double radius = 0;  // m
  double sigma = 0;   // N/m
  double parachor = 0;
  double pressureOffset = 0, temperatureOffset = 0;  // Pa, K
  char offsetOnVapour = 0;
  double Pl = 0, Pv = 0;  // Pa
  double fugacityTarget0 = 0, fugacityTarget1 = 0;

  // Critical estimates and limits
  double TcEstimate = 0, VcEstimate = 0;
  double Vc = -1;  // set by the saturation-curve tracer
  double Sc = 0;
  double Tmin = 80;  // K

  // Reserved for the closed-form cubic models: the Z of their cubic-equation solve, a value of
  // their state-function calculation, and a per-component work array.
  double cubicZ = 0;
  double cubicState = 0;
  double* cubicWork = nullptr;

protected:
  // Number of slots of the list (0 without a list). Loops over the terms skip empty slots.
  int termCount() const { return interactions ? nInteractions : 0; }

private:
  // Sizes the fluid's own per-component arrays for the phase's n.
  void allocateFluidArrays();
  void releaseFluidArrays();
  // One volume solve from V0: the root into V, then dPdV and dZdP; true when the solver
  // converged and the root is accepted.
  bool solveVolumeFrom(double V0);
  // Whether the volume the solver left (its last evaluation at V) is a state of pressure P
  // that can exist: no term failed there, dP/dV < 0, the pressure met within the solver's
  // tolerance (after the one-step correction of a miss above 10 kPa) and not between the
  // spinodals, and thermally stable.
  bool acceptSolvedVolume();
};

}  // namespace kaldux
