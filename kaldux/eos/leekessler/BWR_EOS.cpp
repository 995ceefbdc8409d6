#include "kaldux/eos/leekessler/BWR_EOS.h"

#include <cmath>
#include <limits>

#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

enum Constant { b1, b2, b3, b4, c1, c2, c3, c4, dd1, dd2, kBeta, kGamma };

}  // namespace

BWR_EOS::BWR_EOS(const double* c) : FluidPhase(0, kPhaseUnset, 0)
{
  for (int i = 0; i < 12; ++i)
    constants[i] = c[i];
  expBeta = constants[kBeta];
  expGamma = constants[kGamma];
  volumeSolver->_setEquationToSolve(this, equationMember(&BWR_EOS::equation2));
  volumeSolver->set_epsilon(1e-6);
  volumeSolver->set_maximum_number_of_iterations(40);
  volumeSolver->set_oscillationflag(1);
}

BWR_EOS::~BWR_EOS() = default;

void BWR_EOS::temperature(double Tr)
{
  if (Tr == T)
    return;
  calculated = 0;
  T = Tr;
  const double t1 = 1 / Tr, t2 = t1 * t1, t3 = t2 * t1;
  B = constants[b1] - constants[b2] * t1 - constants[b3] * t2 - constants[b4] * t3;
  C = constants[c1] - constants[c2] * t1 + constants[c3] * t3;
  D = constants[dd1] + constants[dd2] * t1;
  alpha = constants[c4] * t3;
  expBeta = constants[kBeta];
  expGamma = constants[kGamma];
}

void BWR_EOS::pressure(double Pr)
{
  if (Pr == P)
    return;
  calculated = 0;
  P = Pr;
}

void BWR_EOS::volume(double Vr)
{
  if (Vr == V)
    return;
  calculated = 0;
  V = Vr;
  V2 = Vr * Vr;
  V3 = V2 * Vr;
}

void BWR_EOS::set_the_phase_as(int kind)
{
  if (kind != phaseKind)
    calculated = 0;
  FluidPhase::set_the_phase_as(kind);
}

void BWR_EOS::initialize()
{
  searchFailed = 0;
  Z = V = G = H = S = Cv = Cp = V2 = V3 = 0;
  dZdV = dZdP = dPdT = dPdV = 0;
}

double BWR_EOS::calculateZ()
{
  const double Vr = V;
  const double e = std::exp(-expGamma / V2);
  const double bTerm = B / Vr, cTerm = C / V2, dTerm = D / (V2 * V3);
  const double eTerm = alpha / V2 * (expBeta + expGamma / V2) * e;
  if (trace_) {
    CNumericLocale c;
    std::fprintf(trace_, "B/V %lg\n", printable(bTerm));
    std::fprintf(trace_, "C/V2 %lg\n", printable(cTerm));
    std::fprintf(trace_, "D/V5 %lg\n", printable(dTerm));
    std::fprintf(trace_, "E %lg\n", printable(eTerm));
  }
  Z = 1 + bTerm + cTerm + dTerm + eTerm;
  return Z;
}

// dZ/dVr = -B/Vr^2 - 2C/Vr^3 - 5D/Vr^6
//          - (2 alpha/Vr^5) exp(-gamma/Vr^2) (beta Vr^2 + 2 gamma - beta gamma - gamma^2/Vr^2)
double BWR_EOS::dzdV()
{
  const double e = std::exp(-expGamma / V2);
  dZdV = -B / V2 - 2 * C / V3 - 5 * D / (V3 * V3) -
         2 * alpha / (V2 * V3) * e *
             (expBeta * V2 + 2 * expGamma - expBeta * expGamma - expGamma * expGamma / V2);
  return dZdV;
}

void BWR_EOS::equation2(double Vr, double& f, double& dfdx)
{
  volume(Vr);
  f = P * Vr / T - calculateZ();
  dfdx = P / T - dzdV();
}

void BWR_EOS::search_molar_volume(double Vr0, double relaxation)
{
  searchFailed = 0;
  volumeSolver->set_initial_value(Vr0);
  volumeSolver->set_relaxation_factor(relaxation);
  volumeSolver->solve();  // the state is that of the last residual evaluation
  if (!volumeSolver->good()) {
    searchFailed = 1;
    return;
  }
  refineRoot();
  dpdV();
  if (!(Z > 0) || Z >= 10 || dPdV > 0) {
    searchFailed = 1;
    return;
  }
  gd();
}

// The search stops at a step of 1e-6 in Vr, an absolute step below Vr = 1: a liquid (Vr 0.01 to
// 0.1) would keep an error of up to 1e-4 of its volume. Newton steps from the root it found,
// where the iteration converges quadratically, bring every root to rounding.
void BWR_EOS::refineRoot()
{
  constexpr int kMostSteps = 8;
  double f = 0, dfdx = 0;
  equation2(V, f, dfdx);
  for (int i = 0; i < kMostSteps; ++i) {
    const double next = V - f / dfdx;
    if (!std::isfinite(next) || !(next > 0) ||
        std::fabs(next - V) <= 4 * std::numeric_limits<double>::epsilon() * V)
      break;
    equation2(next, f, dfdx);
  }
}

