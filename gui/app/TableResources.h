#pragma once
// The reference water model's tables, built into the program as the resources
// ":/tables/satu0", ":/tables/spinol" and ":/tables/spinog" (raw little-endian doubles).
#include <QString>
#include <vector>

#include "gui/app/SharedTables.h"
#include "gui/common/RawDoubleTable.h"

namespace tavol {

// The three tables of the reference model (empty ones when they are not built in).
SharedTablesPtr readReferenceTables();

}  // namespace tavol
