#pragma once
// The saturation and spinodal tables of one water model, shared read-only by the application
// and every document created while they were current (a document keeps the tables it took).
//   satProperties: 28 numbers a point (P bar, Vl and Vv cm3/mol, T K, U, H, A, G of liquid and
//                  vapour J/mol, S, Cp, Cv J/(mol K), ...), first point at the critical point,
//                  then downwards in temperature;
//   splProperties, spgProperties: liquid and gas spinodals, 12 numbers a point
//                  (T K, P bar, V cm3/mol, H, A, G, U kJ/mol, S, sound speed, U, H kJ/kg, rho).
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "gui/app/DiagramContents.h"

namespace kaldux {
class WaterEOS;
}

namespace tavol {

// The temperature step of a spinodal table (K): the (lower) median step between its rows. The trace
// steps 0.5 K, less where a point is found only on a shorter step; where it leaves rows out
// (no phase, refused by the model) the table has a gap of whole steps, where it has no spinodal.
double spinodalTableStep(const std::vector<double>& table);

struct SharedTables {
  static constexpr std::size_t kSaturationStride = 28;
  static constexpr std::size_t kSpinodalStride = 12;

  std::vector<double> satProperties;
  std::vector<double> splProperties;
  std::vector<double> spgProperties;

  std::size_t saturationRows() const { return satProperties.size() / kSaturationStride; }
  // Item i of saturation row r (r below saturationRows(), i below the stride).
  double saturation(std::size_t r, std::size_t i) const
  {
    return satProperties[r * kSaturationStride + i];
  }
  bool empty() const
  {
    return satProperties.empty() && splProperties.empty() && spgProperties.empty();
  }

  // The temperature steps (K) of the liquid and gas spinodal tables (spinodalTableStep), noted
  // once when the tables are traced or read; NaN while not noted (tables filled by hand), when
  // the step is taken from the table on each use.
  double splStep = std::numeric_limits<double>::quiet_NaN();
  double spgStep = std::numeric_limits<double>::quiet_NaN();
  void noteSpinodalSteps()
  {
    splStep = spinodalTableStep(splProperties);
    spgStep = spinodalTableStep(spgProperties);
  }
  double liquidSpinodalStep() const
  {
    return std::isnan(splStep) ? spinodalTableStep(splProperties) : splStep;
  }
  double gasSpinodalStep() const
  {
    return std::isnan(spgStep) ? spinodalTableStep(spgProperties) : spgStep;
  }
};

using SharedTablesPtr = std::shared_ptr<const SharedTables>;


// Whether rows r and r + 1 of a spinodal table (r + 1 below its rows) follow each other on the
// trace: no more than the step apart in temperature. Across a gap the table knows no spinodal.
bool spinodalRowsAreNeighbours(const std::vector<double>& table, std::size_t r, double step);

// The curve of a spinodal table of that step: one point per whole row (`point` makes it of the
// row's numbers), the pen lifted where the table has a gap.
template <class RowPoint>
std::vector<DiagramPoint> spinodalCurvePoints(const std::vector<double>& table, double step,
                                              RowPoint point)
{
  constexpr std::size_t stride = SharedTables::kSpinodalStride;
  const std::size_t rows = table.size() / stride;
  std::vector<DiagramPoint> points;
  points.reserve(rows);
  for (std::size_t r = 0; r < rows; ++r) {
    const DiagramPoint p = point(&table[r * stride]);
    if (r > 0 && !spinodalRowsAreNeighbours(table, r - 1, step))
      points.push_back({p.x, p.y, true});
    points.push_back(p);
  }
  return points;
}

// Traces the three tables on a model object (its critical guesses and lowest curve
// temperature), replacing what the tables held; the object is left at the last point traced.
void traceWaterModelTables(kaldux::WaterEOS& model, SharedTables& tables);

// The tables of a water model other than the reference one, traced with a temporary model
// object (saturation curve from the critical point down in 1 K steps, both spinodals). Empty
// tables when the model or the curve builders are not available in this version.
SharedTablesPtr computeWaterModelTables(int number);

}  // namespace tavol
