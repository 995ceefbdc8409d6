#pragma once
// The state a panel solves at a temperature and a pressure on the document's model object. The
// panels share that object, and a volume solve starts from what the object holds (its phase
// kind, start volumes, temperature, solver settings): each panel calculation therefore finds the
// object as it was built (PanelModelStart) and solves from the starts of the side the user asked
// for. A volume solve can report success on a point that is not the state asked for (another
// pressure, the other side); a panel shows such a state as no state.
#include <limits>
#include <optional>
#include <string>

namespace kaldux {
class WaterEOS;
}

namespace tavol {

struct SharedTables;

// What a calculation on the model object starts from and may leave changed: the phase kind, the
// liquid and vapour start volumes, the state (T, P, V), the status flag and the settings of the
// volume and system solvers. Taken once from the object as built; restored before every panel
// calculation, so that no panel's result depends on what another one did before.
class PanelModelStart {
public:
  explicit PanelModelStart(const kaldux::WaterEOS& model);
  void restore(kaldux::WaterEOS& model) const;

private:
  int mKind;
  double mVl0, mVv0, mT, mP, mV;
  short mErrorflag;
  struct VolumeSolver {
    int maximum;
    double epsilon;
    short printing, boundFlag;
    double lowerBound, upperBound, relaxationFactor;
    short oscillationFlag;
  } mVolumeSolver;
  struct SystemSolver {
    int maximum;
    double epsilon;
    short printing;
    double maximumResidue, relaxationLimit;
    char numericalJacobian;
  } mSystemSolver;
};

// After a volume solve and the state functions at the model's T and P (bar): true when the
// model holds a sound state (the solve succeeded, the state has that pressure, is mechanically
// stable and its volume and energies are numbers). Otherwise, for the liquid kind, the volume is
// solved once more from the saturated liquid's volume at T (1.8e-5 m3/mol at or above the
// critical temperature), with the state functions, and that state is judged alike.
bool ensureSoundState(kaldux::WaterEOS& w, double Pbar);

// The two sides of water that the panels' phase cells offer.
enum class WaterSide { Liquid, Vapour };

// Whether T (K) lies below the critical temperature of the model (its own, where its saturation
// and spinodals end; the document's table may be missing or another model's): below the
// model's critical window, a T within which is the critical temperature for every model.
bool isBelowCriticalTemperature(const kaldux::WaterEOS& w, double T);

// Whether water of the model w at T (K) and P (bar) is the one fluid that both sides ask for:
// above the model's critical temperature, and at it (to the rounding of its digits) from the
// critical pressure up; below that pressure at the critical temperature lies the end of the
// vapour's side, with no liquid.
bool isOneFluid(const kaldux::WaterEOS& w, double T, double Pbar);

// The side of a state of the model w at T (K) with the molar volume V (m3/mol). Below the
// model's critical temperature the branch it lies on: liquid below the middle of the unstable region between the spinodal
// volumes of the document's tables at T, vapour above it. At and above the critical temperature
// (where there is one fluid, fluidName), and where the spinodal tables do not reach, the side of
// the critical volume (M/322 m3/mol): the denser fluid is liquid.
WaterSide sideOfState(const SharedTables& tables, const kaldux::WaterEOS& w, double T, double V);

// The outcome of a solve on one side.
struct SideSolve {
  bool found = false;
  // Without a state of the side asked for: the other side, when it has a state there (met on
  // the way, or solved from its own starts); none when neither side has one.
  std::optional<WaterSide> otherSide;
  // The other side's state, where a pair other than temperature and pressure gives one: its
  // temperature (K) and pressure (bar).
  double otherT = std::numeric_limits<double>::quiet_NaN();
  double otherP = std::numeric_limits<double>::quiet_NaN();
  // Of the pressure-volume pair: the volume reaches the pressure only above the highest
  // accepted temperature (ModelSaturation.h).
  bool aboveAcceptedTemperatures = false;
  // Why the side's state the model gives is none that water has (a vapour or liquid past
  // water's spinodal, kaldux::whyNoPhaseOfWater); empty when there is no such state.
  std::string refusal;
  // Why the root of the liquid's volume solve the model itself refused is no phase (thermally
  // unstable: a heat capacity below its molecules' least), as the consoles' TP says; empty when
  // no root was refused.
  std::string rootRefusal;
  // At T and P, where the other side has no phase: why the other side's root the model gives
  // is none by the model's own judge (thermally unstable), naming the root ("the liquid root
  // of 18.0 cm3/mol is no phase: ..."); empty when there is no such root.
  std::string otherRootRefusal;
  // The same for the other side's state the model gives, where no state of the other side
  // that water has was met: why it is none of water's, its temperature (K) and pressure (bar).
  std::string otherRefusal;
  double otherRefusedT = std::numeric_limits<double>::quiet_NaN();
  double otherRefusedP = std::numeric_limits<double>::quiet_NaN();
  // Of the pairs other than temperature and pressure: the first state of the given values the
  // model computed outside its published range (sound, a phase, among the states Tavol
  // accepts), its temperature (K) and pressure (bar); NaN when there was none.
  double rangeT = std::numeric_limits<double>::quiet_NaN();
  double rangeP = std::numeric_limits<double>::quiet_NaN();
  // A root of the search lay outside the model's published range where no state of the given
  // values is (far beyond, where the equation is no water's): none within the range.
  bool beyondRange = false;
};

// The state of the side asked for at T (K) and P (bar) with its state functions, solved from
// that side's own starts: the liquid from the saturated liquid's volume at T (of the document's
// table, of the auxiliary equation without one; 1.8e-5 m3/mol above the critical temperature),
// then the model's dense restarts, then the isotherm followed towards smaller volumes until its
// pressure first rises through P (the compressed liquid at high pressures); the vapour from the ideal-gas volume, the saturated vapour's
// and a volume just past the vapour spinodal. A state counts when it is sound (ensureSoundState's
// test) and of that side. At and above the critical temperature water is one fluid: both sides
// ask for it, and a sound state from the starts of either counts. Without one the model's status
// flag is set (the model then holds what the last solve left).
SideSolve solveOnSide(kaldux::WaterEOS& w, const SharedTables& tables, double T, double Pbar,
                      WaterSide side);

// The name of the fluid of the model w at T (K) with the molar volume V (m3/mol), as every panel
// gives it: "critical point" at the model's critical point, as the consoles' state report
// names it (kaldux::isTheCriticalState, with the model's dP/dV where it holds V); else
// "liquid" or "vapour" by its side below the model's critical temperature, "supercritical
// fluid" at and above it (at it, "vapour" on the side of volumes above the critical point,
// where the pressure lies below the critical one).
const char* fluidName(const SharedTables& tables, const kaldux::WaterEOS& w, double T, double V);
inline constexpr const char* kSupercriticalFluid = "supercritical fluid";
inline constexpr const char* kCriticalPointFluid = "critical point";

// Whether the model holds a state that exists, if only for a moment: its volume, pressure and
// energies are numbers, its heat capacities positive and its speed of sound real (no state
// between the spinodals, none that is thermally unstable). The model's critical point
// (FluidPhase::isAtTheCriticalPoint), where dP/dV is 0 and Cp infinite, is one.
bool isSoundState(const kaldux::WaterEOS& w);

// Why the state the model holds is no sound state (isSoundState): the model's own judge
// (whyNoPhase), else the heat capacity or speed of sound that fails; empty for a sound state.
std::string whyNotSound(kaldux::WaterEOS& w);
// The refusal of a state at T (K) and P (bar) that is no phase on the document's model, naming
// the model, the state and why (whyNotSound's words).
std::string noPhaseRefusal(int modelNumber, double T, double Pbar, const std::string& why);

// The state of the side asked for from another pair of given quantities, found from the given
// values alone (never from what the model object held before), so that every document finds
// what a new one finds. A state counts when it is sound (isSoundState), has the given values
// and lies on that side (sideOfState; at and above the critical temperature the one fluid
// counts for both sides); without one the model's status flag is set and, where
// the other side has the state, `otherSide` names it with its temperature and pressure. T in
// K, P in bar, V in m3/mol, S in J/(mol K).
//   T and V: the state there.
SideSolve solveAtTVOnSide(kaldux::WaterEOS& w, const SharedTables& tables, double T, double V,
                          WaterSide side);
//   P and V: the temperature at which V has that pressure, searched from 200 K up to the
//   highest accepted temperature (the top of the model's range below it); where water's
//   density maximum gives the liquid two, the warmer.
SideSolve solveAtPVOnSide(kaldux::WaterEOS& w, const SharedTables& tables, double Pbar,
                          double V, WaterSide side);
//   T and S: the volume of that entropy on the isotherm; where the liquid has two, the larger.
SideSolve solveAtTSOnSide(kaldux::WaterEOS& w, const SharedTables& tables, double T, double S,
                          WaterSide side);
//   P and S: the temperature of that entropy on the isobar of the side (each state of it solved
//   at T and P as solveOnSide solves it), from 200 K up to the highest accepted temperature
//   (the top of the model's range below it).
SideSolve solveAtPSOnSide(kaldux::WaterEOS& w, const SharedTables& tables, double Pbar,
                          double S, WaterSide side);

// The state of the side asked for at T (K) and P (bar) as solveOnSide finds it (the one fluid
// from either side's starts at and above the critical temperature), without looking for the
// other side's: true with the model holding it.
bool findStateOnSide(kaldux::WaterEOS& w, const SharedTables& tables, double T, double Pbar,
                     WaterSide side);

// How a panel names the two sides ("liquid" and "vapour", "gas" or "free vapour").
struct SideNames {
  const char* liquid;
  const char* vapour;
};

// Why no state of the side asked for was found at T (K) and P (bar), naming the side that
// exists: where water lies on that side of the saturation curve, "Water is liquid at 300.00 °C
// and 150 bar (it boils below 85.88 bar): the water model finds no free vapour there."; at and
// above the critical temperature, that there is no supercritical fluid; without a state of
// either side, only that there is none. Where the side asked for ends at its spinodal before
// P, the spinodal as the consoles name it ("; its vapour ends at the spinodal, 0.36673 bar",
// kaldux::spinodalNote). The model is left where it was, its status flag set.
std::string noStateOnSideMessage(const SharedTables& tables, kaldux::WaterEOS& w, double T,
                                 double Pbar, WaterSide asked, const SideSolve& solve,
                                 const SideNames& names);

// The pairs of given quantities other than temperature and pressure, as a refusal names them;
// the density in kg/m3.
enum class GivenPair {
  TemperatureVolume, TemperatureDensity, TemperatureEntropy,
  PressureVolume, PressureDensity, PressureEntropy
};
// Why no state of the side asked for has the given values (the first a temperature in K or a
// pressure in bar, the second a molar volume in m3/mol, a density in kg/m3 or an entropy in
// J/(mol K)), naming the side that has it: "Water of 110 J/(mol K) at 200.00 °C is vapour (at
// 23.12 bar): the water model finds no liquid of that entropy there."; without a state of either
// side, why there is none where that is known (between the spinodals, a two-phase mixture, a
// pressure reached only beyond the accepted temperatures).
std::string noPairStateOnSideMessage(const SharedTables& tables, kaldux::WaterEOS& w,
                                     GivenPair pair, double given, double value, WaterSide asked,
                                     const SideSolve& solve, const SideNames& names);

}  // namespace tavol
