/*
 * Computes V and Z of a mixture from two reference fluids solved at the same reduced temperature
 * and pressure. Component constants are read index by index, and the binary parameter table
 * follows the last one. A volume solve mixes them into Tcm, Pcm and omegam at the current
 * composition, passes T/Tcm and P/Pcm to both fluids and interpolates their results in omegam. A
 * non-null Tc marks the component arrays as sized.
 */
#include "kaldux/eos/leekessler/LK_EOS.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kaldux/eos/leekessler/BWR_EOS.h"
#include "kaldux/fluid/ComponentData.h"
#include "kaldux/fluid/Standard.h"
#include "kaldux/numeric/Allocate.h"
#include "kaldux/numeric/Util.h"

namespace kaldux {

namespace {

constexpr double R = kGasConstant;  // J/(mol K)

// Zc of the mixing rule: 0.2905 - 0.085 omega.
double criticalZ(double omega)
{
  return 0.2905 - 0.085 * omega;
}

// The whole token as a finite number.
bool parseNumber(const std::string& token, double& value)
{
  const char* end = token.data() + token.size();
  auto [ptr, ec] = std::from_chars(token.data(), end, value);
  // from_chars stops at the first character it cannot use, so ptr must reach the end: "0.01x" is
  // rejected. It accepts "inf" and "nan", which isfinite turns away.
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

}  // namespace

LK_EOS::LK_EOS(int kind) : FluidPhase(0, kind, 0)
{
  simpleFluid = new BWR_EOS(BWR_EOS::d0);
  referenceFluid = new BWR_EOS(BWR_EOS::d1);
  idealInteraction = new Standard;
  // With 100 the blend factor is exp(-98.95^2 / 2), which underflows to 0, so only kt0 and kv0
  // count.
  bipWeight = 100;
}

// The destructor deletes both fluids, so they must come from new and be two distinct objects.
LK_EOS::LK_EOS(int kind, FluidPhase* simple, FluidPhase* reference, double w0, double wR)
    : FluidPhase(0, kind, 0)
{
  simpleFluid = simple;
  referenceFluid = reference;
  omega0 = w0;
  omegaR = wR;
  idealInteraction = new Standard;
}

LK_EOS::~LK_EOS()
{
  delete simpleFluid;
  delete referenceFluid;
  simpleFluid = referenceFluid = nullptr;
  releaseComponentArrays();
}

void LK_EOS::releaseComponentArrays()
{
  // Taken before Tc is deleted below, since Tc tells whether the matrices have rows at all.
  const int rows = Tc ? n : 0;
  for (double*** m : {&kt, &kv, &kt0, &kv0, &kt1, &kv1}) {
    dispose(*m, rows);
    *m = nullptr;
  }
  for (double** v : {&Tc, &Pc, &omega}) {
    delete[] *v;
    *v = nullptr;
  }
}

void LK_EOS::number_of_components(int count)
{
  FluidPhase::number_of_components(count);
  if (n <= 0 || Tc)
    return;
  Tc = allocate(n);
  Pc = allocate(n);
  omega = allocate(n);
  for (double*** m : {&kt, &kv, &kt0, &kv0, &kt1, &kv1})
    *m = allocate2(n, n);
  cubeRootVc_.assign(static_cast<size_t>(n), 0.0);
  componentData.reset(n);
}

void LK_EOS::setTraceStream(std::FILE* stream)
{
  for (FluidPhase* fluid : {simpleFluid, referenceFluid})
    if (BWR_EOS* bwr = dynamic_cast<BWR_EOS*>(fluid))
      bwr->setTraceStream(stream);
}

void LK_EOS::read_component_data(int index, const char* name)
{
  if (!Tc || index < 0 || index >= n)
    return;
  bool found[3] = {false, false, false};
  if (!readComponentKeywords(getModelName(), name, "compo", "Cannot find %s file !\n",
                             {{"Tc", &Tc[index], &found[0]},
                              {"Pc", &Pc[index], &found[1]},
                              {"omega", &omega[index], &found[2]}})) {
    componentData.markIncomplete(index, *this, name, "no component data file");
    return;
  }
  if (!found[0] || !found[1] || !found[2] || !std::isfinite(omega[index]))
    componentData.markIncomplete(index, *this, name, "Tc, Pc or omega missing");
  else
    componentData.markChecked(index, *this, name, Tc[index], Pc[index]);
  if (index == n - 1)
    read_BIP();
}

void LK_EOS::read_BIP()
{
  if (!Tc)
    return;
  std::ifstream in("LK.BIP");
  if (!in) {
    std::fprintf(stderr, "Cannot find %s file !\n", "LK.BIP");
    return;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream fields(line);
    std::vector<std::string> f;
    for (std::string token; fields >> token;)
      f.push_back(token);
    if (f.empty())
      continue;
    if (f.size() < 6) {
      std::fprintf(stderr, "LK.BIP line %d: fewer than six fields, record skipped\n", number);
      continue;
    }
    double k[4];
    bool numbers = true;
    for (int i = 0; i < 4 && numbers; ++i)
      numbers = parseNumber(f[static_cast<size_t>(2 + i)], k[i]);
    if (!numbers) {
      std::fprintf(stderr, "LK.BIP line %d: a parameter is no number, record skipped\n", number);
      continue;
    }
    // The search does not stop at the first match, so a name that occurs twice in the phase gets
    // the values at both positions. A later record for the same pair overwrites an earlier one.
    for (int i = 0; i < n; ++i) {
      if (!componentName[i] || f[0] != componentName[i])
        continue;
      for (int j = 0; j < n; ++j) {
        if (!componentName[j] || f[1] != componentName[j])
          continue;
        // The last four fields 0.1 0.2 0.3 0.4 give kt0 = 0.1, kt1 = 0.2, kv0 = 0.3 and kv1 = 0.4.
        kt0[i][j] = kt0[j][i] = k[0];
        kt1[i][j] = kt1[j][i] = k[1];
        kv0[i][j] = kv0[j][i] = k[2];
        kv1[i][j] = kv1[j][i] = k[3];
      }
    }
  }
}

void LK_EOS::set_binary_interaction_dzetaij(int i, int j, double t, double v)
{
  if (!checkComponentIndex(i, "set_binary_interaction_dzetaij") || !checkComponentIndex(j, "set_binary_interaction_dzetaij"))
    return;
  if (!kt1)
    return;
  kt1[i][j] = kt1[j][i] = t;
  kv1[i][j] = kv1[j][i] = v;
}

void LK_EOS::set_binary_interaction_dzeta_parameters(double kt01, ...)
{
  if (n < 2)
    return;
  va_list args;
  va_start(args, kt01);
  // Arguments after the first are not converted to double, so pass 0.0, not 0. For n = 3 the 6
  // values are used at p = 0, 2 and 4, for the pairs (0,1), (0,2) and (1,2).
  const std::vector<double> k = variadicDoubles(kt01, n * (n - 1), args);
  va_end(args);
  size_t p = 0;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j, p += 2)
      set_binary_interaction_dzetaij(i, j, k[p], k[p + 1]);
}

void LK_EOS::set_binary_interaction_dzeta_parameters(std::initializer_list<double> values)
{
  if (static_cast<int>(values.size()) != n * (n - 1)) {
    std::fprintf(stderr,
                 "%s::set_binary_interaction_dzeta_parameters: %d values given for %d pairs "
                 "(kt, kv of each); nothing stored\n",
                 getModelName(), static_cast<int>(values.size()), n * (n - 1) / 2);
    errorflag = 1;
    return;
  }
  const double* k = values.begin();
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j, k += 2)
      set_binary_interaction_dzetaij(i, j, k[0], k[1]);
}

