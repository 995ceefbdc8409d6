// ClassicalCubic: construction, sizing, translation parameters, the empty hooks and the test
// routine. The volume and pressure solves are in ClassicalCubicVolume.cpp, the fugacities and
// state functions in ClassicalCubicFugacities.cpp.
#include "kaldux/eos/cubic/ClassicalCubic.h"

#include <cstdarg>
#include <cstdio>

#include "kaldux/fluid/Standard.h"

namespace kaldux {

ClassicalCubic::ClassicalCubic() : FluidPhase(0, 0, 0)
{
  idealInteraction = new Standard;
}

ClassicalCubic::~ClassicalCubic() = default;

void ClassicalCubic::number_of_components(int count)
{
  // The base class sets n, so the size test below must follow this call.
  FluidPhase::number_of_components(count);
  // A repeated call with the same count returns here, so translation parameters already stored in
  // c0 and c1 are kept.
  if (n <= 0 || static_cast<int>(ln_phi.size()) == n)
    return;
  const size_t vector = static_cast<size_t>(n);
  const size_t matrix = vector * vector;
  // Vectors get n elements and matrices n x n: for three components 3 and 9, with element (1, 2)
  // at index 5.
  for (std::vector<double>* v : {&da_dx, &db_dx, &d2a_dTdx, &d2aob_dTdx, &daob_dx, &dVeos_dx,
                                 &c0, &c1, &ci, &dgE_dx, &d2gE_dTdx, &ln_gamma, &dln_gamma_dT,
                                 &ln_phi})
    v->assign(vector, 0.0);
  for (std::vector<double>* v : {&d2b_dx2, &d2a_dx2, &d2aob_dx2, &aij, &bij, &aob_ij, &daij_dT,
                                 &daobij_dT, &d2aij_dT2, &d2gE_dx2, &dln_gamma_dx})
    v->assign(matrix, 0.0);
  componentData.reset(n);
}

// Both hooks are empty here, so without an override a, b and the pair arrays stay as they are.
void ClassicalCubic::calculate_parameters_of_pure_components() {}

void ClassicalCubic::calculate_mixing_parameters() {}

bool ClassicalCubic::startOperation()
{
  // Cleared first so that a failure of an earlier operation does not mark this one; the caller
  // must stop when false comes back.
  errorflag = 0;
  if (!componentData.ready(*this)) {
    errorflag = 1;
    return false;
  }
  return true;
}

// The count cannot be checked here: exactly 2n arguments are read, and each must be a double, so
// zero is written 0.0 and not 0. The phase must be sized first, since n sets how many are read.
void ClassicalCubic::set_translation_parameters(double c00, ...)
{
  if (n <= 0)
    return;
  va_list args;
  va_start(args, c00);
  for (int i = 0; i < n; ++i) {
    // The first value is the named parameter c00, so only 2n - 1 values come from the argument
    // list; c0 must be read before c1.
    c0[static_cast<size_t>(i)] = i == 0 ? c00 : va_arg(args, double);
    c1[static_cast<size_t>(i)] = va_arg(args, double);
  }
  va_end(args);
}

void ClassicalCubic::set_translation_parameters(std::initializer_list<double> values)
{
  // Checked before anything is written, so a wrong count leaves the old parameters whole; two
  // components need 4 values.
  if (static_cast<int>(values.size()) != 2 * n) {
    std::fprintf(stderr,
                 "set_translation_parameters: %d values given for %d components (2 each); "
                 "nothing stored\n",
                 static_cast<int>(values.size()), n);
    errorflag = 1;
    return;
  }
  const double* v = values.begin();
  for (int i = 0; i < n; ++i) {
    c0[static_cast<size_t>(i)] = v[2 * i];
    c1[static_cast<size_t>(i)] = v[2 * i + 1];
  }
}

void ClassicalCubic::test(int mode)
{
  // mode 1 sizes a fresh phase for the two components; any other count is refused
  const int count = mode == 1 && n == 0 ? 2 : n;
  // An unsized phase passes only in mode 1; in other modes its count is 0 and the test ends here.
  if (count != 2) {
    std::fprintf(stderr, "%s: the test needs a phase of 2 components, this one has %d\n",
                 getModelName(), count);
    return;
  }
  if (mode == 1) {
    std::printf("Calculation of molar volumes for CO2-CH4 mixtures with %s\n", getModelName());
    set_the_phase_as(kLiquid);
    number_of_components(2);
    add_component("CO2");
    add_component("CH4");
    temperature(273.15);
    composition({0.99, 0.01});
    pressure(100);
    calculate_molar_volume();
    print(stdout);
  }
  // Runs in every mode. After mode 1 the temperature is still 273.15 K; otherwise it is the one
  // the phase already holds.
  set_the_phase_as(kVapour);
  composition({0.01, 0.99});
  pressure(100);
  calculate_molar_volume();
  print(stdout);
}

}  // namespace kaldux
