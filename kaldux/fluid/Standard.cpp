/*
 * Turns per-component standard-state data into the reduced Gibbs energy of an ideal-gas mixture
 * and its derivatives. Sizing comes first, since it allocates the coefficient rows; each later
 * read fills the row at a shared counter and converts calories to joules. The evaluation then
 * weights those rows by the mole fractions, puts the sums and each single row through one
 * closed-form function, and writes the results straight into a leaf numbered 0 for T, 1 for V and
 * 2 + i for x_i. That evaluation must be repeated after a change of T, composition or data,
 * because the leaf holds plain numbers.
 */
#include "kaldux/fluid/Standard.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "kaldux/fluid/ComponentData.h"

namespace kaldux {

namespace {

constexpr double R = kGasConstant;            // J/(mol K)
// These multiples are written out as numbers: if kGasConstant changes, they must change with it,
// or g no longer matches its own derivatives.
constexpr double R12 = 99.77207999999999;     // 12 R
constexpr double R6 = 49.886039999999994;     // 6 R
constexpr double T0 = 298.15;                 // K, reference of H0 and S0
constexpr double kJoulePerCalorie = 4.1855;

// Reduced standard Gibbs energy g = G°(T)/(RT) of one coefficient set and its first four
// temperature derivatives.
struct ReducedGibbs {
  double g, gT, gTT, gTTT, gTTTT;
};

// Integrates Cp analytically from T0, giving H/(RT) - S/R. T must be positive because of the
// logarithm and the divisions. The result is linear in the six coefficients, so
// mole-fraction-weighted coefficients give the weighted sum of the component values.
ReducedGibbs reducedGibbs(double S0, double H0, double a, double b, double c, double d, double T)
{
  const double T02 = T0 * T0, T03 = T02 * T0, T04 = T03 * T0;
  // Hc and K gather what does not depend on T, so that g(T0) = H0/(R T0) - S0/R. With a = R and
  // the rest 0, Hc = -298.15 and K = 1 + ln 298.15, hence g(298.15) = 0.
  const double Hc = (H0 - a * T0 - b * T02 / 2 - c * T03 / 3 - d * T04 / 4) / R;
  const double K = (c * T02 / 2 + a + d * T03 / 3 - S0 + a * std::log(T0) + b * T0) / R;
  const double T2 = T * T, T3 = T2 * T, T4 = T3 * T, T5 = T4 * T;
  ReducedGibbs r;
  r.g = Hc / T - d * T3 / R12 - c * T2 / R6 - b * T / (2 * R) - (a / R) * std::log(T) + K;
  r.gT = -Hc / T2 - d * T2 / (4 * R) - c * T / (3 * R) - b / (2 * R) - a / (R * T);
  r.gTT = 2 * Hc / T3 - d * T / (2 * R) - c / (3 * R) + a / (R * T2);
  r.gTTT = -6 * Hc / T4 - d / (2 * R) - 2 * a / (R * T3);
  r.gTTTT = 24 * Hc / T5 + 6 * a / (R * T4);
  return r;
}

}  // namespace

Standard::Standard()
{
  leaf_.retain();  // a member: no release may delete it
  leaf_.setName("standard");
  root = &leaf_;
}

Standard::~Standard()
{
  // leaf_ is destroyed before the base part, so the base must not be left pointing at it.
  root = nullptr;
}

void Standard::number_of_components(int count)
{
  Interaction::number_of_components(count);
  components_read = 0;
  if (n <= 0)
    return;
  // a second call for the same count keeps the data read so far
  if (block_ && blockComponents_ == n)
    return;
  // The new block starts zeroed and replaces the old one, so data read for another count are lost
  // and the six pointers must be set again.
  block_ = std::make_unique<double[]>(static_cast<size_t>(7 * n));
  blockComponents_ = n;
  double* p = block_.get();
  S0 = p;
  H0 = p + n;
  cpA = p + 2 * n;
  cpB = p + 3 * n;
  cpC = p + 4 * n;
  cpD = p + 5 * n;
  leaf_.number_of_variables(n + 2);
  leaf_.specify_variable_dependency(1, 0);  // nothing depends on the molar volume
}

void Standard::calculate_fixed_parameters()
{
  if (n <= 0 || !block_)
    return;
  mixS0 = mixH0 = mixA = mixB = mixC = mixD = 0;
  for (int i = 0; i < n; ++i) {
    mixS0 += x[i] * S0[i];
    mixH0 += x[i] * H0[i];
    mixA += x[i] * cpA[i];
    mixB += x[i] * cpB[i];
    mixC += x[i] * cpC[i];
    mixD += x[i] * cpD[i];
  }
  const ReducedGibbs m = reducedGibbs(mixS0, mixH0, mixA, mixB, mixC, mixD, T);
  *leaf_.dv() = m.g;
  *leaf_.dv(0) = m.gT;
  *leaf_.dv(0, 0) = m.gTT;
  *leaf_.dv(0, 0, 0) = m.gTTT;
  *leaf_.dv(0, 0, 0, 0) = m.gTTTT;
  // linear in the mole fractions: d/dx_i is the component's own g
  for (int i = 0; i < n; ++i) {
    const ReducedGibbs c = reducedGibbs(S0[i], H0[i], cpA[i], cpB[i], cpC[i], cpD[i], T);
    const int k = 2 + i;
    *leaf_.dv(k) = c.g;
    *leaf_.dv(k, 0) = c.gT;
    *leaf_.dv(k, 0, 0) = c.gTT;
    *leaf_.dv(k, 0, 0, 0) = c.gTTT;
  }

  const double a = m.g, aT = m.gT, aTT = m.gTT;
  derivatives[kA] = a;
  derivatives[kA_T] = aT;
  derivatives[kA_TT] = aTT;
  A = R * T * a;
  G = A;
  // From a = G/(RT): H = -R T^2 a_T, S = -dG/dT and Cp = dH/dT.
  H = -R * T * T * aT;
  U = H;
  S = -R * a - R * T * aT;
  Cp = -2 * R * T * aT - R * T * T * aTT;
  Cv = Cp;
}

void Standard::read_component_data(const char* name)
{
  if (components_read < 0 || components_read >= n) {
    std::fprintf(stderr,
                 "Standard-state data of %s not stored: the term has %d components and %d "
                 "were read\n",
                 name && isComponentFileName(name) ? name : "a component", n, components_read);
    return;
  }
  ComponentDataFile file;
  if (!file.openPath(std::filesystem::path("compo") / "standard.txt"))
    return;
  const int row = components_read;
  if (!name || !isComponentFileName(name)) {
    // the row keeps its place, so that later components keep theirs
    std::fprintf(stderr,
                 "Component name refused: a component is named by a plain name without '/', "
                 "'\\', \"..\" or control characters\n");
    ++components_read;
    return;
  }
  bool found = false;
  std::string species, formula;
  while (file.next(species)) {
    // Only the "#" itself is skipped; the token after it is taken as a species name.
    if (species == "#" && !file.next(species))
      break;
    double a = 0, b = 0, h = 0, s = 0;
    if (!(file.nextNumber(a) && file.nextNumber(b) && file.nextNumber(h) && file.nextNumber(s)) ||
        !file.next(formula)) {
      std::fprintf(stderr,
                   "The record of %s in the file compo/standard.txt does not hold four numbers "
                   "and a formula\n",
                   isComponentFileName(species) ? species.c_str() : "a species");
      break;
    }
    if (species == name || formula == name) {
      cpA[row] = kJoulePerCalorie * a;
      // The file's b is per 100 K: a b of 2 becomes 0.08371 J/(mol K^2).
      cpB[row] = 0.01 * kJoulePerCalorie * b;
      H0[row] = kJoulePerCalorie * h;
      S0[row] = kJoulePerCalorie * s;
      cpC[row] = 0;
      cpD[row] = 0;
      found = true;
      break;
    }
  }
  if (!found)
    std::fprintf(stderr,
                 "Data for component %s have not been found in the file compo/standard.txt.\n",
                 name);
  // The row advances even when no record matched, so later components stay aligned with their mole
  // fractions.
  ++components_read;
}

}  // namespace kaldux