// The weight of the second set is 1 below a bipWeight of 1.05 and falls from there as a Gaussian
// without a jump; at 2.05 it is exp(-0.5), about 0.61.
double LK_EOS::blendFactor() const
{
  if (bipWeight < 1.05)
    return 1;
  const double d = bipWeight - 1.05;
  return std::exp(-d * d / 2);
}

void LK_EOS::calculate_the_pseudo_critical_parameters()
{
  if (!Tc)
    return;
  std::vector<double>& Vc3 = cubeRootVc_;
  omegam = 0;
  for (int i = 0; i < n; ++i) {
    Vc3[static_cast<size_t>(i)] = std::cbrt(criticalZ(omega[i]) * R * Tc[i] / Pc[i]);
    omegam += x[i] * omega[i];
  }
  const double w = blendFactor();
  double S = 0, Tsum = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      // kt and kv are rebuilt on every call, so a value written to them directly is lost; change
      // the kt0, kv0, kt1 or kv1 entry instead.
      kt[i][j] = (1 - w) * kt0[i][j] + w * kt1[i][j];
      kv[i][j] = (1 - w) * kv0[i][j] + w * kv1[i][j];
      const double s = Vc3[static_cast<size_t>(i)] + Vc3[static_cast<size_t>(j)];
      const double q = x[i] * x[j] * s * s * s * (1 - kv[i][j]);
      S += q;
      Tsum += (1 - kt[i][j]) * std::sqrt(Tc[i] * Tc[j]) * q;
    }
  // For a pure component with zero parameters s^3 is 8 Vc, so S / 8 returns Vc, Tcm is Tc and Pcm
  // comes back as Pc.
  const double Vcm = S / 8;
  Tcm = Tsum / (8 * Vcm);
  Pcm = criticalZ(omegam) * R * Tcm / Vcm;
}

