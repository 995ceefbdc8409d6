#pragma once
// Every state, heat, work and fraction of a water-magma cycle or of an expansion-work
// calculation, in a fixed order. T in K, P in bar, molar quantities per mole of water, works
// and heats in J per gram of water. Works here are final minus initial energy (negative when
// the water does work). States: 1 water at the surface, 2 water at depth before heating,
// 3 peak after heating by magma, 4 saturation crossing of the expansion path, 5 end of the
// expansion at the external pressure; the suffix 1 marks the pyroclast-heated path.
//
// A new record is all zero (no path curve target, no curves, no file). The path curves are
// shared arrays: a writer stores a new array, and copies of the record share it.
//
// Reports (WaterMagmaCalculationResultReport.cpp) print temperatures in degrees Celsius, works
// negated (positive when the water does work) per gram of water and, times waterMass, per
// gram of magma, molar values per gram with the fixed 18.015268 g/mol, fractions as steam
// percentages.
#include <cstdio>
#include <memory>
#include <string>

#include "kaldux/magma/ScriptFlag.h"
#include "kaldux/platform/CurveArray.h"

namespace kaldux {

class WaterEOS;

// Why water at P (bar) gives no expansion work against an external pressure Pex (bar) that is
// not below P: it would be compressed, not expanded.
std::string noExpansionNote(double PexBar, double Pbar);

// Whether water at T (K) with the molar volume V (m3/mol), given at P (bar), expands against
// the external pressure Pex (bar): when Pex lies below P, or when it is a liquid below the
// critical temperature whose saturation pressure on the model lies above Pex (superheated
// there, it boils). Without, it would be compressed (noExpansionNote). The model is left at
// the saturation of T when that was solved.
bool expandsAgainst(WaterEOS& w, double T, double V, double Pbar, double PexBar);

struct WaterMagmaCalculationResult {
  // The result of one cycle on the standard output: the reversible isentropic and the
  // irreversible adiabatic cases, then the pyroclast-heated ones when hasIsothermal is set.
  void print() const;
  // The expansion works of a given state 3 on the standard output; stores the volume fractions
  // fvol (two-phase reversible end) and firv (two-phase irreversible end) that it prints. Sc is
  // the critical molar entropy of the model (J/(mol K)): an isentrope below it boils, one above
  // it condenses; one from the critical state (fromTheCriticalPoint) meets the saturation at
  // that point.
  void printExpansionWork(double Sc, bool fromTheCriticalPoint = false);
  // The reversible expansion is two-phase from state 3 itself (a metastable state inside the
  // saturation curve, or a mixture at the flash point): state 4 is state 3.
  bool twoPhaseFromStateThree() const
  {
    return biphasicDecompression && u4 == u3 && v4 == v3;
  }
  // The result of one cycle in the results log, while it is visible: reversible results in
  // red, irreversible ones in blue.
  void writeToLog() const;

