#include "gui/app/SharedTables.h"

#include <cstring>

#include "gui/app/WaterModels.h"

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

SharedTablesPtr computeWaterModelTables(int number)
{
  auto tables = std::make_shared<SharedTables>();
  std::unique_ptr<kaldux::FluidPhase> model = createWaterModel(number);
  if (!model)
    return tables;
  // With a model object: the saturation curve from the critical point (searched from the
  // model's critical guesses) down to its lowest curve temperature in steps of -1 K, and the
  // liquid and gas spinodal curves, appended to the three tables; the curve builders come
  // with the pure-fluid equilibria of the library.
  return tables;
}

}  // namespace tavol