short BWR_EOS::describe()
{
  if (calculated)
    return errorflag;
  initialize();
  const double Vig = T / P;
  bool searched = true;
  if (T >= 1 || P >= 1 || phaseKind == kPhaseUnset || phaseKind == kVapour) {
    search_molar_volume(Vig, 1);
    if (searchFailed)
      search_molar_volume(0.1 * Vig, 1);
  } else if (phaseKind == kLiquid) {
    search_molar_volume(0.001 * Vig, 2);
    if (searchFailed)
      search_molar_volume(Vig, 1);
    if (searchFailed)
      search_molar_volume(0.1 * Vig, 1);
  } else {
    searched = false;  // no start value for another kind below the critical point
  }
  calculated = 1;
  errorflag = (!searched || searchFailed) ? 1 : 0;
  return errorflag;
}

// dPr/dVr = -(Tr/Vr^2) (1 + 2B/Vr + 3C/Vr^2 + 6D/Vr^5
//           + (alpha/Vr^2) (3 beta + (5 - 2 (beta + gamma/Vr^2)) gamma/Vr^2) exp(-gamma/Vr^2))
void BWR_EOS::dpdV()
{
  const double Vr = V;
  const double g = expGamma / V2;
  const double e = std::exp(-g);
  dPdV = -(T / V2) * (1 + 2 * B / Vr + 3 * C / V2 + 6 * D / (V2 * V3) +
                      alpha / V2 * (3 * expBeta + (5 - 2 * (expBeta + g)) * g) * e);
}

// dPr/dTr = (1/Vr) (1 + (b1 + b3/Tr^2 + 2 b4/Tr^3)/Vr + (c1 - 2 c3/Tr^3)/Vr^2 + d1/Vr^5
//           - 2 (alpha/Vr^2) (beta + gamma/Vr^2) exp(-gamma/Vr^2))
void BWR_EOS::dpdT()
{
  const double Vr = V, Tr = T;
  const double t2 = 1 / (Tr * Tr), t3 = t2 / Tr;
  const double g = expGamma / V2;
  dPdT = (1 + (constants[b1] + constants[b3] * t2 + 2 * constants[b4] * t3) / Vr +
          (constants[c1] - 2 * constants[c3] * t3) / V2 + constants[dd1] / (V2 * V3) -
          2 * alpha / V2 * (expBeta + g) * std::exp(-g)) /
         Vr;
}

// E = c4/(2 Tr^3 gamma) (beta + 1 - (beta + 1 + gamma/Vr^2) exp(-gamma/Vr^2))
// G = Tr (Z - 1 - ln Z + B/Vr + C/(2 Vr^2) + D/(5 Vr^5) + E)
void BWR_EOS::gd()
{
  const double Vr = V, Tr = T;
  const double g = expGamma / V2;
  E = constants[c4] / (2 * Tr * Tr * Tr * expGamma) *
      (expBeta + 1 - (expBeta + 1 + g) * std::exp(-g));
  G = Tr * (Z - 1 - std::log(Z) + B / Vr + C / (2 * V2) + D / (5 * V2 * V3) + E);
}

// H = Tr (Z - 1 - (b2 + 2 b3/Tr + 3 b4/Tr^2)/(Tr Vr) - (c2 - 3 c3/Tr^2)/(2 Tr Vr^2)
//        + d2/(5 Tr Vr^5) + 3 E)
void BWR_EOS::hd()
{
  const double Vr = V, Tr = T;
  H = Tr * (Z - 1 -
            (constants[b2] + 2 * constants[b3] / Tr + 3 * constants[b4] / (Tr * Tr)) / (Tr * Vr) -
            (constants[c2] - 3 * constants[c3] / (Tr * Tr)) / (2 * Tr * V2) +
            constants[dd2] / (5 * Tr * V2 * V3) + 3 * E);
}

// S = ln Z - (b1 + b3/Tr^2 + 2 b4/Tr^3)/Vr - (c1 - 2 c3/Tr^3)/(2 Vr^2) - d1/(5 Vr^5) + 2 E
void BWR_EOS::sd()
{
  const double Vr = V, Tr = T;
  const double t2 = 1 / (Tr * Tr), t3 = t2 / Tr;
  S = std::log(Z) - (constants[b1] + constants[b3] * t2 + 2 * constants[b4] * t3) / Vr -
      (constants[c1] - 2 * constants[c3] * t3) / (2 * V2) - constants[dd1] / (5 * V2 * V3) +
      2 * E;
}

// Cv = 2 (b3 + 3 b4/Tr)/(Tr^2 Vr) - 3 c3/(Tr^3 Vr^2) - 6 E
// Cp = Cv - 1 - Tr (dPr/dTr)^2/(dPr/dVr)
void BWR_EOS::cd()
{
  const double Vr = V, Tr = T;
  Cv = 2 * (constants[b3] + 3 * constants[b4] / Tr) / (Tr * Tr * Vr) -
       3 * constants[c3] / (Tr * Tr * Tr * V2) - 6 * E;
  dpdT();
  dpdV();
  Cp = Cv - 1 - Tr * dPdT * dPdT / dPdV;
}

int BWR_EOS::diagnose_the_phase()
{
  dZdP = (V + P / dPdV) / T;
  if (T > 1 || P > 1)
    return 0;
  return dZdP > 0 ? kLiquid : kVapour;
}

}  // namespace kaldux
