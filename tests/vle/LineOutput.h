#pragma once
// Reading back what the tracers of special-point lines write: the rows of a line file and the
// report blocks they print (the dashes of each separator line, the step factor of each block).
#include <string>
#include <vector>

#include "fluid/CurveFiles.h"

namespace lineoutput {

// The numbers of each row of a line file, the closing "END" left out.
inline std::vector<std::vector<double>> rowsOf(const std::string& file)
{
  std::vector<std::vector<double>> rows;
  for (const std::string& l : curvefiles::lines(file))
    if (l != "END")
      rows.push_back(curvefiles::numbers(l));
  return rows;
}

struct Blocks {
  std::vector<size_t> dashes;   // the length of each separator line
  std::vector<double> lambdas;  // the step factor of each block
};

inline Blocks blocksOf(const std::string& out)
{
  Blocks b;
  for (const std::string& l : curvefiles::lines(out)) {
    if (!l.empty() && l.find_first_not_of('-') == std::string::npos)
      b.dashes.push_back(l.size());
    if (l.rfind("par1 ", 0) == 0)
      b.lambdas.push_back(curvefiles::numbers(l.substr(l.find("lambda") + 6))[0]);
  }
  return b;
}

}  // namespace lineoutput
