#pragma once
// PRRuvek: a Peng-Robinson water model assembled from terms, term 0 the covolume repulsion
// VdWr1 and term 1 the six-parameter alpha attraction Ruvek of the variant chosen at
// construction, no ideal-gas term (and, with the dynamic-pressure flag, the VenturiInteraction
// after them). The volume comes from the cubic in Z (PengRobinsonTermPhase); pressure,
// fugacities and state functions are the sums over the terms.
//
// Components: "H2O" built in (Tc 647.13 K, Pc 22055000 Pa, omega 0.345 and its six fitted
// alpha parameters); "CO2" and "CH4" are refused (their names stay and count in the pairs, but
// they have no data: the phase's calculations fail); any other name from the component data
// file "./compo/<name>" (keywords Tc, Pc, omega, mw; a missing keyword gives 0) with all six
// alpha parameters 0, a constant a_i = ac. Binary parameters: the built-in pairs of the cubic
// models (kaij CO2-CH4 0.1, N2-CH4 0.03, N2-CO2 -0.035, kbij 0).
//
// The repulsion covolume is 0.64682239464 Tc/Pc, the attraction's 0.6466893652 Tc/Pc: the two
// differ by design, so the root of the cubic (which reads the attraction's b) misses the
// pressure of the terms (in liquid water 10.5 bar where 1.01325 bar is asked at 373.15 K); the
// volume solve lands it on the terms' pressure.
#include "kaldux/eos/cubicterms/BinaryParameterPhase.h"
#include "kaldux/eos/cubicterms/PengRobinsonTermPhase.h"
#include "kaldux/eos/cubicterms/Ruvek.h"

namespace kaldux {

class PRRuvek : public BinaryParameterPhase<PengRobinsonTermPhase> {
public:
  // Start volumes 2e-5 (liquid) and 0.002 (vapour) m3/mol; model name "PRRuvek".
  PRRuvek(int kind, int variant, char dynamic);
  ~PRRuvek() override;

  // Water built in (with the critical-search estimates 649 K and 7e-5 m3/mol), "CO2" and "CH4"
  // refused, any other name from its file; after the last component the built-in pairs.
  void read_component_data(int i, const char* name) override;
  // The built-in pairs among the components.
  void read_BIP();

  Ruvek& attraction() { return *static_cast<Ruvek*>(interactions[1]); }
};

// The saturation curves of water from the critical point down to 270 K in steps of 1 K into the
// IGOR files of the working directory: "satu0" of the reference model (IAPWS-95, waves with
// the suffix "0"), then "satu1" to "satu4" of PRRuvek, each of variant 0 (suffixes "1" to
// "4").
void PRRuvekTest0();

}  // namespace kaldux
