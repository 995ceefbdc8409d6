// The point of given entropy or enthalpy at given pressure that a library caller asks of a
// water model, solved from a start far from it: on the compressed liquid, from a hot start,
// Newton's first root lies on the stretch of the isotherm between the spinodals that rises again
// on both sides (a loop of the model's equation inside the saturation curve).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "kaldux/fluid/TVJudge.h"
#include "kaldux/water/WaterEOS.h"
#include "kaldux/water/WaterModelMakers.h"

using namespace kaldux;

namespace {

enum class Quantity { Entropy, Enthalpy };

struct FarStartCase {
  const char* name;
  int model;  // the program's water-model number
  Quantity quantity;
  double T, P;     // K, bar: the stable state whose S or H is asked
  double T0, V0;   // K, m3/mol: the start
  double Vref;     // m3/mol, IAPWS-95 at (T, P)
  double Qref;     // J/(mol K) or J/mol, IAPWS-95 at (T, P); 0: the model's own
};

// IAPWS-95 references from python3-iapws (IAPWS95(T, P/10 MPa), M = 18.015268 g/mol): V, and S
// or H for the IAPWS-95 cases (the other models are asked their own).
const FarStartCase kFarStarts[] = {
    {"IAPWS-95 s, 280 K and 300 bar from 1200 K", 0, Quantity::Entropy, 280, 300, 1200, 1e-2,
     1.7766834590123413e-05, 1.831069073918915},
    {"IAPWS-95 s, 550 K and 300 bar from 700 K", 0, Quantity::Entropy, 550, 300, 700, 1e-3,
     2.2865690272956716e-05, 53.5500522605204},
    {"IAPWS-95 h, 400 K and 300 bar from 1200 K", 0, Quantity::Enthalpy, 400, 300, 1200, 1e-2,
     1.892257635218552e-05, 9973.638619683816},
    {"IAPWS-95 h, 300 K and 500 bar from 1200 K", 0, Quantity::Enthalpy, 300, 500, 1200, 1e-2,
     1.7699400022771216e-05, 2842.0037331975986},
    {"Saul-Wagner s, 350 K and 100 bar from 700 K", 3, Quantity::Entropy, 350, 100, 700, 1e-3,
     1.84188426e-05, 0},
    {"Saul-Wagner h, 300 K and 200 bar from 1200 K", 3, Quantity::Enthalpy, 300, 200, 1200,
     1e-2, 1.79201651e-05, 0},
    {"HGK s, 300 K and 150 bar from 400 K", 4, Quantity::Entropy, 300, 150, 400, 1e-2,
     1.79588367e-05, 0},
    {"HGK h, 350 K and 150 bar from 400 K", 4, Quantity::Enthalpy, 350, 150, 400, 1e-2,
     1.83782113e-05, 0},
    {"Keenan s, 300 K and 150 bar from 400 K", 5, Quantity::Entropy, 300, 150, 400, 1e-2,
     1.79588367e-05, 0},
    {"Keenan h, 280 K and 50 bar from 700 K", 5, Quantity::Enthalpy, 280, 50, 700, 1e-3,
     1.79742851e-05, 0},
};

}  // namespace

