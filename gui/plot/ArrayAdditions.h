#pragma once
// Numeric tables kept as flat lists of doubles, row after row with a fixed number of values a
// row (the stride): loading one from a raw-double resource, and looking rows or values up by
// linear interpolation along a key column. A trailing incomplete row is never read.
//
// Crossings: two consecutive rows with keys k0 and k1 cross a target t when k0 <= t <= k1 or
// k1 <= t <= k0 (ends included, keys rising or falling) and k0 != k1; a NaN never crosses.
#include <QString>
#include <vector>

namespace tavol {

// The table resource of that name (as the program's own tables are read): one value per
// 8 bytes in file order; empty when the resource is missing or empty.
std::vector<double> arrayWithDataInFile(const QString& resourceName);

// Every row interpolated where the key column crosses the value, the rows one after another
// (stride values a hit, hits in row order); empty without a crossing. A row whose key equals
// the value is reported once, by the pair that ends at it. A stride below 1 or a column
// outside a row gives an empty list.
std::vector<double> search(const std::vector<double>& table, int stride, int column,
                           double value);

// The value column interpolated at the first crossing of x by the key column, with found
// set; 0 with found cleared when there is none (or the stride or a column is out of range).
double search(const std::vector<double>& table, int stride, int keyColumn, int valueColumn,
              double x, bool& found);

}  // namespace tavol
