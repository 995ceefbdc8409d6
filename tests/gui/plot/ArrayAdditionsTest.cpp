/*
 * Checks two overloads of search on tables stored as flat arrays of doubles, row after row, with
 * the stride giving the values per row. One overload returns a whole interpolated row for each
 * place where the key column crosses a value; the other returns one column at the first crossing
 * and reports through a flag whether there was one. A last test loads such arrays from embedded
 * resources.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gui/plot/ArrayAdditions.h"

using namespace tavol;

namespace {

using Values = std::vector<double>;

void expectRows(const Values& got, const Values& expected, const char* what)
{
  // A failed ASSERT leaves only this helper, so the indexing below stays in range and the caller's
  // remaining cases still run.
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], expected[i], 1e-12) << what << ", value " << i;
}

}  // namespace

TEST(ArrayAdditions, RowsInterpolatedAtEveryCrossing)
{
  const Values rising = {0, 10, 1, 20, 2, 40};
  const Values risingFalling = {0, 0, 2, 20, 0, 40};
  const Values plateau = {0, 0, 1, 10, 1, 20, 2, 30};
  struct Case {
    const char* what;
    // Tables written inline in the list are temporaries bound to this reference; the braced
    // initialisation keeps them alive as long as the array.
    const Values& table;
    int stride, column;
    double value;
    // Expected rows, flattened like the table. For key 1.5 between the rows 1, 20 and 2, 40 the
    // second value is 20 + 0.5 * 20 = 30.
    Values rows;
  } cases[] = {
      {"between rows", rising, 2, 0, 1.5, {1.5, 30}},
      {"on a row, reported once", rising, 2, 0, 1, {1, 20}},
      {"on the first row", rising, 2, 0, 0, {0, 10}},
      {"on the last row", rising, 2, 0, 2, {2, 40}},
      {"beyond every key", rising, 2, 0, 5, {}},
      {"along the value column", rising, 2, 1, 30, {1.5, 30}},
      {"keys rising then falling", risingFalling, 2, 0, 1, {1, 10, 1, 30}},
      {"plateau reported at both ends", plateau, 2, 0, 1, {1, 10, 1, 20}},
      {"trailing incomplete row never read", {0, 10, 1, 20, 5}, 2, 0, 3, {}},
      {"one row only", {0, 10}, 2, 0, 0, {}},
      {"empty table", {}, 2, 0, 0, {}},
      {"NaN key never crosses", {0, 0, NAN, 5, 2, 10}, 2, 0, 1, {}},
      {"stride 0 is refused", rising, 0, 0, 1, {}},
      {"column outside the row is refused", rising, 2, 2, 1, {}},
      {"negative column is refused", rising, 2, -1, 1, {}},
  };
  for (const Case& c : cases)
    expectRows(search(c.table, c.stride, c.column, c.value), c.rows, c.what);
}

TEST(ArrayAdditions, ValueAtTheFirstCrossing)
{
  const Values rising = {0, 10, 1, 20, 2, 40};
  const Values plateau = {0, 0, 1, 10, 1, 20, 2, 30};
  struct Case {
    const char* what;
    const Values& table;
    int stride, key, value;
    double x;
    bool found;
    double result;
  } cases[] = {
      {"between rows", rising, 2, 0, 1, 1.5, true, 30},
      {"the first row's key", rising, 2, 0, 1, 0, true, 10},
      {"key in the second column", rising, 2, 1, 0, 15, true, 0.5},
      {"falling keys", {2, 0, 1, 10, 0, 20}, 2, 0, 1, 0.5, true, 15},
      {"plateau: the first crossing", plateau, 2, 0, 1, 1, true, 10},
      {"below every key", rising, 2, 0, 1, -1, false, 0},
      {"one row only", {3, 4}, 2, 0, 1, 3, false, 0},
      {"stride 0 is refused", rising, 0, 0, 0, 1, false, 0},
      {"value column outside the row", rising, 2, 0, 7, 1, false, 0},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected answer, so a search that leaves the flag untouched
    // fails.
    bool found = !c.found;
    EXPECT_DOUBLE_EQ(search(c.table, c.stride, c.key, c.value, c.x, found), c.result) << c.what;
    EXPECT_EQ(found, c.found) << c.what;
  }
}

// The test program embeds "twenty-bytes" (1.0 and -2.5, little-endian, then 4 stray bytes)
// and "no-bytes" as table resources.
TEST(ArrayAdditions, ResourcesOfRawDoubles)
{
  // Twenty bytes hold two doubles of eight bytes; the incomplete third is dropped.
  EXPECT_EQ(arrayWithDataInFile("twenty-bytes"), (Values{1.0, -2.5}));
  EXPECT_TRUE(arrayWithDataInFile("no-bytes").empty());
  // A missing resource gives the same empty array as an empty one, so the result alone cannot tell
  // them apart.
  EXPECT_TRUE(arrayWithDataInFile("missing").empty());
}
