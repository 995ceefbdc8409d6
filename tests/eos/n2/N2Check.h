#pragma once
// Test support for the nitrogen terms: states given by T and the molar volume, the derivative
// checks of TermCheck.h at those states, and the reduced variables of a term at its
// reducing point.
#include <gtest/gtest.h>

#include <vector>

#include "expression/GraphCheck.h"
#include "kaldux/fluid/Interaction.h"
#include "TermCheck.h"

namespace n2test {

// A state of a term: T in K, V in m3/mol, and the relative step of the differences there.
struct State {
  const char* name;
  double T, V;
  double eps = 1e-4;
};

// From the dilute gas to the compressed liquid: the gas at 300 K and 1 bar, the liquid at the
// triple point, the compressed liquid at 70 K, the critical region, a dense fluid at 1000 K.
inline const std::vector<State> kStates = {{"gas at 300 K and 1 bar", 300, 0.0249},
                                           {"liquid at 63.151 K", 63.151, 3.24e-5},
                                           {"compressed liquid at 70 K", 70, 3.1e-5},
                                           {"near the critical point", 126.5, 9.2e-5},
                                           {"dense fluid at 1000 K", 1000, 5e-5}};

// Every derivative to fourth order against differences at each state, and the library's
// checker at the compressed liquid.
inline void expectDerivativesAtStates(kaldux::Interaction& term,
                                      const std::vector<State>& states = kStates)
{
  for (const State& s : states) {
    SCOPED_TRACE(s.name);
    watertest::expectDerivativesMatchDifferences(term, {s.T, s.V, 1.0}, {s.T, s.V, 1.0}, s.eps,
                                                 1e-7);
  }
  const double T = 70, V = 3.1e-5;
  watertest::expectCheckerAgrees(term, {T, V, 1.0}, {1e-4 * T, 1e-5 * V, 1e-4}, {T, V, 1.0});
}

// Evaluates the term to fourth order at T (K) and V (m3/mol).
inline void evaluateAt(kaldux::Interaction& term, double T, double V)
{
  term.temperature(T);
  term.volume(V);
  term.calculate();
}

// A term of one component has the variables [T, V, x1]; it depends on neither x1 nor its value.
inline void expectIndependentOfTheMoleFraction(kaldux::Interaction& term)
{
  ASSERT_EQ(term.root->getNumberOfVariables(), 3);
  evaluateAt(term, 100, 1e-4);
  EXPECT_EQ(term.root->isDependent(2), 0);
  graphcheck::expectZerosFor(*term.root, 3, 2);
  const double value = *term.root->dv();
  term.composition_of_component(0, 0.3);
  term.calculate();
  EXPECT_EQ(*term.root->dv(), value);
  term.composition_of_component(0, 1.0);
}

}  // namespace n2test
