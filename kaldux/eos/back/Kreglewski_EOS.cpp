#include "kaldux/eos/back/Kreglewski_EOS.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <iterator>

#include "kaldux/eos/back/HCB1.h"
#include "kaldux/eos/back/HCB2.h"
#include "kaldux/eos/back/Kreglewski1.h"
#include "kaldux/eos/back/Kreglewski2.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/MolarMasses.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// Molar mass (kg/mol) of a hydrocarbon CnHm.
constexpr double hydrocarbon(int carbon, int hydrogen)
{
  return (12.011 * carbon + 1.008 * hydrogen) * 1e-3;
}

// The lowest temperature of a row that serves its substance at no temperature.
constexpr double kNowhere = std::numeric_limits<double>::infinity();

bool same(const char* a, const char* b)
{
  return a && b && std::strcmp(a, b) == 0;
}

}  // namespace

// clang-format off
const Kreglewski_EOS::Component Kreglewski_EOS::kComponents[] = {
    // name         alpha   V00 (m3/mol) C    u0/k    eta/k  M (kg/mol)           Tc     Vc
    //              substance           Tmin (K)   why
    {"CH4",         1.0,    2.1576e-05, 0.12, 190.29, 1.0,   kMolarMassCH4,       192.0, 9.6e-05,
                    "methane",          90.694, nullptr},
    {"N2",          1.0,    1.9457e-05, 0.12, 123.53, 3.0,   kMolarMassN2,        127.0, 8.6e-05,
                    "nitrogen",         63.151, nullptr},
    {"CO2",         1.0571, 1.9703e-05, 0.12, 284.28, 40.0,  kMolarMassCO2,       304.0, 9.4e-05,
                    "carbon dioxide",   216.592, nullptr},
    {"H2S",         1.044,  2.0672e-05, 0.12, 373.66, 15.0,  kMolarMassH2S,       373.0, 9.7e-05,
                    "hydrogen sulfide", 187.7, nullptr},
    {"C6",          1.072,  7.7228e-05, 0.12, 468.33, 90.11, hydrocarbon(6, 14),  0,     0,
                    "n-hexane",         275, nullptr},
    {"C7",          1.0626, 9.0404e-05, 0.12, 465.99, 130.0, hydrocarbon(7, 16),  0,     0,
                    "n-heptane",        285, nullptr},
    {"C8",          1.0591, 0.00010265, 0.12, 479.38, 155.0, hydrocarbon(8, 18),  0,     0,
                    "n-octane",         305, nullptr},
    {"2m2m4mC5",    1.0588, 0.00010127, 0.12, 468.62, 125.0, hydrocarbon(8, 18),  0,     0,
                    "isooctane",        285, nullptr},
    // stand-in, not n-decane: the energies of isooctane (6.8 bar at n-decane's normal boiling point)
    {"C10",         1.1349, 0.00011072, 0.12, 468.62, 125.0, hydrocarbon(10, 22), 0,     0,
                    "n-decane",         kNowhere,
                    "its liquid is 6 % dense at 25 C and its vapour pressure 6.8 bar at the normal "
                    "boiling point"},
    {"cb440c10",    1.0693, 0.0001022,  0.12, 612.64, 160.0, hydrocarbon(10, 18), 0,     0,
                    "cis-decalin",      370, nullptr},
    {" tb440c10",   1.0764, 0.00010416, 0.12, 609.02, 150.0, hydrocarbon(10, 18), 0,     0,
                    "trans-decalin",    365, nullptr},
    {"benzene",     1.048,  5.4325e-05, 0.12, 525.12, 72.0,  hydrocarbon(6, 6),   0,     0,
                    "benzene",          280, nullptr},
    {"toluene",     1.0944, 6.5843e-05, 0.12, 558.94, 91.0,  hydrocarbon(7, 8),   0,     0,
                    "toluene",          310, nullptr},
    {"1m2mbenzene", 1.0731, 7.7902e-05, 0.12, 549.56, 147.0, hydrocarbon(8, 10),  0,     0,
                    "o-xylene",         330, nullptr},
    {"1m3mbenzene", 1.082,  7.8725e-05, 0.12, 538.67, 150.0, hydrocarbon(8, 10),  0,     0,
                    "m-xylene",         330, nullptr},
    {"1m4mbenzene", 1.0808, 7.9403e-05, 0.12, 537.83, 149.0, hydrocarbon(8, 10),  0,     0,
                    "p-xylene",         325, nullptr},
    {"cumene",      1.0895, 9.0058e-05, 0.12, 556.13, 187.0, hydrocarbon(9, 12),  0,     0,
                    "cumene",           kNowhere,
                    "its liquid is 2 to 8 % dense from 330 to 440 K and its vapour pressure "
                    "0.594 bar at the normal boiling point"},
    {"p-cumene",    1.1,    0.00010296, 0.12, 561.13, 187.0, hydrocarbon(10, 14), 0,     0,
                    "p-cymene",         355, nullptr},
    {"naphtalene",  1.0825, 8.3301e-05, 0.12, 687.1,  136.0, hydrocarbon(10, 8),  0,     0,
                    "naphthalene",      390, nullptr},
    {"tetralin",    1.1067, 8.9247e-05, 0.12, 678.39, 130.0, hydrocarbon(10, 12), 0,     0,
                    "tetralin",         395, nullptr},
    // a row without a name of a substance or a molar mass
    {"y6",          1.0583, 6.4772e-05, 0.12, 522.46, 70.72, 0,                   0,     0,
                    nullptr,            kNowhere,
                    "it names none and gives no molar mass"},
};
// clang-format on
const int Kreglewski_EOS::kComponentCount = static_cast<int>(std::size(kComponents));

