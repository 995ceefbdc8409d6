#pragma once
// The number a panel field shows, read as the panels read it; a field that shows none fails
// the test.
#include <gtest/gtest.h>

#include <string>

#include "gui/app/PanelFields.h"

inline double shownValue(const tavol::PanelFields& fields, const std::string& field)
{
  const std::optional<double> v = fields.value(field);
  EXPECT_TRUE(v.has_value()) << field << " shows \"" << fields.text(field) << "\"";
  return v.value_or(-1e300);
}
