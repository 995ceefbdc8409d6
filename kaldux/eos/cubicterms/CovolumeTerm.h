#pragma once
// CovolumeTerm<Base>: the per-component covolumes b_i (m3/mol) and hard-sphere diameters
// sigma_i (m) that the covolume repulsion and the cubic attraction terms keep, with
//   b = (2/3) pi N_A sigma^3,  N_A = 6.02213674e23 per mol,
// and their setters. Setting the value of the last component applies the term's mixing rules.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "kaldux/numeric/Util.h"

namespace kaldux {

// (2/3) pi N_A and its inverse.
inline constexpr double kCovolumeOfDiameter = 1.2612733694198122e24;  // m3/mol per m3
inline constexpr double kDiameterOfCovolume = 7.928495314699315e-25;

template <class Base>
class CovolumeTerm : public Base {
public:
  using Base::Base;

  // Mixing rules over the covolumes (and binary parameters) of the term; nothing here.
  virtual void apply_mixing_rules() {}

  // b_i, and sigma_i = (b_i 7.928495314699315e-25)^(1/3); the last component applies the
  // mixing rules. An index outside the term is refused
  // (checkComponentIndex: a message, the failure flag, nothing stored).
  void set_covolume(int i, double b)
  {
    if (!this->checkComponentIndex(i, "set_covolume"))
      return;
    covolume[i] = b;
    diameter[i] = std::cbrt(b * kDiameterOfCovolume);
    if (i == this->n - 1)
      apply_mixing_rules();
  }
  // sigma_i, and b_i = 1.2612733694198122e24 sigma_i^3; the last component applies the
  // mixing rules.
  void set_hard_sphere_diameter(int i, double sigma)
  {
    if (!this->checkComponentIndex(i, "set_hard_sphere_diameter"))
      return;
    diameter[i] = sigma;
    covolume[i] = kCovolumeOfDiameter * sigma * sigma * sigma;
    if (i == this->n - 1)
      apply_mixing_rules();
  }
  // n values, component k the k-th.
  void set_covolumes(double b0, ...)
  {
    va_list args;
    va_start(args, b0);
    const std::vector<double> b = variadicDoubles(b0, this->n, args);
    va_end(args);
    for (int k = 0; k < static_cast<int>(b.size()); ++k)
      set_covolume(k, b[static_cast<size_t>(k)]);
  }
  void set_hard_sphere_diameters(double sigma0, ...)
  {
    va_list args;
    va_start(args, sigma0);
    const std::vector<double> s = variadicDoubles(sigma0, this->n, args);
    va_end(args);
    for (int k = 0; k < static_cast<int>(s.size()); ++k)
      set_hard_sphere_diameter(k, s[static_cast<size_t>(k)]);
  }
  // The same with a checked count: another count than n, a message and nothing stored.
  void set_covolumes(std::initializer_list<double> values)
  {
    if (countRefused("set_covolumes", values))
      return;
    int k = 0;
    for (double b : values)
      set_covolume(k++, b);
  }
  void set_hard_sphere_diameters(std::initializer_list<double> values)
  {
    if (countRefused("set_hard_sphere_diameters", values))
      return;
    int k = 0;
    for (double s : values)
      set_hard_sphere_diameter(k++, s);
  }

  std::vector<double> covolume;  // b_i, m3/mol
  std::vector<double> diameter;  // sigma_i, m

protected:
  // Both arrays for the term's n components, zero-filled.
  void sizeCovolumes()
  {
    covolume.assign(static_cast<size_t>(this->n), 0.0);
    diameter.assign(static_cast<size_t>(this->n), 0.0);
  }

private:
  bool countRefused(const char* setter, std::initializer_list<double> values) const
  {
    if (static_cast<int>(values.size()) == this->n && this->n > 0)
      return false;
    std::fprintf(stderr, "%s::%s: %d values given for %d components; nothing stored\n",
                 this->getModelName(), setter, static_cast<int>(values.size()), this->n);
    return true;
  }
};

}  // namespace kaldux
