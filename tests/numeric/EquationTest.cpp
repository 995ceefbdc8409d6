#include "kaldux/numeric/Equation.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "kaldux/platform/Console.h"

using namespace kaldux;

namespace {

struct Polymorphic {
  virtual ~Polymorphic() = default;
  double padding[3] = {1, 2, 3};
};

// Equation is neither the first base nor at offset 0: the converted member must still
// reach the whole object.
class Model : public Polymorphic, public Equation {
public:
  double scale = 3;
  std::vector<double> seen;
  double residual(double x, void*) { return scale * x; }
  void record(double x) { seen.push_back(x); }
};

}  // namespace

TEST(Equation, ConvertedMemberReachesTheModelWhateverTheBasePosition)
{
  Model model;
  Equation* base = &model;
  ASSERT_NE(static_cast<void*>(base), static_cast<void*>(&model));
  double (Equation::*f)(double, void*) = equationMember(&Model::residual);
  EXPECT_EQ((base->*f)(2.0, nullptr), 6.0);
  model.scale = -1;
  EXPECT_EQ((base->*f)(2.0, nullptr), -2.0);
}

TEST(Equation, AskCalculateLoopsUntilZeroOrEndOfInput)
{
  struct Case {
    const char* input;
    std::vector<double> calls;
  } cases[] = {
      {"0\n", {}},
      {"2\n0\n", {2}},
      {"2 3.5\n-1\n0\n7\n", {2, 3.5, -1}},
      {"2\n", {2}},          // end of input ends the loop
      {"4\nabc\n5\n", {4}},  // a word that is no number ends it too
      {"", {}},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.input);
    setConsoleInput(&in);
    Model model;
    testing::internal::CaptureStdout();
    model._askCalculate("T ? ", equationMember(&Model::record));
    std::string out = testing::internal::GetCapturedStdout();
    setConsoleInput(nullptr);
    EXPECT_EQ(model.seen, c.calls) << c.input;
    EXPECT_EQ(out.rfind("T ? ", 0), 0u);
  }
}