const Kreglewski_EOS::BinaryRow Kreglewski_EOS::kBinaryRows[] = {
    {"CO2", "CH4", 1.05, 20.5, 0.0, 0.94},
    {"CO2", "N2", 1.2, 21.5, 44.9, 1.02},
    {"CH4", "H2S", 1.1, 8.0, 54.4, 0.94},
};
const int Kreglewski_EOS::kBinaryRowCount = static_cast<int>(std::size(kBinaryRows));

Kreglewski_EOS::Kreglewski_EOS(int kind) : FluidPhase(2, kind, 0)
{
  setModelName("Kreglewski EOS");
  Vl0 = 1e-4;
  Vv0 = 2e-3;
  Tmin = 80;
}

Kreglewski_EOS::~Kreglewski_EOS() = default;

void Kreglewski_EOS::number_of_components(int count)
{
  if (n > 0) {
    if (count == n)
      return;
    std::fprintf(stderr, "Kreglewski EOS: the phase has %d components already; %d refused\n", n,
                 count);
    errorflag = 1;
    return;
  }
  if (!takesComponentCount(count, 1, 2, "Can handle only one- or two-component fluids"))
    return;
  if (count == 1) {
    set_interaction(0, new HCB1);
    set_interaction(1, new Kreglewski1);
  } else {
    set_interaction(0, new HCB2);
    set_interaction(1, new Kreglewski2);
  }
  FluidPhase::number_of_components(count);
  componentData_.reset(count);
}

const Kreglewski_EOS::Component* Kreglewski_EOS::findComponent(const char* name)
{
  for (const Component& c : kComponents)
    if (same(name, c.name))
      return &c;
  return nullptr;
}

const Kreglewski_EOS::BinaryRow* Kreglewski_EOS::findBinaryRow(const char* a, const char* b)
{
  for (const BinaryRow& row : kBinaryRows)
    if ((same(a, row.first) && same(b, row.second)) || (same(a, row.second) && same(b, row.first)))
      return &row;
  return nullptr;
}

bool Kreglewski_EOS::initializeCriticalParameters(const char* name, double& Tc, double& Vc)
{
  for (const char* gas : {"CH4", "CO2", "N2", "H2S"})
    if (same(name, gas)) {
      const Component* c = findComponent(gas);
      Tc = c->Tc;
      Vc = c->Vc;
      return true;
    }
  return false;
}

