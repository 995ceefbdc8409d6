#pragma once
// Start-point tables of the salt-water-gas model: plain text, one row of numbers per line, no
// header, all in one directory. "initH2ONaCl" holds rows of the binary isotherm record (19
// numbers: T, P bar, x0, x1, y0, y1, Vl, Vv cm3/mol, then values not read here) of H2O-NaCl,
// the rows of one isotherm together in the tracer's order and the isotherms by increasing T;
// "LL_H2ONaClCH4", "LG_H2ONaClCH4" and "initH2ONaClCh4" rows of the three-component isopleth
// record (13 numbers: T, P bar, x0, x1, x2, y0, y1, y2, Vl, Vv cm3/mol, then values not read).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kaldux {

inline constexpr const char* kStartTableH2ONaCl = "initH2ONaCl";
inline constexpr const char* kStartTableLiquidLiquid = "LL_H2ONaClCH4";
inline constexpr const char* kStartTableLiquidGas = "LG_H2ONaClCH4";
inline constexpr const char* kStartTableTernary = "initH2ONaClCh4";
inline constexpr int kBinaryIsothermRecord = 19;
inline constexpr int kTernaryIsoplethRecord = 13;

// The directory of the tables: the one set here, else the variable KALDUX_INIT_DIR, else
// "init" (under the working directory). An empty directory restores that default.
void setStartTableDirectory(std::string directory);
std::string startTableDirectory();
// directory/name.
std::string startTablePath(std::string_view name);

using StartTableRows = std::vector<std::vector<double>>;
// The rows of the table at path that hold exactly `width` numbers, in file order. A line with
// another count (or a word that is no number) is skipped with a message naming the file and the
// line; blank lines are skipped silently. A file that cannot be opened: "%s file not found !"
// and nothing.
std::optional<StartTableRows> readStartTable(const std::string& path, int width);

}  // namespace kaldux
