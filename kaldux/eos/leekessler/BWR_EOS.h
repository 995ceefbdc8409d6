#pragma once
// BWR_EOS: one reference fluid of the Lee-Kessler corresponding-states model, the modified
// Benedict-Webb-Rubin equation of B. I. Lee and M. G. Kessler (AIChE J. 21, 510, 1975) in
// reduced variables:
//
//   Z = 1 + B/Vr + C/Vr^2 + D/Vr^5 + c4/(Tr^3 Vr^2) (beta + gamma/Vr^2) exp(-gamma/Vr^2)
//   B = b1 - b2/Tr - b3/Tr^2 - b4/Tr^3,  C = c1 - c2/Tr + c3/Tr^3,  D = d1 + d2/Tr
//
// with Tr = T/Tc, Pr = P/Pc and the ideal reduced volume Vr = Pc V/(R Tc), so that
// Z = Pr Vr/Tr. The phase keeps Tr, Pr and Vr in its T, P and V members (the pressure setter
// stores Pr unscaled) and solves Vr itself in describe(); the framework's term sums are not
// used with it. The results it writes are dimensionless: Z, G = Tr ln(f/P) = (G - G^ig)/(R Tc),
// H = (H - H^ig)/(R Tc), S = (S - S^ig)/R, Cv and Cp departures over R, dZdV = (dZ/dVr)_Tr,
// dZdP = (dZ/dPr)_Tr, dPdT = (dPr/dTr)_Vr, dPdV = (dPr/dVr)_Tr.
//
// Every evaluation of Z prints its four contributions ("B/V", "C/V2", "D/V5", "E") on the
// trace stream, the standard output unless another stream (or null, for none) is set.
#include <cstdio>

#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

class BWR_EOS : public FluidPhase {
public:
  // b1, b2, b3, b4, c1, c2, c3, c4, d1, d2, beta, gamma of Lee and Kessler (1975), Table 1:
  // the simple fluid and the reference fluid (n-octane, omega = 0.3978).
  static constexpr double d0[12] = {0.1181193, 0.265728,  0.15479,    0.030323,
                                    0.0236744, 0.0186984, 0,          0.042724,
                                    1.55488e-5, 6.23689e-5, 0.65392, 0.060167};
  static constexpr double d1[12] = {0.2026579, 0.331511,  0.027655,  0.203488,
                                    0.0313385, 0.0503618, 0.016901,  0.041577,
                                    4.8736e-5, 7.40336e-6, 1.226,    0.03754};

  // Copies the twelve constants; the phase's Newton-Raphson solver is bound to equation2
  // (tolerance 1e-6, 40 iterations, oscillation checks on, the bounds 1e-7 .. 1e6 on Vr).
  explicit BWR_EOS(const double* constants);
  ~BWR_EOS() override;

  // Each setter clears the computed flag only when the value changes. Tr refreshes B, C, D and
  // alpha; Vr refreshes V2 and V3; Pr is stored as given (no bar conversion).
  void temperature(double Tr) override;
  void pressure(double Pr) override;
  void volume(double Vr) override;
  // A change of kind clears the computed flag (the stored root may be the other branch).
  void set_the_phase_as(int kind) override;
  // Solves Vr at the stored Tr and Pr from the start values of the phase kind: Vig = Tr/Pr
  // (and 0.1 Vig) at or above the critical temperature or pressure, for kind 0 and for a
  // vapour; 0.001 Vig with relaxation 2 first for a liquid. Nothing is solved again while the
  // computed flag is set. Returns and stores in errorflag 1 when every search failed or, for
  // any other kind below the critical point, none was made; 0 otherwise.
  short describe() override;

  // Zeroes searchFailed, Z, Vr, the departures, V2, V3 and the stored derivatives.
  void initialize();
  // One Newton-Raphson search from Vr0 with the given initial relaxation factor, its root
  // refined to rounding (refineRoot). A root with Z <= 0, Z >= 10 or dPr/dVr > 0 is refused.
  // On success the Gibbs departure is computed.
  void search_molar_volume(double Vr0, double relaxation);
  // Newton steps on equation2 from the stored Vr until the step is a rounding error (8 at
  // most); the state is that of the last evaluation.
  void refineRoot();
  // Residual of the search: f = Pr Vr/Tr - Z, dfdx = Pr/Tr - dZ/dVr.
  void equation2(double Vr, double& f, double& dfdx);

  // Z at the stored Tr and Vr (stored in Z), after its four trace lines.
  double calculateZ();
  // (dZ/dVr)_Tr, stored in dZdV.
  double dzdV();
  // (dPr/dVr)_Tr into dPdV and (dPr/dTr)_Vr into dPdT.
  void dpdV();
  void dpdT();
  // Departure functions (Lee and Kessler's forms): gd stores E and G; hd, sd and cd use that
  // E and so follow a successful describe().
  void gd();
  void hd();
  void sd();
  void cd();
  // Kind shown by the state: 0 above the critical temperature or pressure (strict test), else
  // 2 (liquid) when dZ/dPr > 0, else 1 (vapour). Stores dZ/dPr from the stored dPdV.
  int diagnose_the_phase();

  // Stream of the four trace lines of every Z evaluation; null prints nothing.
  void setTraceStream(std::FILE* stream) { trace_ = stream; }

  int searchFailed = 0;
  double constants[12] = {};
  double B = 0, C = 0, D = 0;
  double E = 0;      // exponential departure function, written by gd()
  double alpha = 0;  // c4/Tr^3
  // beta and gamma of the exponential term (copies of the last two constants)
  double expBeta = 0, expGamma = 0;
  double V2 = 0, V3 = 0;  // Vr^2 and Vr^3

private:
  std::FILE* trace_ = stdout;
};

}  // namespace kaldux
