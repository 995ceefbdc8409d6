#pragma once
// Terms refuse a component count or index they were not made for, and the caller goes on.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "kaldux/fluid/Interaction.h"

namespace fluidtest {

// The count is refused: the message (ended by a line feed) on the error stream, the failure
// flag, the graph unsized, and an evaluation fails instead of reading arrays never made.
inline void expectCountRefused(kaldux::Interaction& term, int count, const std::string& message)
{
  SCOPED_TRACE(count);
  term.failed = 0;
  testing::internal::CaptureStderr();
  term.number_of_components(count);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), message + "\n");
  EXPECT_EQ(term.failed, 1);
  EXPECT_EQ(term.n, 0);
  term.temperature(500);
  term.volume(1e-4);
  term.calculate_Z();
  EXPECT_EQ(term.failed, 1);
}

// A term of one component: "<model>: a term for 1 component cannot take <count>".
inline void expectOtherCountsRefused(kaldux::Interaction& term, std::initializer_list<int> counts)
{
  for (int count : counts)
    expectCountRefused(term, count,
                       std::string(term.getModelName()) + ": a term for 1 component cannot take " +
                           std::to_string(count));
}

// A call with an index outside the term: the message contains `expected`, the failure flag.
struct IndexRefusal {
  kaldux::Interaction& term;
  const char* expected;
  std::function<void()> call;
};

inline void expectIndexRefusals(std::initializer_list<IndexRefusal> cases)
{
  for (const IndexRefusal& c : cases) {
    SCOPED_TRACE(c.expected);
    c.term.failed = 0;
    testing::internal::CaptureStderr();
    c.call();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.expected), std::string::npos) << err;
    EXPECT_EQ(c.term.failed, 1);
  }
}

}  // namespace fluidtest
