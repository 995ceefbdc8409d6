// The five cubic phases assembled from terms as a caller gets them, at their default start
// volumes: liquids of components whose covolume lies above the default liquid start (CO2, CH4,
// ethane and heavier in SRK1 and SRK2), vapours, and a flash of SRK1 through the equilibrium
// object. Each volume is checked against the Soave-Redlich-Kwong equation written here anew
// (its root chosen by the kind, its fugacities) or, for the Peng-Robinson phases, against the
// roots of the terms' own pressure found by a scan of the volume.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "eos/EosChecks.h"
#include "eos/ModelCheck.h"
#include "kaldux/eos/cubicterms/DaridonEOS.h"
#include "kaldux/eos/cubicterms/PRRuvek.h"
#include "kaldux/eos/cubicterms/PRSV.h"
#include "kaldux/eos/cubicterms/SRK1.h"
#include "kaldux/eos/cubicterms/SRK2.h"
#include "kaldux/vle/IFP.h"

using namespace kaldux;

namespace {

constexpr double R = 8.31434;  // J/(mol K)

// Critical data of the components of SRK1's table: Tc (K), Pc (Pa), omega.
struct Critical {
  const char* name;
  double Tc, Pc, omega;
};
constexpr Critical kCO2{"CO2", 304.21, 7382500, 0.225};
constexpr Critical kCH4{"CH4", 190.555, 4595000, 0.013};
constexpr Critical kC2{"C2H6", 305.4, 4820000, 0.105};
constexpr Critical kNC4{"nC4", 425.2, 3750000, 0.193};
constexpr Critical kNC10{"nC10", 617.9, 2072000, 0.49};

// The Soave-Redlich-Kwong mixture written out: a_i = 0.427480234 R^2 Tc^2/Pc (1 + m (1 -
// (T/Tc)^(1/2)))^2, m = 0.48 + 1.574 w - 0.176 w^2, b_i = 0.086664035 R Tc/Pc,
// a = sum_ij x_i x_j (1 - k_ij)(a_i a_j)^(1/2), b = sum_i x_i b_i,
// P = R T/(V - b) - a/(V (V + b)).
struct Soave {
  std::vector<Critical> c;
  std::vector<std::vector<double>> k;  // kaij, symmetric
  double T;
  std::vector<double> x;

  double ai(size_t i) const
  {
    const double m = 0.48 + 1.574 * c[i].omega - 0.176 * c[i].omega * c[i].omega;
    const double s = 1 + m * (1 - std::sqrt(T / c[i].Tc));
    return 0.427480234 * R * R * c[i].Tc * c[i].Tc / c[i].Pc * s * s;
  }
  double bi(size_t i) const { return 0.086664035 * R * c[i].Tc / c[i].Pc; }
  double aij(size_t i, size_t j) const { return (1 - k[i][j]) * std::sqrt(ai(i) * ai(j)); }
  double a() const
  {
    double s = 0;
    for (size_t i = 0; i < c.size(); ++i)
      for (size_t j = 0; j < c.size(); ++j)
        s += x[i] * x[j] * aij(i, j);
    return s;
  }
  double b() const
  {
    double s = 0;
    for (size_t i = 0; i < c.size(); ++i)
      s += x[i] * bi(i);
    return s;
  }
  double pressure(double V) const { return R * T / (V - b()) - a() / (V * (V + b())); }
  // ln phi_i at V (m3/mol).
  double lnphi(size_t i, double V) const
  {
    const double P = pressure(V), Z = P * V / (R * T);
    const double A = a() * P / (R * R * T * T), B = b() * P / (R * T);
    double sum = 0;
    for (size_t j = 0; j < c.size(); ++j)
      sum += x[j] * aij(i, j);
    return bi(i) / b() * (Z - 1) - std::log(Z - B) -
           A / B * (2 * sum / a() - bi(i) / b()) * std::log(1 + B / Z);
  }
};

// The volumes above lowest where pressure(V) = P (Pa), by a geometric scan up to 100 R T/P and
// bisection, increasing.
std::vector<double> roots(const std::function<double(double)>& pressure, double lowest,
                          double T, double P)
{
  std::vector<double> found;
  const int steps = 4000;
  const double g = std::pow(100 * R * T / P / lowest, 1.0 / steps);
  double v0 = lowest * (1 + 1e-9), f0 = pressure(v0) - P;
  for (int s = 1; s <= steps; ++s) {
    const double v1 = lowest * std::pow(g, s), f1 = pressure(v1) - P;
    if ((f0 > 0) != (f1 > 0)) {
      double lo = v0, hi = v1;
      for (int it = 0; it < 200; ++it) {
        const double mid = 0.5 * (lo + hi);
        ((pressure(mid) - P > 0) == (f0 > 0) ? lo : hi) = mid;
      }
      found.push_back(0.5 * (lo + hi));
    }
    v0 = v1;
    f0 = f1;
  }
  return found;
}

// The root a kind takes: the smallest for a liquid, the largest for a vapour.
double rootOfKind(const std::vector<double>& r, int kind)
{
  return kind == kLiquid ? r.front() : r.back();
}

// The pressure of the phase's terms at V, the phase left at V.
double termsPressure(FluidPhase& p, double V)
{
  p.volume(V);
  p.calculate_pressure();
  return p.P;
}

// Component files of the SRK1 table values in "compo", and a standard-state file, for SRK2 and
// DaridonEOS.
void writeComponentFiles()
{
  std::filesystem::create_directory("compo");
  for (const Critical& c : {kCO2, kCH4, kC2, kNC4, kNC10})
    std::ofstream(std::filesystem::path("compo") / c.name)
        << "Tc " << c.Tc << " Pc " << c.Pc << " omega " << c.omega << " mw 0.05\n";
  std::ofstream("compo/H2O") << "Tc 647.096 Pc 22064000 omega 0.344 mw 0.018015268\n";
  std::ofstream("compo/standard.txt") << "He 4.97 0 0 30.1 He\n";
}

template <class Phase>
std::unique_ptr<FluidPhase> named(std::unique_ptr<Phase> p, std::vector<const char*> names)
{
  p->number_of_components(static_cast<int>(names.size()));
  testing::internal::CaptureStderr();
  for (const char* name : names)
    p->add_component(name);
  testing::internal::GetCapturedStderr();
  return p;
}

}  // namespace

