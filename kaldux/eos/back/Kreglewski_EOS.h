#pragma once
// Kreglewski_EOS: the BACK equation of state (hard convex bodies with the Chen-Kreglewski
// attraction) as a fluid phase of one or two components chosen by name from a built-in table:
//
//   A/(RT) = HCB1 + Kreglewski1         (one component)
//   A/(RT) = HCB2 + Kreglewski2         (two components, with binary parameters by pair)
//
// Set up: Kreglewski_EOS(kind); number_of_components(1 or 2), which creates the two terms;
// add_component for each name. Names are compared exactly, with case ("ch4" and "tb440c10",
// without its leading blank, are not in the table). Volume, pressure, state functions,
// fugacities, saturation and critical points are those of FluidPhase.
//
// No ideal-gas term: the repulsion term carries -ln V, so Z, P, fugacities and every
// equilibrium at one temperature are complete, while A, U, H, S, G, Cv and Cp lack the part
// that depends on temperature alone.
//
// A component whose name the table does not hold is reported once on the error stream and
// left without data; while a component lacks data (or is still to be added), the volume,
// pressure, state-function and fugacity operations set errorflag 1 and change no result.
// Molar masses (kg/mol) are the table's for the four gases and follow from the formulas the
// other names stand for (C 12.011, H 1.008); the row "y6" names no substance and has none.
//
// The row "C10" is a stand-in that does not describe n-decane: its energies u0/k and eta/k are
// those of isooctane ("2m2m4mC5"), and it gives n-decane a vapour pressure of 6.8 bar at its
// normal boiling point (447.3 K, where it is 1.013 bar).
//
// Liquid volumes: no fluid is denser than its close-packed core volume V00 (the repulsion
// term's minimum volume), and below it the equation has spurious roots; a liquid's volume solve
// starts inside the liquid branch, at 1.5 V00 (the phase's liquid start volume when that lies
// between V00 and 2.2 V00), and where it finds no root there, or one beyond 2.2 V00, also at
// 1.3, 1.7 and 2 V00, the densest root being the liquid's; any root at or below V00 is
// refused. Real liquids lie at 1.4 to 1.9 V00.
//
// Temperatures served. The publications of the parameters (Chen and Kreglewski 1977; Simnick,
// Lin and Chao 1979) state no range. Towards low temperatures the liquid of each substance
// grows too dense and then has no root (o-xylene at 25 C: 965.5 kg/m3 against 875.9, none at
// all for m-xylene); the lowest temperature served is where BACK's liquid at 1 atm (above the
// boiling point, the saturated liquid) lies within 2 % of published densities up to 0.7 Tc
// (the density at 25 C, or for naphthalene at 100 C, carried in T by the Rackett equation;
// measured in 1 K steps, rounded up to 5 K), for the four gases their triple point:
//   CH4 90.694, N2 63.151, CO2 216.592, H2S 187.7 K (for the first three BACK within 1 % of
//   the published liquid there),
//   C6 275, C7 285, C8 305, 2m2m4mC5 (isooctane) 285, cb440c10 (cis-decalin) 370,
//   " tb440c10" (trans-decalin) 365, benzene 280, toluene 310, 1m2mbenzene (o-xylene) 330,
//   1m3mbenzene (m-xylene) 330, 1m4mbenzene (p-xylene) 325, p-cumene (p-cymene) 355,
//   naphtalene 390, tetralin 395 K;
// "C10" and "cumene" describe their substances at no temperature (C10 above; cumene's liquid
// is 2 to 8 % dense and its vapour pressure 0.594 bar at its normal boiling point, 425.56 K)
// and are refused at every state, and so is "y6", which names no substance. A binary is served
// from the bound of each component that is a liquid there (toluene-CH4 from 310 K, whatever
// its composition); of two gases, from the lower triple point (a second gas lowers the
// freezing point: the CO2-CH4 critical curve starts at 190.6 K). Below the bound every state
// is refused (errorflag 1; `refusal` and, once for the object, a line on the standard error
// stream naming the substance and its bound), and the terms fail there, so that no solve
// returns such a state. No upper bound: the model runs on to its critical point and the gas.
// The saturation follows the pair up to the critical point of BACK's own equation (where the
// isotherm's loop ends: n-hexane 512.94 K, toluene 585.6 K); above it, it is refused with that
// reason.
//
// Saturation starts from the liquid branch (initializeSaturationVolumesFromT): from the
// phase's own start volumes the solve fails at the normal boiling points of C6, C7, C8,
// toluene and the xylenes.
#include "kaldux/eos/cubic/ComponentDataStatus.h"
#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

