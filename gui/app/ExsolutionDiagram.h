#pragma once
// The exsolution panel's diagram as plain data, in temperature (degrees Celsius) and pressure
// (bar): the saturation curve "Sat." of the document's table, six iso-work curves named
// "200.0 J/g" to "700.0 J/g" coloured blue, green, orange, yellow, magenta and brown, the
// legend's place and the marker's place when a job starts; and one iso-work curve on a model.
#include <array>
#include <cstddef>

#include "gui/app/DiagramContents.h"
#include "gui/app/SharedTables.h"
#include "kaldux/magma/IsoWorkCurve.h"

namespace kaldux {
class WaterEOS;
}

namespace tavol {

inline constexpr DiagramPoint kExsolLegendPosition{50, 200};
inline constexpr DiagramPoint kExsolStartMarker{800, 100};
inline constexpr std::array<DiagramColor, 6> kIsoWorkColors = {
    DiagramColor::Blue,   DiagramColor::Green,   DiagramColor::Orange,
    DiagramColor::Yellow, DiagramColor::Magenta, DiagramColor::Brown};

// The saturation curve: x = item 3 (K, read in single precision) - 273.15, y = item 0, one
// point per whole row; in the legend.
DiagramObject exsolutionSaturationCurve(const SharedTables& tables);

// Iso-work curve `index` of kIsoWorks from its (T K, P bar) pairs, x = T - 273.15 in single
// precision; named by its work and in the legend.
DiagramObject isoWorkCurveObject(std::size_t index, const kaldux::IsoWorkCurve& curve);

// The top of the diagram's pressure range as it is set up (bar): its iso-work curves reach it
// at least.
inline constexpr double kIsoWorkLastP = 500;

// The iso-work curve of the diagram on a model object: the work W (J/g) from 1 bar by 1 bar up
// to the top of the pressure range the diagram shows (500 bar at least; above 500 bar in 500
// equal steps), starting at 873.15 K, for the dissolved volume (m3/mol). Nothing without a
// model.
kaldux::IsoWorkCurve exsolutionIsoWorkCurve(kaldux::WaterEOS* model, double work, double volume,
                                            double topPressure);

}  // namespace tavol
