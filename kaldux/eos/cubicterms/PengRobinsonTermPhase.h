#pragma once
// PengRobinsonTermPhase: what the Peng-Robinson phases assembled from terms share (PRSV,
// PRRuvek, DaridonEOS): term 0 a covolume repulsion, term 1 a cubic attraction with u = 2,
// w = -1, whose mixture a and b the phase reads to solve its volume from the cubic in Z,
//
//   Z^3 + c2 Z^2 + c1 Z + c0 = 0,  A = P a/(R T)^2,  B = P b/(R T),
//   c2 = -1 - (1 + r1 + r2) B,  c1 = (r1 + r2) B + (r1 r2 + r1 + r2) B^2 + A,
//   c0 = -r1 r2 B^2 (1 + B) - A B,  r1 = 2^(1/2) - 1,  r2 = -1/r1,
//
// (that is c2 = B - 1, c1 = A - 2B - 3B^2, c0 = B^2 + B^3 - AB), with the root above B chosen
// by the phase kind, and the curve drivers of binary mixtures: the critical curve from the
// phase's critical-search estimates into "crit" + suffix, the pressure-composition isotherm
// of a water mixture into "isot" + suffix, and its high-pressure branch.
//
// The cubic reads the attraction's covolume; the volume solve then lands its root on the
// pressure of the terms by Newton steps (the repulsion's covolume may differ, as in PRRuvek,
// and a dynamic-pressure term adds), so that the phase's Z and pressure are those of the terms
// at the volume found, and the volume derivatives are those of the two covolumes.
#include <optional>
#include <string>
#include <vector>

#include "kaldux/eos/cubic/ComponentCheckedPhase.h"
#include "kaldux/eos/cubicterms/CubicAttraction.h"

namespace kaldux {

class PengRobinsonTermPhase : public ComponentCheckedPhase {
public:
  // Two term slots (and the dynamic-pressure term after them when asked for).
  PengRobinsonTermPhase(int kind, char dynamic);
  ~PengRobinsonTermPhase() override;

  // Z and V = Z R T/P from the cubic at the phase's T, P and composition, with (dP/dV)_T,
  // (dV/dT)_P, (dV/dP)_T and (dV/dx_i)_T,P of the cubic. One root above B: that one, the kind
  // unchanged; several: the largest for a vapour (kind 1), the smallest for a liquid (kind 2).
  // No root above B, several and another kind, or an attraction term that cannot be evaluated:
  // errorflag 1 and nothing changed.
  void resolve_cubic_equation_in_Z();
  // The cubic's volume, brought onto the terms' pressure P by Newton steps, then the terms
  // summed there: Z, dZ/dV, (dP/dV)_T and (dZ/dP)_T of the terms, the volume derivatives of
  // the two covolumes. errorflag 1, and the state of before, when a component lacks its data,
  // T or P is no state, the cubic has no root for the kind, or the terms fail, are
  // mechanically unstable or do not settle on P there.
  void calculate_molar_volume() override;

  // The critical curve of the binary from the critical point of component 0, searched from the
  // phase's estimates TcEstimate and VcEstimate, in steps of -1 K or 0.005 in x1 into the IGOR
  // file "crit" + suffix, to the first point of negative stability. Refused (message,
  // errorflag 1, no file) for another number of components than two, a component without
  // data, estimates that are not positive or a suffix that cannot name a file.
  void calculateTheCriticalCurve(const char* suffix) override;
  // The isotherm at T (K) of a water mixture from the bubble point of water (start volumes of
  // water's saturation at T), in steps of 0.005 in x1 or 1 bar up to 10000 bar, into the IGOR
  // file "isot" + suffix. Refused like the critical curve, and for T not in (0, 647.086) K.
  void calculateTheIsotherm(double T, const char* suffix);
  using FluidPhase::calculateTheIsotherm;

  // The attraction term, whose mixture nodes the cubic reads.
  CubicAttraction& cubicAttraction() { return *static_cast<CubicAttraction*>(interactions[1]); }

protected:
  // A count whose graphs exceed the memory budget of the terms (TermGraphBudget.h).
  bool refusesComponentCount(int count) override;
  // The high-pressure branch of the isotherm at T: from a flash at 5000 bar (x1 0.08 and 0.88,
  // volumes 2.5e-5 and 3.5e-5 m3/mol) in steps of -1 bar or 0.005 in x1, into "isot" + suffix.
  // Refused like the critical curve.
  void calculateTheUpperIsotherm(double T, const char* suffix);
  // True when the phase is a binary whose components have their data; else a message naming
  // the driver (or the components' own) and errorflag 1.
  bool readyForBinaryCurve(const char* driver);

private:
  // The attraction's mixture parameters as the cubic read them: a (Pa m6/mol2), b (m3/mol),
  // da/dT, da/dx_i and db/dx_i.
  struct MixtureParameters {
    double a = 0, b = 0, dadT = 0;
    std::vector<double> dadx, dbdx;
  };

  // (dP/dV)_T, (dV/dT)_P, (dV/dP)_T and (dV/dx_i)_T,P at v of the cubic pressure with the
  // repulsion's covolume br (derivatives dbrdx) and the attraction's of mixture_; false, and
  // nothing set, where v is no stable state above br.
  bool setVolumeSlopes(double v, double br, const double* dbrdx);
  // Newton steps on the terms' pressure from the volume V until it is P; false when a term
  // fails, the state is unstable or the steps do not settle.
  bool landOnTermsPressure(double br);

  MixtureParameters mixture_;
  std::vector<double> repulsionSlopes_;    // db/dx_i of the repulsion
  std::vector<double> savedVolumeSlopes_;  // dV/dx_i before a volume solve

  // The file name prefix + suffix for a curve driver, or nothing (message, errorflag 1) when
  // the phase is not ready for a binary curve or the suffix is refused.
  std::optional<std::string> curveFileName(const char* driver, const char* prefix,
                                           const char* suffix);
};

}  // namespace kaldux
