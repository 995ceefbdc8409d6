/*
 * Tests the base node on its own, mostly without a graph around it: how derivative entries are
 * stored, sized, cleared and copied, then naming, counting, error messages and printing.
 * Derivatives are addressed by indices that do not increase, one entry for each sorted tuple. The
 * failure flag, the debug link and the print margin are static, so a test that changes one puts it
 * back before it ends. Otherwise a later test in the same process would start from the altered
 * state.
 */
#include "kaldux/expression/Expression.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "GraphCheck.h"
#include "kaldux/numeric/Equation.h"

using namespace kaldux;
using graphcheck::onStderr;
using graphcheck::printed;

TEST(Expression, StorageHoldsEachSortedTupleOnceAllZero)
{
  // The columns are the variable count and the number of sorted tuples of orders 1 to 4. For n = 3
  // they are 3, 3*4/2 = 6, 3*4*5/6 = 10 and 3*4*5*6/24 = 15.
  struct Case {
    int n, d1, d2, d3, d4;
  } cases[] = {{1, 1, 1, 1, 1}, {2, 2, 3, 4, 5}, {3, 3, 6, 10, 15}, {5, 5, 15, 35, 70}};
  for (const Case& c : cases) {
    Expression e;
    e.number_of_variables(c.n);
    // Collects entry addresses, so two tuples that shared an entry would leave the set smaller
    // than the sum of the counts.
    std::set<double*> seen;
    int count[5] = {};
    for (int i = 0; i < c.n; ++i) {
      seen.insert(e.dv(i)), ++count[1];
      for (int j = 0; j <= i; ++j) {
        seen.insert(e.dv(i, j)), ++count[2];
        for (int k = 0; k <= j; ++k) {
          seen.insert(e.dv(i, j, k)), ++count[3];
          for (int l = 0; l <= k; ++l) {
            EXPECT_EQ(*e.dv(i, j, k, l), 0.0);
            seen.insert(e.dv(i, j, k, l)), ++count[4];
          }
        }
      }
    }
    EXPECT_EQ(count[1], c.d1);
    EXPECT_EQ(count[2], c.d2);
    EXPECT_EQ(count[3], c.d3);
    EXPECT_EQ(count[4], c.d4);
    // every tuple has its own entry, and the entries are contiguous
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.d1 + c.d2 + c.d3 + c.d4)) << "n = " << c.n;
    // The set is ordered by address. With all entries distinct, a span from first to last equal to
    // their number means there is no gap: for n = 3 the span is 3 + 6 + 10 + 15 = 34.
    EXPECT_EQ(*seen.rbegin() - *seen.begin() + 1, c.d1 + c.d2 + c.d3 + c.d4);
    EXPECT_EQ(e(), e.dv());
    EXPECT_EQ(e(c.n - 1, 0), e.dv(c.n - 1, 0));
  }
}

TEST(Expression, DvpSortsItsIndices)
{
  // dv expects its indices already sorted from high to low, while dvp takes them in any order and
  // must return the same address. For example (1, 3, 2) leads to dv(3, 2, 1), and repeated indices
  // are kept.
  Expression e;
  e.number_of_variables(4);
  EXPECT_EQ(e.dvp(2, 2), e.dv(2, 2));
  EXPECT_EQ(e.dvp(0, 2), e.dv(2, 0));
  EXPECT_EQ(e.dvp(0, 1, 0), e.dv(1, 0, 0));
  EXPECT_EQ(e.dvp(1, 3, 2), e.dv(3, 2, 1));
  EXPECT_EQ(e.dvp(0, 0, 0, 3), e.dv(3, 0, 0, 0));
  EXPECT_EQ(e.dvp(1, 3, 2, 3), e.dv(3, 3, 2, 1));
  EXPECT_EQ(e.dvp(2, 0, 3, 1), e.dv(3, 2, 1, 0));
}

TEST(Expression, SizingWithTheSameCountKeepsValuesAnotherCountStartsFromZero)
{
  Expression e;
  e.number_of_variables(3);
  *e.dv(2, 1, 1, 0) = 7;
  *e.dv(1) = 3;
  // Repeating the current count must leave the entries alone, so an owner can size a graph again
  // without losing results.
  e.number_of_variables(3);
  EXPECT_EQ(*e.dv(2, 1, 1, 0), 7.0);
  EXPECT_EQ(*e.dv(1), 3.0);
  // A different count lays the entries out anew, and the old numbers are not carried over even
  // though the node grows.
  e.number_of_variables(4);
  EXPECT_EQ(e.getNumberOfVariables(), 4);
  EXPECT_EQ(*e.dv(1), 0.0);
  EXPECT_EQ(*e.dv(3, 3, 3, 3), 0.0);
  e.number_of_variables(-1);  // ignored
  EXPECT_EQ(e.getNumberOfVariables(), 4);
}

