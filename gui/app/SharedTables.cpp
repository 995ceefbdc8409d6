#include "gui/app/SharedTables.h"

#include <algorithm>
#include <cmath>

#include "gui/app/WaterModels.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/numeric/SolveInProgress.h"

namespace tavol {

void traceWaterModelTables(kaldux::WaterEOS& model, SharedTables& tables)
{
  // from the critical point (searched from the model's guesses) down to its lowest curve
  // temperature: saturation in steps of 1 K, then the liquid and gas spinodals. Where a curve
  // of the model starts, ends or skips a state is the tables' shape, no message for the user:
  // traced as a solve, the curves say nothing on stderr.
  const kaldux::SolveInProgress solving;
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
  tables.noteSpinodalSteps();
}

double spinodalTableStep(const std::vector<double>& table)
{
  constexpr std::size_t stride = SharedTables::kSpinodalStride;
  const std::size_t n = table.size() / stride;
  std::vector<double> steps;
  steps.reserve(n);
  for (std::size_t r = 0; r + 1 < n; ++r) {
    const double step = std::fabs(table[(r + 1) * stride] - table[r * stride]);
    if (std::isfinite(step))
      steps.push_back(step);
  }
  if (steps.empty())
    return 0;
  // the lower median: of two steps, a regular one and a gap, the regular one
  const auto middle = steps.begin() + static_cast<std::ptrdiff_t>((steps.size() - 1) / 2);
  std::nth_element(steps.begin(), middle, steps.end());
  return *middle;
}

bool spinodalRowsAreNeighbours(const std::vector<double>& table, std::size_t r, double step)
{
  constexpr std::size_t stride = SharedTables::kSpinodalStride;
  if ((r + 2) * stride > table.size())
    return false;
  // the steps add up in floating point: a thousandth of a step is rounding, a gap a whole step
  return std::fabs(table[(r + 1) * stride] - table[r * stride]) <= 1.001 * step;
}

SharedTablesPtr computeWaterModelTables(int number)
{
  auto tables = std::make_shared<SharedTables>();
  if (std::unique_ptr<kaldux::WaterEOS> model = createWaterModel(number))
    traceWaterModelTables(*model, *tables);
  return tables;
}

}  // namespace tavol