void Kreglewski_EOS::read_component_data(int i, const char* name)
{
  if (i < 0 || i >= n)
    return;
  setComponent(i, name ? name : "");
  if (!set_component_data(i))
    componentData_.markIncomplete(i, *this, componentName[i],
                                  "not in the table of BACK parameters");
  else if (molarMass[i] == 0)
    std::fprintf(stderr,
                 "%s: no molar mass for component %s, its mass densities are not available\n",
                 getModelName(), componentName[i]);
  M = molarMass[0];
}

bool Kreglewski_EOS::set_component_data(int i)
{
  if (i < 0 || i >= n || !interactions[0] || !interactions[1])
    return false;
  const Component* c = findComponent(componentName[i]);
  if (!c)
    return false;
  molarMass[i] = c->M;
  if (n == 1) {
    if (c->Tc > 0) {
      TcEstimate = c->Tc;
      VcEstimate = c->Vc;
    }
    static_cast<HCB1*>(interactions[0])->set_parameters(c->alpha, c->V00, c->u0, c->C);
    static_cast<Kreglewski1*>(interactions[1])->set_parameters(c->V00, c->u0, c->eta, c->C);
  } else {
    static_cast<HCB2*>(interactions[0])->set_parameters_of_component(i, c->alpha, c->V00, c->u0,
                                                                     c->C);
    static_cast<Kreglewski2*>(interactions[1])
        ->set_parameters_of_component(i, c->V00, c->u0, c->eta, c->C);
  }
  componentData_.markComplete(i);
  return true;
}

void Kreglewski_EOS::read_remaining_component_data()
{
  setServedRange();
  if (n != 2)
    return;
  auto* repulsion = static_cast<HCB2*>(interactions[0]);
  auto* attraction = static_cast<Kreglewski2*>(interactions[1]);
  if (const BinaryRow* row = findBinaryRow(componentName[0], componentName[1])) {
    repulsion->set_binary_parameters(row->V12_factor);
    attraction->set_binary_parameters(row->V12_factor, row->eta12, row->c12, row->xi12);
  } else {
    repulsion->set_binary_parameters(1.0);
    attraction->set_binary_parameters(1.0, 0.5 * (attraction->eta(0) + attraction->eta(1)), 0.0,
                                      1.0);
  }
  // a component without data has nothing to finalize with
  if (!componentData_.complete(0) || !componentData_.complete(1))
    return;
  repulsion->finalize_parameters();
  attraction->finalize_parameters();
}

void Kreglewski_EOS::selectComponent(const char* name)
{
  int k = 0;
  for (int j = 0; j < n; ++j)
    if (same(componentName[j], name)) {
      k = j;
      break;
    }
  for (int j = 0; j < n; ++j)
    composition_of_component(j, j == k ? 1.0 : 0.0);
  normalizeCompositions();
  initializeCriticalParameters(name, TcEstimate, VcEstimate);
}

void Kreglewski_EOS::calculateTheCriticalCurve(const char* suffix)
{
  if (n < 2) {
    std::fprintf(stderr, "%s: the critical curve needs two components\n", getModelName());
    errorflag = 1;
    return;
  }
  double Tc0 = 0, Vc0 = 0, Tc1 = 0, Vc1 = 0;
  for (int i = 0; i < 2; ++i)
    if (!initializeCriticalParameters(componentName[i], i == 0 ? Tc0 : Tc1, i == 0 ? Vc0 : Vc1)) {
      std::fprintf(stderr, "%s: no critical estimates for component %s, no critical curve\n",
                   getModelName(), componentName[i] ? componentName[i] : "(none)");
      errorflag = 1;
      return;
    }
  if (refusedAsIncomplete())
    return;
  const auto path = fileNameWithSuffix("crit", suffix ? suffix : "");
  if (!path) {
    errorflag = 1;
    return;
  }
  // from component 1 towards component 0, in temperature where the curve is steep
  const double dT = Tc1 > Tc0 ? -1.0 : 1.0;
  TcEstimate = Tc1;
  VcEstimate = Vc1;
  temperature(Tc1);
  volume(Vc1);
  calculate_the_critical_curve(path->c_str(), kCriticalCurveFromComponent1, 1, dT, 0.005, 1e-6,
                               -1.0, kIgorText, suffix, nullptr);
}

