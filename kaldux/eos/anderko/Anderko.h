#pragma once
// Anderko: the Anderko-Pitzer equation of state of fluids made of H2O, NaCl, KCl, CO2 and CH4
// (Anderko and Pitzer 1993; Duan, Moller and Weare's fits of the gas systems), the sum of three
// terms over the components chosen by a system code:
//
//   a = A/RT = -ln V + A_hs(eta) + A_dip(T, V, x) + A_disp(T, V, x)
//
// the hard-sphere repulsion Boublik (slot 0, which carries -ln V), the Dipole term (slot 1) and
// the mixture dispersion AnderkoDispersion (slot 2). Each component is given by its covolume b
// (m3/mol) and dipole moment mu (debye):
//
//   component  b (m3/mol)       mu (debye)  M (kg/mol)
//   H2O        2.84959143e-05   1.85        0.018015268
//   NaCl       6.00124e-05      6.4         0.058443
//   KCl        8.1783e-05       7.3         0.074551
//   CO2        4.952e-05        0           0.0440095
//   CH4        4.4e-05          0           0.0160425
//
// Systems (codes of kaldux/fluid/ChemicalSystems.h): 1 H2O, 2 CO2, 3 CH4, 4 NaCl, 5 KCl,
// 10 H2O-NaCl, 11 H2O-CO2, 12 H2O-CH4, 13 H2O-KCl, 14 NaCl-CO2, 15 NaCl-CH4, 20 H2O-NaCl-CO2,
// 21 H2O-NaCl-CH4. The dispersion data of 31 (H2O-NaCl-KCl, the factors of the three together)
// and of 32 (five components) do not exist: those codes, 30 and every other one are refused.
//
// The model has no ideal-gas term: Z, P, the fugacities and every equilibrium at one
// temperature are complete, A, U, H, S, G, Cv and Cp lack the ideal-gas part that depends on
// temperature alone. T in K, V in m3/mol, P in bar at the entry points.
//
// Range: the brines H2O-NaCl and H2O-KCl (codes 10, 13) from 573.15 to 1073.15 K up to
// 5000 bar, where Anderko and Pitzer fitted them; outside, no state (errorflag 1, see
// FluidPhase::setPublishedRange), and the critical curve ends at the edge. H2O-NaCl-CO2 and
// H2O-NaCl-CH4 are refused below 573.1 K, where their H2O-salt factors have no value; no upper
// bound of theirs is stated. NaCl alone is refused below 540.3 K, where its dispersion
// function has no value; KCl alone has no saturated states below 425.38 K (1.3e-12 bar),
// where the pressure of its liquid no longer resolves its vapour pressure. The other systems
// carry no range.
//
// Accuracy of the H2O-NaCl critical curve against Knight and Bodnar (1989), Tc = 374.1 +
// 8.8 w + 0.1771 w^2 - 0.02113 w^3 + 0.0007334 w^4 (C, w wt% NaCl), Pc = 2094 - 20.56 Tc +
// 0.06896 Tc^2 - 8.903e-5 Tc^3 + 4.214e-8 Tc^4 (bar, Tc in C): the model lies above it by
// 6.8 K and 5.9 % in pressure at 1 wt%, 11.1 K and 8.2 % at 3.2 wt% (687.7 K and 317.8 bar;
// seawater's critical point is 680 K and 298.5 bar), 12.0 K and 9.3 % at 5 wt%, 46 K and 36 %
// at 10 wt%, 102 K and 62 % at 15 wt%, 107 K and 56 % at 20 wt%; its water's critical point
// is 648.6 K and 223.2 bar. The coefficients are those of the publication as transcribed; no
// single one, read with a digit, sign or decimal point changed, brings the curve onto Knight
// and Bodnar's (the nearest, 0.5431 for the 0.5731 of the salinity factor's exponential,
// leaves 5 K at 1-3 wt% and 15 K at 20 wt%).
//
// Life: Anderko(kind), then one setSystemCode (or FluidPhase::setSystemType) configures it for
// good; a model for another system is a new object. useVLE equips it for equilibria with a
// vapour twin of its own system and an IFP over the pair, both owned by the model.
//
// Sources: Anderko.cpp (construction, systems, equilibria), AnderkoStartValues.cpp (start
// values of equilibria), AnderkoCurves.cpp (curves and ternary diagrams), AnderkoTables.cpp
// (volumes beside published tables, the single-state check, the mixture spinodal, the extra
// commands).
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "kaldux/platform/CurveArray.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

