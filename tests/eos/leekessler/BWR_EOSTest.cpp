// The Lee-Kessler reference fluids: their constants, critical points, solved volumes and
// departure functions, the consistency of the departures and derivatives, the phase diagnosis,
// and the search protocol (start values, computed flag, trace lines, failures).
#include "kaldux/eos/leekessler/BWR_EOS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "eos/leekessler/TraceCapture.h"

using kaldux::BWR_EOS;

namespace {

// A reference fluid that prints nothing.
std::unique_ptr<BWR_EOS> fluid(const double* constants)
{
  auto f = std::make_unique<BWR_EOS>(constants);
  f->setTraceStream(nullptr);
  return f;
}

void solve(BWR_EOS& f, int kind, double Tr, double Pr)
{
  f.set_the_phase_as(kind);
  f.temperature(Tr);
  f.pressure(Pr);
  f.describe();
}

// describe(), then Newton steps on the residual at its root (describe() refines it to rounding
// already), with Z and the Gibbs departure at that root.
void solvePrecisely(BWR_EOS& f, int kind, double Tr, double Pr)
{
  solve(f, kind, Tr, Pr);
  double Vr = f.V;
  for (int i = 0; i < 4; ++i) {
    double r = 0, d = 0;
    f.equation2(Vr, r, d);
    Vr -= r / d;
  }
  f.volume(Vr);
  f.calculateZ();
  f.gd();
}

// Z, G and H at (Tr, Vr) without a search.
struct AtVolume {
  double Z, G, H;
};
AtVolume atVolume(BWR_EOS& f, double Tr, double Vr)
{
  f.temperature(Tr);
  f.volume(Vr);
  f.calculateZ();
  f.gd();
  f.hd();
  return {f.Z, f.G, f.H};
}

}  // namespace

TEST(BWR_EOS, ConstantsAreThoseOfLeeAndKessler)
{
  const double simple[12] = {0.1181193, 0.265728, 0.15479,    0.030323,   0.0236744, 0.0186984,
                             0,         0.042724, 1.55488e-5, 6.23689e-5, 0.65392,   0.060167};
  const double octane[12] = {0.2026579, 0.331511, 0.027655,  0.203488,   0.0313385, 0.0503618,
                             0.016901,  0.041577, 4.8736e-5, 7.40336e-6, 1.226,     0.03754};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(BWR_EOS::d0[i], simple[i]) << "simple fluid, constant " << i;
    EXPECT_EQ(BWR_EOS::d1[i], octane[i]) << "reference fluid, constant " << i;
  }
}

