#include "gui/app/SharedTables.h"

#include <cstring>

#include "gui/app/WaterModels.h"
#include "kaldux/fluid/CurveWriter.h"

namespace tavol {

std::vector<double> decodeTableBytes(const std::uint8_t* bytes, std::size_t size)
{
  std::vector<double> values;
  if (!bytes)
    return values;
  const std::size_t count = size / 8;
  values.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint64_t bits = 0;
    for (int k = 7; k >= 0; --k)
      bits = (bits << 8) | bytes[8 * i + static_cast<std::size_t>(k)];
    double v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
  }
  return values;
}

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