bool Kreglewski_EOS::isComplete()
{
  if (!componentData_.ready(*this))
    return false;
  if (n == 1)
    return static_cast<const HCB1*>(interactions[0])->hasParameters() &&
           static_cast<const Kreglewski1*>(interactions[1])->hasParameters();
  return static_cast<const HCB2*>(interactions[0])->hasParameters() &&
         static_cast<const Kreglewski2*>(interactions[1])->hasParameters();
}

bool Kreglewski_EOS::refusedAsIncomplete()
{
  if (isComplete())
    return false;
  errorflag = 1;
  refusal = whyIncomplete();
  return true;
}

std::string Kreglewski_EOS::whyIncomplete() const
{
  for (int i = 0; i < n; ++i) {
    const char* name = componentName ? componentName[i] : nullptr;
    if (name && *name && !findComponent(name))
      return formatC("no state: the component \"%s\" has no row in the table of BACK "
                     "parameters",
                     name);
  }
  return "no state: a component of the phase is still to be added";
}

bool Kreglewski_EOS::refusesState(double t, double p, double v, bool stable)
{
  // a phase without its parameters describes nothing, whatever the state
  if (!isComplete()) {
    refusal = whyIncomplete();
    return true;
  }
  return FluidPhase::refusesState(t, p, v, stable);
}

void Kreglewski_EOS::setServedRange()
{
  // A liquid's bound is where BACK's description of it fails, and binds every mixture holding
  // it; a gas's is its triple point, which a second gas lowers (the CO2-CH4 critical curve
  // starts at methane's critical point, 190.6 K, below CO2's triple point)
  double liquids = 0, gases = std::numeric_limits<double>::infinity();
  bool gas = false;
  for (int i = 0; i < n; ++i) {
    const Component* c = componentName ? findComponent(componentName[i]) : nullptr;
    if (!c)
      return;  // no range while a component lacks its row
    if (c->Tc > 0) {
      gas = true;
      gases = std::fmin(gases, c->Tmin);
    } else {
      liquids = std::fmax(liquids, c->Tmin);
    }
  }
  setPublishedRange(gas ? std::fmax(liquids, gases) : liquids, 0, 0);
  // the publications state no range: the bound is this program's, and the refusal says what
  rangePublished = false;
  rangeNote.clear();
  for (int i = 0; i < n; ++i) {
    const Component* row = findComponent(componentName[i]);
    if (!(rangeTmin > 0) || row->Tmin != rangeTmin)
      continue;
    if (std::isinf(row->Tmin) && !row->substance)
      rangeNote = formatC("the row %s of BACK's parameters describes no substance (%s)", row->name,
                          row->why);
    else if (std::isinf(row->Tmin))
      rangeNote = formatC("BACK gives %s no liquid state within 2 %% of its published densities "
                          "(%s)",
                          row->substance, row->why);
    else if (row->Tc > 0)
      rangeNote = formatC("BACK serves %s from its triple point", row->substance);
    else
      rangeNote = formatC("a bound of this program's, not of the publications of BACK's "
                          "parameters: below it BACK's liquid %s lies more than 2 %% from "
                          "published densities or has no root",
                          row->substance);
    break;
  }
}

bool Kreglewski_EOS::refusedBelowRange()
{
  if (!(rangeTmin > 0) || T >= rangeTmin)
    return false;
  errorflag = 1;
  CNumericLocale c;
  // the component whose bound the phase has
  for (int i = 0; i < n; ++i) {
    const Component* row = findComponent(componentName[i]);
    if (!row || row->Tmin != rangeTmin)
      continue;
    // the row's name, and the substance where the name is not its own; in a mixture, with the
    // other component
    std::string named = row->name;
    if (row->substance && !same(row->name, row->substance))
      named += std::string(" (") + row->substance + ")";
    const std::string state =
        n > 1 ? std::string("a mixture of ") + componentName[0] + " and " + componentName[1]
              : named;
    const char* it = n > 1 ? named.c_str() : "it";
    if (std::isinf(row->Tmin))
      refusal = formatC("no state of %s: the row %s describes no %s (%s); BACK serves it at no "
                        "temperature",
                        state.c_str(), row->name, row->substance ? row->substance : "substance",
                        row->why);
    else if (row->Tc > 0)
      refusal = formatC("no state of %s at %g K: BACK serves %s from its triple point, %g K",
                        state.c_str(), printable(T), it, printable(row->Tmin));
    else
      refusal = formatC("no state of %s at %g K: BACK serves %s from %g K; below, its liquid is "
                        "more than 2 %% from published densities or has no root",
                        state.c_str(), printable(T), it, printable(row->Tmin));
    break;
  }
  if (!rangeRefusalSaid) {
    rangeRefusalSaid = true;
    std::fprintf(stderr, "%s: %s\n", getModelName(), refusal.c_str());
  }
  return true;
}

