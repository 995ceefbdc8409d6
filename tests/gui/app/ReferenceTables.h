#pragma once
// The saturation and spinodal tables of the reference water model, traced once per test
// program the way the table tool traces the program's built-in tables.
#include <array>

#include "gui/app/SharedTables.h"
#include "gui/app/WaterModels.h"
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

// The tables of the water model of that number, traced once per test program as the program
// traces them for a document of that model.
inline tavol::SharedTablesPtr modelTables(int model)
{
  static std::array<tavol::SharedTablesPtr, tavol::kWaterModelCount> tables;
  tavol::SharedTablesPtr& t = tables[static_cast<std::size_t>(model)];
  if (!t)
    t = tavol::computeWaterModelTables(model);
  return t;
}
