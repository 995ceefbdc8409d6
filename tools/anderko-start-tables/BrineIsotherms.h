#pragma once
// The H2O-NaCl start-point table "initH2ONaCl": pressure-composition isotherms of the
// salt-water-gas model, each traced both ways from the bubble point of x(NaCl) = 0.33.
#include <string>

namespace starttables {

// The table's text, one row of the binary isotherm record per line, the isotherms in rising
// temperature, the rows of each in rising liquid NaCl fraction; a line per isotherm to the
// standard error stream. scratch: a file name for the tracer's rows.
std::string brineIsotherms(const std::string& scratch);

}  // namespace starttables