double Kreglewski_EOS::estimate_Vl0()
{
  const double core = getVolumeMinimum();
  if (!(core > 0))
    return Vl0;
  return Vl0 > core && Vl0 < kLiquidWindow * core ? Vl0 : liquidStartFactor_ * core;
}

void Kreglewski_EOS::calculate_molar_volume()
{
  if (refusedAsIncomplete() || refusedBelowRange())
    return;
  // what a refused solve leaves as it was
  const double V0 = V, Z0 = Z, dZdV0 = dZdV, dPdV0 = dPdV, dZdP0 = dZdP;
  solveMolarVolume();
  // A liquid lies on the dense side of its branch's spinodal: a root past it is the vapour's,
  // whatever start found it (a root within the liquid window of the core volume is the liquid's,
  // as the solve itself takes it).
  if (errorflag == 0 && phaseKind == kLiquid && V > kLiquidWindow * getVolumeMinimum() &&
      pastLiquidSpinodal(V)) {
    errorflag = 1;
    refusal.clear();
  }
  if (errorflag == 0)
    return;
  volume(V0);
  Z = Z0;
  dZdV = dZdV0;
  dPdV = dPdV0;
  dZdP = dZdP0;
  // a solve that found no root of the kind asked says so
  if (refusal.empty()) {
    CNumericLocale c;
    refusal = formatC("BACK has no %s root at %g K and %g bar", phaseKind == kLiquid ? "liquid"
                                                                                  : "vapour",
                      printable(T), printable(1e-5 * P));
    // a liquid whose branch turns back above P does not exist there as one phase
    double Pmin = 0, Vmin = 0;
    if (phaseKind == kLiquid && liquidBranchMinimum(Pmin, Vmin) && Pmin > P)
      refusal += formatC(": no liquid of this composition exists there, its branch falls no "
                         "lower than %.4g bar (its spinodal, at %.4g cm3/mol)",
                         printable(1e-5 * Pmin), printable(1e6 * Vmin));
  }
}

namespace {

// The liquid branch's scan: from 1.05 to 20 core volumes in 400 geometric steps (each 0.74 %),
// first on every eighth of them.
constexpr double kScanFrom = 1.05, kScanTo = 20;
constexpr int kScanSteps = 400, kCoarse = 8;

// Walks sampled pressures in order of volume: the dense maximum first, then the first sample
// where the pressure rises again; the minimum then lies between the two samples before it.
struct RiseFinder {
  double previous = std::nan("");
  bool pastMaximum = false;
  // true at the sample where the pressure rises past the dense maximum
  bool rises(double p)
  {
    bool rise = false;
    if (std::isfinite(previous) && std::isfinite(p)) {
      if (p < previous)
        pastMaximum = true;
      else if (pastMaximum)
        rise = true;
    }
    previous = p;
    return rise;
  }
};

}  // namespace

