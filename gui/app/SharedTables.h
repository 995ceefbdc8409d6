#pragma once
// The saturation and spinodal tables of one water model, shared read-only by the application
// and every document created while they were current (a document keeps the tables it took).
//   satProperties: 28 numbers a point (P bar, Vl and Vv cm3/mol, T K, U, H, A, G of liquid and
//                  vapour J/mol, S, Cp, Cv J/(mol K), ...), first point at the critical point,
//                  then downwards in temperature;
//   splProperties, spgProperties: liquid and gas spinodals, 12 numbers a point
//                  (T K, P bar, V cm3/mol, H, A, G, U kJ/mol, S, sound speed, U, H kJ/kg, rho).
#include <cstddef>
#include <memory>
#include <vector>

namespace kaldux {
class WaterEOS;
}

namespace tavol {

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
};

using SharedTablesPtr = std::shared_ptr<const SharedTables>;

// The temperature step of a spinodal table (K): the (lower) median step between its rows. The trace
// steps 0.5 K, less where a point is found only on a shorter step; where it leaves rows out
// (no phase, refused by the model) the table has a gap of whole steps, where it has no spinodal.
double spinodalTableStep(const std::vector<double>& table);

// Whether rows r and r + 1 of a spinodal table (r + 1 below its rows) follow each other on the
// trace: no more than the step apart in temperature. Across a gap the table knows no spinodal.
bool spinodalRowsAreNeighbours(const std::vector<double>& table, std::size_t r, double step);

// Traces the three tables on a model object (its critical guesses and lowest curve
// temperature), replacing what the tables held; the object is left at the last point traced.
void traceWaterModelTables(kaldux::WaterEOS& model, SharedTables& tables);

// The tables of a water model other than the reference one, traced with a temporary model
// object (saturation curve from the critical point down in 1 K steps, both spinodals). Empty
// tables when the model or the curve builders are not available in this version.
SharedTablesPtr computeWaterModelTables(int number);

}  // namespace tavol
