/*
 * Evaluates the dipole-dipole contribution to the Helmholtz energy as a ratio built from a
 * second-order term A2 and a third-order term A3. The constructor links the graph;
 * number_of_components allocates the pair and triple tables, and set_parameters turns covolumes
 * and dipole moments into the coefficients of the composition forms K2, K3 and b. An evaluation
 * then writes the powers of 1/T, the mole fractions and the reduced density d = 1/(4V) into the
 * leaves. The flag parametrised_ ties these together: without a finite set of coefficients the
 * evaluation fails.
 */
#include "kaldux/eos/anderko/Dipole.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

#include "kaldux/expression/OwnedNodes.h"
#include "kaldux/numeric/Allocate.h"
#include "kaldux/numeric/Util.h"

namespace kaldux {

// A = A2^2 / (A2 - A3),  A2 = K2 T^-2 d I2,  A3 = K3 T^-3 d^2 I1 I2,  eta = b d
Dipole::Dipole()
{
  d2.tie1(d);
  eta.tie2(b, d);
  eta2.tie1(eta);
  eta3.tie1(eta);
  I1.number_of_terms(3);
  I1.tie_(&eta, &eta2, &eta3);
  // Three factors and a constant: I1 = 1 + kI1[0] eta + kI1[1] eta^2 + kI1[2] eta^3. I2 has the
  // same shape with its own factors.
  I1.set_scalars_(kI1[0], kI1[1], kI1[2], 1.0);
  I2.number_of_terms(3);
  I2.tie_(&eta, &eta2, &eta3);
  I2.set_scalars_(kI2[0], kI2[1], kI2[2], 1.0);
  I3.tie2(I2, I1);
  K2T2.tie2(K2, T2);
  K3T3.tie2(K3, T3);
  K2d.tie2(K2T2, d);
  K3d2.tie2(K3T3, d2);
  A2.tie2(K2d, I2);
  A3.tie2(K3d2, I3);
  A2sq.tie1(A2);
  // Dividing A2^2 by A2 - A3 equals A2 / (1 - A3 / A2), so the result approaches A2 when A3 is
  // small beside it.
  A2mA3.tie2(A2, A3);
  A2mA3.set_scalars3(1.0, -1.0, 0.0);

  A = new Division;
  A->tie2(A2sq, A2mA3);
  root = A;

  // the root gets its name only; every member its name and the term's own reference
  A->setName("A");
  nameAndHold({{&A2mA3, "A2mA3"}, {&A2sq, "A2sq"}, {&A2, "A2"},     {&A3, "A3"},
               {&K2d, "K2d"},     {&K3d2, "K3d2"}, {&K2T2, "K2T2"}, {&K3T3, "K3T3"},
               {&K2, "K2"},       {&K3, "K3"},     {&I3, "I3"},     {&I1, "I1"},
               {&I2, "I2"},       {&eta, "eta"},   {&eta2, "eta2"}, {&eta3, "eta3"},
               {&d, "d"},         {&d2, "d2"},     {&T2, "T2"},     {&T3, "T3"},
               {&b, "b"}});
  setModelName("Dipole-dipole interaction");
  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
}

Dipole::~Dipole()
{
  // the root first: it lets go of the members it links
  delete A;
  A = nullptr;
  root = nullptr;
  releaseParameters();
}

// The symmetric tables are freed with the current n, so this must run while n is still the count
// they were allocated for. It also clears parametrised_, which blocks evaluation until new
// parameters are stored.
void Dipole::releaseParameters()
{
  delete[] mu_;
  delete[] m_;
  delete[] bi_;
  dispose_sym2(bij_, n);
  dispose_sym3(tijk_, n);
  dispose_sym2(K2ij_, n);
  dispose_sym3(K3ijk_, n);
  mu_ = m_ = bi_ = nullptr;
  bij_ = K2ij_ = nullptr;
  tijk_ = K3ijk_ = nullptr;
  parametrised_ = false;
}

void Dipole::number_of_components(int count)
{
  if (count <= 0 || (count == n && mu_))
    return;
  // the tables are freed for the count they were made for
  releaseParameters();
  Interaction::number_of_components(count);
  A->number_of_variables(count + 2);
  mu_ = allocate(count);
  m_ = allocate(count);
  bi_ = allocate(count);
  bij_ = sym2alloc(count);
  tijk_ = sym3alloc(count);
  K2ij_ = sym2alloc(count);
  K3ijk_ = sym3alloc(count);
  // d depends on V alone (variable 1), T2 and T3 on T alone (variable 0).
  for (int i = 0; i < count + 2; ++i) {
    if (i != 1)
      d.specify_variable_dependency(i, 0);
    if (i != 0) {
      T2.specify_variable_dependency(i, 0);
      T3.specify_variable_dependency(i, 0);
    }
  }
  // The three forms depend on composition; their first mole fraction is variable 2, after T and V.
  for (Linear* form : {static_cast<Linear*>(&K2), static_cast<Linear*>(&K3),
                       static_cast<Linear*>(&b)})
    form->defineXVariables(2, count);
  A->analyze_dependencies();
}

// --- Parameters --------------------------------------------------------------------------------

void Dipole::set_parameters(double b0, ...)
{
  if (!mu_)
    return;
  va_list args;
  va_start(args, b0);
  // Two values per component are read, all covolumes before all moments: b0, b1, mu0, mu1 for a
  // binary.
  const std::vector<double> values = variadicDoubles(b0, 2 * n, args);
  va_end(args);
  store(values.data());
}

void Dipole::set_parameters(std::initializer_list<double> covolumesThenMoments)
{
  set_parameters(
      std::span<const double>(covolumesThenMoments.begin(), covolumesThenMoments.size()));
}

void Dipole::set_parameters(std::span<const double> covolumesThenMoments)
{
  if (!mu_ || static_cast<int>(covolumesThenMoments.size()) != 2 * n) {
    std::fprintf(stderr,
                 "%s::set_parameters: %d values given for %d components (covolumes, then "
                 "dipole moments); nothing stored\n",
                 getModelName(), static_cast<int>(covolumesThenMoments.size()), n);
    return;
  }
  store(covolumesThenMoments.data());
}

// Derives the coefficients from n covolumes followed by n dipole moments. The tables are filled
// for i >= j >= k, which is enough because they are symmetric.
void Dipole::store(const double* values)
{
  constexpr double kThird = 0.3333333333333333;
  for (int i = 0; i < n; ++i) {
    bi_[i] = values[i];
    mu_[i] = values[n + i];
    const double strength = kDipoleFactor * mu_[i];
    // The factor 1e6 takes the covolume from m3/mol to cm3/mol, so m_ falls as the covolume grows
    // and rises with the square of the moment.
    m_[i] = strength * strength / (1e6 * bi_[i]);
  }
  for (int i = 0; i < n; ++i) {
    bij_[i][i] = bi_[i];
    for (int j = 0; j < i; ++j) {
      // The pair covolume is the cube of the mean cube root: covolumes in the ratio 8 to 27 give
      // ((2 + 3) / 2)^3 = 15.625, not the arithmetic mean 17.5.
      const double mean = 0.5 * (std::pow(bi_[i], kThird) + std::pow(bi_[j], kThird));
      bij_[i][j] = mean * mean * mean;
    }
  }
  bool finite = true;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= i; ++j) {
      // For i = j this reduces to -4/3 * b_i * m_i^2.
      K2ij_[i][j] = -4.0 * bi_[i] * bi_[j] * m_[i] * m_[j] / (3.0 * bij_[i][j]);
      K2.set_scalar(i, j, K2ij_[i][j]);
      b.set_scalar(i, j, bij_[i][j]);
      finite = finite && std::isfinite(K2ij_[i][j]) && std::isfinite(bij_[i][j]);
      for (int k = 0; k <= j; ++k) {
        const double pairs = bij_[i][j] * bij_[j][k] * bij_[i][k];
        // t is the geometric mean of the three pair covolumes. As t^3 equals pairs, t * t / pairs
        // below is 1 / t, and for three equal indices K3ijk_ becomes 10/9 * b_i^2 * m_i^3.
        const double t = std::pow(pairs, kThird);
        tijk_[i][j][k] = t;
        K3ijk_[i][j][k] = 10.0 * bi_[i] * bi_[j] * bi_[k] * t * t * m_[i] * m_[j] * m_[k] /
                          (9.0 * pairs);
        K3.set_scalar(i, j, k, K3ijk_[i][j][k]);
        // This test is needed beside the pair test: a single component with a negative covolume
        // can have finite pair values, but the cube root of its negative product is NaN.
        finite = finite && std::isfinite(K3ijk_[i][j][k]);
      }
    }
  // a covolume that is not positive leaves the tables without a number: no evaluation
  parametrised_ = finite;
}