TEST(Expression, CleanAndCopyStopAtTheOrder)
{
  // Each order gets its own non-zero number, so a zero afterwards shows exactly which orders were
  // reached.
  auto filled = [] {
    auto e = std::make_unique<Expression>();
    e->number_of_variables(2);
    *e->dv() = 1;
    *e->dv(1) = 2;
    *e->dv(1, 0) = 3;
    *e->dv(1, 1, 0) = 4;
    *e->dv(1, 1, 1, 0) = 5;
    return e;
  };
  // Each row gives the order passed and what clean leaves behind. clean(2) clears the value and
  // orders 1 and 2, leaving 4 and 5 in the higher ones. An order of 5, above the highest stored,
  // clears the value alone.
  struct Case {
    int order;
    double value, d1, d2, d3, d4;
  } cases[] = {
      {0, 0, 2, 3, 4, 5}, {1, 0, 0, 3, 4, 5}, {2, 0, 0, 0, 4, 5},
      {3, 0, 0, 0, 0, 5}, {4, 0, 0, 0, 0, 0}, {5, 0, 2, 3, 4, 5},
  };
  for (const Case& c : cases) {
    auto e = filled();
    e->clean(c.order);
    EXPECT_EQ(*e->dv(), c.value) << "clean(" << c.order << ")";
    EXPECT_EQ(*e->dv(1), c.d1) << "clean(" << c.order << ")";
    EXPECT_EQ(*e->dv(1, 0), c.d2) << "clean(" << c.order << ")";
    EXPECT_EQ(*e->dv(1, 1, 0), c.d3) << "clean(" << c.order << ")";
    EXPECT_EQ(*e->dv(1, 1, 1, 0), c.d4) << "clean(" << c.order << ")";

    // copy into a cleared node moves exactly what clean would clear, and the value
    auto source = filled();
    // The target starts at zero, so an entry that was not copied stays 0 and can be told from a
    // copied one.
    Expression target;
    target.number_of_variables(2);
    target.copy(source.get(), c.order);
    EXPECT_EQ(*target.dv(), 1.0);
    // A zero in the clean column means copy must have moved the entry. For order 0 that column is
    // 2, so the target's first derivative stays 0 and only the value arrives.
    EXPECT_EQ(*target.dv(1), c.d1 == 0 ? 2.0 : 0.0) << "copy(" << c.order << ")";
    EXPECT_EQ(*target.dv(1, 1, 1, 0), c.d4 == 0 ? 5.0 : 0.0) << "copy(" << c.order << ")";
  }
}

TEST(Expression, UnnamedNodesAreNonameAndRenamingIsReported)
{
  Expression e;
  EXPECT_STREQ(e.getName(), "noname");
  // The placeholder is only what getName shows; an unnamed node cannot be found by it.
  EXPECT_EQ(e.findByName("noname"), nullptr);
  EXPECT_EQ(onStderr([&] { e.setName("alpha"); }), "");
  EXPECT_STREQ(e.getName(), "alpha");
  // The message is a notice, not a refusal: the new name takes effect, and the old one no longer
  // finds the node.
  EXPECT_EQ(onStderr([&] { e.setName("beta"); }), "Rename alpha expression to beta ?\n");
  EXPECT_STREQ(e.getName(), "beta");
  EXPECT_EQ(e.findByName("beta"), &e);
  EXPECT_EQ(e.findByName("alpha"), nullptr);
  EXPECT_STREQ(e.getType(), "Expression");
}

TEST(Expression, RetainCounts)
{
  Expression e;
  EXPECT_EQ(e.getRefCount(), 0);
  EXPECT_EQ(e.retain(), &e);
  e.retain();
  EXPECT_EQ(e.getRefCount(), 2);
}

