#pragma once
// Tables of raw doubles: IEEE-754 little-endian, no header, row after row with a fixed number
// of values a row. The program keeps them as resources ":/tables/<name>" ("satu0", "spinol",
// "spinog" of the reference water model).
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavol {

// The doubles of a table's bytes; a trailing remainder of fewer than 8 bytes is ignored.
std::vector<double> decodeTableBytes(const std::uint8_t* bytes, std::size_t size);

// The doubles of the table resource of that name; empty when it is missing or unreadable.
std::vector<double> readTableResource(const QString& name);

}  // namespace tavol
