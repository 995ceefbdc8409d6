#include "gui/app/SharedTables.h"

#include "gui/app/WaterModels.h"
#include "kaldux/fluid/CurveWriter.h"

namespace tavol {

void traceWaterModelTables(kaldux::WaterEOS& model, SharedTables& tables)
{
  // from the critical point (searched from the model's guesses) down to its lowest curve
  // temperature: saturation in steps of 1 K, then the liquid and gas spinodals
  const double Tc0 = model.TcEstimate;
  const double Vc0 = model.VcEstimate;
  const double Tmin = model.Tmin;
  tables.satProperties.clear();
  tables.splProperties.clear();
  tables.spgProperties.clear();
  model.calculate_saturation_curve("", 2, Tc0, -1.0, Vc0, Vc0, Tmin, kaldux::kArrayOutput, "",
                                   &tables.satProperties);
  model.calculateSpinodalCurve("", Tc0, Vc0, 0, Tmin, kaldux::kArrayOutput, "",
                               &tables.splProperties);
  model.calculateSpinodalCurve("", Tc0, Vc0, 1, Tmin, kaldux::kArrayOutput, "",
                               &tables.spgProperties);
}

SharedTablesPtr computeWaterModelTables(int number)
{
  auto tables = std::make_shared<SharedTables>();
  if (std::unique_ptr<kaldux::WaterEOS> model = createWaterModel(number))
    traceWaterModelTables(*model, *tables);
  return tables;
}

}  // namespace tavol
