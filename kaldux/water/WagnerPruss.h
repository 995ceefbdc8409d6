#pragma once
// WagnerPruss: the reference water model, the IAPWS-95 formulation of Wagner and Pruss as a
// one-component fluid "H2O": the residual term Wagner and the ideal-gas term Wagnerid. Adds a
// fitted test of mechanical instability and a surface-tension correlation; every other
// property comes from the FluidPhase and WaterEOS operations.
//
// Sources by topic:
//   WagnerPruss.cpp   construction, instability test, surface tension, self-test
//   kaldux/magma/WagnerPrussShockAndFlow.cpp   shock waves in air, choked flow, interface
//                                               temperatures
//   kaldux/magma/WagnerPrussStudies.cpp        conductivity, decompressions, volume fractions,
//                                               superheat, Henley vaporization, Gibbs energy
//                                               landscape, Wohletz temperatures, energy grid
//   kaldux/magma/WagnerPrussNucleation.cpp     bubble nucleation rates
//   kaldux/magma/WagnerPrussInclusionData.cpp  reduction of fluid-inclusion data files
// The studies write their files in the working directory (a file that cannot be written is said
// on stderr and nothing is computed) and their traces on the standard output; no part of the
// system calls them.
#include <cstdio>
#include <string>

#include "kaldux/water/WaterEOS.h"

namespace kaldux {

class WagnerPruss : public WaterEOS {
public:
  // kind: 1 vapour, 2 liquid, 5 vapour whose volume solve starts from its start volume.
  explicit WagnerPruss(int kind);
  ~WagnerPruss() override;
  double saturationPressureStart(double T) override { return waterSaturationPressureStart(T); }

  // ==== Model operations =======================================================================
  // 1 below 230 K or inside the fitted region of mechanical instability (T in K, V in m3/mol),
  // else 0. Reads nothing of the model's state.
  char isInstable(double T, double V) override;
  // None: its spinodals are water's, and a state past them has dP/dV >= 0 or lies between
  // them, which its own judge says; the spinodal pressures compared to, equal to P there to
  // second order in the distance, would refuse by rounding its stable states next to them.
  // Below 200 K, where they are not traced, a vapour above the saturation pressure.
  std::string whyNoPhaseOfSubstance(double T, double P, double V) const override;
  // Surface tension (N/m) at the phase's temperature into sigma; the volumes are not used.
  void calculateSigma(double Vl, double Vv) override;
  // Self-test on the standard output: both terms at 500 K and 838.025 kg/m3 beside the values
  // of the IAPWS-95 release, then the residual graph's links, derivative check and values.
  void checkInteractions();

  // ==== Shock waves, choked flow and interface temperatures (WagnerPrussShockAndFlow.cpp) =======
  // A state of the equilibrium isentrope at P (bar): the one phase above the saturation curve,
  // below it the liquid-vapour mixture of the lever rule (x its vapour fraction, -1 for one
  // phase). T (K), V (m3/mol), H (J/mol) and the acoustic impedance rhoC = rho c (kg/(m2 s)),
  // of the mixture from its equilibrium sound speed.
  struct IsentropeState {
    double P = 0, T = 0, V = 0, H = 0, rhoC = 0, x = -1;
  };
  // The water's side of the shock tube: u(P) = integral from P to P4 of dP/(rho c) along the
  // equilibrium isentrope of the water, tabulated over Gauss-Legendre panels in ln P.
  struct Rarefaction;
  // The shock residual's parameters: the sound speed of the air a1 (m/s), mu1 = (gamma1 -
  // 1)/(gamma1 + 1) of the air, the air's pressure P1 and the water's P4 (bar) and the water's
  // rarefaction; the residual leaves the last shock pressure ps (bar) and velocity of the
  // shocked air u1 (m/s).
  struct ShockWaveParameters {
    double a1, mu1, P1, P4;
    Rarefaction* water;
    double ps = 0, u1 = 0;
  };
  // Air of 340 m/s, 1.155 kg/m3 and 300 K behind a shock of pressure ratio y: its velocity (m/s),
  // the Mach number, the shock velocity (m/s), its density (kg/m3) and temperature (K).
  struct ShockedAir {
    double velocity, mach, shockVelocity, density, temperature;
  };
  static ShockedAir shockedAir(double y, double mu1);
  // The sonic state of an ideal gas of gamma over its stagnation state: the density ratio
  // (2/(1 + gamma))^(1/(gamma - 1)) and the pressure ratio (2/(1 + gamma))^(gamma/(gamma - 1)).
  static double chokedDensityRatio(double gamma);
  static double chokedPressureRatio(double gamma);