class IFP;

class Anderko : public WaterEOS {
public:
  // The data of one component.
  struct Component {
    const char* name;
    double covolume;      // m3/mol
    double dipoleMoment;  // debye
  };
  // H2O, NaCl, KCl, CO2, CH4.
  static const Component kComponents[5];
  // The component of that name, or null.
  static const Component* componentNamed(const char* name);
  // Whether the model builds the system of the code.
  static bool implementsSystem(int code);

  // kind: 1 vapour, 2 liquid, 5 vapour whose volume solve starts from its start volume. Three
  // terms, no components yet; start volumes 2e-5 (liquid) and 2e-4 m3/mol (vapour),
  // critical-point search from 648.6 K and 6.174e-5 m3/mol.
  explicit Anderko(int kind);
  // Deletes the vapour twin, then the equilibrium object, then the terms.
  ~Anderko() override;
  // Water's start where water is the major component, else about the model's critical point.
  double saturationPressureStart(double T) override;

  // The first implemented code configures the model: the dispersion term gets the code, then
  // the phase its components (names, molar masses, the phase's M for one component), the
  // covolumes and dipole moments of the other two terms, the critical-search guesses, the
  // lowest curve temperature where the system gives one and the initial composition (all of
  // the first component). A refused code ("Anderko system type %d not implemented") or a
  // second code (a message when it differs) leaves the model as it was.
  void setSystemCode(char code) override;
  // The code the model is configured for; 0 before.
  int configuredSystem() const { return configured_; }

  // Volume solve, pressure, fugacities and state functions of an unconfigured model: a
  // message and errorflag 1, nothing else changed.
  void calculate_molar_volume() override;
  void calculate_pressure() override;
  void calculate_fugacities() override;
  void calculate_state_functions() override;

  // Makes the model a liquid with a vapour twin (Anderko(1) of the same code) and an IFP over
  // the pair, named with the components; a later call makes nothing new, nor does a call on a
  // model whose system is not set (a message).
  void useVLE();
  IFP* equilibrium() const { return vle_.get(); }
  Anderko* vapourTwin() const { return twin_.get(); }