bool Kreglewski_EOS::liquidBranchTurns(double upTo, double& lo, double& hi)
{
  const double core = getVolumeMinimum();
  if (!(core > 0))
    return false;
  auto pressureAt = [&](double v) {
    volume(v);
    calculate_pressure();
    return P;
  };
  const double fine = std::pow(kScanTo / kScanFrom, 1.0 / kScanSteps);
  const double coarse = std::pow(fine, kCoarse);
  const double last = upTo > 0 ? std::fmin(upTo, kScanTo * core * fine) : kScanTo * core * fine;
  // every eighth step, the rise found there; else its slopes (per step) past the dense maximum
  constexpr int kSamples = kScanSteps / kCoarse + 1;
  double volumes[kSamples], pressures[kSamples];
  int count = 0;
  RiseFinder scan;
  for (double v = core * kScanFrom; count < kSamples && v <= last; v *= coarse, ++count) {
    volumes[count] = v;
    pressures[count] = pressureAt(v);
    if (scan.rises(pressures[count])) {
      lo = volumes[count] / (coarse * coarse);
      hi = volumes[count];
      return true;
    }
  }
  // A turn narrower than the coarse steps shows as the slope's local maximum (closest to zero,
  // where the isotherm inflects): the steps around each such maximum, sampled on every step.
  auto slope = [&](int k) {
    return std::isfinite(pressures[k]) && std::isfinite(pressures[k - 1])
               ? pressures[k] - pressures[k - 1]
               : -std::numeric_limits<double>::infinity();
  };
  for (int k = 2; k < count; ++k) {
    if (!(slope(k) > slope(k - 1)) || (k + 1 < count && slope(k + 1) > slope(k)))
      continue;
    RiseFinder refined;
    const double to = k + 1 < count ? volumes[k + 1] : last;
    for (double v = volumes[k - 2]; v <= to * (1 + 1e-12); v *= fine)
      if (refined.rises(pressureAt(v))) {
        lo = v / (fine * fine);
        hi = v;
        return true;
      }
  }
  return false;
}

namespace {

// Puts the phase back at the volume it was at, with the results a scan of the isotherm
// overwrites, when it ends.
class KeptVolume {
public:
  explicit KeptVolume(FluidPhase& p)
      : p_(p), V_(p.V), P_(p.P), Z_(p.Z), dPdV_(p.dPdV), dZdV_(p.dZdV), flag_(p.errorflag)
  {
  }
  ~KeptVolume()
  {
    p_.volume(V_);
    p_.P = P_;
    p_.Z = Z_;
    p_.dPdV = dPdV_;
    p_.dZdV = dZdV_;
    p_.errorflag = flag_;
  }
  KeptVolume(const KeptVolume&) = delete;
  KeptVolume& operator=(const KeptVolume&) = delete;

private:
  FluidPhase& p_;
  const double V_, P_, Z_, dPdV_, dZdV_;
  const short flag_;
};

}  // namespace

bool Kreglewski_EOS::liquidBranchMinimum(double& Pmin, double& Vmin)
{
  const KeptVolume kept(*this);
  auto pressureAt = [&](double v) {
    volume(v);
    calculate_pressure();
    return P;
  };
  double lo = 0, hi = 0;
  bool found = liquidBranchTurns(0, lo, hi);
  if (found) {
    // the minimum: a golden-section search
    const double g = 0.5 * (std::sqrt(5.0) - 1);
    for (int k = 0; k < 80 && hi - lo > 1e-12 * hi; ++k) {
      const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
      if (pressureAt(a) < pressureAt(b))
        hi = b;
      else
        lo = a;
    }
    Vmin = 0.5 * (lo + hi);
    Pmin = pressureAt(Vmin);
    found = std::isfinite(Pmin);
  }
  return found;
}

bool Kreglewski_EOS::pastLiquidSpinodal(double root)
{
  const KeptVolume kept(*this);
  double lo = 0, hi = 0;
  return liquidBranchTurns(root, lo, hi);
}