class Kreglewski_EOS : public FluidPhase {
public:
  // One row of the built-in table: alpha, V00 (m3/mol), C, u0/k and eta/k (K), the molar mass
  // (kg/mol; 0 when unknown), the critical start estimates (K, m3/mol; 0 when none), the
  // substance the row stands for (nullptr for none), the lowest temperature BACK serves it (K;
  // infinity none at all) and, for a row served nowhere, why.
  struct Component {
    const char* name;
    double alpha, V00, C, u0, eta;
    double M;
    double Tc, Vc;
    const char* substance;
    double Tmin;
    const char* why;
  };
  // The binary parameters of a pair: the core-volume factor, eta12 (K), c12 (K), xi12.
  struct BinaryRow {
    const char* first;
    const char* second;
    double V12_factor, eta12, c12, xi12;
  };

  // The component table, in the order of comparison.
  static const Component kComponents[];
  static const int kComponentCount;
  // The pairs with their own binary parameters; any other pair takes 1, the mean of the two
  // eta/k, 0 and 1.
  static const BinaryRow kBinaryRows[];
  static const int kBinaryRowCount;

  // kind: 1 vapour, 2 liquid, 5 vapour whose volume solve starts from its start volume.
  explicit Kreglewski_EOS(int kind);
  ~Kreglewski_EOS() override;

  // 1 or 2: creates the repulsion and the attraction term for that count and sizes the phase
  // and the terms. Any other count is refused: "Can handle only one- or two-component fluids"
  // on the standard error stream, errorflag 1, no term and no component. Once sized, the same
  // count changes nothing and another one is refused with a message and errorflag 1.
  void number_of_components(int n) override;
  // Hands the table row of the component's name to the two terms; the mixture molar mass
  // becomes that of component 0.
  void read_component_data(int i, const char* name) override;
  // Two components: the binary row of the pair into both terms, then both finalized.
  void read_remaining_component_data() override;
  // The table row of component i into the terms (and, for one of the four gases, its molar
  // mass and, in a one-component phase, its critical estimates). False when the table has no
  // row of that name.
  bool set_component_data(int i);
  // Makes the phase the pure component of that name (component 0 when no component has it)
  // and takes its critical estimates, if it is one of the four gases.
  void selectComponent(const char* name);
  // The critical start estimates (K, m3/mol) of CH4, CO2, N2 and H2S; for any other name
  // neither is written and the result is false.
  static bool initializeCriticalParameters(const char* name, double& Tc, double& Vc);

  // The critical curve of the binary into the IGOR text wave file "crit" + suffix: from the
  // critical point of component 1 (searched from its estimates) into the mixture, in steps of
  // 0.005 in x1 or of 1 K (towards the critical temperature of component 0) where the curve is
  // steep, up to the first unstable point or to component 0. Nothing is written, with errorflag
  // 1, for fewer than two components (a message), a component without critical estimates (any
  // but CH4, CO2, N2 and H2S), a phase that is not complete or a refused suffix.
  void calculateTheCriticalCurve(const char* suffix) override;

  // The table row of a name, or nullptr.
  static const Component* findComponent(const char* name);
  // The binary row of a pair, in either order; nullptr for a pair without a row of its own.
  static const BinaryRow* findBinaryRow(const char* a, const char* b);

  // True when every component has been added with data and the terms have their parameters
  // (a component still to be added is reported once).
  bool isComplete();