  // ==== Start values of equilibria (AnderkoStartValues.cpp) =====================================
  // They go to the liquid and vapour start volumes Vl0, Vv0 and the two-phase compositions xl,
  // xv and, once the model has its equilibrium object, through the object's setters (T, P,
  // x, y, bulk composition) to its start state, with the twin's vapour start volume. Tables:
  // StartTables.h. T in K, P in bar, fractions of component 1 (NaCl) unless named otherwise.
  //
  // H2O-NaCl (system 10) only, from the table "initH2ONaCl": each isotherm's crossings of the
  // liquid fraction x, of the vapour fraction y or of the pressure P, interpolated linearly in
  // T (the last bracketing pair wins). True when a start value was set.
  // Bubble point of the liquid x at T: without a bracketing pair the next-to-last crossing
  // (the equilibrium object is then left alone).
  bool startBubblePoint(double T, double x);
  void initializeBubblePoint2(double T, double x) override;
  // Dew point of the vapour y at T: an isotherm crossing y twice gives one point to each of
  // two branches, a single crossing to the second; branch non-zero chooses the first (when it
  // has points), else the second; where the chosen branch brackets T with no pair, the other
  // one is searched; without a bracketing pair in either, the next-to-last point of the chosen
  // branch. Prints the start values.
  bool initializeDewPoint2(double T, double y, int branch);
  // Two-phase state at T and P: as the bubble point, the equilibrium object untouched.
  bool startFlash(double T, double P);
  // The two-phase state at T and P solved, as the start of the flash isotherm ("binop"): the
  // flash from the table's isotherms around T (their fractions, the volumes of both phases at
  // P), else from the bubble point at T of a liquid that a table isotherm near T holds at P,
  // followed along the model's isotherm at T to P; else (and for another system) the isotherm
  // followed from the saturation of pure water at T to P. On success errorflag 0 and the model
  // holds the equilibrium of two distinct phases (xl, xv, Vl0, Vv0); where no start is found
  // (or the brine's isotherm ends at its critical point below P), errorflag 1 and one message
  // on stderr.
  void initializeFlash2(double T, double P) override;
  // From correlations in the liquid salt fraction s and gas fraction g (systems 10, 11, 12,
  // 21): Vl0 always; with the equilibrium object its pressure, compositions and the twin's
  // vapour start volume (not its temperature), printed.
  void initializeFromTx(double T, double s, double g);
  // The same, the line that initializeFromTx prints returned instead (empty when none).
  std::string startFromTx(double T, double s, double g);
  // The nearest row of a table of the three-component isopleth record at the path (distance
  // 0.1 |dT| + 100 |dx1| (+ 20 |dx2| for three components); the first of equals); the
  // equilibrium object gets T and the row's pressure. Printed; false when no row was read.
  bool initializeFromFile(const char* path, double T, double x1, double x2);
  // The saturated state of the phase's composition at the homogenisation temperature Th: a
  // liquid's bubble point, a vapour's dew point (branch 1), solved from the table's start
  // values at Th (the volumes of both phases taken at the start's pressure), else followed
  // along the bubble (dew) curve of that composition from the isotherm of the table below Th,
  // else from the one above. A result is an equilibrium of two distinct phases: the liquid the
  // denser, each locally stable (one fluid taken twice across its spinodal is refused), and no
  // third phase below their tangent plane (a pair inside the liquid-liquid gap, metastable, is
  // refused with a message naming the second liquid, refuseMetastablePoint). On
  // success errorflag 0, the model holds T, P, the two phases (Vl, Vv, xl, xv) and, as its own
  // state, the composition and volume of its phase. Where there is none (a brine past its
  // critical point, below 573 K where the model has no H2O-NaCl states, outside the table, or
  // another system) errorflag 1 and one message on the error stream saying why. Other phase
  // kinds: nothing.
  void calculateTheDensityFromTh(double Th);