// Each reference fluid is critical at Tr = Pr = 1: dPr/dVr and d2Pr/dVr2 vanish at its Vc,
// and Zc is 0.2905 (simple fluid, the Zc of the mixing rule) or 0.2560 (n-octane). One unit in
// the last digit of most constants moves dPr/dVr by more than 1.5e-5.
TEST(BWR_EOS, EachReferenceFluidIsCriticalAtUnitReducedState)
{
  struct Case {
    const char* name;
    const double* constants;
    double Vc, Zc;
  } cases[] = {{"simple fluid", BWR_EOS::d0, 0.290501, 0.29050},
               {"n-octane", BWR_EOS::d1, 0.255999, 0.25600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fluid(c.constants);
    auto dPdV = [&](double Vr) {
      f->temperature(1.0);
      f->volume(Vr);
      f->dpdV();
      return f->dPdV;
    };
    f->temperature(1.0);
    f->volume(c.Vc);
    const double Pr = f->calculateZ() / c.Vc;
    EXPECT_NEAR(Pr, 1.0, 2e-6);
    EXPECT_NEAR(f->Z, c.Zc, 5e-6);
    EXPECT_NEAR(dPdV(c.Vc), 0.0, 1.5e-5);
    const double h = 1e-4;
    EXPECT_NEAR((dPdV(c.Vc + h) - dPdV(c.Vc - h)) / (2 * h), 0.0, 1.5e-4);
    // a step away the slope is far from 0: the critical point is a sharp test
    EXPECT_LT(dPdV(c.Vc * 1.2), -0.01);
  }
}

// Z of the two reference fluids solved at (Tr, Pr) (computed from Lee and Kessler's equation),
// with Z = Pr Vr/Tr for the volume the search left.
TEST(BWR_EOS, SolvedCompressibilityFactors)
{
  struct Case {
    double Tr, Pr;
    int kind;
    double Z0, ZR;
  } cases[] = {
      {1.5, 1, kaldux::kVapour, 0.91034, 0.94471}, {2, 5, kaldux::kVapour, 0.97717, 1.08933},
      {1.2, 2, kaldux::kVapour, 0.56050, 0.63967}, {0.9, 0.5, kaldux::kVapour, 0.70193, 0.63124},
      {0.9, 0.5, kaldux::kLiquid, 0.08452, 0.07100}, {0.7, 0.01, kaldux::kVapour, 0.99041, 0.98670},
      {1.5, 1, kaldux::kPhaseUnset, 0.91034, 0.94471},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Tr " << c.Tr << " Pr " << c.Pr << " kind " << c.kind);
    for (auto [constants, Z] : {std::pair{BWR_EOS::d0, c.Z0}, std::pair{BWR_EOS::d1, c.ZR}}) {
      auto f = fluid(constants);
      solve(*f, c.kind, c.Tr, c.Pr);
      EXPECT_EQ(f->errorflag, 0);
      EXPECT_EQ(f->searchFailed, 0);
      EXPECT_NEAR(f->Z, Z, 6e-6);
      EXPECT_NEAR(f->Z, c.Pr * f->V / c.Tr, 1e-5);
    }
  }
}

// At low pressure Z - 1 = B Pr/Tr, with B = b1 - b2/Tr - b3/Tr^2 - b4/Tr^3 of each fluid; the
// Pitzer correlation of Abbott, B0 = 0.083 - 0.422/Tr^1.6 and B1 = 0.139 - 0.172/Tr^4.2, agrees
// with both fluids' second virial coefficients within 0.01 (1 to 4 %) from Tr 0.7 to 1.5.
TEST(BWR_EOS, LowPressureLimitAgreesWithTheAbbottCorrelation)
{
  for (double Tr : {0.7, 1.0, 1.5}) {
    const double B0 = 0.083 - 0.422 / std::pow(Tr, 1.6);
    const double B1 = 0.139 - 0.172 / std::pow(Tr, 4.2);
    for (auto [constants, omega] : {std::pair{BWR_EOS::d0, 0.0}, std::pair{BWR_EOS::d1, 0.3978}}) {
      auto f = fluid(constants);
      const double Pr = 1e-5;
      solve(*f, kaldux::kVapour, Tr, Pr);
      const double B = (f->Z - 1) * Tr / Pr;
      EXPECT_NEAR(B, B0 + omega * B1, 0.01) << "Tr " << Tr << " omega " << omega;
    }
  }
}

// ln(f/P) = G/Tr and H/(R Tc) at Tr 1.5, Pr 1 (computed from Lee and Kessler's equation).
TEST(BWR_EOS, DepartureFunctionsAtOneState)
{
  struct Case {
    const double* constants;
    double lnfP, H;
  } cases[] = {{BWR_EOS::d0, -0.09067, -0.5048}, {BWR_EOS::d1, -0.05814, -0.5244}};
  for (const Case& c : cases) {
    auto f = fluid(c.constants);
    solve(*f, kaldux::kVapour, 1.5, 1);
    f->hd();
    EXPECT_NEAR(f->G / 1.5, c.lnfP, 6e-6);
    EXPECT_NEAR(f->H, c.H, 6e-5);
  }
}

// The departures and derivatives agree with differences: H = -Tr^2 d(G/Tr)/dTr and
// Cp = dH/dTr at constant Pr, S = (H - G)/Tr, Cv = dU/dTr at constant Vr with
// U = H - Tr (Z - 1), and dPr/dTr, dPr/dVr of Pr = Tr Z/Vr. Gas, liquid and supercritical.
TEST(BWR_EOS, DeparturesAndDerivativesAgreeWithDifferences)
{
  struct Case {
    double Tr, Pr;
    int kind;
  } cases[] = {{1.5, 1, kaldux::kVapour}, {0.8, 0.3, kaldux::kLiquid}, {2, 5, kaldux::kVapour},
               {0.9, 0.5, kaldux::kVapour}};
  for (const double* constants : {BWR_EOS::d0, BWR_EOS::d1})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "Tr " << c.Tr << " Pr " << c.Pr << " kind " << c.kind
                                      << (constants == BWR_EOS::d0 ? " simple" : " octane"));
      auto f = fluid(constants);
      solvePrecisely(*f, c.kind, c.Tr, c.Pr);
      ASSERT_EQ(f->errorflag, 0);
      f->hd();
      f->sd();
      f->cd();
      const double Vr = f->V, Z = f->Z, G = f->G, H = f->H, S = f->S, Cv = f->Cv, Cp = f->Cp;
      const double dPdT = f->dPdT, dPdV = f->dPdV;

      const double h = 1e-5;
      auto atP = [&](double Tr) {
        auto g = fluid(constants);
        solvePrecisely(*g, c.kind, Tr, c.Pr);
        g->hd();
        return std::pair{g->G / Tr, g->H};
      };
      const auto up = atP(c.Tr + h), down = atP(c.Tr - h);
      EXPECT_NEAR(H, -c.Tr * c.Tr * (up.first - down.first) / (2 * h), 1e-6 * (1 + std::fabs(H)));
      EXPECT_NEAR(Cp, (up.second - down.second) / (2 * h), 1e-5 * (1 + std::fabs(Cp)));
      EXPECT_NEAR(S, (H - G) / c.Tr, 1e-12 * (1 + std::fabs(S)));

      auto g = fluid(constants);
      auto U = [&](double Tr) {
        const AtVolume a = atVolume(*g, Tr, Vr);
        return a.H - Tr * (a.Z - 1);
      };
      EXPECT_NEAR(Cv, (U(c.Tr + h) - U(c.Tr - h)) / (2 * h), 1e-6 * (1 + std::fabs(Cv)));
      auto Pr = [&](double Tr, double V) { return Tr * atVolume(*g, Tr, V).Z / V; };
      EXPECT_NEAR(dPdT, (Pr(c.Tr + h, Vr) - Pr(c.Tr - h, Vr)) / (2 * h),
                  1e-7 * (1 + std::fabs(dPdT)));
      const double hv = 1e-6 * Vr;
      EXPECT_NEAR(dPdV, (Pr(c.Tr, Vr + hv) - Pr(c.Tr, Vr - hv)) / (2 * hv),
                  1e-6 * (1 + std::fabs(dPdV)));
      EXPECT_NEAR(Z, c.Pr * Vr / c.Tr, 1e-12);
    }
}

