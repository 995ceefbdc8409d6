#pragma once
// Which rows of a traced curve to write: near the end of a curve the step factor falls and the
// walk's points come closer than the files can show, so that a row would repeat the one before
// it to the printed digits. A tracer writes a row only where its point moved.
#include <initializer_list>
#include <vector>

namespace kaldux {

class MovedRows {
public:
  // Rows whose first `count` numbers are the point's own variables (T, P, volumes, mole
  // fractions); the columns after them (derived quantities, row numbers) are not compared.
  // The columns listed in `fractions` hold mole fractions.
  MovedRows(int count, std::initializer_list<int> fractions);

  // True for the first row and for a row one of whose compared numbers differs from the last
  // row it returned true for by more than 1e-6 of its size, about one unit in the sixth
  // significant digit the curve files print (a mole fraction's size is 1 at least: its
  // complement prints that change), and prints differently in those six digits (%.6g: two
  // numbers 1e-6 apart can round to the same print); that row is then remembered. False for a
  // row that repeats it.
  bool moved(const double* row);

private:
  std::vector<double> floors_;  // the least size of each compared number
  std::vector<double> last_;
};

}  // namespace kaldux
