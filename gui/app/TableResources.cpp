#include "gui/app/TableResources.h"

#include <QFile>

namespace tavol {

std::vector<double> readTableResource(const QString& name)
{
  QFile file(QStringLiteral(":/tables/") + name);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const QByteArray bytes = file.readAll();
  return decodeTableBytes(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                          static_cast<std::size_t>(bytes.size()));
}

SharedTablesPtr readReferenceTables()
{
  auto tables = std::make_shared<SharedTables>();
  tables->satProperties = readTableResource(QStringLiteral("satu0"));
  tables->splProperties = readTableResource(QStringLiteral("spinol"));
  tables->spgProperties = readTableResource(QStringLiteral("spinog"));
  return tables;
}

}  // namespace tavol
