#pragma once
// Test support for the BACK terms: terms sized and given the parameters of rows of the
// built-in table, their evaluation at (T, V, x), and the closed forms of the equation.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "kaldux/eos/back/HCB1.h"
#include "kaldux/eos/back/HCB2.h"
#include "kaldux/eos/back/Kreglewski1.h"
#include "kaldux/eos/back/Kreglewski2.h"
#include "kaldux/eos/back/Kreglewski_EOS.h"

namespace backtest {

using Row = kaldux::Kreglewski_EOS::Component;
using Binary = kaldux::Kreglewski_EOS::BinaryRow;

inline const Row& row(const char* name)
{
  const Row* r = kaldux::Kreglewski_EOS::findComponent(name);
  EXPECT_NE(r, nullptr) << name;
  return *r;
}

inline std::unique_ptr<kaldux::HCB1> hcb1(const Row& c)
{
  auto term = std::make_unique<kaldux::HCB1>();
  term->number_of_components(1);
  term->set_parameters(c.alpha, c.V00, c.u0, c.C);
  return term;
}

inline std::unique_ptr<kaldux::Kreglewski1> kreglewski1(const Row& c)
{
  auto term = std::make_unique<kaldux::Kreglewski1>();
  term->number_of_components(1);
  term->set_parameters(c.V00, c.u0, c.eta, c.C);
  return term;
}

inline std::unique_ptr<kaldux::HCB2> hcb2(const Row& a, const Row& b, double V12_factor)
{
  auto term = std::make_unique<kaldux::HCB2>();
  term->number_of_components(2);
  term->set_parameters(a.alpha, a.V00, a.u0, b.alpha, b.V00, b.u0, a.C, V12_factor);
  return term;
}

// The binary parameters are f, eta12, c12, xi12.
inline std::unique_ptr<kaldux::Kreglewski2> kreglewski2(const Row& a, const Row& b,
                                                         const Binary& p)
{
  auto term = std::make_unique<kaldux::Kreglewski2>();
  term->number_of_components(2);
  term->set_parameters(a.V00, a.u0, a.eta, b.V00, b.u0, b.eta, p.V12_factor, p.eta12, p.c12,
                       p.xi12, a.C);
  return term;
}

// Sets the term to T (K), V (m3/mol) and the mole fractions, and evaluates it to fourth order
// (and its Z).
inline void evaluateAt(kaldux::Interaction& term, double T, double V,
                       std::initializer_list<double> x = {1.0})
{
  term.temperature(T);
  term.volume(V);
  int i = 0;
  for (double xi : x)
    term.composition_of_component(i++, xi);
  term.calculate_Z();
  term.calculate();
}

// The value of the node named `name` after an evaluation.
inline double node(kaldux::Interaction& term, const char* name)
{
  kaldux::Expression* e = term.root->findByName(name);
  EXPECT_NE(e, nullptr) << name;
  return e ? *e->dv() : NAN;
}

// Boublik's compressibility of hard convex bodies.
inline double boublikZ(double alpha, double zeta)
{
  const double z2 = zeta * zeta, a2 = alpha * alpha;
  return (1 + (3 * alpha - 2) * zeta + (3 * a2 - 3 * alpha + 1) * z2 - a2 * z2 * zeta) /
         std::pow(1 - zeta, 3);
}

// Every value and derivative of the root that involves T and V only, of two evaluated terms.
inline void expectSameTemperatureVolumeEntries(kaldux::Interaction& a, kaldux::Interaction& b,
                                               double tol)
{
  kaldux::Expression& x = *a.root;
  kaldux::Expression& y = *b.root;
  auto near = [&](double p, double q, const char* what) {
    EXPECT_NEAR(p, q, tol * (1 + std::fabs(q))) << what;
  };
  near(*x.dv(), *y.dv(), "value");
  near(*x.dv(0), *y.dv(0), "T");
  near(*x.dv(1), *y.dv(1), "V");
  near(*x.dv(0, 0), *y.dv(0, 0), "TT");
  near(*x.dv(1, 0), *y.dv(1, 0), "VT");
  near(*x.dv(1, 1), *y.dv(1, 1), "VV");
  near(*x.dv(0, 0, 0), *y.dv(0, 0, 0), "TTT");
  near(*x.dv(1, 0, 0), *y.dv(1, 0, 0), "VTT");
  near(*x.dv(1, 1, 0), *y.dv(1, 1, 0), "VVT");
  near(*x.dv(1, 1, 1), *y.dv(1, 1, 1), "VVV");
  near(*x.dv(0, 0, 0, 0), *y.dv(0, 0, 0, 0), "TTTT");
  near(*x.dv(1, 0, 0, 0), *y.dv(1, 0, 0, 0), "VTTT");
  near(*x.dv(1, 1, 0, 0), *y.dv(1, 1, 0, 0), "VVTT");
  near(*x.dv(1, 1, 1, 0), *y.dv(1, 1, 1, 0), "VVVT");
  near(*x.dv(1, 1, 1, 1), *y.dv(1, 1, 1, 1), "VVVV");
}

}  // namespace backtest
