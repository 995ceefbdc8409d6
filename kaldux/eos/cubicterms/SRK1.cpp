/*
 * Turns a component's critical temperature, critical pressure and acentric factor into the
 * parameters of a Soave-Redlich-Kwong phase. The data come from a built-in table or, for a name
 * not found there, from readCriticalData. They are converted to ac, m and b and handed to the
 * attraction and repulsion terms. Reading the last component also sets the binary parameters, so
 * components are best read in ascending order.
 */
#include "kaldux/eos/cubicterms/SRK1.h"

#include <cstdio>
#include <cstring>

#include "kaldux/eos/cubic/CubicComponents.h"
#include "kaldux/eos/cubicterms/TermGraphBudget.h"
#include "kaldux/fluid/MolarMasses.h"
#include "kaldux/fluid/VenturiInteraction.h"

namespace kaldux {

namespace {

// One row of built-in data. The critical-search start values lie slightly above Tc, and a Tmin of
// 0 means the row has no say in the phase's lowest temperature.
struct SRKComponent {
  const char* name;
  const char* otherName;  // or null
  double Tc;              // K
  double Pc;              // Pa
  double omega;
  double M;               // kg/mol
  double Tc0;             // K, start of the critical-point search
  double Vc0;             // m3/mol
  double Tmin;            // K, lowest curve temperature; 0 leaves the phase's
};

constexpr SRKComponent kComponents[] = {
    {"H2O", nullptr, 647.096, 22064000, 0.344, kMolarMassH2O, 649, 7e-05, 0},
    {"CO2", nullptr, 304.21, 7382500, 0.225, kMolarMassCO2, 307, 8e-05, 0},
    {"H2S", nullptr, 373.2, 8820000, 0.105, kMolarMassH2S, 375, 9.85e-05, 0},
    {"CH4", nullptr, 190.555, 4595000, 0.013, kMolarMassCH4, 192, 0.0001, 100},
    {"C2H6", "C2", 305.4, 4820000, 0.105, kMolarMassC2H6, 307, 0.000175, 250},
    {"C3", "C3H8", 369.95, 4190000, 0.152, 0.04409, 371, 0.000203, 0},
    {"iC4", "iC4H10", 408.8, 3592000, 0.176, 0.05812, 410, 0.000259, 0},
    {"nC4", "nC4H10", 425.2, 3750000, 0.193, 0.05812, 427, 0.000255, 0},
    {"nC5", "nC5H12", 469.7, 3325000, 0.251, 0.07215, 471, 0.000305, 0},
    {"nC6", "nC6H14", 507.4, 2975000, 0.296, 0.08618, 509, 0.00037, 0},
    {"nC7", "nC7H16", 540.3, 2698000, 0.351, 0.1002, 542, 0.000432, 0},
    {"nC8", "nC8H18", 568.8, 2462000, 0.394, 0.11423, 570, 0.000492, 0},
    {"nC9", "nC9H20", 594.7, 2250000, 0.444, 0.12826, 596, 0.000548, 0},
    {"nC10", "nC10H22", 617.9, 2072000, 0.49, 0.14229, 619, 0.000603, 0},
};

// Matches either name exactly, including case: "C2" and "C2H6" find the same row. The name must
// not be null, which the caller checks; the row returned lives as long as the program.
const SRKComponent* findComponent(const char* name)
{
  for (const SRKComponent& row : kComponents)
    if (std::strcmp(name, row.name) == 0 || (row.otherName && std::strcmp(name, row.otherName) == 0))
      return &row;
  return nullptr;
}

}  // namespace

SRK1::SRK1(int kind, char dynamic) : BinaryParameterPhase(2, kind, dynamic)
{
  assembleTerms(new Soave1, "SRK1");
}

SRK1::~SRK1() = default;

// ac = 0.427480234 R^2 Tc^2/Pc, b = 0.086664035 R Tc/Pc, m = 0.48 + 1.574 w - 0.176 w^2
void SRK1::setComponentParameters(int i, double Tc, double Pc, double omega)
{
  // R^2 and R are already multiplied into the two constants. For CO2 (304.21 K, 7382500 Pa, 0.225)
  // ac is about 0.370, b about 2.97e-5 and m = 0.48 + 0.35415 - 0.00891 = 0.82524.
  const double ac = 29.550960330236702 * Tc * Tc / Pc;
  const double b = 0.7205542527619 * Tc / Pc;
  const double m = 0.48 + 1.574 * omega - 0.176 * omega * omega;
  attraction().set_ai_parameters(i, ac, m, Tc);
  // Both terms receive the same b; changing one alone would give the repulsion and the attraction
  // different covolumes.
  attraction().set_covolume(i, b);
  repulsion().set_covolume(i, b);
}

bool SRK1::refusesComponentCount(int count)
{
  return termGraphRefused(getModelName(), count);
}

double SRK1::estimate_Vl0()
{
  return repulsion().liquidStartAbove(Vl0);
}

void SRK1::read_component_data(int i, const char* name)
{
  if (!checkComponentIndex(i, "read_component_data"))
    return;
  double Tc = 0, Pc = 0, omega = 0;
  // A null name skips the table and goes to readCriticalData, like an unknown one.
  if (const SRKComponent* row = name ? findComponent(name) : nullptr) {
    Tc = row->Tc;
    Pc = row->Pc;
    omega = row->omega;
    molarMass[i] = row->M;
    // The estimates belong to the phase and not to the component, so each table component read
    // replaces those of the one before.
    TcEstimate = row->Tc0;
    VcEstimate = row->Vc0;
    if (row->Tmin > 0)
      Tmin = row->Tmin;
    componentData.markComplete(i);
  } else {
    // On failure nothing below runs: the terms keep their parameters, and the binary parameters
    // are not set even for the last component.
    if (!readCriticalData(i, name, "../../../compo", "Cannot open %s file !\n", Tc, Pc, omega))
      return;
  }
  if (componentData.complete(i))
    setComponentParameters(i, Tc, Pc, omega);
  // The binary parameters wait for index n - 1, when the other components have been read if the
  // order was ascending.
  if (i == n - 1)
    read_BIP();
  // The cast relies on the Venturi term occupying the last slot. It gets the molar masses again
  // after each component, as the array fills up one entry at a time.
  if (withVenturi)
    static_cast<VenturiInteraction*>(interactions[nInteractions - 1])->setMolarWeights(molarMass);
}

void SRK1::read_BIP()
{
  setBuiltInPairs();
}

}  // namespace kaldux
