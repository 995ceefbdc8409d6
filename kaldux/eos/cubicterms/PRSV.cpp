/*
 * Turns critical data into parameters for a repulsion and an attraction term, taking them from a
 * built-in table or, for other names, from a file. Methane's row supplies the starting values for
 * the file route. Both routes end in setComponentParameters, provided the component's data are
 * complete, and the last component triggers the search for binary parameters.
 */
#include "kaldux/eos/cubicterms/PRSV.h"

#include <cstring>

#include "kaldux/fluid/MolarMasses.h"


namespace kaldux {

namespace {

struct PRSVComponent {
  const char* name;
  double Tc;     // K
  double Pc;     // Pa
  double omega;
  double M;      // kg/mol
  double Tc0;    // K, start of the critical-point search; 0 leaves the phase's
  double Vc0;    // m3/mol
  double Tmin;   // K, lowest curve temperature; 0 leaves the phase's
};

constexpr PRSVComponent kComponents[] = {
    {"H2O", 647.096, 22006400.0, 0.3438, kMolarMassH2O, 649.0, 7e-05, 0},
    {"CO2", 304.21, 7383000.0, 0.225, kMolarMassCO2, 0, 0, 0},
    {"CH4", 190.55, 4599000.0, 0.01045, kMolarMassCH4, 192.0, 9e-05, 100.0},
};
// Refers to methane by position, so the fallback values change if the rows are reordered.
constexpr const PRSVComponent& kMethane = kComponents[2];

// The name must not be null, as strcmp reads it at once; the caller checks this.
const PRSVComponent* findComponent(const char* name)
{
  for (const PRSVComponent& row : kComponents)
    if (std::strcmp(name, row.name) == 0)
      return &row;
  return nullptr;
}

// Pairs matched from the side of their first name.
struct PRSVPair {
  const char* first;
  const char* second;
  double kaij;
};

constexpr PRSVPair kPairs[] = {
    {"CH4", "N2", 0.03}, {"CH4", "CO2", 0.1}, {"CH4", "H2O", 0.6},
    {"CO2", "N2", -0.035}, {"CO2", "H2O", 0.0},
};

}  // namespace

PRSV::PRSV(int kind, char dynamic) : BinaryParameterPhase(kind, dynamic)
{
  assembleTerms(new StryjekVera, "PRSV");
}

PRSV::~PRSV() = default;

// ac = 0.457235 R^2 Tc^2/Pc = 31.607855222133566 Tc^2/Pc, b = 0.077796 R Tc/Pc =
// 0.64682239464 Tc/Pc (R = 8.31434), kappa0(w), kappa1 = 0
void PRSV::setComponentParameters(int i, double Tc, double Pc, double omega)
{
  // Methane gives ac = 31.607855 * 190.55^2 / 4599000 = 0.2496 Pa m6/mol2 and b = 2.68e-5 m3/mol.
  const double ac = 31.607855222133566 * Tc * Tc / Pc;
  const double b = 0.64682239464 * Tc / Pc;
  const double kappa0 =
      0.378893 + 1.4897153 * omega - 0.17131848 * omega * omega + 0.0196554 * omega * omega * omega;
  attraction().set_ai_parameters(i, ac, Tc, kappa0, 0.0);
  attraction().set_covolume(i, b);
  // Both terms get the same b; the volume from the cubic and the pressure of the terms rely on one
  // covolume.
  repulsion().set_covolume(i, b);
}

void PRSV::read_component_data(int i, const char* name)
{
  if (!checkComponentIndex(i, "read_component_data"))
    return;
  double Tc = kMethane.Tc, Pc = kMethane.Pc, omega = kMethane.omega;
  if (const PRSVComponent* row = name ? findComponent(name) : nullptr) {
    Tc = row->Tc;
    Pc = row->Pc;
    omega = row->omega;
    molarMass[i] = row->M;
    // The estimates belong to the whole phase, so the last component with a nonzero entry decides:
    // H2O followed by CH4 leaves 192 K, the reverse order 649 K.
    if (row->Tc0 > 0) {
      TcEstimate = row->Tc0;
      VcEstimate = row->Vc0;
    }
    if (row->Tmin > 0)
      Tmin = row->Tmin;
    componentData.markComplete(i);
  } else {
    // Set before the file is read, so that methane's molar mass is the starting value like the
    // three critical constants.
    molarMass[i] = kMethane.M;
    if (!readCriticalData(i, name, "./compo", "Cannot open %s file !\n", Tc, Pc, omega))
      return;
  }
  if (componentData.complete(i))
    setComponentParameters(i, Tc, Pc, omega);
  if (i == n - 1)
    read_BIP();
}

void PRSV::read_BIP()
{
  if (n < 2)
    return;
  // Both index orders are tried, so the components may be added in any order. With H2O at 0 and
  // CH4 at 1, the match comes at i = 1, j = 0 and stores 0.6 under (1, 0).
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      for (const PRSVPair& pair : kPairs)
        if (componentName[i] && componentName[j] && std::strcmp(componentName[i], pair.first) == 0 &&
            std::strcmp(componentName[j], pair.second) == 0) {
          set_binary_interaction_kaij(i, j, pair.kaij);
          set_binary_interaction_kbij(i, j, 0.0);
        }
}

}  // namespace kaldux
