#pragma once
// The file of a complete pressure-composition isotherm ("binop"), joined from the IGOR files of
// its two branches traced from one flash point: "IGOR", the wave-name line, "BEGIN", the data
// rows of the decreasing-x1 branch from its far end (ordered by their row number, the last
// column, numerically and descending), the rows of the increasing-x1 branch as traced, "END".
// The starting point belongs to both branches and is written twice.
#include <string>
#include <vector>

namespace kaldux {

// The data rows of a branch file: the lines between "BEGIN" and "END" (to the end of the text
// when a branch ended without "END"), without their line feeds.
std::vector<std::string> isothermDataRows(const std::string& text);

// Writes the joined file to path in one piece; false, with a message, when it cannot. The wave
// names carry the suffix, with two blanks after the first as in the isotherm files of the fluid
// command interpreter.
bool writeJoinedIsotherm(const std::string& path, const std::string& suffix,
                         const std::string& increasing, const std::string& decreasing);

}  // namespace kaldux