// diagnose_the_phase: 0 strictly above Tr = 1 or Pr = 1; at Tr = 1 (or Pr = 1) exactly the
// sign of dZ/dPr decides, though describe() took its supercritical branch there.
TEST(BWR_EOS, DiagnosisOnBothSidesOfItsStrictTest)
{
  struct Case {
    double Tr, Pr;
    int kind, expected;
  } cases[] = {
      {1.0, 0.5, kaldux::kVapour, kaldux::kVapour},
      {1.0 + 1e-9, 0.5, kaldux::kVapour, 0},
      {0.9, 0.5, kaldux::kLiquid, kaldux::kLiquid},
      {0.9, 0.5, kaldux::kVapour, kaldux::kVapour},
      {0.8, 1.0, kaldux::kLiquid, kaldux::kLiquid},
      {0.8, 1.0 + 1e-9, kaldux::kLiquid, 0},
      {1.5, 1, kaldux::kVapour, 0},
  };
  for (const Case& c : cases) {
    auto f = fluid(BWR_EOS::d0);
    solve(*f, c.kind, c.Tr, c.Pr);
    ASSERT_EQ(f->errorflag, 0);
    EXPECT_EQ(f->diagnose_the_phase(), c.expected) << "Tr " << c.Tr << " Pr " << c.Pr;
    EXPECT_DOUBLE_EQ(f->dZdP, (f->V + c.Pr / f->dPdV) / c.Tr);
  }
}

TEST(BWR_EOS, SettersStoreReducedValuesAndKeepTheComputedFlagForEqualOnes)
{
  auto f = fluid(BWR_EOS::d0);
  f->pressure(2.0);
  EXPECT_EQ(f->P, 2.0);
  solve(*f, kaldux::kVapour, 1.5, 1.0);
  ASSERT_EQ(f->calculated, 1);
  const double B = f->B;
  f->temperature(1.5);
  f->pressure(1.0);
  f->set_the_phase_as(kaldux::kVapour);
  EXPECT_EQ(f->calculated, 1);
  EXPECT_EQ(f->B, B);

  // the same state solved again does no search (no trace line)
  lktest::TraceCapture trace;
  f->setTraceStream(trace.stream());
  EXPECT_EQ(f->describe(), 0);
  EXPECT_TRUE(trace.lines().empty());

  f->temperature(1.6);
  EXPECT_EQ(f->calculated, 0);
  EXPECT_NE(f->B, B);
}

