#pragma once
// Saturation solves on the document's water model that also hold close to the model's own
// critical point: first from the start-value fits of the reference water model, then, when
// that solve fails or ends elsewhere than asked, from the document's saturation table of the
// model (SaturationLookup.h). A solve counts only when its flag is clear, its pressure and
// volumes are numbers with the liquid volume below the vapour's, and it lies at the asked
// temperature or pressure.
#include <optional>

#include "gui/app/SaturationLookup.h"

namespace kaldux {
class WaterEOS;
}

namespace tavol {

struct SharedTables;

// While it lives, the model's saturation solves keep the liquid below and the vapour above the
// critical volume of the model's own table (its critical row) rather than the reference
// water's, which cuts off the two phases of a model whose critical volume is larger; nothing
// changes without a table.
class TableCriticalVolume {
public:
  TableCriticalVolume(kaldux::WaterEOS& model, const SharedTables& tables);
  ~TableCriticalVolume();
  TableCriticalVolume(const TableCriticalVolume&) = delete;
  TableCriticalVolume& operator=(const TableCriticalVolume&) = delete;

private:
  kaldux::WaterEOS& mModel;
  double mSaved;
};

// Saturation at T (K): true with the model holding it (T, P, Vl, Vv), false with its status
// flag set.
bool solveModelSaturationAtT(kaldux::WaterEOS& model, const SharedTables& tables, double T);
// Saturation at P (bar), the same way.
bool solveModelSaturationAtP(kaldux::WaterEOS& model, const SharedTables& tables, double P);

// Whether the model holds a saturation state at T (K) or at P (bar), as the solves above test
// it.
bool isSaturationAtT(const kaldux::WaterEOS& model, double T);
bool isSaturationAtP(const kaldux::WaterEOS& model, double P);

// The model's own critical point: the published one (647.096 K, 220.64 bar) for the reference
// water model and without a table, else the critical row of the document's table.
struct ModelCriticalPoint {
  double T;  // K
  double P;  // bar
};
ModelCriticalPoint modelCriticalPoint(int modelNumber, const SharedTables& tables);
// The critical row of a table, the reference water's critical point without one.
ModelCriticalPoint tableCriticalPoint(const SharedTables& tables);

}  // namespace tavol