// SRK1 and SRK2 at their default starts (2e-5 and 3e-5 m3/mol, below the covolume of every
// component here): the liquid and vapour roots of the Soave equation written above, the
// fugacity coefficients of its closed form, and Vl0 left as it was.
TEST(TermPhaseDefaults, SoavePhasesAgainstTheClosedForm)
{
  TempDir dir(true);
  writeComponentFiles();
  struct Case {
    const char* name;
    bool srk2;
    std::vector<Critical> c;
    double kaij;  // of the pair
    std::vector<double> x;
    int kind;
    double T, P;  // K, bar
  } cases[] = {
      {"SRK1 CO2 liquid", false, {kCO2}, 0, {1}, kLiquid, 250, 50},
      {"SRK1 CH4 liquid", false, {kCH4}, 0, {1}, kLiquid, 150, 50},
      {"SRK1 ethane liquid", false, {kC2}, 0, {1}, kLiquid, 250, 30},
      {"SRK1 n-decane liquid", false, {kNC10}, 0, {1}, kLiquid, 400, 10},
      {"SRK1 CO2-nC4 liquid", false, {kCO2, kNC4}, 0, {0.5, 0.5}, kLiquid, 300, 50},
      {"SRK1 CO2-CH4 liquid", false, {kCO2, kCH4}, 0.1, {0.9, 0.1}, kLiquid, 250, 100},
      {"SRK1 CO2-CH4 vapour", false, {kCO2, kCH4}, 0.1, {0.3, 0.7}, kVapour, 300, 100},
      {"SRK2 CO2-nC4 liquid", true, {kCO2, kNC4}, 0, {0.5, 0.5}, kLiquid, 300, 50},
      {"SRK2 ethane-n-decane liquid", true, {kC2, kNC10}, 0, {0.3, 0.7}, kLiquid, 350, 30},
      {"SRK2 CO2-n-decane liquid", true, {kCO2, kNC10}, 0, {0.8, 0.2}, kLiquid, 300, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<const char*> names;
    for (const Critical& k : c.c)
      names.push_back(k.name);
    std::unique_ptr<FluidPhase> p = c.srk2 ? named(std::make_unique<SRK2>(c.kind), names)
                                           : named(std::make_unique<SRK1>(c.kind, 0), names);
    const double Vl0 = p->Vl0;
    eostest::setState(*p, c.T, c.P, {});
    for (size_t i = 0; i < c.x.size(); ++i)
      p->composition_of_component(static_cast<int>(i), c.x[i]);
    p->calculate_molar_volume();
    ASSERT_EQ(p->errorflag, 0);
    EXPECT_EQ(p->Vl0, Vl0);

    Soave s{c.c, {}, c.T, c.x};
    s.k.assign(c.c.size(), std::vector<double>(c.c.size(), 0));
    if (c.c.size() == 2)
      s.k[0][1] = s.k[1][0] = c.kaij;
    if (c.kind == kLiquid) {
      EXPECT_LT(Vl0, s.b());
    }
    const std::vector<double> r =
        roots([&](double v) { return s.pressure(v); }, s.b(), c.T, c.P * 1e5);
    ASSERT_FALSE(r.empty());
    const double V = p->V;
    EXPECT_NEAR(V, rootOfKind(r, c.kind), 1e-9 * V);
    p->calculate_fugacities();
    ASSERT_EQ(p->errorflag, 0);
    for (size_t i = 0; i < c.x.size(); ++i)
      EXPECT_NEAR(std::log(p->fugcoef[i]), s.lnphi(i, V), 1e-8) << i;
  }
}

// The Peng-Robinson phases at their default starts: the root of the terms' own pressure that
// the kind asks for (PRRuvek's terms have two covolumes, so its cubic alone would miss it).
TEST(TermPhaseDefaults, PengRobinsonPhasesOnTheirTermsPressure)
{
  TempDir dir(true);
  writeComponentFiles();
  struct Case {
    const char* name;
    std::function<std::unique_ptr<FluidPhase>(int)> make;
    std::vector<double> x;
    int kind;
    double T, P;  // K, bar
  } cases[] = {
      {"PRSV water liquid", [](int k) { return named(std::make_unique<PRSV>(k, 0), {"H2O"}); },
       {1}, kLiquid, 373.15, 1.01325},
      {"PRSV water vapour", [](int k) { return named(std::make_unique<PRSV>(k, 0), {"H2O"}); },
       {1}, kVapour, 373.15, 1.01325},
      {"PRSV CO2-CH4 liquid",
       [](int k) { return named(std::make_unique<PRSV>(k, 0), {"CO2", "CH4"}); }, {0.9, 0.1},
       kLiquid, 250, 100},
      {"PRRuvek water liquid",
       [](int k) { return named(std::make_unique<PRRuvek>(k, 0, 0), {"H2O"}); }, {1}, kLiquid,
       300, 1},
      {"PRRuvek water vapour",
       [](int k) { return named(std::make_unique<PRRuvek>(k, 0, 0), {"H2O"}); }, {1}, kVapour,
       373.15, 1.01325},
      {"Daridon water-methane liquid",
       [](int k) { return named(std::make_unique<DaridonEOS>(k), {"H2O", "CH4"}); },
       {0.99, 0.01}, kLiquid, 400, 100},
      {"Daridon water-n-butane liquid",
       [](int k) { return named(std::make_unique<DaridonEOS>(k), {"H2O", "nC4"}); },
       {0.2, 0.8}, kLiquid, 350, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<FluidPhase> p = c.make(c.kind);
    eostest::setState(*p, c.T, c.P, {});
    for (size_t i = 0; i < c.x.size(); ++i)
      p->composition_of_component(static_cast<int>(i), c.x[i]);
    p->calculate_molar_volume();
    ASSERT_EQ(p->errorflag, 0);
    const double V = p->V, b = p->getVolumeMinimum();
    const std::vector<double> r =
        roots([&](double v) { return termsPressure(*p, v); }, b, c.T, c.P * 1e5);
    ASSERT_FALSE(r.empty());
    EXPECT_NEAR(V, rootOfKind(r, c.kind), 1e-9 * V);
    EXPECT_NEAR(termsPressure(*p, V), c.P * 1e5, 1e-9 * c.P * 1e5);
  }
}

// A flash of CO2-CH4 (kaij 0.1) at 250 K and 40 bar through the equilibrium object over two
// SRK1 phases at their defaults (it failed: the liquid's volume solve started below the
// covolume): the fugacities of the Soave closed form are equal in the two phases, the liquid and
// vapour volumes are its roots, and the moles balance.
TEST(TermPhaseDefaults, FlashOfSRK1)
{
  SRK1 liquid(kLiquid, 0), vapour(kVapour, 0);
  IFP e(liquid, vapour);
  e.number_of_components(2);
  e.add_components("CO2", "CH4");
  e.bulk_composition({0.85, 0.15});
  e.set_type_of_problem(12);
  e.set_the_temperature(250);
  e.set_the_pressure(40);
  testing::internal::CaptureStdout();
  e.calculateVLE(2);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(e.error_flag, 0);
  ASSERT_GT(e.nV, 0.01);
  ASSERT_LT(e.nV, 0.99);
  std::vector<std::vector<double>> k = {{0, 0.1}, {0.1, 0}};
  const Soave l{{kCO2, kCH4}, k, 250, e.x}, v{{kCO2, kCH4}, k, 250, e.y};
  const double P = 40e5;
  EXPECT_NEAR(l.pressure(liquid.V), P, 1e-7 * P);
  EXPECT_NEAR(v.pressure(vapour.V), P, 1e-7 * P);
  EXPECT_NEAR(liquid.V, roots([&](double V) { return l.pressure(V); }, l.b(), 250, P).front(),
              1e-7 * liquid.V);
  EXPECT_NEAR(vapour.V, roots([&](double V) { return v.pressure(V); }, v.b(), 250, P).back(),
              1e-7 * vapour.V);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(std::log(e.x[i]) + l.lnphi(i, liquid.V), std::log(e.y[i]) + v.lnphi(i, vapour.V),
                1e-6)
        << i;
    EXPECT_NEAR(e.nL * e.x[i] + e.nV * e.y[i], i == 0 ? 0.85 : 0.15, 1e-7) << i;
  }
}
