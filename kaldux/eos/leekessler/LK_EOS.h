#pragma once
// LK_EOS: the Lee-Kessler corresponding-states model of a mixture (B. I. Lee and
// M. G. Kessler, AIChE J. 21, 510, 1975, with their mixing rules). The state is reduced by
// pseudo-critical parameters,
//
//   Zc_i = 0.2905 - 0.085 omega_i,  Vc_i = Zc_i R Tc_i/Pc_i,
//   Vcm = 1/8 sum_ij x_i x_j (Vc_i^1/3 + Vc_j^1/3)^3 (1 - kv_ij),
//   Tcm = 1/(8 Vcm) sum_ij x_i x_j (Vc_i^1/3 + Vc_j^1/3)^3 (1 - kv_ij) (1 - kt_ij) sqrt(Tc_i Tc_j),
//   omegam = sum_i x_i omega_i,  Pcm = (0.2905 - 0.085 omegam) R Tcm/Vcm,
//
// two reference fluids (the simple fluid and n-octane, BWR_EOS) solve their reduced volumes at
// Tr = T/Tcm and Pr = P/Pcm, and Vr and Z are interpolated linearly in the acentric factor.
// Only V (m3/mol) and Z are Lee-Kessler results: the pressure at a given volume, the
// fugacities and the state functions are refused (errorflag 1, a message once per operation),
// and V, Z and P of the last volume solve stay.
//
// Component data: "compo/<name>" files with the keywords Tc (K), Pc (Pa) and omega. A
// component whose file is missing, or that lacks one of the three (or has Tc or Pc not
// positive), is reported and makes calculate_molar_volume fail. Binary parameters: records of
// "LK.BIP" in the working directory, "name1 name2 kt0 kt1 kv0 kv1" one a line, read after the
// last component; the one-argument constructor uses the first set (kt0, kv0), the five-
// argument one the second set (kt1, kv1, also given by the dzeta setters).
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "kaldux/eos/cubic/ComponentDataStatus.h"
#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

class LK_EOS : public FluidPhase {
public:
  // The simple fluid and n-octane (omega 0, 0.3978), a Standard ideal-gas term, blend
  // weight 100 (the first binary set).
  explicit LK_EOS(int phaseKind);
  // The two given reference fluids (owned from now on) with their acentric factors; blend
  // weight 0 (the second binary set).
  LK_EOS(int phaseKind, FluidPhase* simpleFluid, FluidPhase* referenceFluid, double omega0,
         double omegaR);
  ~LK_EOS() override;

  // The framework's sizing, then Tc, Pc, omega and the six parameter matrices, all 0.
  void number_of_components(int n) override;
  // Tc, Pc and omega of component `index` from "compo/<name>"; after the last one "LK.BIP".
  void read_component_data(int index, const char* name) override;
  // The records of "LK.BIP" that name two components of the phase: kt0, kt1, kv0, kv1 of the
  // pair, in both orders. A record with fewer than six fields or a field that is no number is
  // skipped with a message naming its line; a missing file leaves every parameter as it is.
  void read_BIP();
  // kt1 and kv1 of the pair (i, j), in both orders. An index outside the phase is
  // refused (checkComponentIndex: a message, errorflag 1).
  void set_binary_interaction_dzetaij(int i, int j, double kt, double kv);
  // n (n - 1) doubles: (kt, kv) of the pairs (0,1), (0,2) ... (0,n-1), (1,2) ... (n-2,n-1).
  void set_binary_interaction_dzeta_parameters(double kt01, ...);
  // The same with a checked count: another count, a message, errorflag 1 and nothing stored.
  void set_binary_interaction_dzeta_parameters(std::initializer_list<double> values);
  // Tcm (K), Pcm (Pa) and omegam at the phase's composition.
  void calculate_the_pseudo_critical_parameters();
  // V and Z at the phase's T (K), P (Pa) and composition, recomputed in full on every call.
  // errorflag 1, and V and Z unchanged, when a component lacks its data, a reference fluid
  // fails to solve its reduced volume, or the interpolation is not a finite number.
  void calculate_molar_volume() override;
  // Not provided by the model: errorflag 1, and the first refusal of each says so on the
  // standard error stream; nothing else changes (describe() therefore fails after a good
  // volume solve).
  void calculate_pressure() override;
  void calculate_fugacities() override;
  void calculate_state_functions() override;
  // Stream of the reference fluids' trace lines (when they are BWR_EOS); null prints nothing.
  void setTraceStream(std::FILE* stream);

  double omega0 = 0;
  double omegaR = 0.3978;
  FluidPhase* simpleFluid = nullptr;
  FluidPhase* referenceFluid = nullptr;
  double** kt = nullptr;  // blended temperature parameters
  double** kv = nullptr;  // blended volume parameters
  double** kt0 = nullptr;
  double** kv0 = nullptr;
  double** kt1 = nullptr;
  double** kv1 = nullptr;
  double Tcm = 0;  // K
  double Pcm = 0;  // Pa
  double omegam = 0;
  double* Tc = nullptr;  // K
  double* Pc = nullptr;  // Pa
  double* omega = nullptr;

private:
  void releaseComponentArrays();
  // errorflag 1 and, the first time for this operation, its message.
  void refuse(unsigned operation, const char* what);
  // w of the blend between the two binary sets, from the blend weight.
  double blendFactor() const;

  ComponentDataStatus componentData;
  std::vector<double> cubeRootVc_;  // Vc_i^(1/3), work array of the mixing rule
  unsigned refusalsSaid_ = 0;       // one bit per refused operation already reported
};

}  // namespace kaldux
