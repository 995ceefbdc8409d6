#pragma once
// Start-point tables of the salt-water-gas model: plain text, one row of numbers per line, no
// header. "initH2ONaCl" holds rows of the binary isotherm record (19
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

// The directory of the tables set here (tests, callers with tables of their own) is the only
// one searched; an empty directory restores the search.
void setStartTableDirectory(std::string directory);
// The directories searched for a table, in order: the one set here alone; else the one in the
// variable KALDUX_INIT_DIR, "init" under the working directory, the data folder installed
// beside the program (../share/tavol/init from the executable's folder) and the "init" folder
// of the build tree the program runs from (the nearest folder above the executable holding
// CMakeCache.txt).
std::vector<std::string> startTableDirectories();
// directory/name in the first of those directories that holds an entry of that name, else in
// the first one.
std::string startTablePath(std::string_view name);

using StartTableRows = std::vector<std::vector<double>>;
// The rows of the table at path that hold exactly `width` numbers, in file order. Only a
// regular file is read (a link is followed; a FIFO or a device: a message and nothing). A line
// with another count, a word that is no number, a line over 4096 characters, or a row outside
// the domain of an equilibrium (T, P and the volumes positive, each phase's mole fractions in
// [0, 1] adding up to 1) is skipped with a message naming the file and the line; blank lines
// are skipped silently; after the first ten such rows named, the others are counted in one
// message. A file that does not exist: "%s file not found !" and nothing; a file over 64 MB is
// no start table: a message and nothing.
std::optional<StartTableRows> readStartTable(const std::string& path, int width);

}  // namespace kaldux
