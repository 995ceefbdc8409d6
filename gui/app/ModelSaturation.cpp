#include "gui/app/ModelSaturation.h"

#include <cmath>

#include "gui/app/SharedTables.h"
#include "gui/app/WaterModels.h"
#include "kaldux/water/WaterEOS.h"

namespace tavol {

namespace {

// The relative miss of the asked pressure that still counts as met.
constexpr double kPressureTolerance = 1e-7;

bool isTwoPhase(const kaldux::WaterEOS& m)
{
  return m.errorflag == 0 && std::isfinite(m.P) && m.P > 0 && std::isfinite(m.Vl) &&
         std::isfinite(m.Vv) && m.Vl > 0 && m.Vv > m.Vl * (1 + 1e-9);
}

}  // namespace

TableCriticalVolume::TableCriticalVolume(kaldux::WaterEOS& model, const SharedTables& tables)
    : mModel(model), mSaved(model.Vc)
{
  if (tables.saturationRows() > 0)
    mModel.Vc = 1e-6 * tables.saturation(0, 1);
}

TableCriticalVolume::~TableCriticalVolume()
{
  mModel.Vc = mSaved;
}

bool isSaturationAtT(const kaldux::WaterEOS& m, double T)
{
  return isTwoPhase(m) && m.T == T;
}

bool isSaturationAtP(const kaldux::WaterEOS& m, double P)
{
  return isTwoPhase(m) && std::isfinite(m.T) &&
         std::fabs(1e-5 * m.P - P) <= kPressureTolerance * std::fabs(P);
}

namespace {

// Saturation at T (K) or P (bar): from the fits, then from the table's start states.
bool solveModelSaturation(kaldux::WaterEOS& m, const SharedTables& tables,
                          kaldux::SaturationInput given, double value)
{
  const bool byT = given == kaldux::SaturationInput::Temperature;
  if (!(value > 0) || !std::isfinite(value)) {
    m.errorflag = 1;
    return false;
  }
  // one solve, from the fits without a start state
  const auto solve = [&m, byT, value](const TableSaturation* start) {
    if (start) {
      m.Vl0 = 1e-6 * start->Vl;
      m.Vv0 = 1e-6 * start->Vv;
    }
    if (byT) {
      if (!start)
        m.initializeSaturationVolumesFromT("H2O", value);
      m.temperature(value);
      m.calculate_saturation_pressure();
      return isSaturationAtT(m, value);
    }
    if (start)
      m.calculate_saturation_temperature(1e5 * value, start->T);
    else
      m.solveSaturationFromP(value);
    return isSaturationAtP(m, value);
  };
  if (solve(nullptr))
    return true;
  const TableCriticalVolume critical(m, tables);
  for (const TableSaturation& s : byT ? tableSaturationStartsAtT(tables, value)
                                      : tableSaturationStartsAtP(tables, value))
    if (solve(&s))
      return true;
  m.errorflag = 1;
  return false;
}

}  // namespace

bool solveModelSaturationAtT(kaldux::WaterEOS& m, const SharedTables& tables, double T)
{
  return solveModelSaturation(m, tables, kaldux::SaturationInput::Temperature, T);
}

bool solveModelSaturationAtP(kaldux::WaterEOS& m, const SharedTables& tables, double P)
{
  return solveModelSaturation(m, tables, kaldux::SaturationInput::Pressure, P);
}

ModelCriticalPoint tableCriticalPoint(const SharedTables& tables)
{
  if (const std::optional<TableSaturationRange> range = tableSaturationRange(tables))
    return {range->Tc, range->Pc};
  return {kaldux::WaterEOS::kTc, 1e-5 * kaldux::WaterEOS::kPc};
}

ModelCriticalPoint modelCriticalPoint(int modelNumber, const SharedTables& tables)
{
  if (normalizedWaterModelNumber(modelNumber) == kReferenceWaterModel)
    return {kaldux::WaterEOS::kTc, 1e-5 * kaldux::WaterEOS::kPc};
  return tableCriticalPoint(tables);
}

}  // namespace tavol