  // The FluidPhase operations, refused (errorflag 1, results unchanged, `refusal` saying why)
  // while the phase is not complete or below the temperature it serves; a volume solve that
  // finds no root of the phase's kind (a liquid's root past its branch's spinodal is none)
  // says so in `refusal` too, and leaves V as it was.
  void calculate_molar_volume() override;
  void calculate_pressure() override;
  // The liquid start volume: Vl0 when it lies between V00 and 2.2 V00 of the composition,
  // else 1.5 V00.
  double estimate_Vl0() override;
  void calculate_state_functions() override;
  void calculate_fugacities() override;
  // Start volumes of the saturation at T from the liquid branch: the liquid root at 1 atm (or
  // 10 or 30 bar), then the liquid and the vapour root at the pressure of that liquid's
  // fugacity. The phase's start volumes (1e-4 and 2e-3 m3/mol) lie off both branches for the
  // liquids of the table (C8 below its core volume). Without a liquid root, the start volumes
  // are left as they were (for the four gases, from their density fits).
  void initializeSaturationVolumesFromT(const char* component, double T) override;

  // The saturation at T: FluidPhase's solve from those start volumes and, where it finds no
  // pair (next to the model's own critical point), saturationInsideTheLoop. A failure leaves P,
  // Vl and Vv NaN.
  void solveSaturationAtT(double T) override;
  // Why a one-component saturation at T failed: above the model's critical temperature (the
  // isotherm has no loop), or no pair between the spinodal pressures it names.
  std::string outsideSaturationRange(double T) override;
  // Every state of a phase that is not complete, said first by the stable-state search.
  bool refusesState(double T, double P, double V, bool stable) override;

private:
  // errorflag 1 and true when the phase is not complete, `refusal` saying why.
  bool refusedAsIncomplete();
  // Why the phase is not complete: the component whose name has no row, by name, or one still
  // to be added.
  std::string whyIncomplete() const;
  // The volume solve: FluidPhase's, and for a liquid further starts inside its branch.
  void solveMolarVolume();
  // After a liquid solve that found no root at P: the lowest pressure (Pa) of the liquid
  // branch of the isotherm at T and the composition, where it turns back (its spinodal), and
  // the volume there (m3/mol), sampled from 1.05 to 20 V00 past the branch's densest maximum;
  // false where the branch does not turn back there. The phase is left at V as it was.
  bool liquidBranchMinimum(double& Pmin, double& Vmin);
  // Whether a root at `root` (m3/mol) lies past the liquid branch's spinodal: the branch turns
  // back before it. The phase is left at V as it was.
  bool pastLiquidSpinodal(double root);
  // Whether the liquid branch turns back (its pressure rises again past the densest maximum),
  // sampled from 1.05 V00 to 20 V00 or to upTo (m3/mol) when that is positive: coarsely first,
  // then finely around the isotherm's flattest stretches; lo and hi then bracket its minimum.
  // Leaves the phase at the last volume sampled.
  bool liquidBranchTurns(double upTo, double& lo, double& hi);
  // The liquid and the vapour spinodal of the isotherm at T, the minimum of the liquid branch
  // and the maximum past it (Pa, m3/mol); false where the isotherm has no loop. The phase is
  // left at its T and V.
  struct Spinodals {
    double Pliquid = 0, Vliquid = 0, Pvapour = 0, Vvapour = 0;
  };
  bool loopSpinodals(double T, Spinodals& s);
  // The saturation at T by bisection on the pressure between the spinodal pressures (the
  // liquid's above 0) for equal molar Gibbs energies, each root bisected on its own branch;
  // true with P, Vl, Vv set.
  bool saturationInsideTheLoop(double T);
  // errorflag 1 and true below the lowest temperature the phase serves (rangeTmin), or for a
  // component BACK serves at no temperature; `refusal` says so, and so does a line on the
  // standard error stream the first time for the object.
  bool refusedBelowRange();
  // The lowest temperature the phase serves: that of its component; for a binary the higher
  // bound of its liquids, or the lower triple point of two gases; into the range of validity,
  // with a note on what bound it is.
  void setServedRange();

  // The liquid start as a multiple of V00 when Vl0 lies outside the liquid branch.
  // A start inside the liquid branch is taken between V00 and kLiquidWindow V00 (real liquids
  // lie at 1.4 to 1.9 V00), else at kLiquidStart V00.
  static constexpr double kLiquidWindow = 2.2;
  static constexpr double kLiquidStart = 1.5;
  double liquidStartFactor_ = kLiquidStart;

  // Which components found their row in the table.
  ComponentDataStatus componentData_;
};

}  // namespace kaldux
