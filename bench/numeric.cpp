// Speed of the system solver: Newton on a 3-unknown system from a fixed start.
#include <benchmark/benchmark.h>

#include "kaldux/numeric/Newton.h"

using namespace kaldux;

namespace {

// x^2 + y^2 + z^2 = 14, x y z = 6, x + y = 3: solution (1, 2, 3).
class ThreeUnknowns : public Equation {
public:
  void residual(double* U, double* G, double** J, int&, int request, void*)
  {
    const double x = U[0], y = U[1], z = U[2];
    G[0] = x * x + y * y + z * z - 14;
    G[1] = x * y * z - 6;
    G[2] = x + y - 3;
    if (request == 1) {
      J[0][0] = 2 * x, J[0][1] = 2 * y, J[0][2] = 2 * z;
      J[1][0] = y * z, J[1][1] = x * z, J[1][2] = x * y;
      J[2][0] = 1, J[2][1] = 1;
    }
  }
};

void NewtonThreeUnknowns(benchmark::State& state)
{
  ThreeUnknowns system;
  Newton solver;
  solver._setSysEquationToSolve(&system, equationMember(&ThreeUnknowns::residual), 3);
  double start[3] = {1.2, 1.8, 2.7};
  for (auto _ : state) {
    solver.set_initial_values(start);
    solver.solve();
    benchmark::DoNotOptimize(solver.U[2]);
  }
  if (!solver.good())
    state.SkipWithError("no convergence");
  state.counters["iterations"] = solver.count;
}
BENCHMARK(NewtonThreeUnknowns);

}  // namespace
