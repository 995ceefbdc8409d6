#pragma once
// The H2O-NaCl start-point table "initH2ONaCl": pressure-composition isotherms of the
// salt-water-gas model, each traced both ways from the bubble point of x(NaCl) = 0.33.
#include <optional>
#include <string>

namespace starttables {

// The table's text, one row of the binary isotherm record per line, the isotherms in rising
// temperature, the rows of each in rising liquid NaCl fraction; a line per isotherm to the
// standard error stream. The tracer writes its rows into private files of the temporary
// directory; nothing (the reason on stderr) when one cannot be made or written there (an
// unusable TMPDIR, a full disk) or when no isotherm has a row.
std::optional<std::string> brineIsotherms();

}  // namespace starttables