  // ==== Curves and ternary diagrams (AnderkoCurves.cpp) ========================================
  // Each writes an IGOR file of a fixed prefix and the suffix in the working directory; a
  // refused suffix or a file that cannot be made: a message and nothing traced. T in K, P in
  // bar, w the salt mass percentage of an H2O-NaCl brine.
  //
  // The NaCl mole fraction of the brine of w: w / ((100 - w) 58.5 / 18 + w).
  static double brineSaltFraction(double w);
  // The start of the brine spinodal at the NaCl fraction x: T0 = 647.096 + 3262 x (K),
  // V0 = 3.6e-5 + 2.5e-5 exp(-76 x) (m3/mol).
  static void brineSpinodalStart(double x, double& T0, double& V0);
  // The H2O-NaCl pressure-composition isotherm at T from the bubble point of x = 0.33, into
  // "isot" + suffix.
  void calculateTheIsotherm(double T, const char* suffix);
  // The isochor of the brine through (T, P), from T down to 270 K, into "isoc" + suffix; a
  // failed volume solve at (T, P) writes nothing.
  void calculateTheIsochorFromTP(double T, double P, double w, const char* suffix);
  // The mixture spinodal of the brine from its critical point (searched from the start above)
  // down to 200 K, on the liquid side, into "spinot" + suffix.
  void calculateSpinodalCurveX(double w, const char* suffix);
  // The H2O-NaCl isopleth of x at T into "isop" + suffix (format 1, 2) or the array (6): kind 2
  // the bubble curve of the liquid x, rising in T; kind 1 the dew curve of the vapour x, from
  // the dew start of the branch selector, falling in T for a selector other than 0. Other
  // kinds: nothing. The fourth number has no effect.
  void calculateTheIsopleth4(const char* suffix, double T, double x, double unused, int kind,
                             char format, int branch, CurveArray* array);
  // The binary critical curve from the critical point of water into "crit" + suffix: systems
  // 11 and 12 in falling, 10 in rising temperature steps (its walk ends at the edge of the
  // brine's range, with a message and success); other binaries set T and V to the
  // critical-search guesses, write nothing and fail ("This model has no critical curve of
  // <system>: nothing is written", errorflag 1). A fluid that is not binary is refused: "Not a
  // binary system: N = <n>", errorflag 1, nothing written.
  void calculateTheCriticalCurve(const char* suffix) override;
  // The liquid-gas isopleth of three components from T in steps dT, the liquid (1 - x1 - x2,
  // x1, x2), into "isop" + suffix: from the correlations, and once more (steps of +1 K) from
  // the nearest row of "LG_H2ONaClCH4" when that found no start. errorflag 1 when neither
  // gave a line (an earlier file stays as it was) or the file could not be written.
  void calculateTheIsopleth3(const char* suffix, double T, double x1, double x2,
                             double dT) override;
  // The liquid-liquid isopleth, from the nearest row of "LL_H2ONaClCH4", into "isol" + suffix;
  // errorflag as for the liquid-gas isopleth.
  void calculateTheLiquidLiquidIsopleth3(const char* suffix, double T, double x1, double x2,
                                         double dT) override;
  // One branch of the isobaric-isothermal ternary diagram from the tie line (x1, x2)-(y1, y2)
  // with the start volumes Vl, Vv (m3/mol), bulk steps `step` towards the pole (0, 1, 2), the
  // second phase a liquid when liquidLiquid is 1, into "ter" + suffix (given a stream, into
  // it, the suffix ending the wave names). A fluid without three components is refused: "Not a
  // three-component system: N = <n>", errorflag 1.
  void calculateTheTernary(const char* suffix, double T, double P, double x1, double x2,
                           double y1, double y2, double Vl, double Vv, double step,
                           int liquidLiquid, int pole, std::FILE* file = nullptr);
  // The ternary diagram at T and P: the tie lines of the table "initH2ONaClCh4" at (T, P) are
  // listed, one is chosen on the console with the kind of the second phase and the pole, both
  // branches are traced into private temporary files and joined into "ter" + suffix, from the
  // far end of the first through the start to the far end of the second. errorflag 1, with the
  // reason on stderr and an earlier file left as it was, without the table, without a tie line
  // at (T, P), without a usable answer, when a branch has no start or cannot be traced into its
  // file, or when the file is not written. A fluid without three components is refused as for
  // calculateTheTernary.
  void calculateTheTernaryDiagram(double T, double P, const char* suffix) override;
  // The numeric rows (eleven numbers or more) of the branch files first, in falling, and
  // second, in rising order of their point number (column 11), into the IGOR file name with
  // the wave names of the suffix, written whole; false when it could not be written.
  static bool joinTernaryBranches(const std::string& first, const std::string& second,
                                  const std::string& name, const char* suffix);

  // ==== Volumes beside published tables, checks, commands (AnderkoTables.cpp) ================
  // One row of a volume table: T (K), P (bar), the salt and gas mole fractions, the measured
  // molar volume (cm3/mol).
  struct VolumeRow {
    double T, P, xSalt, xGas, vexp;
  };
  // A row as the check computed it: the status of the volume solve, V (m3/mol), v (cm3/mol)
  // and e = 100 (v - vexp) / vexp (%).
  struct VolumeCheck {
    short status;
    double V, v, e;
  };
  // H2O-CH4 at 673.15 K (Duan, Moller and Weare 2003; code 12; xSalt 0); H2O-NaCl-CO2
  // (Duan 1995, table 6; code 20); H2O-NaCl-CH4 at 800 K (Duan 2003, table 7; code 21).
  static const std::vector<VolumeRow>& duan03Table4();
  static const std::vector<VolumeRow>& duan95Table6();
  static const std::vector<VolumeRow>& duan03Table7();