// Each case returned flag 0 on a root TV refuses ("is no phase (a volume between the spinodals,
// on a stretch of the isotherm that rises again on both sides)"), 130 to 340 K above the state
// asked. The point is now the stable liquid: the asked T and P, TV's judge clear, the state TP
// gives there, IAPWS-95's volume to the model's accuracy.
TEST(WaterEOSPointAtPressure, FarStartFindsTheStableLiquid)
{
  for (const FarStartCase& c : kFarStarts) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<WaterEOS> w = waterModelMakers()[static_cast<size_t>(c.model)].make();
    double q = c.Qref;
    if (q == 0) {
      w->calculateStableStateFromTP(c.T, c.P, 0);
      ASSERT_EQ(w->errorflag, 0);
      w->calculate_state_functions();
      q = c.quantity == Quantity::Entropy ? w->S : w->H;
    }
    w->errorflag = 0;
    if (c.quantity == Quantity::Entropy)
      w->calculate_isentropic_point_at_fixed_P(c.P, q, c.T0, c.V0);
    else
      w->calculate_isenthalpic_point_at_fixed_P(c.P, q, c.T0, c.V0);
    ASSERT_EQ(w->errorflag, 0) << w->refusal;
    const double t = w->T, v = w->V;
    EXPECT_NEAR(t, c.T, 1e-4);
    EXPECT_NEAR(1e-5 * w->P, c.P, 1e-6 * c.P);
    // IAPWS-95 to the digits of its reference; the other models to their liquid's accuracy
    EXPECT_NEAR(v, c.Vref, (c.model == 0 ? 1e-7 : 2e-3) * c.Vref);
    EXPECT_EQ(refusalAtTV(*w, t, v), "");
    w->calculateStableStateFromTP(t, c.P, 0);
    ASSERT_EQ(w->errorflag, 0);
    EXPECT_NEAR(w->V, v, 1e-6 * v);
  }
}

// An entropy between the saturated liquid's and vapour's at 10 bar (IAPWS-95, python3-iapws:
// 38.5178 and 118.6308 J/(mol K) at 453.0280 K) has no single stable phase there: the root a
// far start reaches between the spinodals set no flag; it now sets it with TV's reason and says
// where the stable state is a mixture.
TEST(WaterEOSPointAtPressure, FarStartOfATwoPhaseEntropySaysSo)
{
  const struct {
    const char* name;
    int model;
    double T0;    // K, the start's, at 5e-5 m3/mol
    double Tsat;  // K, of the model's mixture, within 0.1 K of IAPWS-95's
  } cases[] = {{"Saul-Wagner", 3, 550, 453.018}, {"Keenan", 5, 500, 453.099}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<WaterEOS> w = waterModelMakers()[static_cast<size_t>(c.model)].make();
    w->calculate_isentropic_point_at_fixed_P(10, 46.5, c.T0, 5e-5);
    EXPECT_EQ(w->errorflag, 1);
    EXPECT_EQ(w->refusal.rfind("is no phase (a volume between the spinodals", 0), 0u)
        << w->refusal;
    const std::string mixture =
        "at 10 bar the stable state of that value is a liquid-vapour mixture (at " +
        std::to_string(c.Tsat).substr(0, 7) + " K)";
    EXPECT_NE(w->refusal.find(mixture), std::string::npos) << w->refusal;
    EXPECT_NEAR(c.Tsat, 453.0280, 0.1);
  }
}

// The solver stops on residuals scaled by the Jacobian's rows: a converged root missed the asked
// S or H by up to 2e-5 J/(mol K) or J/mol and T by 3e-5 K (s of 300 K and 5000 bar gave
// 299.99997 K). The root now holds the asked value and P to rounding. References: python3-iapws
// (IAPWS95(T, P/10 MPa), M = 18.015268 g/mol).
TEST(WaterEOSPointAtPressure, ConvergedRootHoldsTheAskedValueAndPressure)
{
  const struct {
    Quantity quantity;
    double T, P;    // K, bar
    double T0, V0;  // K, m3/mol: the start
    double Q, V;    // J/(mol K) or J/mol, m3/mol
  } cases[] = {
      {Quantity::Entropy, 300, 5000, 650, 5.6e-5, 3.7456588314063826, 1.56861667586177e-05},
      {Quantity::Entropy, 280, 1, 300, 1.8e-5, 1.875640222318643, 1.8016883088573507e-05},
      {Quantity::Enthalpy, 280, 0.1, 300, 1.8e-5, 518.9331968243288, 1.8017671718364966e-05},
      {Quantity::Enthalpy, 280, 0.01, 650, 5.6e-5, 518.7730162349085, 1.8017750593778643e-05},
      {Quantity::Enthalpy, 450, 5, 1200, 1e-2, 50541.32053720315, 0.0072313230637517985},
  };
  std::unique_ptr<WaterEOS> w = waterModelMakers()[0].make();
  for (const auto& c : cases) {
    const bool entropy = c.quantity == Quantity::Entropy;
    SCOPED_TRACE((entropy ? "s at " : "h at ") + std::to_string(c.T) + " K and " +
                 std::to_string(c.P) + " bar");
    w->errorflag = 0;
    if (entropy)
      w->calculate_isentropic_point_at_fixed_P(c.P, c.Q, c.T0, c.V0);
    else
      w->calculate_isenthalpic_point_at_fixed_P(c.P, c.Q, c.T0, c.V0);
    ASSERT_EQ(w->errorflag, 0) << w->refusal;
    EXPECT_NEAR(w->T, c.T, 1e-6);
    EXPECT_NEAR(w->V, c.V, 1e-8 * c.V);
    // a liquid's pressure is evaluated to some 1e-3 Pa
    EXPECT_NEAR(1e-5 * w->P, c.P, 1e-10 * c.P + 1e-8);
    const double scale = entropy ? 8.314 : 8.314 * c.T;
    EXPECT_NEAR(entropy ? w->S : w->H, c.Q, 1e-11 * std::fmax(scale, std::fabs(c.Q)));
  }
}

