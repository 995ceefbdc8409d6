// FluidPhase: the Gibbs-energy transect of a binary phase, every 0.001 in x1 at fixed T and P:
// volumes, Gibbs energies, fugacities, activities and activity coefficients against the pure
// components at the same T and P, and the stability value A_VV A_xx - A_xV^2 (negative inside
// the spinodal).
#include <cmath>
#include <cstdio>
#include <string>

#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

constexpr double R = kGasConstant;  // J/(mol K)
constexpr double kStep = 0.001;

// The pure component at x1 (0 or 1) at the phase's T and P.
struct PureReference {
  double G, V, f;
  bool solved;
};

PureReference pureReference(FluidPhase& p, int component)
{
  setBinaryComposition(p, component);
  p.calculate_molar_volume();
  const bool solved = p.errorflag == 0;
  p.calculate_fugacities();
  p.calculate_state_functions();
  return {p.G, p.V, p.fugacity[component], solved};
}

}  // namespace

void FluidPhase::calculateGibbsTransect2(double t, double p, const char* suffix)
{
  if (!isBinary(*this, "Gibbs transect")) {
    errorflag = 1;
    return;
  }
  const char* sfx = suffix ? suffix : "";
  std::string name;
  std::FILE* file = openFileWithSuffix("gibbs", sfx, "w", name);
  if (!file) {
    errorflag = 1;
    return;
  }
  temperature(t);
  pressure(p);

  CNumericLocale c;
  std::fprintf(file,
               "IGOR\nWAVES %6s%s %10s%s %11s%s %10s%s %11s%s %11s%s %11s%s %11s%s %11s%s %12s%s "
               "%12s%s %11s%s %11s%s %11s%s %11s%s\nBEGIN\n",
               "x0", sfx, "x1", sfx, "V", sfx, "Vex", sfx, "dPdV", sfx, "G", sfx, "Gex", sfx,
               "fug0", sfx, "fug1", sfx, "a0", sfx, "a1", sfx, "g0", sfx, "g1", sfx, "G2x", sfx,
               "err", sfx);

  const PureReference pure0 = pureReference(*this, 0);
  const PureReference pure1 = pureReference(*this, 1);
  if (!pure0.solved || !pure1.solved)
    std::fprintf(stderr, "Gibbs transect: no volume of pure component %d at %g K and %g bar\n",
                 pure0.solved ? 1 : 0, printable(t), printable(p));

  // x1 accumulated in steps of 0.001; the sum passes 1 just after the 1000th step
  for (double x1 = 0; x1 < 1.00001; x1 += kStep) {
    if (x1 > 1)
      x1 = 1;
    const double x0 = 1 - x1;
    setBinaryComposition(*this, x1);
    calculate_molar_volume();
    const short err = errorflag;
    if (err == 0)
      set_initial_volume(V);  // the next composition starts from this root
    calculate_fugacities();
    calculate_state_functions();
    calculate_critical_parameters();

    double Gex = G - (x0 * pure0.G + x1 * pure1.G);
    if (x1 > 0 && x1 < 1)
      Gex += R * T * (x0 * std::log(x0) + x1 * std::log(x1));
    const double a0 = fugacity[0] / pure0.f, a1 = fugacity[1] / pure1.f;
    gamma[0] = a0 / x0;
    gamma[1] = a1 / x1;
    const double row[14] = {x0,
                            x1,
                            V * 1e6,
                            (V - x0 * pure0.V - x1 * pure1.V) * 1e6,
                            dPdV * 1e-5,
                            G,
                            Gex,
                            fugacity[0] * 1e-5,
                            fugacity[1] * 1e-5,
                            a0,
                            a1,
                            gamma[0],
                            gamma[1],
                            A_VV * A_xx - A_xV * A_xV};
    for (double value : row)
      std::fprintf(file, "%12lg ", printable(value));
    std::fprintf(file, "%12d\n", err);
  }
  std::fputs("END\n", file);
  errorflag = closeWrittenFile(file, name) && pure0.solved && pure1.solved ? 0 : 1;
}

}  // namespace kaldux
