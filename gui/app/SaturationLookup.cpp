/*
 * Answers questions about saturation and spinodals by scanning the document's tables for two
 * neighbouring rows that enclose the value and interpolating linearly between them. Temperature
 * and pressure lookups share one routine, told by a member pointer which item to match. Start
 * states and the stable side build on that lookup, and a value no pair encloses gives an empty
 * result rather than an extrapolation.
 */
#include "gui/app/SaturationLookup.h"

#include <algorithm>
#include <cmath>

#include "gui/app/SharedTables.h"

namespace tavol {

namespace {

// Items of a saturation row.
enum Item { kP = 0, kVl = 1, kVv = 2, kT = 3, kSl = 12, kSv = 13 };

TableSaturation rowState(const SharedTables& t, std::size_t r)
{
  return {t.saturation(r, kT),  t.saturation(r, kP),  t.saturation(r, kVl),
          t.saturation(r, kVv), t.saturation(r, kSl), t.saturation(r, kSv)};
}

// The weight w is 0 at a and 1 at b, and the same weight serves all six items.
TableSaturation between(const TableSaturation& a, const TableSaturation& b, double w)
{
  const auto at = [w](double x, double y) { return x + w * (y - x); };
  return {at(a.T, b.T), at(a.P, b.P), at(a.Vl, b.Vl), at(a.Vv, b.Vv), at(a.Sl, b.Sl),
          at(a.Sv, b.Sv)};
}

// The state where the item of the rows takes the value, between two neighbouring rows.
std::optional<TableSaturation> interpolate(const SharedTables& t, double TableSaturation::*item,
                                           double value)
{
  if (!std::isfinite(value))
    return std::nullopt;
  const std::size_t n = t.saturationRows();
  // A single row has no neighbour to interpolate with, so only its exact value matches.
  if (n == 1) {
    const TableSaturation only = rowState(t, 0);
    if (only.*item == value)
      return only;
  }
  // Writing r + 1 < n keeps an empty table from wrapping the unsigned count.
  for (std::size_t r = 0; r + 1 < n; ++r) {
    const TableSaturation a = rowState(t, r), b = rowState(t, r + 1);
    // Taking the smaller and larger item makes the search work for rising and falling tables. Both
    // ends are included, so a value equal to a row's is found.
    const double lo = std::min(a.*item, b.*item), hi = std::max(a.*item, b.*item);
    if (!(value >= lo && value <= hi))
      continue;
    // For rows at 500 and 490 K, 497.5 K gives w = -2.5 / -10 = 0.25. Two equal rows would divide
    // by zero, so the first is taken.
    const double w = hi > lo ? (value - a.*item) / (b.*item - a.*item) : 0;
    return between(a, b, w);
  }
  return std::nullopt;
}

}  // namespace

std::optional<TableSaturationRange> tableSaturationRange(const SharedTables& tables)
{
  const std::size_t n = tables.saturationRows();
  if (n == 0)
    return std::nullopt;
  const TableSaturation first = rowState(tables, 0);
  // The two-phase limits start at 0 and remain 0 if no row has distinct phases, which a caller can
  // meet even with a filled table.
  TableSaturationRange range{first.T, first.T, 0, first.P, first.P, 0};
  for (std::size_t r = 0; r < n; ++r) {
    const TableSaturation s = rowState(tables, r);
    range.Tmin = std::min(range.Tmin, s.T);
    range.Tc = std::max(range.Tc, s.T);
    range.Pmin = std::min(range.Pmin, s.P);
    range.Pc = std::max(range.Pc, s.P);
    // With Vl = 20 cm3/mol the vapour must exceed 20.02 to count as a separate phase, which leaves
    // out the critical row.
    if (s.Vv > kDistinctPhases * s.Vl) {
      range.TtwoPhase = std::max(range.TtwoPhase, s.T);
      range.PtwoPhase = std::max(range.PtwoPhase, s.P);
    }
  }
  return range;
}

std::optional<TableSaturation> tableSaturationAtT(const SharedTables& tables, double T)
{
  return interpolate(tables, &TableSaturation::T, T);
}

std::optional<TableSaturation> tableSaturationAtP(const SharedTables& tables, double P)
{
  return interpolate(tables, &TableSaturation::P, P);
}

namespace {

// Gives at most two states, the interpolated one first. For rows at 500, 490 and 480 K, a value of
// 495 gives 495 and 490, while 490 gives 490 and 480.
std::vector<TableSaturation> startsAt(const SharedTables& tables, double TableSaturation::*item,
                                      double value)
{
  std::vector<TableSaturation> starts;
  const std::optional<TableSaturation> at = interpolate(tables, item, value);
  if (!at)
    return starts;
  starts.push_back(*at);
  // the nearest row below the value (T and P fall together along the table)
  std::optional<TableSaturation> cooler;
  for (std::size_t r = 0; r < tables.saturationRows(); ++r) {
    const TableSaturation row = rowState(tables, r);
    // The strict comparison keeps a row equal to the value from being offered twice. At the
    // coolest row nothing lies below, so only the interpolated state remains.
    if (row.*item < value && (!cooler || row.*item > (*cooler).*item))
      cooler = row;
  }
  if (cooler)
    starts.push_back(*cooler);
  // Filtering comes last, so near the critical point the interpolated state can drop out while the
  // cooler row survives as the first start.
  std::erase_if(starts,
                [](const TableSaturation& s) { return !(s.Vv > kDistinctPhases * s.Vl); });
  return starts;
}

}  // namespace

std::vector<TableSaturation> tableSaturationStartsAtT(const SharedTables& tables, double T)
{
  return startsAt(tables, &TableSaturation::T, T);
}

std::vector<TableSaturation> tableSaturationStartsAtP(const SharedTables& tables, double P)
{
  return startsAt(tables, &TableSaturation::P, P);
}

namespace {

// The volume (cm3/mol, item 2) of a spinodal table of that step at T (K, item 0), between two
// neighbouring whole rows of the trace; none in a gap of the table, where it has no spinodal.
std::optional<double> spinodalVolumeAtT(const std::vector<double>& table, double step, double T)
{
  constexpr std::size_t stride = SharedTables::kSpinodalStride;
  if (!std::isfinite(T))
    return std::nullopt;
  // Integer division ignores an incomplete row at the end.
  const std::size_t n = table.size() / stride;
  for (std::size_t r = 0; r + 1 < n; ++r) {
    const double* a = &table[r * stride];
    const double* b = a + stride;
    if (!(T >= std::min(a[0], b[0]) && T <= std::max(a[0], b[0])))
      continue;
    // Interpolating across rows left out of the trace would invent a spinodal, so the search ends
    // here instead of trying later pairs.
    if (!spinodalRowsAreNeighbours(table, r, step)) {
      // a row's own temperature still has its volume
      if (T == a[0] || T == b[0])
        return T == a[0] ? a[2] : b[2];
      return std::nullopt;
    }
    const double w = a[0] != b[0] ? (T - a[0]) / (b[0] - a[0]) : 0;
    return a[2] + w * (b[2] - a[2]);
  }
  return std::nullopt;
}

}  // namespace

std::optional<TableSpinodals> tableSpinodalsAtT(const SharedTables& tables, double T)
{
  const std::optional<double> Vl =
      spinodalVolumeAtT(tables.splProperties, tables.liquidSpinodalStep(), T);
  const std::optional<double> Vv =
      spinodalVolumeAtT(tables.spgProperties, tables.gasSpinodalStep(), T);
  // One missing volume discards both, so a caller never gets half a pair.
  if (!Vl || !Vv)
    return std::nullopt;
  return TableSpinodals{*Vl, *Vv};
}

std::optional<StableSide> stableSideAt(const SharedTables& tables, double T, double P)
{
  const std::optional<TableSaturation> s = tableSaturationAtT(tables, T);
  if (!s || !std::isfinite(P))
    return std::nullopt;
  // A pressure exactly on the curve counts as vapour.
  return P > s->P ? StableSide::Liquid : StableSide::Vapour;
}

}  // namespace tavol