void Kreglewski_EOS::solveMolarVolume()
{
  FluidPhase::calculate_molar_volume();
  if (phaseKind != kLiquid || (errorflag == 0 && V <= kLiquidWindow * getVolumeMinimum()))
    return;
  // Further starts inside the liquid branch, Vl0 left as the caller set it; the densest root
  // they find is the liquid's: from 1.5 V00 the solve can run out to the vapour root (C6 at
  // 303 K and 1 atm gave 3.7 kg/m3 as its liquid), and a steep branch takes only starts close
  // to its root (C7/CH4, x1 0.999, at 290 K and 400 bar: 137.4 cm3/mol, 1.52 core volumes,
  // from 1.4 to 1.6 of them).
  const double savedVl0 = Vl0;
  double densest = errorflag == 0 ? V : 0;
  double densestFactor = 0;  // 0: the first solve's start
  Vl0 = 0;
  for (double factor : {1.3, 1.4, 1.5, 1.6, 1.7, 2.0}) {
    liquidStartFactor_ = factor;
    FluidPhase::calculate_molar_volume();
    if (errorflag == 0 && (densest == 0 || V < densest)) {
      densest = V;
      densestFactor = factor;
    }
  }
  // the phase at that root, with its results
  if (densest > 0 && !(errorflag == 0 && V == densest)) {
    if (densestFactor == 0)
      Vl0 = savedVl0;
    else
      liquidStartFactor_ = densestFactor;
    FluidPhase::calculate_molar_volume();
  }
  liquidStartFactor_ = kLiquidStart;
  Vl0 = savedVl0;
}

void Kreglewski_EOS::initializeSaturationVolumesFromT(const char* component, double t)
{
  // the gases have density fits of their saturated phases
  FluidPhase::initializeSaturationVolumesFromT(component, t);
  if (!isComplete() || !(t > 0))
    return;
  const int major = getMajorComponentIndex();
  const int kind = phaseKind;
  const double savedT = T, savedP = P, savedV = V;
  // The liquid root at a low pressure, then again at the pressure of its own fugacity, which
  // is the saturation pressure within the liquid's Poynting factor: the vapour of that pressure.
  auto liquidRoot = [&](double Pbar) {
    set_the_phase_as(kLiquid);
    temperature(t);
    pressure(Pbar);
    calculate_molar_volume();
    if (errorflag)
      return false;
    calculate_fugacities();
    return errorflag == 0 && fugacity[major] > 0 && std::isfinite(fugacity[major]);
  };
  bool found = false;
  for (double Pbar : {1.01325, 10.0, 30.0})
    if ((found = liquidRoot(Pbar)))
      break;
  if (found) {
    const double f = fugacity[major] * 1e-5;  // bar
    if (liquidRoot(f)) {
      const double Vliquid = V;
      set_the_phase_as(kVapour);
      pressure(f);
      calculate_molar_volume();
      if (errorflag == 0 && V > Vliquid * (1 + 1e-4)) {
        Vl0 = Vliquid;
        Vv0 = V;
      }
    }
  }
  errorflag = 0;
  set_the_phase_as(kind);
  temperature(savedT);
  P = savedP;
  volume(savedV);
}

bool Kreglewski_EOS::loopSpinodals(double t, Spinodals& s)
{
  const KeptVolume kept(*this);
  const double savedT = T;
  temperature(t);
  errorflag = 0;
  bool found = liquidBranchMinimum(s.Pliquid, s.Vliquid);
  if (found) {
    // the vapour spinodal: the maximum past the liquid's, sampled in steps of 0.5 % in V
    found = false;
    double last = s.Pliquid;
    const double Vmax = 1e4 * getVolumeMinimum();
    for (double v = s.Vliquid * 1.005; v < Vmax; v *= 1.005) {
      volume(v);
      calculate_pressure();
      if (errorflag != 0 || !std::isfinite(P))
        break;
      if (P < last) {
        s.Pvapour = last;
        s.Vvapour = v / 1.005;
        found = s.Pvapour > s.Pliquid;
        break;
      }
      last = P;
    }
  }
  temperature(savedT);
  return found;
}