TEST(Expression, OperationsAKindLacksSayNotImplemented)
{
  Expression e, other;
  e.setName("w");
  // The messages quote a signature rather than the method called, so tie1 and tiep1 share one
  // text.
  struct Case {
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {[&] { e.tie1(other); }, "Error : \"tie (Expression &)\" is not implemented for w\n"},
      {[&] { e.tiep1(&other); }, "Error : \"tie (Expression &)\" is not implemented for w\n"},
      {[&] { e.tie2(other, other); },
       "Error : \"tie (Expression &, Expression &)\" is not implemented for w\n"},
      {[&] { e.tiep2(&other, &other); },
       "Error : \"tie (Expression &, Expression &)\" is not implemented for w\n"},
      {[&] { e.tie_(&other, &other); },
       "Error : \"tie (Expression *, ... )\" is not implemented for w\n"},
      {[&] { e.tie(1, other); }, "Error : \"tie (int, Expression &)\" is not implemented for w\n"},
      {[&] { e.set_scalars1(1); }, "Error : \"set_scalars1 (double)\" is not implemented for w\n"},
      {[&] { e.set_scalars2(1, 2); },
       "Error : \"set_scalars2 (double,double)\" is not implemented for w\n"},
      {[&] { e.set_scalars3(1, 2, 3); },
       "Error : \"set_scalars3 (double, double, double)\" is not implemented for w\n"},
      {[&] { e.set_scalars_(1, 2, 3); },
       "Error : \"set_scalars_ (double, ...)\" is not implemented for w\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(onStderr(c.call), c.message);
  // A refused tie must not have retained its operand.
  EXPECT_EQ(other.getRefCount(), 0);
}

TEST(Expression, FailureFlagIsPerThread)
{
  Expression::sError = 1;
  EXPECT_EQ(Expression::hasFailed(), 1);
  // Neither 0 nor 1, so a thread that never wrote its result would fail the check below.
  int seenOnOtherThread = -1;
  // Joining at once makes the captured result visible here before it is read.
  std::thread([&] {
    seenOnOtherThread = Expression::hasFailed();
    Expression::sError = 1;
    Expression::resetErrorFlag();
  }).join();
  EXPECT_EQ(seenOnOtherThread, 0);
  EXPECT_EQ(Expression::hasFailed(), 1) << "another thread's reset must not clear this one";
  // Leaves the flag at 0 for the tests that follow on this thread.
  Expression::resetErrorFlag();
  EXPECT_EQ(Expression::hasFailed(), 0);
}

namespace {

// Records the first variable of each call, so a test can see both how often it was called and with
// what.
class Owner : public Equation {
public:
  ~Owner() { Expression::clearDebugLink(this); }
  void recompute(double* x) { seen.push_back(x[0]); }
  std::vector<double> seen;
};

}  // namespace

TEST(Expression, DebugLinkCallsItsOwnerAndIsClearedByIt)
{
  // Held by pointer so that the owner can be destroyed in the middle of the test.
  auto owner = std::make_unique<Owner>();
  Owner bystander;
  Expression::setDebugLink(owner.get(), equationMember(&Owner::recompute));
  double x = 4.5;
  Expression::set_variables_for_leaves(&x);
  EXPECT_EQ(owner->seen, std::vector<double>{4.5});

  // The call compares owners. This lets every owner call it from its destructor without cutting
  // off another one that registered later.
  Expression::clearDebugLink(&bystander);  // not the registered owner: the link stays
  EXPECT_EQ(Expression::sVarbox, owner.get());
  owner.reset();  // the owner clears the link when it is destroyed
  EXPECT_EQ(Expression::sVarbox, nullptr);
  EXPECT_EQ(Expression::sVarcalc, nullptr);
  Expression::set_variables_for_leaves(&x);  // does nothing
  EXPECT_TRUE(bystander.seen.empty());

  // a link set on another thread is not seen here
  Owner other;
  // The link belongs to the thread that set it, so this thread still sees none after the join.
  std::thread([&] { Expression::setDebugLink(&other, equationMember(&Owner::recompute)); })
      .join();
  EXPECT_EQ(Expression::sVarbox, nullptr);
}

TEST(Expression, PrintsItsOwnLinesAtTheMargin)
{
  Expression e;
  e.setName("p");
  *e.dv() = 0.5;
  EXPECT_EQ(printed([&](FILE* f) { e.printValue(f); }), "p\t           0.5\n");
  Expression::indent();
  EXPECT_EQ(printed([&](FILE* f) { e.printFormula(f); }), "    p\n");
  Expression::deindent();
  // The margin is shared by all nodes, so each indent needs its deindent.
  EXPECT_EQ(Expression::sMargin, 0);
  *e.dv() = -std::nan("");
  // The NaN was given a sign, which common C libraries print as "-nan"; the expected line shows
  // none, so reports do not vary with the sign bit.
  EXPECT_EQ(printed([&](FILE* f) { e.printValue(f); }), "p\t           nan\n");
}

TEST(Expression, DependencyReport)
{
  Expression e;
  e.number_of_variables(2);
  // A node on which no dependency was specified counts as depending on every variable.
  EXPECT_EQ(printed([&](FILE* f) { e.check_dependencies(f); }),
            "Dependencies\n\tvar 0 : 1\n\tvar 1 : 1\n\n\n");
  e.setName("q");
  EXPECT_EQ(printed([&](FILE* f) { e.check_dependencies(f); }),
            "Dependencies of q\n\tvar 0 : 1\n\tvar 1 : 1\n\n\n");
}
