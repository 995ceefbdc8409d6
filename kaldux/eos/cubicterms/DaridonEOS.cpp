/*
 * Sets up a cubic model whose first component must be water, and traces the bubble line of a
 * binary with it. Critical data become the parameters of the two terms, and the last component
 * triggers the reading of the water pairs, so all components have to be named by then. The
 * isopleth run takes this object as the liquid and a local twin as the vapour, and it overwrites
 * this object's compositions and start volumes.
 */
#include "kaldux/eos/cubicterms/DaridonEOS.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/Standard.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/vle/IFP.h"

namespace kaldux {

namespace {

// The water pair of a hydrocarbon or CO2: k_iw = k0 + (beta0 + beta1 Tr_w + beta2 Tr_w^2)
// exp(-10^lambda (x_i/(x_i + x_w))^4); any of the names selects the row.
struct WaterPair {
  const char* names[3];
  double k0, beta0, beta1, beta2, lambda;
};

constexpr WaterPair kWaterPairs[] = {
    {{"C1", "CH4", nullptr}, 0.5, -1.7885, 2.616, -1.0792, 1.0},
    {{"CO2", nullptr, nullptr}, 0.19, -0.6689, 0.99967, -0.41224, 1.0},
    {{"C2", nullptr, nullptr}, 0.5, -1.3332, 1.7226, -0.5821, 1.0},
    {{"C3", nullptr, nullptr}, 0.52, -1.436, 1.928, -0.821, 1.0},
    {{"iC4", "nC4", nullptr}, 0.48332, -1.32614, 1.614, -0.5712, 2.0},
    {{"iC5", "nC5", nullptr}, 0.47498, -1.29501, 1.4658, -0.4832, 2.5},
    {{"nC6", nullptr, nullptr}, 0.46664, -1.26388, 1.3176, -0.3952, 3.0},
    {{"nC7", nullptr, nullptr}, 0.4583, -1.23275, 1.1694, -0.3072, 3.5},
    {{"nC8", nullptr, nullptr}, 0.44996, -1.20162, 1.0212, -0.2192, 4.0},
    {{"nC9", nullptr, nullptr}, 0.44162, -1.17049, 0.873, -0.1312, 4.5},
    {{"nC10", nullptr, nullptr}, 0.43328, -1.13936, 0.7248, -0.0432, 4.5},
    {{"nC11", nullptr, nullptr}, 0.42494, -1.10823, 0.5766, 0.0448, 4.5},
    {{"nC12", "Cn1", nullptr}, 0.4166, -1.0771, 0.4284, 0.1328, 4.5},
    {{"nC13", nullptr, nullptr}, 0.40826, -1.04597, 0.2802, 0.2208, 4.5},
    {{"nC14", nullptr, nullptr}, 0.39992, -1.01484, 0.132, 0.3088, 4.5},
    {{"nC15", "nC16", "Cn2"}, 0.39158, -0.98371, -0.0162, 0.3968, 4.5},
};
// With these values k_iw is exp(-10 (x_i/(x_i + x_w))^4). A trace of the component in water gives
// k_iw = 1, which makes the cross term a_i0 vanish; at x_i = x_w the exponent is -0.625 and k_iw
// is 0.535.
constexpr WaterPair kUnknownPair = {{nullptr, nullptr, nullptr}, 0.0, 1.0, 0.0, 0.0, 1.0};

// A null name matches no row, and the null slots that fill up a row are skipped before strcmp
// could read them.
const WaterPair* findWaterPair(const char* name)
{
  for (const WaterPair& row : kWaterPairs)
    for (const char* n : row.names)
      if (n && name && std::strcmp(n, name) == 0)
        return &row;
  return nullptr;
}

constexpr double R = kGasConstant;  // J/(mol K)
constexpr double kOmegaA = 0.45724, kOmegaB = 0.0778;

}  // namespace

DaridonEOS::DaridonEOS(int kind) : PengRobinsonTermPhase(kind, 0)
{
  setModelName("Daridon EOS");
  // The slot numbers are fixed: repulsion() and attraction() cast interactions 0 and 1 to these
  // types without a check.
  set_interaction(0, new VdWr1);
  set_interaction(1, new DaridonInt);
  idealInteraction = new Standard;
  Vl0 = 4e-05;
  Vv0 = 0.04;
}

DaridonEOS::~DaridonEOS() = default;

void DaridonEOS::read_component_data(int i, const char* name)
{
  if (!checkComponentIndex(i, "read_component_data"))
    return;
  const bool water = name && std::strcmp(name, "H2O") == 0;
  if (i == 0 && !water)
    std::fprintf(stderr, "H2O must be the first component. Here the first component is %s.\n",
                 name ? name : "(none)");
  if (i > 0 && water)
    std::fprintf(stderr, "H2O must be the first component. Here H2O is the %dth component.\n",
                 i);
  double Tc = 0, Pc = 0, omega = 0;
  if (!readCriticalData(i, name, "compo", "File %s not found\n", Tc, Pc, omega))
    return;
  // Tc and Pc are divisors below and in the term, so parameters are set only for a component with
  // complete data.
  if (componentData.complete(i)) {
    // The two fits nearly meet at the switch: omega = 0.4 gives m = 0.959 from the first and would
    // give 0.957 from the second.
    const double m = omega >= 0.4 ? 0.212 + 2.2 * omega - 0.831 * omega * omega
                                  : 0.418 + 1.58 * omega - 0.58 * omega * omega;
    const double ac = kOmegaA * R * R * Tc * Tc / Pc;
    const double b = kOmegaB * R * Tc / Pc;
    attraction().set_parametersx(i, ac, m, Tc, b);
    repulsion().set_covolume(i, b);
  }
  if (i == n - 1)
    read_BIP();
}

void DaridonEOS::read_BIP()
{
  for (int i = 1; i < n; ++i) {
    const char* name = componentName[i];
    const WaterPair* row = findWaterPair(name);
    if (!row) {
      std::fprintf(stderr, "Component %s not caracterized for the Daridon EOS\n",
                   name ? name : "(none)");
      row = &kUnknownPair;
    }
    attraction().set_binary_parameters(i, row->k0, row->beta0, row->beta1, row->beta2,
                                       row->lambda);
  }
}

void DaridonEOS::calculateTheIsopleth2(const char* suffix, double T0, double x1, double dT)
{
  errorflag = 0;
  if (!readyForBinaryCurve("calculateTheIsopleth2"))
    return;
  std::string name;
  std::FILE* file = openFileWithSuffix("isop", suffix ? suffix : "", "w", name);
  if (!file) {
    errorflag = 1;
    return;
  }
  set_the_phase_as(kLiquid);
  // the vapour twin: the same components from the same files
  DaridonEOS vapour(kVapour);
  // The count comes before the components because read_component_data compares i with n - 1 to
  // decide when to read the water pairs.
  vapour.number_of_components(n);
  for (int i = 0; i < n; ++i)
    vapour.add_component(componentName[i]);

  IFP equilibrium(*this, vapour);
  equilibrium.number_of_components(n);
  for (int i = 0; i < n; ++i)
    equilibrium.add_component(componentName[i]);
  xl[0] = 1 - x1;
  xl[1] = x1;
  xv[0] = 0.012;
  xv[1] = 0.988;
  // The constructor's vapour volume of 0.04 m3/mol is that of an ideal gas near 1 bar at 480 K.
  // This run starts at 8e7 Pa, so both phase objects get a dense vapour estimate instead.
  Vl0 = 2.33e-05;
  Vv0 = 5.92e-05;
  vapour.Vv0 = 5.92e-05;
  equilibrium.T_start = T0;
  equilibrium.P_start = 8e7;  // Pa
  // assign copies the values, so xl and xv must already hold the start compositions here.
  equilibrium.x_start.assign(xl, xl + n);
  equilibrium.y_start.assign(xv, xv + n);
  equilibrium.bulk_composition({1 - x1, x1});
  equilibrium.set_initialization_flag(0);
  equilibrium.first_initialization = 0;  // the start state above
  equilibrium.calculate_an_isopleth(T0, 0.0, file, suffix, Tmin, 1300.0, dT, 1e5, 0, kIgorText,
                                    nullptr);
  // A missing starting point is the one solver result that sets errorflag here; the file is still
  // closed below, and a failed close sets it too.
  if (equilibrium.error_flag == kVLENoStartingPoint)
    errorflag = 1;
  if (!closeWrittenFile(file, name))
    errorflag = 1;
}

}  // namespace kaldux
