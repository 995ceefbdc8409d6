#pragma once
// A term of an equation-of-state family under test: evaluated to fourth order at (T, V), its
// root value and the value of any node of its graph by name. A test derives from it and sets
// the term up in its constructor. And the life of a term, for the sanitizers, and the library's
// self-check of a term.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "kaldux/expression/Expression.h"
#include "kaldux/fluid/Interaction.h"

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

// The library's self-check of a term at T (K) and V (m3/mol): the graph is linked (no "not
// linked" on either stream), and the report names each text given (nodes, "ana.", "num.").
inline void expectCheckInteractionRuns(kaldux::Interaction& term, double T, double V,
                                       std::initializer_list<const char*> texts)
{
  term.temperature(T);
  term.volume(V);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  term.checkInteraction();
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  for (const char* text : texts)
    EXPECT_NE(out.find(text), std::string::npos) << text;
  EXPECT_EQ((out + err).find("not linked"), std::string::npos) << out << err;
}

}  // namespace eostest
