#pragma once
// Checks of the terms of the gas models at states given by T and V, in and out of fugacity
// mode: every stored derivative to fourth order against differences, and the offset terms
// that are 0 outside fugacity mode.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "expression/GraphCheck.h"
#include "kaldux/fluid/Interaction.h"
#include "TermCheck.h"

namespace eostest {

// A state of a term: T in K, V in m3/mol, and the relative step of the differences there
// (wider where the parts of the term cancel).
struct TermState {
  const char* name;
  double T, V;
  double eps = 1e-4;
};

// Every stored derivative of each term to fourth order against differences (scaled by the
// variables, to 1e-7) at each state, in each fugacity mode given (0 outside, 1 in it); the
// terms are left outside fugacity mode.
inline void expectDerivativesAtStates(std::initializer_list<kaldux::Interaction*> terms,
                                      std::initializer_list<TermState> states,
                                      std::initializer_list<int> modes = {0})
{
  for (int mode : modes)
    for (const TermState& s : states)
      for (kaldux::Interaction* term : terms) {
        SCOPED_TRACE(std::string(s.name) + (mode ? ", fugacity mode, " : ", ") +
                     term->getModelName());
        term->fugacity_mode = mode;
        watertest::expectDerivativesMatchDifferences(*term, {s.T, s.V, 1.0}, {s.T, s.V, 1.0},
                                                     s.eps, 1e-7);
        term->fugacity_mode = 0;
      }
}

// An offset term, at each temperature (K) and 1e-4 m3/mol: not 0 in fugacity mode, and right
// after that, outside it, 0 with every derivative 0.
inline void expectZeroOutsideFugacityMode(kaldux::Interaction& term,
                                          std::initializer_list<double> temperatures)
{
  for (double T : temperatures) {
    SCOPED_TRACE(T);
    term.temperature(T);
    term.volume(1e-4);
    term.calculate_fugacities();
    EXPECT_NE(*term.root->dv(), 0.0);
    term.calculate();
    EXPECT_EQ(*term.root->dv(), 0.0);
    for (int order = 1; order <= 4; ++order)
      for (const auto& tuple : graphcheck::tuples(3, order))
        EXPECT_EQ(graphcheck::entry(*term.root, tuple), 0.0) << graphcheck::describe(tuple);
    term.calculate_Z();
    EXPECT_EQ(term.Z, 0.0);
  }
}

}  // namespace eostest