// --- Leaves ------------------------------------------------------------------------------------

void Dipole::calculate_fixed_parameters()
{
  // Flags the failure for the whole evaluation; the two later steps then just return without
  // writing.
  if (!parametrised_) {
    failed = 1;
    return;
  }
  T2.writeInversePower(0, 1.0, T, 2, 0, 2);
  T3.writeInversePower(0, 1.0, T, 3, 0, 2);
  // The forms take the current mole fractions here, so a new composition has no effect on K2, K3
  // and b until this step runs.
  K2.set_xvariables(x);
  K3.set_xvariables(x);
  b.set_xvariables(x);
}

void Dipole::calculate_volume_dependent_parameters()
{
  if (!parametrised_)
    return;
  // Writes 1/(4V) with its V derivatives up to second order; eta = b d is then the packing
  // fraction.
  d.writeInversePower(1, 0.25, V, 1, 0, 2);
}

void Dipole::calculate_high_order_parameters()
{
  if (!parametrised_)
    return;
  // Completes the temperature and density leaves with derivative orders 3 and 4; orders 0 to 2
  // come from the two steps above.
  T2.writeInversePower(0, 1.0, T, 2, 3, 4);
  T3.writeInversePower(0, 1.0, T, 3, 3, 4);
  d.writeInversePower(1, 0.25, V, 1, 3, 4);
}

}  // namespace kaldux
