/*
 * Turns the bytes of a table resource into doubles, building each value by shifts so that the
 * result does not depend on the byte order of the machine.
 */
#include "gui/common/RawDoubleTable.h"

#include <QFile>
#include <cstring>

namespace tavol {

std::vector<double> decodeTableBytes(const std::uint8_t* bytes, std::size_t size)
{
  std::vector<double> values;
  if (!bytes)
    return values;
  const std::size_t count = size / 8;
  values.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint64_t bits = 0;
    // From the highest byte down, so that byte 0 ends lowest: 00 00 00 00 00 00 F0 3F becomes
    // 0x3FF0000000000000, which is 1.0.
    for (int k = 7; k >= 0; --k)
      bits = (bits << 8) | bytes[8 * i + static_cast<std::size_t>(k)];
    double v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
  }
  return values;
}

std::vector<double> readTableResource(const QString& name)
{
  QFile file(QStringLiteral(":/tables/") + name);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const QByteArray bytes = file.readAll();
  return decodeTableBytes(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                          static_cast<std::size_t>(bytes.size()));
}

}  // namespace tavol