namespace {

struct StableOrRefusedCase {
  const char* name;
  int model;  // the program's water-model number
  Quantity quantity;
  double T, P;    // K, bar: the stable state whose S or H is asked
  double T0, V0;  // K, m3/mol: the start
};

// The first four returned flag 0 on a root TV refuses: Anderko H2O at 379.61 K (Cv -49.62
// J/(mol K)), Duan at 364.92 K (Cv -75.59; asked at 500 K, where Duan's liquid is now refused,
// Cv below 3R), Hill at 666.97 K (inside its band without states,
// 530 to 740 K), Keenan a vapour at 243.30 K (Cv -353). The others start where the solve does
// not converge, which gave flag 1 with no reason, or inside Hill's band.
const StableOrRefusedCase kStableOrRefused[] = {
    {"Anderko H2O h, 400 K and 10 bar from 700 K", 1, Quantity::Enthalpy, 400, 10, 700,
     1.9952623149688786e-05},
    {"Duan s, 520 K and 50 bar from 900 K", 6, Quantity::Entropy, 520, 50, 900,
     3.5481338923357534e-05},
    {"Hill h, 900 K and 500 bar from 650 K", 2, Quantity::Enthalpy, 900, 500, 650,
     5.623413251903491e-05},
    {"Keenan s, 450 K and 5 bar from 1200 K", 5, Quantity::Entropy, 450, 5, 1200,
     0.01412537544622754},
    {"Anderko H2O h, 400 K and 10 bar from 700 K, unconverged", 1, Quantity::Enthalpy, 400, 10,
     700, 3.16e-6},
    {"Hill h, 900 K and 500 bar from 650 K, unconverged", 2, Quantity::Enthalpy, 900, 500, 650,
     2e-5},
    {"Hill s, 500 K and 200 bar from 700 K", 2, Quantity::Entropy, 500, 200, 700, 1e-4},
    {"Duan h, 700 K and 300 bar from 400 K", 6, Quantity::Enthalpy, 700, 300, 400, 1e-2},
    {"HGK h, 300 K and 1 bar from 650 K", 4, Quantity::Enthalpy, 300, 1, 650, 0.02},
    {"HGK s, 300 K and 50 bar from 650 K", 4, Quantity::Entropy, 300, 50, 650, 0.178},
    {"Saul-Wagner s, 450 K and 5 bar from 1200 K", 3, Quantity::Entropy, 450, 5, 1200, 1e-2},
    {"IAPWS-95 h, 350 K and 200 bar from 650 K", 0, Quantity::Enthalpy, 350, 200, 650, 1e-5},
};

// The phase's point holds the asked P (to 1e-10 of it and the pressure a rounding of 1e-12 of
// the volume makes: a liquid's pressure is evaluated to some 1e-3 Pa) and value, TV takes it,
// and it is the stable state TP gives at its T and P.
void expectTheStableState(WaterEOS& w, Quantity quantity, double P, double q)
{
  const double t = w.T, v = w.V;
  EXPECT_EQ(refusalAtTV(w, t, v), "");
  w.temperature(t);
  w.volume(v);
  w.calculate_pressure();
  w.calculate_state_functions();
  EXPECT_NEAR(w.P, 1e5 * P, 1e-5 * P + 1e-12 * v * std::fabs(w.dPdV));
  const bool entropy = quantity == Quantity::Entropy;
  EXPECT_NEAR(entropy ? w.S : w.H, q, 1e-8 * std::fmax(std::fabs(q), entropy ? 8.314 : 8.314 * t));
  w.calculateStableStateFromTP(t, P, 0);
  ASSERT_EQ(w.errorflag, 0) << w.refusal;
  EXPECT_NEAR(w.V, v, 1e-6 * v);
}

}  // namespace