// Every residual evaluation prints B/V, C/V2, D/V5 and E, the four contributions to Z.
TEST(BWR_EOS, EachResidualPrintsFourLinesEndingWithE)
{
  auto f = fluid(BWR_EOS::d1);
  lktest::TraceCapture trace;
  f->setTraceStream(trace.stream());
  solve(*f, kaldux::kVapour, 1.2, 2);
  const auto lines = trace.lines();
  ASSERT_GE(lines.size(), 8u);
  ASSERT_EQ(lines.size() % 4, 0u);
  const char* labels[] = {"B/V ", "C/V2 ", "D/V5 ", "E "};
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i].rfind(labels[i % 4], 0), 0u) << lines[i];
  // the last evaluation is the root: its four contributions add up to Z - 1
  const size_t k = lines.size() - 4;
  double sum = 0;
  for (size_t i = k; i < lines.size(); ++i)
    sum += lktest::traceValue(lines[i]);
  EXPECT_NEAR(sum, f->Z - 1, 1e-5);
}

// A liquid below the critical point starts at 0.001 Tr/Pr and takes a first step twice the
// Newton step.
TEST(BWR_EOS, LiquidSearchStartsCloseToZeroWithRelaxationTwo)
{
  const double Tr = 0.8, Pr = 0.5, Vr0 = 0.001 * Tr / Pr;
  auto probe = fluid(BWR_EOS::d0);
  probe->temperature(Tr);
  probe->pressure(Pr);
  double f0 = 0, d0 = 0;
  probe->equation2(Vr0, f0, d0);
  const double Vr1 = Vr0 - 2 * f0 / d0;

  auto f = fluid(BWR_EOS::d0);
  lktest::TraceCapture trace;
  f->setTraceStream(trace.stream());
  solve(*f, kaldux::kLiquid, Tr, Pr);
  EXPECT_EQ(f->errorflag, 0);
  const auto lines = trace.lines();
  ASSERT_GE(lines.size(), 8u);
  EXPECT_NEAR(lktest::traceValue(lines[0]), f->B / Vr0, 1e-5 * std::fabs(f->B / Vr0));
  EXPECT_NEAR(lktest::traceValue(lines[4]), f->B / Vr1, 1e-5 * std::fabs(f->B / Vr1));
  EXPECT_EQ(f->volumeSolver->relaxationFactor, 2.0);
  EXPECT_EQ(f->diagnose_the_phase(), kaldux::kLiquid);
}

// Asking for the vapour after the liquid at one state searches again and finds the vapour.
TEST(BWR_EOS, ChangingTheKindSolvesAgain)
{
  auto f = fluid(BWR_EOS::d0);
  solve(*f, kaldux::kLiquid, 0.9, 0.5);
  EXPECT_NEAR(f->Z, 0.08452, 6e-6);
  solve(*f, kaldux::kVapour, 0.9, 0.5);
  EXPECT_NEAR(f->Z, 0.70193, 6e-6);
}

// Failures: no start value for kind 5 below the critical point, and states no search can
// solve. Each gives errorflag 1 with the computed flag set.
TEST(BWR_EOS, FailedOrMissingSearchSetsTheFlag)
{
  {
    auto f = fluid(BWR_EOS::d0);
    lktest::TraceCapture trace;
    f->setTraceStream(trace.stream());
    solve(*f, kaldux::kVapourFromStart, 0.9, 0.5);
    EXPECT_EQ(f->errorflag, 1);
    EXPECT_EQ(f->calculated, 1);
    EXPECT_EQ(f->V, 0.0);
    EXPECT_EQ(f->Z, 0.0);
    EXPECT_TRUE(trace.lines().empty());
    // above the critical temperature kind 5 is searched like any other
    solve(*f, kaldux::kVapourFromStart, 1.5, 1);
    EXPECT_EQ(f->errorflag, 0);
    EXPECT_NEAR(f->Z, 0.91034, 6e-6);
  }
  struct Case {
    double Tr, Pr;
  } bad[] = {{1.5, 0}, {1.5, -1}, {-1, 0.5}, {NAN, 1}, {1.5, INFINITY}};
  for (const Case& c : bad) {
    auto f = fluid(BWR_EOS::d0);
    EXPECT_EQ((solve(*f, kaldux::kVapour, c.Tr, c.Pr), f->errorflag), 1)
        << "Tr " << c.Tr << " Pr " << c.Pr;
    EXPECT_EQ(f->calculated, 1);
    EXPECT_EQ(f->G, 0.0);
  }
}
