#pragma once
// Test models of the closed-form cubic family: Soave-Redlich-Kwong and Peng-Robinson phases on
// the component table of ClassicalCubic0, with the constants as the models of the library
// write them ("literal") or computed in double from their closed forms ("exact"), and small
// helpers that set a state and solve it.
#include <cmath>
#include <initializer_list>
#include <memory>

#include "eos/EosChecks.h"
#include "kaldux/eos/cubic/ClassicalCubic0.h"
#include "kaldux/fluid/Phase.h"

namespace cubictest {

constexpr double R = 8.31434;  // J/(mol K)

// Equation constants of a two-parameter cubic with a Soave alpha function.
struct CubicConstants {
  const char* name;
  double delta1, delta2;
  double Omega_a, Omega_b;
  double Zc;
  double excess_scale;
  double m0, m1, m2;
};

// Soave (1972) with the literals of the library's SRK models.
inline CubicConstants srkLiteral()
{
  return {"TestSRK", 0, -1, 0.427480234, 0.086664035, 1.0 / 3, std::log(2.0), 0.48, 1.574, -0.176};
}

// SRK with Omega_b = (2^(1/3) - 1)/3 and Omega_a = 1/(9 (2^(1/3) - 1)): the cubic has a triple
// root Z = 1/3 at Tc and Pc.
inline CubicConstants srkExact()
{
  const double k = std::cbrt(2.0) - 1;
  CubicConstants c = srkLiteral();
  c.name = "TestSRKExact";
  c.Omega_b = k / 3;
  c.Omega_a = 1 / (9 * k);
  return c;
}

// Peng and Robinson (1976) as the petroleum fluid of the library writes it (Zc 1/3, ln 2).
inline CubicConstants prLiteral()
{
  const double d1 = 0.41421356237309515;
  return {"TestPR", d1, -1 / d1, 0.45724, 0.0778, 0.3333333333333333, 0.6931471805599453,
          0.37464, 1.54226, -0.26992};
}

// Peng-Robinson with eta = 1/(1 + (4 - 8^0.5)^(1/3) + (4 + 8^0.5)^(1/3)),
// Omega_b = eta/(3 + eta), Omega_a = (8 + 40 eta)/(49 - 37 eta) and the triple root
// Zc = (1 - Omega_b)/3 = 0.3074013...
inline CubicConstants prExact()
{
  const double s8 = std::sqrt(8.0);
  const double eta = 1 / (1 + std::cbrt(4 - s8) + std::cbrt(4 + s8));
  CubicConstants c = prLiteral();
  c.name = "TestPRExact";
  c.Omega_b = eta / (3 + eta);
  c.Omega_a = (8 + 40 * eta) / (49 - 37 * eta);
  c.Zc = (1 - c.Omega_b) / 3;
  return c;
}

// A model of the family with the given constants: the concrete model that ClassicalCubic0 and
// ClassicalCubic01 leave to their users.
template <class Base>
class TestCubicOn : public Base {
public:
  TestCubicOn(const CubicConstants& k, int kind)
  {
    this->setModelName(k.name);
    this->set_the_phase_as(kind);
    this->delta1 = k.delta1;
    this->delta2 = k.delta2;
    this->Omega_a = k.Omega_a;
    this->Omega_b = k.Omega_b;
    this->Zc = k.Zc;
    this->excess_scale = k.excess_scale;
    this->m0 = k.m0;
    this->m1 = k.m1;
    this->m2 = k.m2;
  }
};

using TestCubic = TestCubicOn<kaldux::ClassicalCubic0>;

class TestSRK : public TestCubic {
public:
  explicit TestSRK(int kind, bool exact = false) : TestCubic(exact ? srkExact() : srkLiteral(), kind)
  {
  }
};

class TestPR : public TestCubic {
public:
  explicit TestPR(int kind, bool exact = false) : TestCubic(exact ? prExact() : prLiteral(), kind)
  {
  }
};

// A model of the given constants with its components added.
inline std::unique_ptr<TestCubic> makeCubic(const CubicConstants& k, int kind,
                                            std::initializer_list<const char*> names)
{
  auto phase = std::make_unique<TestCubic>(k, kind);
  phase->number_of_components(static_cast<int>(names.size()));
  phase->add_components(names);
  return phase;
}

// Sets T (K), P (bar) and x (all n fractions, not normalised) and solves the volume.
inline void solveAt(kaldux::ClassicalCubic& phase, double T, double Pbar,
                    std::initializer_list<double> x)
{
  eostest::setState(phase, T, Pbar, x);
  phase.calculate_molar_volume();
}

// The volume solve, then the fugacities and the state functions at that state.
inline void describeAt(kaldux::ClassicalCubic& phase, double T, double Pbar,
                       std::initializer_list<double> x)
{
  solveAt(phase, T, Pbar, x);
  if (phase.errorflag == 0)
    phase.calculate_fugacities();
  if (phase.errorflag == 0)
    phase.calculate_state_functions();
}

}  // namespace cubictest