  // No table is built in for this check: it says so.
  void testTable4Duan95();
  // On a model of the table's code, the volume at each row's T and P (the state report on the
  // standard output) beside the measured one, into the file "test" (made anew); the rows
  // computed. Another code, or a file that cannot be made: no rows.
  std::vector<VolumeCheck> testTable6Duan95();
  std::vector<VolumeCheck> testTable4Duan03();
  std::vector<VolumeCheck> testTable7Duan03();
  // 1: a new H2O-NaCl-CO2 model at 733 K, 5.794e-5 m3/mol, x = (0.9789, 0.0193, 0.0018): its
  // pressure and state functions, the state report and the expression trees on the standard
  // output. This model is left alone; any other value does nothing.
  void test(int which);
  // The mixture spinodal from the critical point searched from (T, V0 in cm3/mol) at the salt
  // and gas fractions xs, xg, down to 573.15 K in steps dT, into the IGOR file "spinot" +
  // suffix; branch 0 the liquid side, any other the vapour side. Binaries only (the builder
  // refuses others); a binary takes (1 - xs, xs).
  void doTest1(double T, double V0, double xs, double xg, double dT, int branch,
               const char* suffix);
  // The words "table1" to "table4" (1 word each) and "test1" with T, V0 (cm3/mol), xs, xg, dT,
  // branch and suffix (8 words; missing values asked on the console); the number of words
  // used, 0 for another word.
  int doCommandEx(int argc, char* const* argv) override;

  // ==== Saturation of a pure fluid (Anderko.cpp) ================================================
  // The saturation of the component the fluid is made of alone, started about that component's
  // own critical point (takeOwnCriticalPoint); at its critical temperature, the critical state
  // (Vl = Vv = Vc); no bound of water's applies. A mixture has none
  // (calculateTheSaturationPressure says why). Every path, the fallbacks too, takes a pair only
  // where its loop's areas cancel (boundsEqualAreas).
  void solveSaturationAtT(double T) override;
  // Far below the critical point, where the vapour is ideal, from the liquid's fugacity; the
  // flag clear only for two distinct phases of equal pressure and Gibbs energy whose loop's
  // areas cancel.
  void saturationFromTheLiquidFugacity(double T);
  bool equalGibbsEnergies(double T);
  // From the component's own critical temperature up, that no saturated states lie there;
  // within kUnresolvedBelowTc below it, that the phases lie too close for the solve; where the
  // search finds no critical point of the component, that; else empty.
  std::string outsideSaturationRange(double T) override;
  std::string noStartFromPressure() override;
  // The start volumes about the named component's own critical point.
  void initializeSaturationVolumesFromT(const char* component, double T) override;
  // Besides water's refusals: a pressure at which a vapour is too dilute for the computer's
  // numbers (whyNoVapourThatDilute), where no state can be told stable.
  bool refusesState(double T, double P, double V, bool stable) override;
  // A salt alone (NaCl or KCl, mole fraction 1 to 1e-6) below its melting point at 1 bar
  // (NaCl 1073.85 K, KCl 1044.15 K; higher under pressure): the note that the solid salt, which
  // the model does not describe, is the stable phase there and the liquid the model gives a
  // supercooled one. Else as every water model (ice).
  std::string noteWhereASolidIsStable(double T, double P, double V) override;
  // The composition, and the range note on the H2O-salt factors only where water and a salt
  // are both present; the critical constants and search guesses follow the composition
  // (holdCriticalConstantsOfComposition), whatever order the fractions are set in.
  void composition_of_component(int i, double x) override;
  // A pure component whose critical point lies outside the published range is refused with
  // that reason; else as every fluid.
  void calculateTheCriticalPoint(char format, const char* suffix) override;
  // A component alone (a one-component system, or a mixture at x = 0 or 1) at the critical
  // point taken as its own (takeOwnCriticalPoint), to the accuracy of a one-component model;
  // never where that point lies outside the published range, nor for a mixture.
  bool isAtTheCriticalPoint(double T, double V) const override;

private:
  // A point of the H2O-NaCl scans (T, P, xl0, xl1, xv0, xv1, Vl, Vv in cm3/mol) into xl, xv,
  // Vl0 and Vv0.
  void storeStart(const std::vector<double>& point);
  // startBubblePoint and initializeDewPoint2 from the table's crossings of x (y), points of
  // the scans in file order.
  bool startBubblePointFrom(const std::vector<std::vector<double>>& points, double T, double x);
  bool startDewPointFrom(const std::vector<std::vector<double>>& points, double T, double y,
                         int branch);
  // xl, xv, the bulk composition, T (K; NaN: not set) and P (bar) to the equilibrium object,
  // vapourVolume (m3/mol) to the twin; nothing without the object.
  void startEquilibrium(double T, double P, std::initializer_list<double> bulk,
                        double vapourVolume);
  // The isopleth of the equilibrium object from its start state at T in steps dT (K), from the
  // model's lowest curve temperature to 1300 K, into the IGOR file prefix + suffix made anew;
  // liquidLiquid 1 makes the second phase a liquid; printing: the solver's trace. False, with a
  // message and an earlier file of that name left as it was, when the line has no first point or
  // its file cannot be written.
  bool traceIsopleth3(const char* prefix, const char* suffix, double T, double dT,
                      char liquidLiquid, short printing);
  // errorflag 1 unless the isopleth prefix + suffix was written; a line without a start said.
  void finishIsopleth(bool written, const char* prefix, const char* suffix);
  // calculateTheTernaryDiagram on a three-component fluid; false when it failed.
  bool drawTernaryDiagram(double T, double P, const char* suffix);
  // The rows of a table on a model of the code, written into "test".
  std::vector<VolumeCheck> checkVolumes(int code, const std::vector<VolumeRow>& rows);
  // The mole fractions of a row (water first).
  void setRowComposition(const VolumeRow& row);
  // "test1": its seven values from the words after it, the missing ones from the console, then
  // doTest1; false, computing nothing, with errorflag 1, at the end of the input or on a value
  // that is no number.
  // used: the number of words of argv read.
  bool runTest1(int argc, char* const* argv, int& used);

