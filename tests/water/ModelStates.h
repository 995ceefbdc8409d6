#pragma once
// Test support for the water models: states of a model computed from its formulas when it was
// written (a check of the transcribed coefficients), and the solves that find them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "kaldux/water/WaterEOS.h"

namespace watertest {

// What a new object of a water model holds, whatever phase kind it was given: the model name,
// one component "H2O" with mole fraction 1 and the molar mass of water, its start volumes
// (m3/mol) and critical-point guesses (K, m3/mol), the lowest curve temperature 230 K, and its
// terms sized for [T, V, x].
struct WaterModelFields {
  const char* name;
  double Vl0, Vv0;
  double TcEstimate, VcEstimate;
  int terms;
};

template <class Model>
void expectWaterModelFields(const WaterModelFields& f)
{
  for (int kind : {kaldux::kVapour, kaldux::kLiquid, kaldux::kVapourFromStart}) {
    SCOPED_TRACE(kind);
    Model water(kind);
    EXPECT_EQ(water.phaseKind, kind);
    EXPECT_STREQ(water.getModelName(), f.name);
    EXPECT_EQ(water.n, 1);
    EXPECT_STREQ(water.componentName[0], "H2O");
    EXPECT_EQ(water.x[0], 1.0);
    EXPECT_EQ(water.M, 0.018015268);
    EXPECT_EQ(water.molarMass[0], 0.018015268);
    EXPECT_EQ(water.Vl0, f.Vl0);
    EXPECT_EQ(water.Vv0, f.Vv0);
    EXPECT_EQ(water.TcEstimate, f.TcEstimate);
    EXPECT_EQ(water.VcEstimate, f.VcEstimate);
    EXPECT_EQ(water.Tmin, 230.0);
    ASSERT_EQ(water.nInteractions, f.terms);
    for (int k = 0; k < f.terms; ++k)
      EXPECT_EQ(water.interactions[k]->root->getNumberOfVariables(), 3) << k;
    EXPECT_EQ(water.idealInteraction->root->getNumberOfVariables(), 3);
  }
}

// The volume solve at (T, P) gives the density rho.
struct DensityCase {
  const char* name;
  double T, P;  // K, bar
  int kind;
  double rho, tol;  // kg/m3: the value and half a unit of its last digit
};

inline void PrintTo(const DensityCase& c, std::ostream* os)
{
  *os << c.name;
}

inline std::string caseName(const testing::TestParamInfo<DensityCase>& info)
{
  return info.param.name;
}

template <class Model>
void expectDensity(const DensityCase& c)
{
  Model water(c.kind);
  water.temperature(c.T);
  water.pressure(c.P);
  water.calculate_molar_volume();
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_NEAR(water.M / water.V, c.rho, c.tol);
}

// The saturation solve at T (K) gives P (bar) to the relative tolerance.
template <class Model>
void expectSaturationPressure(double T, double P, double tol)
{
  SCOPED_TRACE(T);
  Model water(kaldux::kLiquid);
  water.calculateTheSaturationPressure(T);
  ASSERT_EQ(water.errorflag, 0);
  EXPECT_NEAR(water.P * 1e-5, P, tol * P);
}

// The critical-point search from the model's guesses (its iteration trace kept off the
// output); the model holds the point found.
inline void searchCriticalPointFromGuesses(kaldux::WaterEOS& water)
{
  water.temperature(water.TcEstimate);
  water.volume(water.VcEstimate);
  testing::internal::CaptureStdout();
  water.search_the_critical_point_of_the_pure_component();
  testing::internal::GetCapturedStdout();
}

}  // namespace watertest
