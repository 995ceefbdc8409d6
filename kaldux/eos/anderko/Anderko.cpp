#include "kaldux/eos/anderko/Anderko.h"

#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#include "kaldux/eos/anderko/AnderkoDispersion.h"
#include "kaldux/eos/anderko/AnderkoH2O.h"
#include "kaldux/eos/anderko/Boublik.h"
#include "kaldux/eos/anderko/Dipole.h"
#include "kaldux/fluid/ChemicalSystems.h"
#include "kaldux/vle/IFP.h"

namespace kaldux {

const Anderko::Component Anderko::kComponents[5] = {
    {"H2O", AnderkoDispersion::kCovolumeH2O, AnderkoH2O::kDipoleMoment},
    {"NaCl", AnderkoDispersion::kCovolumeNaCl, 6.4},
    {"KCl", AnderkoDispersion::kCovolumeKCl, 7.3},
    {"CO2", AnderkoDispersion::kCovolumeCO2, 0},
    {"CH4", AnderkoDispersion::kCovolumeCH4, 0},
};

namespace {

constexpr int kImplemented[] = {1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 20, 21};

// Critical-search guesses of this model where they differ from the system table's (K, m3/mol).
struct CriticalGuess {
  int code;
  double Tc, Vc;
};
constexpr CriticalGuess kOwnGuesses[] = {{5, 2271, 2.18e-4}};

// The brines, water with NaCl or KCl: Anderko and Pitzer fitted their phase equilibria and
// volumes above 573 K, to 1073 K and 5 kbar; outside, no state (the H2O-NaCl critical curve ran
// on to 1404 K and 96 kbar). The brines with a gas follow the fits of Duan, Moller and Weare,
// whose data reach 7.5 kbar: no range of these is stated, only the temperature below which
// their H2O-salt factors have no value (the power of 0.001 T - 0.5731 in tau).
constexpr int kBrineCodes[] = {10, 13};
constexpr double kBrineTmin = 573.15, kBrineTmax = 1073.15;  // K
constexpr double kBrinePmax = 5000;                          // bar
constexpr int kGasBrineCodes[] = {20, 21};
constexpr double kSaltFactorTmin = 573.1;  // K

}  // namespace

const Anderko::Component* Anderko::componentNamed(const char* name)
{
  if (!name)
    return nullptr;
  for (const Component& c : kComponents)
    if (std::strcmp(c.name, name) == 0)
      return &c;
  return nullptr;
}

bool Anderko::implementsSystem(int code)
{
  for (int c : kImplemented)
    if (c == code)
      return true;
  return false;
}

Anderko::Anderko(int kind) : WaterEOS(3, kind, 0)
{
  set_interaction(0, new Boublik);
  set_interaction(1, new Dipole);
  set_interaction(2, new AnderkoDispersion);
  Vl0 = 2e-5;
  Vv0 = 2e-4;
  TcEstimate = 648.6;
  VcEstimate = 6.174e-05;
}

Anderko::~Anderko()
{
  twin_.reset();
  vle_.reset();
}

void Anderko::setSystemCode(char code)
{
  const int c = static_cast<signed char>(code);
  if (!implementsSystem(c)) {
    std::fprintf(stderr, "Anderko system type %d not implemented\n", c);
    systemCode = static_cast<char>(configured_);
    return;
  }
  if (configured_ != 0 || n != 0) {
    if (c != configured_)
      std::fprintf(stderr, "Anderko: model configured for system %d; build a new model for "
                           "system %d\n", configured_, c);
    systemCode = static_cast<char>(configured_);
    return;
  }
  // the dispersion term prepares its components before the phase sizes the terms
  static_cast<AnderkoDispersion*>(interactions[2])->setSystemCode(code);
  // components, molar masses, guesses, the lowest curve temperature and the composition
  FluidPhase::setSystemCode(code);
  const ChemicalSystem& s = *chemicalSystemOfCode(c);
  std::vector<double> covolumes, parameters;
  for (int i = 0; i < n; ++i)
    covolumes.push_back(componentNamed(s.components[i])->covolume);
  parameters = covolumes;
  for (int i = 0; i < n; ++i)
    parameters.push_back(componentNamed(s.components[i])->dipoleMoment);
  auto* repulsion = static_cast<Boublik*>(interactions[0]);
  auto* dipole = static_cast<Dipole*>(interactions[1]);
  repulsion->set_parameters(std::span<const double>(covolumes));
  dipole->set_parameters(std::span<const double>(parameters));
  for (const CriticalGuess& g : kOwnGuesses)
    if (g.code == c) {
      TcEstimate = g.Tc;
      VcEstimate = g.Vc;
    }
  for (int brine : kBrineCodes)
    if (brine == c)
      setPublishedRange(kBrineTmin, kBrineTmax, kBrinePmax);
  for (int brine : kGasBrineCodes)
    if (brine == c) {
      setPublishedRange(kSaltFactorTmin, 0, 0);
      rangeNote = "below 573.1 K its H2O-salt factors have no value";
    }
  configured_ = c;
}

bool Anderko::refusedWithoutSystem(const char* what)
{
  if (configured_ != 0)
    return false;
  std::fprintf(stderr, "Anderko: no system chosen; no %s\n", what);
  errorflag = 1;
  return true;
}

void Anderko::calculate_molar_volume()
{
  if (!refusedWithoutSystem("volume"))
    WaterEOS::calculate_molar_volume();
}

void Anderko::calculate_pressure()
{
  if (!refusedWithoutSystem("pressure"))
    WaterEOS::calculate_pressure();
}

void Anderko::calculate_fugacities()
{
  if (!refusedWithoutSystem("fugacities"))
    WaterEOS::calculate_fugacities();
}

void Anderko::calculate_state_functions()
{
  if (!refusedWithoutSystem("state functions"))
    WaterEOS::calculate_state_functions();
}

void Anderko::useVLE()
{
  if (vle_)
    return;
  if (configured_ == 0) {
    std::fprintf(stderr, "Anderko: no system chosen; no equilibrium object\n");
    return;
  }
  set_the_phase_as(kLiquid);
  twin_ = std::make_unique<Anderko>(kVapour);
  twin_->setSystemCode(systemCode);
  vle_ = std::make_unique<IFP>(*this, *twin_);
  vle_->number_of_components(n);
  for (int i = 0; i < n; ++i)
    vle_->add_component(componentName[i]);
}

}  // namespace kaldux