  int configured_ = 0;
  // The critical-search guesses (K, m3/mol) set by the system code, whatever the composition.
  double systemTcGuess_ = 0, systemVcGuess_ = 0;
  // The components' own critical points, by index.
  struct OwnCriticalPoint {
    bool searched = false, found = false;
    double T = 0, Pbar = 0, V = 0;  // K, bar, m3/mol
    double S = 0;                   // J/(mol K), on the model's scale
  };
  std::vector<OwnCriticalPoint> criticals_;
  // A model made only to search a component's critical point: it searches none of its own.
  bool probe_ = false;
  // The component the fluid is made of alone (its fraction 1, every other 0), -1 for any
  // other composition.
  int pureComponent() const;
  // The critical constants of a mixture: the model's as configured (those of its first
  // component alone, the composition it starts with). T in K, P in Pa, V in m3/mol, S in
  // J/(mol K) on the model's scale.
  struct CriticalConstants {
    double T = 0, P = 0, V = 0, S = 0;
  };
  CriticalConstants mixtureCriticals_;
  // The critical constants (criticalTemperature, criticalPressure, Vc, Sc) and search guesses
  // (TcEstimate, VcEstimate) of the present composition: a component alone its own point
  // (takeOwnCriticalPoint) and guesses, any other composition, and a component alone whose
  // point is not found, the mixture's and the system's guesses. The volume solves tell the
  // vapour's branch by Vc: no component's point outlives the composition that took it.
  void holdCriticalConstantsOfComposition();
  // The index of the component of that name, -1 for none.
  int componentIndex(const char* name) const;
  // Takes component c's own critical point as criticalTemperature, criticalPressure, Vc and
  // Sc: water's that of the model of pure water (AnderkoH2O), another's searched once, on a
  // model of this system holding c alone, and refined; either served only where dP/dV and
  // d2P/dV2 vanish there (isCriticalPointOf). False for no component, before a system is set
  // or where none is found. The phase's state, composition and solvers are left alone.
  bool takeOwnCriticalPoint(int c);
  // takeOwnCriticalPoint of the component the fluid is made of alone, once a system is set:
  // TV, TP, psat and the reports then take its critical point as a one-component model's.
  void takeCriticalPointOfComponentAlone();
  // The critical-search guess of component c alone (K, m3/mol): that of the one-component
  // system of its name, this model's own where it has one; the system's for another.
  void componentCriticalGuess(int c, double& Tc, double& Vc0) const;
  // Why component c alone has no critical point or saturation in the model: its critical
  // point lies outside the published range; empty where it lies inside.
  std::string whyOwnCriticalPointOutsideRange(int c) const;
  // rangeNote for the present composition.
  void noteSaltFactors();

  // True, with "Anderko: no system chosen; no <what>" and errorflag 1, while no system is set.
  bool refusedWithoutSystem(const char* what);
  // Destroyed in the destructor, the twin first.
  std::unique_ptr<IFP> vle_;
  std::unique_ptr<Anderko> twin_;
};

}  // namespace kaldux