// Each start gives the model's stable state of that value at P, the state asked (the same value
// solved from the state itself gives it), or a refusal that says why.
TEST(WaterEOSPointAtPressure, PointIsTheStableStateOrARefusalWithItsReason)
{
  for (const StableOrRefusedCase& c : kStableOrRefused) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<WaterEOS> w = waterModelMakers()[static_cast<size_t>(c.model)].make();
    w->calculateStableStateFromTP(c.T, c.P, 0);
    ASSERT_EQ(w->errorflag, 0) << w->refusal;
    w->calculate_state_functions();
    const double q = c.quantity == Quantity::Entropy ? w->S : w->H;
    const double vAsked = w->V;
    for (const auto& [t0, v0] : {std::pair{c.T0, c.V0}, std::pair{c.T, vAsked}}) {
      SCOPED_TRACE("from " + std::to_string(t0) + " K");
      w->errorflag = 0;
      if (c.quantity == Quantity::Entropy)
        w->calculate_isentropic_point_at_fixed_P(c.P, q, t0, v0);
      else
        w->calculate_isenthalpic_point_at_fixed_P(c.P, q, t0, v0);
      ASSERT_EQ(w->errorflag, 0) << w->refusal;
      EXPECT_NEAR(w->T, c.T, 1e-6 * c.T);
      expectTheStableState(*w, c.quantity, c.P, q);
    }
  }
}

// From starts a decade apart to a quarter of one, no point TV refuses comes back with flag 0,
// and no refusal without its reason.
TEST(WaterEOSPointAtPressure, NoStartGivesARefusedRootOrAMuteRefusal)
{
  for (const StableOrRefusedCase& c : kStableOrRefused) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<WaterEOS> w = waterModelMakers()[static_cast<size_t>(c.model)].make();
    w->calculateStableStateFromTP(c.T, c.P, 0);
    w->calculate_state_functions();
    const double q = c.quantity == Quantity::Entropy ? w->S : w->H;
    for (double lg = -5.5; lg <= -0.5; lg += 0.25) {
      const double v0 = std::pow(10.0, lg);
      SCOPED_TRACE(v0);
      w->errorflag = 0;
      if (c.quantity == Quantity::Entropy)
        w->calculate_isentropic_point_at_fixed_P(c.P, q, c.T0, v0);
      else
        w->calculate_isenthalpic_point_at_fixed_P(c.P, q, c.T0, v0);
      if (w->errorflag != 0)
        EXPECT_NE(w->refusal, "");
      else
        expectTheStableState(*w, c.quantity, c.P, q);
    }
  }
}

// A value between the saturated liquid's and vapour's at P has no stable single phase: refused
// with why, whatever the start.
TEST(WaterEOSPointAtPressure, TwoPhaseValueIsRefusedWithItsReason)
{
  for (int model = 0; model < 7; ++model) {
    SCOPED_TRACE(model);
    std::unique_ptr<WaterEOS> w = waterModelMakers()[static_cast<size_t>(model)].make();
    for (const double v0 : {2e-5, 1e-3, 1e-1}) {
      w->errorflag = 0;
      w->calculate_isentropic_point_at_fixed_P(10, 80, 600, v0);
      EXPECT_EQ(w->errorflag, 1) << w->T;
      EXPECT_NE(w->refusal, "");
    }
  }
}