void LK_EOS::calculate_molar_volume()
{
  errorflag = 0;
  if (!Tc || !componentData.ready(*this)) {
    errorflag = 1;
    return;
  }
  calculate_the_pseudo_critical_parameters();
  for (FluidPhase* fluid : {simpleFluid, referenceFluid}) {
    fluid->set_the_phase_as(phaseKind);
    fluid->temperature(T / Tcm);
    fluid->pressure(P / Pcm);
  }
  const short simpleFailed = simpleFluid->describe();
  const short referenceFailed = referenceFluid->describe();
  if (simpleFailed || referenceFailed) {
    errorflag = 1;
    return;
  }
  // With the default factors omegam = 0.1989 gives f = 0.5. Nothing clamps f, so an omegam outside
  // the two factors extrapolates.
  const double f = (omegam - omega0) / (omegaR - omega0);
  const double Vr = (1 - f) * simpleFluid->V + f * referenceFluid->V;
  const double Zm = (1 - f) * simpleFluid->Z + f * referenceFluid->Z;
  // The reduced volume is scaled by R Tcm / Pcm, not by Vcm.
  const double v = Vr * R * Tcm / Pcm;
  // V and Z are stored only past this test, so a failed solve keeps the old ones, although Tcm,
  // Pcm and omegam have already changed.
  if (!std::isfinite(v) || !std::isfinite(Zm) || !(v > 0)) {
    errorflag = 1;
    return;
  }
  Z = Zm;
  V = v;
  calculated = 1;
}

// Each operation owns one bit (1, 2, 4), so a new one needs 8. Refusing pressure and then
// fugacities leaves refusalsSaid_ at 3; errorflag is raised on every call, printed or not.
void LK_EOS::refuse(unsigned operation, const char* what)
{
  errorflag = 1;
  if (refusalsSaid_ & operation)
    return;
  refusalsSaid_ |= operation;
  std::fprintf(stderr, "Lee-Kessler mixture: no %s; the model gives only V and Z at given T "
               "and P\n", what);
}

void LK_EOS::calculate_pressure()
{
  refuse(1, "pressure at a given volume");
}

void LK_EOS::calculate_fugacities()
{
  refuse(2, "fugacities");
}

void LK_EOS::calculate_state_functions()
{
  refuse(4, "state functions");
}

}  // namespace kaldux
