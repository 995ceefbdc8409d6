#pragma once
// A term of an equation-of-state family under test: evaluated to fourth order at (T, V), its
// root value and the value of any node of its graph by name. A test derives from it and sets
// the term up in its constructor. And the life of a term, for the sanitizers.
#include <gtest/gtest.h>

#include "kaldux/expression/Expression.h"

namespace eostest {

template <class Term>
struct TermFixture {
  // T in K, V in m3/mol.
  void at(double T, double V)
  {
    term.temperature(T);
    term.volume(V);
    term.calculate();
  }
  double value() { return *term.root->dv(); }
  double node(const char* name) { return *term.root->findByName(name)->dv(); }

  Term term;
};

// A new term builds its graph without a word on either stream; new fixtures are destroyed
// after 0, 1 and 2 evaluations in both modes.
template <class Fixture>
void expectSilentBuildAndClean()
{
  using Term = decltype(Fixture::term);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  { Term term; }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  for (int k = 0; k < 3; ++k) {
    Fixture f;
    for (int j = 0; j < k; ++j) {
      f.at(400 + 100 * j, 1e-4);
      f.term.calculate_fugacities();
    }
  }
}

}  // namespace eostest
