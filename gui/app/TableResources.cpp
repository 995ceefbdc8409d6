/*
 * Reads three built-in tables into one new shared object; noteSpinodalSteps() comes last, once
 * both spinodal tables are assigned.
 */
#include "gui/app/TableResources.h"

namespace tavol {

SharedTablesPtr readReferenceTables()
{
  auto tables = std::make_shared<SharedTables>();
  tables->satProperties = readTableResource(QStringLiteral("satu0"));
  tables->splProperties = readTableResource(QStringLiteral("spinol"));
  tables->spgProperties = readTableResource(QStringLiteral("spinog"));
  tables->noteSpinodalSteps();
  return tables;
}

}  // namespace tavol
