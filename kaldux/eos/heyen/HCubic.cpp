// HCubic: construction, sizing, binary parameters and the component file reader. The hooks,
// the cubic, pressure, fugacities and the pseudo-critical point are in HCubicSolve.cpp, the
// state functions in HCubicStateFunctions.cpp.
#include "kaldux/eos/heyen/HCubic.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "kaldux/eos/cubic/CubicComponents.h"
#include "kaldux/fluid/ComponentData.h"
#include "kaldux/fluid/Standard.h"

namespace kaldux {

HCubic::HCubic() : FluidPhase(0, 0, 0)
{
  // The secant calls equation() on this object, which moves the phase's temperature at each trial;
  // the pseudo-critical solve therefore restores it afterwards.
  secant._setEquationToSolve(this, equationMember(&HCubic::equation), nullptr);
  idealInteraction = new Standard;
}

HCubic::~HCubic() = default;

void HCubic::number_of_components(int count)
{
  FluidPhase::number_of_components(count);
  // A repeated call with the same count returns here and keeps the component data and kaij already
  // loaded; a new count zeroes them all.
  if (n <= 0 || static_cast<int>(Si.size()) == n)
    return;
  for (std::vector<double>* v : {&m, &Tc, &Pc, &omega, &ac, &bc, &cc, &a_T, &b_T, &c_T, &Ai, &Bi,
                                 &Ci, &Si, &da_T_dT, &db_T_dT, &share_})
    v->assign(static_cast<size_t>(n), 0.0);
  kaij.assign(static_cast<size_t>(n * n), 0.0);
  componentData.reset(n);
}

bool HCubic::startOperation()
{
  // Clearing comes first, so a flag left by an earlier refused setter does not survive into the
  // next calculation.
  errorflag = 0;
  if (!componentData.ready(*this)) {
    errorflag = 1;
    return false;
  }
  return true;
}

void HCubic::set_binary_interaction_kaij(int i, int j, double k)
{
  if (!checkComponentIndex(i, "set_binary_interaction_kaij") || !checkComponentIndex(j, "set_binary_interaction_kaij"))
    return;
  // Both halves are written because the fugacity share 2 Si/Amix holds only for a symmetric a_ij.
  kaij[ij(i, j)] = kaij[ij(j, i)] = k;
}

void HCubic::set_binary_interaction_kbij(int, int, double, double) {}

void HCubic::set_binary_interaction_a_parameters(double k01, ...)
{
  if (n < 2)
    return;
  va_list args;
  va_start(args, k01);
  bool first = true;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      // The named argument k01 serves pair (0, 1), and va_arg supplies the rest as double, so an
      // integer literal such as 0 must be written 0.0. Three components take k01 and two more
      // values.
      set_binary_interaction_kaij(i, j, first ? k01 : va_arg(args, double));
      first = false;
    }
  va_end(args);
}

void HCubic::set_binary_interaction_a_parameters(std::initializer_list<double> values)
{
  // Three components need 3 values, in the order (0, 1), (0, 2), (1, 2); a single component needs
  // an empty list.
  const int pairs = n * (n - 1) / 2;
  if (static_cast<int>(values.size()) != pairs) {
    std::fprintf(stderr,
                 "set_binary_interaction_a_parameters: %d values given for %d pairs; nothing "
                 "stored\n",
                 static_cast<int>(values.size()), pairs);
    errorflag = 1;
    return;
  }
  const double* k = values.begin();
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      set_binary_interaction_kaij(i, j, *k++);
}

void HCubic::read_BIP()
{
  forEachBuiltInPair(componentName, n, [this](int i, int j, BuiltInPair pair) {
    // This overwrites a kaij set earlier for the same pair. Since readSoaveComponent calls
    // read_BIP after the last component, a caller's own values must be set after that.
    set_binary_interaction_kaij(i, j, kBuiltInPairKaij[pair]);
    set_binary_interaction_kbij(i, j, 0, 0);
  });
}

bool HCubic::readComponentFile(int index, const char* name, const char* missingFormat,
                               std::initializer_list<ComponentKeyword> keywords)
{
  if (readComponentKeywords(getModelName(), name, "compo", missingFormat, keywords))
    return true;
  // The mark outlasts this call, unlike errorflag, which startOperation clears before it asks
  // componentData again.
  componentData.markIncomplete(index, *this, name, "no component data file");
  return false;
}

}  // namespace kaldux
