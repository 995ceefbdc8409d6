#pragma once
// Terms of the cubic family set up for the tests: a Schmidt term bound by a test subclass, and
// the repulsion and attraction terms with component data (CO2, CH4, H2O with the SRK
// constants).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kaldux/eos/cubicterms/Schmidt.h"
#include "kaldux/eos/cubicterms/DaridonInt.h"
#include "kaldux/eos/cubicterms/Ruvek.h"
#include "kaldux/eos/cubicterms/Soave1.h"
#include "kaldux/eos/cubicterms/Soave2.h"
#include "kaldux/eos/cubicterms/StryjekVera.h"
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

// Stryjek-Vera constants of a component: ac (Pa m6/mol2), Tc (K), kappa0, kappa1, b (m3/mol).
struct StryjekVeraComponent {
  double ac, Tc, kappa0, kappa1, b;
};

// The two components of StryjekVera::test, and water with the PRSV constants and a kappa1.
inline constexpr StryjekVeraComponent kSVTest0{0.5, 304.0, 1.2, 0.04, 1.8e-5};
inline constexpr StryjekVeraComponent kSVTest1{0.1, 190.0, 0.4, 0.001, 2.5e-5};
inline const StryjekVeraComponent kSVWater{31.607855222133566 * 647.096 * 647.096 / 22006400,
                                           647.096, 0.8716063, -0.0665,
                                           0.64682239464 * 647.096 / 22006400};

// A StryjekVera term of the given components, with covolumes and alpha parameters set.
inline std::unique_ptr<kaldux::StryjekVera> stryjekVeraTerm(
    std::initializer_list<StryjekVeraComponent> components)
{
  auto t = std::make_unique<kaldux::StryjekVera>();
  t->number_of_components(static_cast<int>(components.size()));
  int i = 0;
  for (const StryjekVeraComponent& c : components) {
    t->set_ai_parameters(i, c.ac, c.Tc, c.kappa0, c.kappa1);
    t->set_covolume(i++, c.b);
  }
  return t;
}

// Parameters of a component of Ruvek: Tc (K), Pc (Pa), omega and the alpha parameters m, L2,
// L30, L31, L4, N4.
struct RuvekComponent {
  double Tc, Pc, omega, m, L2, L30, L31, L4, N4;
};

// Water with its fitted alpha parameters (the self-check case), and a gas of another shape.
inline constexpr RuvekComponent kRuvekWater{647.13,      22055000,    0.345,
                                            0.85360439,  0.892972678, 0.905476289,
                                            0.869215621, 0.888479072, 1.007293331};
inline constexpr RuvekComponent kRuvekGas{304.21, 7383000, 0.225, 0.7, 0.6, 0.5, 0.9, 0.55, 1.3};

// A Ruvek term of the variant with the given components.
inline std::unique_ptr<kaldux::Ruvek> ruvekTerm(int variant,
                                                std::initializer_list<RuvekComponent> components)
{
  auto t = std::make_unique<kaldux::Ruvek>(variant);
  t->number_of_components(static_cast<int>(components.size()));
  int i = 0;
  for (const RuvekComponent& c : components)
    t->set_parameters(i++, c.Tc, c.Pc, c.omega, c.m, c.L2, c.L30, c.L31, c.L4, c.N4);
  return t;
}

// A Soave2 term of two SRK components with the kaij step (k1, k2, Ta, dTa) and the kbij step
// (l1, l2, Tb, dTb).
inline std::unique_ptr<kaldux::Soave2> soave2Term(const SoaveComponent& c0,
                                                  const SoaveComponent& c1,
                                                  std::initializer_list<double> kaijStep,
                                                  std::initializer_list<double> kbijStep)
{
  auto t = std::make_unique<kaldux::Soave2>();
  t->number_of_components(2);
  int i = 0;
  for (const SoaveComponent* c : {&c0, &c1}) {
    t->set_ai_parameters(i, c->ac, c->m, c->Tc);
    t->set_covolume(i++, c->b);
  }
  const double* k = kaijStep.begin();
  const double* l = kbijStep.begin();
  t->set_binary_interaction_kaij(1, 0, k[0], k[1], k[2], k[3]);
  t->set_binary_interaction_kbij(1, 0, l[0], l[1], l[2], l[3]);
  return t;
}

// A component of DaridonInt: ac (Pa m6/mol2), m, Tc (K), b (m3/mol) with the Peng-Robinson
// constants of DaridonEOS (ac = 0.45724 R^2 Tc^2/Pc, b = 0.0778 R Tc/Pc, m(omega) below 0.4),
// and the parameters of its pair with water: k0, beta0, beta1, beta2, lambda.
struct DaridonComponent {
  double ac, m, Tc, b;
  double k0, beta0, beta1, beta2, lambda;
};

inline DaridonComponent daridonComponent(double Tc, double Pc, double omega,
                                         std::initializer_list<double> pair)
{
  const double* p = pair.begin();
  return {0.45724 * R * R * Tc * Tc / Pc, 0.418 + 1.58 * omega - 0.58 * omega * omega, Tc,
          0.0778 * R * Tc / Pc, p[0], p[1], p[2], p[3], p[4]};
}

// Water, methane and n-butane with their rows of the water pairs.
inline const DaridonComponent kDaridonWater = daridonComponent(647.096, 22064000, 0.344,
                                                               {0, 0, 0, 0, 0});
inline const DaridonComponent kDaridonMethane =
    daridonComponent(190.564, 4599200, 0.01142, {0.5, -1.7885, 2.616, -1.0792, 1.0});
inline const DaridonComponent kDaridonButane =
    daridonComponent(425.12, 3796000, 0.2, {0.48332, -1.32614, 1.614, -0.5712, 2.0});

// A DaridonInt of the components (water first), their pairs with water set.
inline std::unique_ptr<kaldux::DaridonInt> daridonTerm(
    std::initializer_list<DaridonComponent> components, bool dependencyAnalysis = true)
{
  auto t = std::make_unique<kaldux::DaridonInt>(dependencyAnalysis);
  t->number_of_components(static_cast<int>(components.size()));
  int i = 0;
  for (const DaridonComponent& c : components) {
    t->set_parametersx(i, c.ac, c.m, c.Tc, c.b);
    if (i > 0)
      t->set_binary_parameters(i, c.k0, c.beta0, c.beta1, c.beta2, c.lambda);
    ++i;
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

// The lines that the term's print_parameters writes.
inline std::vector<std::string> printedLines(kaldux::Interaction& term)
{
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* f = open_memstream(&buffer, &size);
  term.print_parameters(f);
  std::fclose(f);
  std::istringstream in(std::string(buffer, size));
  std::free(buffer);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// The six lines of the printout of a two-component term: "bi" for component 0, its diagonal
// "aij" line, "bi" for component 1, its two "aij" lines, the "a" line.
inline void expectTwoComponentPrintout(const std::vector<std::string>& lines)
{
  ASSERT_EQ(lines.size(), 6u);
  const char* labels[] = {"bi ", "aij ", "bi ", "aij ", "aij ", "a "};
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i].rfind(labels[i], 0), 0u) << lines[i];
}

}  // namespace cubicterms
