/*
 * Builds curves for a diagram in degrees Celsius and bar: the saturation curve from the shared
 * tables, and iso-work curves from the water model. An iso-work curve takes two steps:
 * exsolutionIsoWorkCurve has the model compute it in kelvin, then isoWorkCurveObject converts it
 * into an object to draw.
 */
#include "gui/app/ExsolutionDiagram.h"

#include <algorithm>

#include "gui/app/ExsolutionJob.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WaterEOS.h"

namespace tavol {

namespace {

// Start temperature (K), first pressure and steps (bar) of the diagram's iso-work curves: 1 bar
// steps, or longer ones that keep a curve at kIsoWorkPoints points over a taller range.
constexpr double kIsoWorkStartT = 873.15;
constexpr double kIsoWorkFirstP = 1, kIsoWorkStepP = 1;
constexpr double kIsoWorkPoints = 500;

}  // namespace

DiagramObject exsolutionSaturationCurve(const SharedTables& tables)
{
  DiagramObject c;
  c.kind = DiagramObject::Kind::Curve;
  c.name = "Sat.";
  c.inLegend = true;
  c.reference = ReferenceCurve{};
  const std::size_t n = tables.saturationRows();
  c.points.reserve(n);
  for (std::size_t r = 0; r < n; ++r) {
    const double T = static_cast<float>(tables.saturation(r, 3));
    c.points.push_back({static_cast<float>(T - 273.15), static_cast<float>(tables.saturation(r, 0))});
  }
  return c;
}

DiagramObject isoWorkCurveObject(std::size_t index, const kaldux::IsoWorkCurve& curve)
{
  DiagramObject c;
  c.kind = DiagramObject::Kind::Curve;
  // An index past the listed works still gives a curve, but without a name or colour of its own;
  // kIsoWorkColors must be at least as long as kIsoWorks.
  if (index < kIsoWorks.size()) {
    c.color = kIsoWorkColors[index];
    c.name = kaldux::formatC("%.1f J/g", kIsoWorks[index]);
  }
  c.inLegend = true;
  c.reference = ReferenceCurve{};
  c.points.reserve(curve.size());
  for (const kaldux::IsoWorkPoint& p : curve)
    c.points.push_back({static_cast<float>(p.T) - 273.15f, static_cast<float>(p.P)});
  return c;
}

kaldux::IsoWorkCurve exsolutionIsoWorkCurve(kaldux::WaterEOS* model, double work, double volume,
                                            double topPressure)
{
  // Without a model the curve is empty, which isoWorkCurveObject accepts.
  if (!model)
    return {};
  const double top = std::max(topPressure, kIsoWorkLastP);
  // A top of 2000 bar gives steps of 4 bar; at 500 bar or less the step stays 1 bar.
  const double step = std::max(kIsoWorkStepP, top / kIsoWorkPoints);
  return model->calculateExsolutionWorkIsoCurve(work, kIsoWorkStartT, kIsoWorkFirstP, top, step,
                                                volume);
}

}  // namespace tavol
