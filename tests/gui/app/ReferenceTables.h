#pragma once
// The saturation and spinodal tables of the reference water model, traced once per test
// program the way the table tool traces the program's built-in tables.
#include "gui/app/SharedTables.h"
#include "kaldux/water/WagnerPruss.h"

inline tavol::SharedTablesPtr referenceTables()
{
  static const tavol::SharedTablesPtr tables = [] {
    auto t = std::make_shared<tavol::SharedTables>();
    kaldux::WagnerPruss water(kaldux::kLiquid);
    tavol::traceWaterModelTables(water, *t);
    return tavol::SharedTablesPtr(t);
  }();
  return tables;
}
