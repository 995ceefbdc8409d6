#pragma once
// The H2O-NaCl-CH4 start-point tables: bubble lines of the salt-water-gas model over a grid of
// liquids (brines of 0.1 to 26 wt% NaCl holding 0.1 to 10 mol% CH4), traced by the model's own
// isopleth tracer of the equilibrium object.
#include <string>

namespace starttables {

// The rows of the three-component isopleth record, one a line: the isopleths by rising salt,
// then rising gas, the rows of each in the tracer's order from its lowest temperature up; a
// line per isopleth to the standard error stream. jobs: the threads that trace.
std::string gasBrineIsopleths(int jobs);

}  // namespace starttables
