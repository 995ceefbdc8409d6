// The Benedict-Webb-Rubin term and the one-component phase made of it: the term is the
// Lee-Kessler reference fluid read in (T, V) for (Tr, Vr), its derivatives agree with
// differences to fourth order, and the framework's volume, fugacity and state functions over
// it reproduce the reference fluid's solved volume and departure functions.
#include "kaldux/eos/leekessler/BWR.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "StandardMolarMasses.h"
#include "kaldux/eos/leekessler/BWREOS.h"
#include "kaldux/eos/leekessler/BWR_EOS.h"
#include "TermCheck.h"

using kaldux::BWR;
using kaldux::BWR_EOS;
using kaldux::BWREOS;

namespace {

constexpr double R = 8.31434;  // J/(mol K)

struct State {
  double T, V;
};
constexpr State kStates[] = {{1.5, 1.36551}, {0.9, 0.15214}, {2.0, 0.39}, {0.7, 69.3}};

std::unique_ptr<BWR> term(const double* constants)
{
  auto t = std::make_unique<BWR>();
  t->number_of_components(1);
  t->set_parameters(constants);
  return t;
}

std::unique_ptr<BWR_EOS> referenceFluid(const double* constants, double Tr, double Vr)
{
  auto f = std::make_unique<BWR_EOS>(constants);
  f->setTraceStream(nullptr);
  f->temperature(Tr);
  f->volume(Vr);
  f->calculateZ();
  f->gd();
  return f;
}

}  // namespace

// Z = -V da/dV is the reference fluid's Z, a = -ln V + B/V + C/(2 V^2) + D/(5 V^5) + E with
// the reference fluid's temperature functions and exponential departure E (at a root, G/Tr -
// (Z - 1 - ln Z) - ln V), and the nodes B, C, D, alpha and E are those functions.
TEST(BWR, IsTheReferenceFluidReadInTemperatureAndVolume)
{
  for (const double* constants : {BWR_EOS::d0, BWR_EOS::d1})
    for (const State& s : kStates) {
      SCOPED_TRACE(testing::Message() << (constants == BWR_EOS::d0 ? "C1 " : "C8 ") << s.T
                                      << ", " << s.V);
      auto t = term(constants);
      auto f = referenceFluid(constants, s.T, s.V);
      t->temperature(s.T);
      t->volume(s.V);
      t->calculate_Z();
      ASSERT_EQ(t->failed, 0);
      EXPECT_NEAR(t->Z, f->Z, 1e-13 * (1 + std::fabs(f->Z)));
      const double a = -std::log(s.V) + f->B / s.V + f->C / (2 * s.V * s.V) +
                       f->D / (5 * std::pow(s.V, 5)) + f->E;
      EXPECT_NEAR(t->derivatives[kaldux::kA], a, 1e-12 * (1 + std::fabs(a)));
      if (f->Z > 0) {
        EXPECT_NEAR(a, f->G / s.T - (f->Z - 1 - std::log(f->Z)) - std::log(s.V), 1e-12);
      }
      const struct {
        const char* node;
        double value;
      } nodes[] = {{"B", f->B}, {"C", f->C}, {"D", f->D}, {"alpha", f->alpha}, {"E", f->E}};
      for (const auto& n : nodes)
        EXPECT_NEAR(watertest::nodeValue(*t, n.node), n.value, 1e-14 * (1 + std::fabs(n.value)))
            << n.node;
    }
  // the simple fluid has no c3: C = c1 - c2/T
  auto t = term(BWR_EOS::d0);
  t->temperature(2.0);
  t->volume(1.0);
  t->calculate_Z();
  EXPECT_DOUBLE_EQ(watertest::nodeValue(*t, "C"), BWR_EOS::d0[4] - BWR_EOS::d0[5] / 2);
}

TEST(BWR, DerivativesToFourthOrderAgreeWithDifferences)
{
  for (const double* constants : {BWR_EOS::d0, BWR_EOS::d1})
    for (const State& s : kStates) {
      SCOPED_TRACE(testing::Message() << (constants == BWR_EOS::d0 ? "C1 " : "C8 ") << s.T
                                      << ", " << s.V);
      auto t = term(constants);
      watertest::expectDerivativesMatchDifferences(*t, {s.T, s.V, 1.0}, {s.T, s.V, 1.0}, 1e-4,
                                                   1e-6);
    }
}

// Before its parameters are set the term is the ideal gas: a = -ln V, Z = 1.
TEST(BWR, WithoutParametersTheTermIsTheIdealGas)
{
  BWR t;
  t.number_of_components(1);
  t.temperature(300);
  t.volume(0.02);
  t.calculate_Z();
  EXPECT_EQ(t.failed, 0);
  EXPECT_DOUBLE_EQ(t.Z, 1.0);
  EXPECT_DOUBLE_EQ(t.derivatives[kaldux::kA], -std::log(0.02));
  EXPECT_EQ(std::string(t.getModelName()), "BWR");
  EXPECT_EQ(std::string(t.root->getName()), "A");
}

namespace {

std::unique_ptr<BWREOS> phase(const char* name, int kind)
{
  auto p = std::make_unique<BWREOS>(kind);
  p->number_of_components(1);
  p->add_component(name);
  return p;
}

}  // namespace