  // Water in its stable phase at T (K) and P (bar) and its choked flow: the state of its
  // equilibrium isentrope where the flow's speed sqrt(2 (H - Hf)/M) reaches the sound speed
  // (Pf, Tf1, Vf1 and that speed cf), beside the ideal-gas volume Vf from gamma2 = Cp/Cv; a row
  // into the file. No choke found: zeros on the console, an empty line in the file, the failure
  // said on stderr and errorflag set.
  void calculateFlow(double T, double P, std::FILE* file);
  // The flow rows along the isobar P from Tmin to Tmax (K, both included, by 1 K), liquid side
  // upwards into "flow" + P, else downwards into "flox" + P ("%.0f").
  void calculateFlowIsobar(double P, double Tmin, double Tmax, char liquid);
  // Water in its stable phase at T (K) and P (bar) released into air at 1 bar: the shock
  // pressure where the water's rarefaction meets the shocked air's velocity, the shocked air and
  // the water expanded to the shock pressure on its equilibrium isentrope; a row into the file.
  // A water not above 1 bar, or a state, isentrope or shock that is not found, is said on stderr
  // with errorflag set (the trace then stops, no row).
  void calculateShockWave(double T, double P, std::FILE* file);
  // Shock rows along the isobar P: liquid side from Tmin up to Tmax into "shockp" + P (a row of
  // "nan" or an empty line at the first of a run of failures), else from Tmax down to above Tmin
  // into "shocko" + P; format 1 IGOR text waves named with the suffix, else a "# " table.
  void calculateShockWaveIsobar(double P, double Tmin, double Tmax, char liquid, char format,
                                const char* suffix);
  // Shock rows along the isotherm T from Pmax down to Pmin (bar, included) into "shockt". The
  // flow and shock sweeps take temperatures above 0 up to 5000 K and pressures above 0 up to
  // 1e4 bar, the range of the water model; others are refused with a message (errorflag set).
  // The shock sweeps leave errorflag set when one of their rows failed.
  void calculateShockWaveIsotherm(double T, double Pmin, double Pmax);
  // u4 - u1 at the trial shock pressure ps (bar); a negative ps, or one outside the water's
  // tabulated rarefaction, is rejected.
  double equationForShockWave(double ps, void* parameters);
  // Saturation states at T (K) whose liquid and vapour differ by dP (bar) in pressure and by a
  // temperature difference growing from 0 by step (K) on the hot phase (the vapour when
  // vapourHot is set), until the saturation solve fails or the hot phase passes 5000 K; into
  // prefix + suffix (format 1 IGOR). A step that is not above 0 or that would take more than 1e7
  // rows to reach 5000 K is refused with a message (errorflag set).
  void calculateInterfaceTemperatureCurve(const char* prefix, double T, char vapourHot,
                                          double step, double dP, char format, const char* suffix);

