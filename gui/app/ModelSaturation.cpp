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

bool solveModelSaturationAtT(kaldux::WaterEOS& m, const SharedTables& tables, double T)
{
  if (!(T > 0) || !std::isfinite(T)) {
    m.errorflag = 1;
    return false;
  }
  m.initializeSaturationVolumesFromT("H2O", T);
  m.temperature(T);
  m.calculate_saturation_pressure();
  if (isSaturationAtT(m, T))
    return true;
  const TableCriticalVolume critical(m, tables);
  for (const TableSaturation& s : tableSaturationStartsAtT(tables, T)) {
    m.Vl0 = 1e-6 * s.Vl;
    m.Vv0 = 1e-6 * s.Vv;
    m.temperature(T);
    m.calculate_saturation_pressure();
    if (isSaturationAtT(m, T))
      return true;
  }
  m.errorflag = 1;
  return false;
}

bool solveModelSaturationAtP(kaldux::WaterEOS& m, const SharedTables& tables, double P)
{
  if (!(P > 0) || !std::isfinite(P)) {
    m.errorflag = 1;
    return false;
  }
  m.solveSaturationFromP(P);
  if (isSaturationAtP(m, P))
    return true;
  const TableCriticalVolume critical(m, tables);
  for (const TableSaturation& s : tableSaturationStartsAtP(tables, P)) {
    m.Vl0 = 1e-6 * s.Vl;
    m.Vv0 = 1e-6 * s.Vv;
    m.calculate_saturation_temperature(1e5 * P, s.T);
    if (isSaturationAtP(m, P))
      return true;
  }
  m.errorflag = 1;
  return false;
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