bool Kreglewski_EOS::saturationInsideTheLoop(double t)
{
  Spinodals s;
  if (!loopSpinodals(t, s) || !(s.Pliquid > 0))
    return false;
  temperature(t);
  errorflag = 0;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // the root at p (Pa) of the branch that runs from the spinodal volume `from` by the factor
  // `step` per stride (below 1 into the liquid, above 1 into the vapour), where P - p changes
  // sign, narrowed by bisection
  auto root = [&](double p, double from, double step) {
    const double below = step < 1 ? -1 : 1;  // the sign of P - p at the spinodal
    double a = from, b = from;
    bool crossed = false;
    for (int k = 0; k < 3000 && !crossed; ++k) {
      a = b;
      b = a * step;
      if (!(b > getVolumeMinimum()))
        return nan;
      volume(b);
      calculate_pressure();
      if (errorflag != 0 || !std::isfinite(P))
        return nan;
      crossed = (P - p) * below < 0;
    }
    if (!crossed)
      return nan;
    for (int k = 0; k < 200 && std::fabs(b - a) > 1e-15 * a; ++k) {
      const double m = 0.5 * (a + b);
      volume(m);
      calculate_pressure();
      ((P - p) * below < 0 ? b : a) = m;
    }
    return 0.5 * (a + b);
  };
  auto gibbs = [&](double v) {
    volume(v);
    calculate_state_functions();
    return errorflag == 0 ? G : nan;
  };
  // Gl - Gv at p: positive where the vapour is stable (next to the liquid spinodal)
  double vl = nan, vv = nan;
  auto excess = [&](double p) {
    vl = root(p, s.Vliquid, 0.995);
    vv = root(p, s.Vvapour, 1.005);
    return gibbs(vl) - gibbs(vv);
  };
  double lo = s.Pliquid, hi = s.Pvapour;
  for (int k = 0; k < 200 && hi - lo > 1e-15 * hi; ++k) {
    const double m = 0.5 * (lo + hi);
    const double d = excess(m);
    if (!std::isfinite(d))
      return false;
    (d > 0 ? lo : hi) = m;
  }
  const double p = 0.5 * (lo + hi);
  if (!std::isfinite(excess(p)) || !(vv > vl))
    return false;
  // the Newton solve from that pair polishes its last digits; the pair stays where it does not
  const double startL = Vl0, startV = Vv0;
  Vl0 = vl;
  Vv0 = vv;
  calculate_saturation_pressure();
  Vl0 = startL;
  Vv0 = startV;
  if (holdsSaturatedPairAtT(t) && Vl < s.Vliquid && Vv > s.Vvapour)
    return true;
  Vl = vl;
  Vv = vv;
  P = p;
  volume(vv);
  errorflag = 0;
  return true;
}

void Kreglewski_EOS::solveSaturationAtT(double t)
{
  FluidPhase::solveSaturationAtT(t);
  if (n != 1 || !(t > 0) || holdsSaturatedPairAtT(t) || refusedBelowRange()) {
    if (errorflag != 0)
      temperature(t);
    return;
  }
  // Within some 20 K of the loop's end the Newton solve from the liquid branch's starts runs
  // off (n-hexane from 491 K, its loop ending at 512.94 K): the pressure of equal Gibbs energy
  // between the loop's spinodal pressures, each root on its own branch
  if (saturationInsideTheLoop(t) && holdsSaturatedPairAtT(t))
    return;
  // no pair: no value of one is left behind
  temperature(t);
  P = Vl = Vv = std::numeric_limits<double>::quiet_NaN();
  errorflag = 1;
}

std::string Kreglewski_EOS::outsideSaturationRange(double t)
{
  if (n != 1 || !isComplete() || !(t > 0))
    return "";
  Spinodals s;
  const int flag = errorflag;
  const bool loop = loopSpinodals(t, s);
  errorflag = flag;
  const char* name = componentName && componentName[0] ? componentName[0] : "the component";
  if (!loop)
    return formatC("BACK's isotherm of %s at %g K shows no loop: no liquid and vapour coexist "
                   "there; the critical point of the model's own equation lies below, or too "
                   "close to resolve",
                   name, printable(t));
  return formatC("the saturation of %s at %g K was not found between its spinodal pressures "
                 "(%.6g and %.6g bar)",
                 name, printable(t), printable(1e-5 * s.Pliquid), printable(1e-5 * s.Pvapour));
}

void Kreglewski_EOS::calculate_pressure()
{
  if (!refusedAsIncomplete() && !refusedBelowRange())
    FluidPhase::calculate_pressure();
}

void Kreglewski_EOS::calculate_state_functions()
{
  if (!refusedAsIncomplete() && !refusedBelowRange())
    FluidPhase::calculate_state_functions();
}

void Kreglewski_EOS::calculate_fugacities()
{
  if (!refusedAsIncomplete() && !refusedBelowRange())
    FluidPhase::calculate_fugacities();
}

}  // namespace kaldux
