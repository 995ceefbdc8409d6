// Bounds printed beside the values they are compared with: on their own side of the value and
// never with the same text as the value printed with as many digits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kaldux/platform/BoundFormat.h"
#include "kaldux/platform/NumberFormat.h"

using kaldux::formatBoundBeside;

TEST(BoundFormat, ABoundPrintsOnItsSideAndApartFromTheValue)
{
  struct Case {
    double bound, value;
    int digits;
    const char* shown;
  };
  const Case cases[] = {
      {220.517, 220.5, 4, "220.52"},   // 220.5 would be the value itself
      {220.69, 220.74, 4, "220.69"},   // both would print 220.7
      {220.74, 220.69, 4, "220.74"},
      {105.8451, 105.849, 4, "105.845"},
      {85.78, 105.849, 4, "85.78"},    // apart at the first digits asked
      {373.946, 373.917, 6, "373.946"},
      {1.0, 1.0, 4, "1"},              // equal: the digits asked
  };
  for (const Case& c : cases) {
    const std::string text = formatBoundBeside(c.bound, c.value, c.digits);
    EXPECT_EQ(text, c.shown) << c.bound << " beside " << c.value;
    const double back = std::strtod(text.c_str(), nullptr);
    if (c.bound > c.value) {
      EXPECT_GT(back, c.value) << text;
    } else if (c.bound < c.value) {
      EXPECT_LT(back, c.value) << text;
    }
  }
}