  // ==== Studies (WagnerPrussStudies.cpp) =========================================================
  // Thermal conductivity of liquid water (W/(m K)) at T (K), a fitted polynomial.
  static double calculateWaterConductivity(double T);
  // Vapour-kind water at T (K) and P (Pa) decompressed against 1 bar irreversibly and then
  // reversibly: the irreversible end (H = U + Pex V kept) on the standard output, the reversible
  // one left in the model. An end between the saturated phases at 1 bar is their lever-rule
  // mixture. A start state or an end that is not found is said on stderr with errorflag set and
  // nothing more is printed.
  void compareReversibleIrreversibleWorks(double T, double P);
  // The volume fraction of water in a mixture of the mass fraction w of water at T (K) and P
  // (bar) with magma of 2500 kg/m3, the water in its stable phase there (the root of lower
  // Gibbs energy); errorflag set when neither phase has a root or the model knows the state to
  // be unstable.
  double calculateWaterVolumeFractionMagma(double T, double P, double w);
  // Its table "wat" over T from Tmin to Tmax and P from Pmin to Pmax by 5 (K, bar); a grid of
  // more than 1e7 states or outside 0-5000 K, 0-1e4 bar is refused with a message (errorflag).
  void calculateWaterVolumeFractionDiagram(double w, double Tmin, double Tmax, double Pmin,
                                           double Pmax);
  // Water at 1 + dP bar and 293.15 + 0.03 dP K superheated by dT and decompressed through its
  // boiling point to 1 bar, on the standard output. Stops after the states 1 and 2 when the
  // liquid spinodal at that pressure is not found, or when the superheated state lies beyond it;
  // and, said on stderr with errorflag set, when its boiling point is not found or lies below
  // 1 bar (the water reaches 1 bar as a liquid, of no liquid fraction in [0, 1]).
  void drawSuperheatDiagram(double dP, double dT);
  // The vaporized fraction of water in a porous medium at T1 heated from T0 (K) (Henley and
  // Hughes), over a logarithmic range of times, with the parameters p3, p4 and p5; into
  // "henley" + suffix.
  void calculateHenleyVaporizationCurve(double T0, double T1, double p3, double p4, double p5,
                                        const char* suffix);
  // Its three test curves "henley0", "henley1", "henley2".
  void doTestHenleyHughesModel();
  // The Gibbs energy over volumes and temperatures beside that of the state (Tref K, Pref bar)
  // into "film"; liquid 1: the reference liquid and volumes in a geometric progression.
  void drawEquilibriumPotentials(double Tref, double Pref, double Tmin, double Tmax, double Vmin,
                                 double Vmax, char liquid);
  // The mass ratio of isochoric heating from 101 bar by magma at 1473.15 K beside its estimate
  // for constant heat capacities, into "tempo", and the gnuplot script "tokill" (not run).
  void compareWohletzTemperature();
  // The grid of "formu6": T3 from Tmin to Tmax by dT (K), P3 from Pmin to Pmax (bar) by dPlow
  // below 10 bar and by dPhigh from 10 bar on.
  struct EnergyGrid {
    double Tmin = 400, Tmax = 1600, dT = 10;
    double Pmin = 1, Pmax = 3000, dPlow = 0.5, dPhigh = 10;
  };
  // Reversible and irreversible decompression energies to 1 bar over the grid, into "formu6",
  // from the stable state at each (T3, P3); the reversible work wr is wr1 down to the saturation
  // curve plus wr2 on the lever at 1 bar (wr alone where no saturation point is solved next to
  // the critical point). A grid whose steps are not above 0, that has more than 1e7 states or
  // that leaves 0-5000 K or 0-1e4 bar is refused with a message before anything is written
  // (errorflag set).
  void calculateEnergyFormula();
  void calculateEnergyFormula(const EnergyGrid& grid);

  // ==== Nucleation (WagnerPrussNucleation.cpp) ===================================================
  // Nucleation rates in water heated at P (bar) from its boiling point by 1 K until the liquid
  // (denser than at the critical point) or its bubble nucleus cannot be found, into "nuclea" +
  // 10 P ("%.0f") and on the standard output; dTdt the heating rate that sets the estimate and
  // the correction of the rate. errorflag set when no row was written; a P outside the boiling
  // range (0.00611 to 220.64 bar) or a rate that is no number is refused with a message and
  // writes nothing.
  void calculateHeatingNucleationRate(double P, double dTdt);
  // Nucleation rates along the isotherm T (K) as the liquid is stretched by 1e-8 m3/mol a step
  // from its saturation until the nucleus is not found or the liquid reaches its spinodal, on the
  // standard output. A state whose nucleus is not above the liquid's pressure (the saturation
  // itself) is said on stderr and not printed, in the heating study as well; errorflag set when
  // no row was printed.
  void calculateNucleationRate(double T, double dTdt);

  // ==== Fluid-inclusion data (WagnerPrussInclusionData.cpp) ======================================
  // Reads the data file (36 header lines, then records Tt Pt Th Tn type code, temperatures in
  // degrees Celsius; a line that does not start with a number starts a new block) and writes
  // each inclusion's volume, density, pressures at Th and Tn and its liquid spinodal into the
  // path + ".res".
  void workInclusionData(const char* path);
};

}  // namespace kaldux