// With T and V read as Tr and Vr, the phase's pressure is R Pr: solved at T = 1.5 K and
// P = R Pa, the phase finds the reference fluid's Vr at (1.5, 1); its fugacity coefficient
// is exp(G/Tr), and its enthalpy and entropy are R times the departures (the ideal gas at
// V = 1 m3/mol as the entropy's reference).
TEST(BWREOS, FrameworkResultsAreTheReferenceFluids)
{
  struct Case {
    const char* name;
    const double* constants;
    double molarMass, Tr, Pr;
    int kind;
  } cases[] = {
      {"C1", BWR_EOS::d0, molarmass::kCH4, 1.5, 1.0, kaldux::kVapour},
      {"C8", BWR_EOS::d1, 0.146, 1.5, 1.0, kaldux::kVapour},
      {"C1", BWR_EOS::d0, molarmass::kCH4, 0.9, 0.5, kaldux::kLiquid},
      {"C8", BWR_EOS::d1, 0.146, 2.0, 5.0, kaldux::kVapour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " Tr " << c.Tr << " Pr " << c.Pr);
    auto f = std::make_unique<BWR_EOS>(c.constants);
    f->setTraceStream(nullptr);
    f->set_the_phase_as(c.kind);
    f->temperature(c.Tr);
    f->pressure(c.Pr);
    ASSERT_EQ(f->describe(), 0);
    f->hd();
    f->sd();

    auto p = phase(c.name, c.kind);
    EXPECT_NEAR(p->molarMass[0], c.molarMass, 5e-6 * c.molarMass);
    EXPECT_EQ(p->M, p->molarMass[0]);
    p->Vl0 = f->V * 1.05;
    p->temperature(c.Tr);
    p->pressure(R * c.Pr / 1e5);
    p->calculate_molar_volume();
    ASSERT_EQ(p->errorflag, 0);
    EXPECT_NEAR(p->V, f->V, 1e-5 * f->V);
    p->calculate_fugacities();
    EXPECT_NEAR(std::log(p->fugcoef[0]), f->G / c.Tr, 1e-5);
    p->calculate_state_functions();
    EXPECT_NEAR(p->Z, f->Z, 1e-5);
    EXPECT_NEAR((p->H - R * c.Tr) / R, f->H, 1e-4 * (1 + std::fabs(f->H)));
    EXPECT_NEAR((p->S - R * std::log(c.Tr / c.Pr)) / R, f->S, 1e-4 * (1 + std::fabs(f->S)));
  }
}

// "CH4", or a second component, is refused with the model's messages and leaves a component
// without data: the volume, pressure and fugacity operations then fail and change nothing.
TEST(BWREOS, NamesAndComponentCounts)
{
  {
    auto p = std::make_unique<BWREOS>(kaldux::kVapour);
    EXPECT_EQ(std::string(p->getModelName()), "BWR EOS");
    EXPECT_EQ(p->Vl0, 2e-5);
    EXPECT_EQ(p->Vv0, 2e-4);
    EXPECT_EQ(p->idealInteraction, nullptr);
    p->number_of_components(1);
    testing::internal::CaptureStderr();
    p->add_component("CH4");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Can only be applied to C1 or C8.\n"
              "BWR EOS: no data for component CH4 (neither C1 nor C8), calculations with this "
              "phase fail\n");
    EXPECT_EQ(p->molarMass[0], 0.0);
    p->temperature(1.5);
    p->pressure(1e-4);
    p->calculate_molar_volume();
    EXPECT_EQ(p->errorflag, 1);
    EXPECT_EQ(p->V, 0.0);
    p->errorflag = 0;
    p->volume(1.0);
    p->calculate_pressure();
    EXPECT_EQ(p->errorflag, 1);
    EXPECT_EQ(p->P, 1e-4 * 1e5);
    p->errorflag = 0;
    p->calculate_fugacities();
    EXPECT_EQ(p->errorflag, 1);
    EXPECT_EQ(p->fugcoef[0], 0.0);
  }
  {
    auto p = std::make_unique<BWREOS>(kaldux::kVapour);
    testing::internal::CaptureStderr();
    p->number_of_components(2);
    p->add_components({"C1", "C8"});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Can handle only one-component fluid\nCan handle only one-component fluid\n"
              "BWR EOS: no data for component C8 (one component only), calculations with this "
              "phase fail\n");
    EXPECT_EQ(p->n, 2);
    EXPECT_NEAR(p->molarMass[0], molarmass::kCH4, 5e-6 * molarmass::kCH4);
    EXPECT_EQ(p->molarMass[1], 0.0);
    p->temperature(1.5);
    p->pressure(1e-4);
    p->calculate_molar_volume();
    EXPECT_EQ(p->errorflag, 1);
  }
  {
    // before its component is added the phase computes nothing
    auto p = std::make_unique<BWREOS>(kaldux::kVapour);
    p->number_of_components(1);
    p->temperature(1.5);
    p->pressure(1e-4);
    testing::internal::CaptureStderr();
    p->calculate_molar_volume();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("have not been added"),
              std::string::npos);
    EXPECT_EQ(p->errorflag, 1);
  }
}