  double waterMass = 0;      // water/magma mass ratio of the calculation (of one batch)
  double sediMass = 0;       // sediment mass per kg of water
  double Tm = 0;             // magma temperature of the calculation
  double Pex = 0;            // external pressure at which the expansion ends
  double Tex = 0;            // saturation temperature at Pex
  double Vlex = 0, Vvex = 0; // saturated liquid and vapour volumes at Pex, m3/mol
  double Ulex = 0, Uvex = 0; // saturated internal energies at Pex, J/mol
  double Slex = 0, Svex = 0; // saturated entropies at Pex, J/(mol K)
  double Hlex = 0, Hvex = 0; // saturated enthalpies at Pex, J/mol
  double q = 0;              // heat received from state 2 to state 3
  double w = 0;              // reversible expansion work (u5 - u3)
  double wflow = 0;          // flow work (h5 - h3)
  char biphasicDecompression = 0;  // the isentrope from 3 reaches saturation above Pex
  double fl = 0;             // liquid mass fraction at state 5, reversible
  double fvol = 0;           // liquid volume fraction at state 5, reversible
  double fgrock = 0;         // steam mass fraction of water plus magma, reversible
  double fvogrock = 0;       // steam volume fraction of water plus magma, reversible
  double wirr = 0;           // irreversible adiabatic work against constant Pex
  double tirr = 0;           // temperature after the irreversible expansion
  double firr = 0;           // liquid mass fraction after the irreversible expansion
  double firv = 0;           // liquid volume fraction after the irreversible expansion
  double firgrock = 0;       // steam mass fraction of water plus magma, irreversible
  double firgvrock = 0;      // steam volume fraction of water plus magma, irreversible
  double sirr = 0;           // entropy after the irreversible expansion, J/(mol K)
  char hasIsothermal = 0;    // compute the pyroclast-heated case
  char biphasicDecompression1 = 0;  // the pyroclast-heated path reaches saturation above Pex
  double fl1 = 0;            // pyroclast-heated reversible: liquid mass fraction
  double fgrock1 = 0;        // steam mass fraction of water plus magma
  double fvol1 = 0;          // liquid volume fraction
  double fvogrock1 = 0;      // steam volume fraction of water plus magma
  double qisot = 0;          // heat received in the pyroclast-heated case
  double wisot = 0;          // work of the pyroclast-heated reversible path
  double wir1 = 0;           // work of the pyroclast-heated irreversible expansion
  double fir1 = 0;           // pyroclast-heated irreversible: liquid mass fraction
  double firv1 = 0;          // liquid volume fraction
  double firgrock1 = 0;      // steam mass fraction of water plus magma
  double firgvrock1 = 0;     // steam volume fraction of water plus magma
  double wbip = 0;           // work of the two-phase heating path
  double qbip = 0;           // heat of the two-phase heating path
  double w4 = 0;             // single-phase part of the reversible work (u4 - u3)
  double w5 = 0;             // two-phase part of the reversible work (u5 - u4)
  double t1 = 0, p1 = 0;     // state 1
  double t2 = 0, p2 = 0;     // state 2
  double t3 = 0, p3 = 0;     // state 3
  double t4 = 0, p4 = 0;     // state 4 (t4 0 when there is none)
  double t5 = 0, p5 = 0;     // state 5 (p5 = Pex)
  double t41 = 0, p41 = 0;   // saturation crossing of the pyroclast-heated path
  double t51 = 0, p51 = 0;   // end of the pyroclast-heated path
  double tir1 = 0;           // temperature after the pyroclast-heated irreversible expansion
  double u1 = 0, h1 = 0, v1 = 0, s1 = 0, a1 = 0;  // state 1 (v in cm3/mol)
  double u2 = 0, h2 = 0, v2 = 0, s2 = 0, a2 = 0;  // state 2
  double tsat = 0;           // saturation temperature at p2
  double vsat = 0;           // saturated liquid volume at p2, m3/mol
  double usat = 0, hsat = 0; // saturated liquid energy and enthalpy at p2
  double tspi = 0;           // liquid spinodal temperature at p2
  double vspi = 0;           // liquid spinodal volume at p2, m3/mol
  double sspi = 0, hspi = 0; // liquid spinodal entropy and enthalpy at p2
  double tspi1 = 0;          // temperature of the saturated liquid of entropy sspi
  double vlspi = 0, vvspi = 0;  // saturated volumes at tspi1, m3/mol
  double pspi = 0;           // saturation pressure at tspi1
  double hlspi = 0, hvspi = 0;  // saturated enthalpies at tspi1
  double dqspi = 0;          // hspi - h2 + hvspi - hlspi
  double ulspi = 0, uvspi = 0;  // saturated internal energies at tspi1
  double alspi = 0, avspi = 0;  // saturated Helmholtz energies at tspi1
  double fl4 = 0;            // isobaric heating: -1 not computed, -2 metastable, 0 vapour, else x
  double slspi = 0, svspi = 0;  // saturated entropies at tspi1
  double cp2 = 0, cv2 = 0;   // state 2 heat capacities
  double wirr0 = 0;          // usat - hsat + h2 - u2 - P (vvspi - vlspi), J/mol
  double w2 = 0;             // work of isobaric heating, J/mol
  double h3 = 0, u3 = 0, a3 = 0, s3 = 0, v3 = 0;  // state 3
  double u4 = 0, s4 = 0, v4 = 0;                  // state 4
  double u5 = 0, s5 = 0, h5 = 0;                  // state 5
  double u41 = 0, h41 = 0, s41 = 0, v41 = 0;      // crossing of the pyroclast-heated path
  double s51 = 0, u51 = 0;                        // end of the pyroclast-heated path
  char isobaricType = 0;     // 0 none, 1 metastable liquid, 2 two-phase, 3 vapour, 4 one phase
                             // at p2 (p2 at or above the critical pressure, or steam at
                             // state 2)
  char calculatePathsFlag = 0;  // build the path curves
  char heating = 0;          // heating mode (copy of the input)
  char recharge = 0;         // copy of the input
  char fractionation = 0;    // copy of the input
  int fractionationCount = 0;   // copy of the input frac
  double wrevrec = 0;        // sum of the reversible works over the cycles
  double wirrrec = 0;        // sum of the irreversible works over the cycles
  double qrec = 0;           // sum of the heats over the cycles
  double nrec = 0;           // number of cycles run
  char errorec = 0;          // failure flag of a calculation
  std::string crossingRefusal;  // why the crossing errorec says is missing, where known
  std::string endRefusal;  // why the single-phase end state 5 is missing, where known
  std::string irreversibleRefusal;  // why the irreversible end state is missing, where known
  std::string pyroclastIrreversibleRefusal;  // the same for the pyroclast-heated end state
  std::string pyroclastEndRefusal;  // why the reversible pyroclast-heated end is missing
  double Iex = 0;            // (T3 - Tm)/(Tex - Tm) of the last cycle
  double sediTerm = 0;       // sediCp sediMass, J/K per kg of water
  double Ts = 0;             // start temperature of the sediment
  char graphic = 0;          // ScriptFlag: output target of the path curves
  std::shared_ptr<CurveArray> isentropicCurve;   // reversible expansion path
  std::shared_ptr<CurveArray> isentropicCurve1;  // pyroclast-heated path
  std::shared_ptr<CurveArray> isochoricCurve;    // isochoric heating path
  std::FILE* igorFile = nullptr;  // energy-versus-mass data file, owned by its driver
};

// The notes on the start states 1 and 2 of the cycle r that are water where ice is stable
// (supercooled below its melting temperature), one line each in TP's words (iceNote) after
// the state ("State 1 (-1.00 C, 1 bar): This liquid (supercooled) is metastable: ..."): the
// cycle takes them as liquid. Empty where water or steam is stable at both.
std::string supercooledStartStates(WaterEOS& w, const WaterMagmaCalculationResult& r);

}  // namespace kaldux
