#pragma once
// Terms of the cubic family set up for the tests: a Schmidt term bound by a test subclass, and
// the repulsion and attraction terms with component data (CO2, CH4, H2O with the SRK
// constants).
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "kaldux/eos/cubicterms/Schmidt.h"
#include "kaldux/eos/cubicterms/Soave1.h"
#include "kaldux/eos/cubicterms/VdWr1.h"
#include "kaldux/eos/cubicterms/VdWr2.h"

namespace cubicterms {

constexpr double R = 8.31434;  // J/(mol K)

// SRK constants of a component: ac (Pa m6/mol2), m, Tc (K), b (m3/mol).
struct SoaveComponent {
  double ac, m, Tc, b;
};

inline SoaveComponent srkComponent(double Tc, double Pc, double omega)
{
  return {0.427480234 * R * R * Tc * Tc / Pc, 0.48 + 1.574 * omega - 0.176 * omega * omega, Tc,
          0.086664035 * R * Tc / Pc};
}

inline const SoaveComponent kCO2 = srkComponent(304.21, 7382500, 0.225);
inline const SoaveComponent kCH4 = srkComponent(190.555, 4595000, 0.013);
inline const SoaveComponent kH2O = srkComponent(647.096, 22064000, 0.344);

// A Schmidt term whose a is sum_ij x_i x_j k_ij/T (a_ij = k_ij/T, Pa m6/mol2) and whose b is
// sum_i x_i b_i: T_ and V_ bound to variables 0 and 1, the blocks of a and b defined, the
// coefficients tied (each held once for the sum, which releases it).
class TestSchmidt : public kaldux::Schmidt {
public:
  TestSchmidt(double u, double w, std::vector<std::vector<double>> k, std::vector<double> b_)
      : Schmidt(u, w)
  {
    const int count = static_cast<int>(b_.size());
    T_->setVariableIndex(0);
    V_->setVariableIndex(1);
    aSum->defineXVariables(2, count);
    bForm->defineXVariables(2, count);
    for (int i = 0; i < count; ++i) {
      bForm->set_scalar(i, b_[static_cast<size_t>(i)]);
      for (int j = 0; j <= i; ++j) {
        kaldux::Inverse* aij = new kaldux::Inverse;
        aij->retain();
        aij->tie1(*T_);
        aij->set_scalars1(k[static_cast<size_t>(i)][static_cast<size_t>(j)]);
        aSum->tie_ij(i, j, aij);
      }
    }
    Interaction::number_of_components(count);
    root->number_of_variables(count + 2);
    root->analyze_dependencies();
  }
};

// A Soave1 term of the given components, with covolumes and alpha parameters set.
inline std::unique_ptr<kaldux::Soave1> soaveTerm(std::initializer_list<SoaveComponent> components)
{
  auto t = std::make_unique<kaldux::Soave1>();
  t->number_of_components(static_cast<int>(components.size()));
  int i = 0;
  for (const SoaveComponent& c : components) {
    t->set_ai_parameters(i, c.ac, c.m, c.Tc);
    t->set_covolume(i++, c.b);
  }
  return t;
}

inline std::unique_ptr<kaldux::VdWr1> repulsionTerm(std::initializer_list<double> covolumes)
{
  auto t = std::make_unique<kaldux::VdWr1>();
  t->number_of_components(static_cast<int>(covolumes.size()));
  t->set_covolumes(covolumes);
  return t;
}

// A VdWr2 of two covolumes and the kbij step (l1, l2, Tb, dTb).
inline std::unique_ptr<kaldux::VdWr2> stepRepulsionTerm(double b0, double b1, double l1,
                                                        double l2, double Tb, double dTb)
{
  auto t = std::make_unique<kaldux::VdWr2>();
  t->number_of_components(2);
  t->set_covolumes({b0, b1});
  t->set_binary_interaction_kbij(1, 0, l1, l2, Tb, dTb);
  return t;
}

// Evaluates the term to fourth order at T (K), V (m3/mol) and the mole fractions.
inline void evaluate(kaldux::Interaction& term, double T, double V, std::initializer_list<double> x)
{
  term.temperature(T);
  term.volume(V);
  term.composition(x);
  term.calculate();
}

}  // namespace cubicterms
