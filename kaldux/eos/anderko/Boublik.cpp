/*
 * Evaluates the hard-sphere Helmholtz term as a graph of linked expression nodes whose leaves are
 * -ln V, the packing fraction eta and the moments D, E and F. The constructor links the graph
 * once; number_of_components then sizes the parameter arrays and declares what each leaf depends
 * on, and a setter fills covolumes and diameters together. For an evaluation
 * calculate_fixed_parameters must run first, since it leaves in b_ the mixture covolume from which
 * the two later steps write eta. States without meaning are reported through the failed flag.
 */
#include "kaldux/eos/anderko/Boublik.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "kaldux/expression/OwnedNodes.h"
#include "kaldux/numeric/Allocate.h"
#include "kaldux/numeric/Util.h"

namespace kaldux {

// A = -ln V + (3 D E eta / F - E^3/F^2) / (1 - eta) + (E^3/F^2) / (1 - eta)^2
//     + (E^3/F^2 - 1) ln(1 - eta)
Boublik::Boublik()
{
  // Links run from the leaves upward, and shared parts exist once: me feeds ime and lme, and E3F2
  // feeds a0, a2 and A1.
  me.tie1(eta);
  // The scalars are a factor and a constant: -1 * eta + 1.
  me.set_scalars2(-1.0, 1.0);
  ime.tie1(me);
  ime2.tie1(ime);
  lme.tie1(me);
  DE.tie2(D, E);
  f2.tie1(F);
  E3.tie1(E);
  DEF.tie2(DE, F);
  E3F2.tie2(E3, f2);
  DEFe.tie2(DEF, eta);
  a0.tie2(DEFe, E3F2);
  a0.set_scalars3(3.0, -1.0, 0.0);
  // For one component D E / F and E^3 / F^2 are both 1, so a2 is 0 and the logarithm drops out. At
  // eta = 0.25, A0 = -0.25 / 0.75 = -0.333 and A1 = 1 / 0.5625 = 1.778, together 1.444.
  a2.tie1(E3F2);
  a2.set_scalars2(1.0, -1.0);
  A0.tie2(a0, ime);
  A1.tie2(E3F2, ime2);
  A2.tie2(a2, lme);

  A = new Sum;
  A->number_of_terms(4);
  A->tie_(&mlogV, &A0, &A1, &A2);
  A->set_scalars_(1.0, 1.0, 1.0, 1.0, 0.0);
  root = A;

  // the root gets its name only; every member its name and the term's own reference
  A->setName("A");
  nameAndHold({{&A0, "A0"},     {&A1, "A1"},     {&A2, "A2"},     {&a0, "a0"},
               {&a2, "a2"},     {&DEFe, "DEFe"}, {&E3F2, "E3F2"}, {&DEF, "DEF"},
               {&E3, "E3"},     {&f2, "f2"},     {&DE, "DE"},     {&me, "me"},
               {&ime, "ime"},   {&ime2, "ime2"}, {&lme, "lme"},   {&mlogV, "mlogV"},
               {&eta, "eta"},   {&D, "D"},       {&E, "E"},       {&F, "F"}});
  setModelName("Boublik Hard Spheres");
  Expression::setDebugLink(this, equationMember(&Interaction::calculate_the_leaves));
}

Boublik::~Boublik()
{
  // the root first: it lets go of the members it links
  delete A;
  A = nullptr;
  root = nullptr;
  releaseParameters();
}

void Boublik::releaseParameters()
{
  delete[] covolumes_;
  delete[] diameters_;
  covolumes_ = diameters_ = nullptr;
}

// Asking again for the present count returns early and keeps the stored parameters. Another count
// discards them, so covolumes or diameters must be set again before an evaluation can succeed.
void Boublik::number_of_components(int count)
{
  if (count <= 0 || (count == n && covolumes_))
    return;
  Interaction::number_of_components(count);
  releaseParameters();
  covolumes_ = allocate(count);
  diameters_ = allocate(count);
  A->number_of_variables(count + 2);
  // Variable 0 is T, 1 is V and 2 + i is x_i; each call rules out one dependency. This has to be
  // complete before analyze_dependencies works through the graph from the root.
  for (int i = 0; i < count + 2; ++i) {
    if (i != 1)
      mlogV.specify_variable_dependency(i, 0);
    if (i == 0)
      eta.specify_variable_dependency(i, 0);
    if (i < 2)
      for (Leaf* moment : {&D, &E, &F})
        moment->specify_variable_dependency(i, 0);
  }
  A->analyze_dependencies();
}

// --- Parameters --------------------------------------------------------------------------------

void Boublik::storeCovolumes(const double* b)
{
  for (int i = 0; i < n; ++i) {
    covolumes_[i] = b[i];
    // A negative covolume gives NaN here, which makes the moment F NaN and so fails the evaluation
    // later.
    diameters_[i] = std::pow(b[i] * kCubedDiameterPerCovolume, 0.3333333333333333);
  }
}

void Boublik::storeDiameters(const double* d)
{
  for (int i = 0; i < n; ++i) {
    diameters_[i] = d[i];
    covolumes_[i] = kCovolumePerCubedDiameter * d[i] * d[i] * d[i];
  }
}

// Also refuses when the term has not been sized, as there are no arrays to store into.
bool Boublik::countFits(size_t count, const char* setter) const
{
  if (static_cast<int>(count) == n && covolumes_)
    return true;
  std::fprintf(stderr, "%s::%s: %d values given for %d components; nothing stored\n",
               getModelName(), setter, static_cast<int>(count), n);
  return false;
}

void Boublik::set_parameters(double b0, ...)
{
  // Without a component count there is no telling how many arguments to read. Those after the
  // first must be written as doubles, since a variadic call does not convert an int.
  if (!covolumes_)
    return;
  va_list args;
  va_start(args, b0);
  const std::vector<double> b = variadicDoubles(b0, n, args);
  va_end(args);
  storeCovolumes(b.data());
}

void Boublik::set_parameters(std::initializer_list<double> covolumes)
{
  set_parameters(std::span<const double>(covolumes.begin(), covolumes.size()));
}

void Boublik::set_parameters(std::span<const double> covolumes)
{
  if (countFits(covolumes.size(), "set_parameters"))
    storeCovolumes(covolumes.data());
}

void Boublik::set_hard_sphere_diameters(double d0, ...)
{
  if (!covolumes_)
    return;
  va_list args;
  va_start(args, d0);
  const std::vector<double> d = variadicDoubles(d0, n, args);
  va_end(args);
  storeDiameters(d.data());
}

void Boublik::set_hard_sphere_diameters(std::initializer_list<double> diameters)
{
  if (countFits(diameters.size(), "set_hard_sphere_diameters"))
    storeDiameters(diameters.begin());
}

void Boublik::set_hard_sphere_diameter(int i, double d)
{
  if (!checkComponentIndex(i, "set_hard_sphere_diameter"))
    return;
  diameters_[i] = d;
  covolumes_[i] = kCovolumePerCubedDiameter * d * d * d;
}

// --- Leaves ------------------------------------------------------------------------------------

void Boublik::calculate_fixed_parameters()
{
  double b = 0, d = 0, e = 0, f = 0;
  for (int i = 0; i < n; ++i) {
    const double di = diameters_[i];
    b += x[i] * covolumes_[i];
    d += x[i] * di;
    e += x[i] * di * di;
    f += x[i] * di * di * di;
  }
  // Kept as a member because calculate_volume_dependent_parameters and
  // calculate_high_order_parameters build eta from it.
  b_ = b;
  *D.dv() = d;
  *E.dv() = e;
  *F.dv() = f;
  // no diameter set yet (or none that makes a volume of spheres): nothing to evaluate
  if (!(f > 0) || !std::isfinite(b))
    failed = 1;
}

void Boublik::calculate_volume_dependent_parameters()
{
  // an unsized term has no leaf storage
  if (!covolumes_) {
    failed = 1;
    return;
  }
  mlogV.writeLogReciprocal(1, 1.0, V, 0, 2);
  const double r = 1.0 / V;
  // eta and the moments are linear in the mole fractions, so the derivative by x_i is the share of
  // component i alone. Repeated V derivatives of b_i / (4V) give the factors 0.25, -0.25, 0.5 and
  // -1.5.
  for (int i = 0; i < n; ++i) {
    const int xi = 2 + i;
    const double bi = covolumes_[i], di = diameters_[i];
    *eta.dv(xi) = 0.25 * bi * r;
    *eta.dv(xi, 1) = -0.25 * bi * r * r;
    *eta.dv(xi, 1, 1) = 0.5 * bi * r * r * r;
    *eta.dv(xi, 1, 1, 1) = -1.5 * bi * r * r * r * r;
    *D.dv(xi) = di;
    *E.dv(xi) = di * di;
    *F.dv(xi) = di * di * di;
  }
  // The value written here is what the limit below is tested against. The state in test() gives b_
  // = 0.8 * 1.595e-5 + 0.2 * 9.345e-5 = 3.145e-5 and eta = 3.145e-5 / 8e-5 = 0.393.
  eta.writeInversePower(1, 0.25 * b_, V, 1, 0, 2);
  // beyond close packing, or no volume at all, the equation has no meaning
  if (!(V > 0) || !(*eta.dv() <= kPackingFractionLimit))
    failed = 1;
}

void Boublik::calculate_high_order_parameters()
{
  if (!covolumes_)
    return;
  // Adds orders 3 and 4 to the orders 0 to 2 written by calculate_volume_dependent_parameters.
  mlogV.writeLogReciprocal(1, 1.0, V, 3, 4);
  const double r = 1.0 / V;
  for (int i = 0; i < n; ++i) {
    const double bi = covolumes_[i];
    *eta.dv(2 + i, 1, 1) = 0.5 * bi * r * r * r;
    *eta.dv(2 + i, 1, 1, 1) = -1.5 * bi * r * r * r * r;
  }
  eta.writeInversePower(1, 0.25 * b_, V, 1, 3, 4);
}

void Boublik::test()
{
  number_of_components(2);
  temperature(300.0);
  volume(2e-05);
  composition({0.8, 0.2});
  set_hard_sphere_diameters({2.33e-10, 4.2e-10});
  checkInteraction();
}

}  // namespace kaldux
