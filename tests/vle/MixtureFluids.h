#pragma once
// Van der Waals mixtures of n named components, built the way the library's mixture models
// are, for the tests and benchmarks of mixture phase behaviour:
//   term list   -ln(1 - b_m/V), -ln V, -a_m/(R T V)
//               a_m = sum_ij x_i x_j a_ij, a_ij = (1 - k_ij) sqrt(a_i a_j)
//               b_m = sum_ij x_i x_j b_ij, b_ij = (b_i + b_j)(1 - l_ij)/2
//               (quadratic mixing sums SumX2 over Leaf coefficients)
//   ideal gas   f(T) = h0/T - c ln T - s0, 0 in fugacity mode (the -ln V of the ideal gas is in
//               the term list, where the second- and third-order critical fills read it)
// so that P = R T/(V - b_m) - a_m/V^2 and A = R T (-ln(V - b_m) + f(T)) - a_m/V plus the ideal
// mixing. Model parameters: 0 k_01, 1 l_01 (tune: both); a value of 1 or more, or one that is
// not finite, is refused with errorflag 1. Pseudo-critical point by Kay's rule over the
// components' van der Waals critical points Tc = 8a/(27Rb), Pc = a/(27b^2), Vc = 3b. Start
// volumes of a component's saturation from Maxwell's construction, of a flash from the liquid of
// component 0 and the ideal gas.
//
// Header-only (include "vle/MixtureFluids.h" from a test, "tests/vle/MixtureFluids.h" from a
// benchmark).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Function.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/expression/SumX2.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/Interaction.h"
#include "../fluid/VanDerWaalsEquilibria.h"

namespace mixturefluids {

constexpr double R = 8.31434;  // J/(mol K)

// A component: a (Pa m6/mol2), b (m3/mol), molar mass (kg/mol).
struct Component {
  const char* name;
  double a, b, M;
  double Tc() const { return 8 * a / (27 * R * b); }
  double Pc() const { return a / (27 * b * b); }
  double Vc() const { return 3 * b; }
};

// Water-like and CO2-like as the pure test fluids, CH4-like and C3H8-like.
constexpr Component kWaterLike{"H2O", 0.5536, 3.049e-5, 0.018015268};
constexpr Component kCO2Like{"CO2", 0.3640, 4.267e-5, 0.04401};
constexpr Component kCH4Like{"CH4", 0.2303, 4.310e-5, 0.01604};
constexpr Component kC3H8Like{"C3H8", 0.9390, 9.047e-5, 0.04410};

// A quadratic mixing sum over constant Leaf coefficients E_ij, i >= j.
class QuadraticRule {
public:
  // Once: the coefficients stay tied in the sum.
  void size(int n)
  {
    if (!leaves_.empty())
      return;
    n_ = n;
    for (int k = 0; k < n * (n + 1) / 2; ++k) {
      leaves_.push_back(std::make_unique<kaldux::Leaf>());
      leaves_.back()->retain();
    }
    sum_.defineXVariables(2, n);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j <= i; ++j)
        sum_.tie_ij(i, j, &leaf(i, j));
  }
  // After the graph is sized: the coefficients depend on no variable.
  void makeConstant(int variables)
  {
    for (auto& l : leaves_) {
      l->number_of_variables(variables);
      for (int v = 0; v < variables; ++v)
        l->specify_variable_dependency(v, 0);
    }
  }
  void set(int i, int j, double value) { *leaf(i, j).dv() = value; }
  double get(int i, int j) { return *leaf(i, j).dv(); }
  kaldux::SumX2& sum() { return sum_; }

private:
  kaldux::Leaf& leaf(int i, int j)
  {
    if (i < j)
      std::swap(i, j);
    return *leaves_[static_cast<size_t>(i * (i + 1) / 2 + j)];
  }
  int n_ = 0;
  std::vector<std::unique_ptr<kaldux::Leaf>> leaves_;
  kaldux::SumX2 sum_;
};

// a = -ln(1 - b_m/V).
class CovolumeTerm : public kaldux::Repulsion {
public:
  CovolumeTerm()
  {
    for (kaldux::Expression* e : std::initializer_list<kaldux::Expression*>{
             &volume_, &bOverV_, &repulsion_, &b_.sum()})
      e->retain();
    volume_.setVariableIndex(1);
    b_.sum().setName("bm");
    bOverV_.tie2(b_.sum(), volume_);
    bOverV_.set_scalars1(-1);
    repulsion_.tie1(bOverV_);
    repulsion_.set_scalars3(-1, 1, 0);
    repulsion_.setName("-ln(1-bm/V)");
    root = &repulsion_;
  }
  ~CovolumeTerm() override { root = nullptr; }

  void number_of_components(int count) override
  {
    Interaction::number_of_components(count);
    b_.size(count);
    repulsion_.number_of_variables(count + 2);
    b_.makeConstant(count + 2);
    repulsion_.analyze_dependencies();
  }
  double getVolumeMinimum() override
  {
    double b = 0;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        b += x[i] * x[j] * b_.get(i, j);
    return b;
  }
  QuadraticRule& rule() { return b_; }

private:
  kaldux::FVar volume_;
  QuadraticRule b_;
  kaldux::Division bOverV_;
  kaldux::Logarithm repulsion_;
};

// a = -ln V.
class LogVolumeTerm : public kaldux::Interaction {
public:
  LogVolumeTerm()
  {
    volume_.retain();
    lnV_.retain();
    volume_.setVariableIndex(1);
    lnV_.tie1(volume_);
    lnV_.set_scalars3(-1, 0, 0);
    lnV_.setName("-lnV");
    root = &lnV_;
  }
  ~LogVolumeTerm() override { root = nullptr; }

  void number_of_components(int count) override
  {
    Interaction::number_of_components(count);
    lnV_.number_of_variables(count + 2);
    lnV_.analyze_dependencies();
  }

private:
  kaldux::FVar volume_;
  kaldux::Logarithm lnV_;
};

// a = -a_m/(R T V).
class AttractionTerm : public kaldux::Attraction {
public:
  AttractionTerm()
  {
    for (kaldux::Expression* e : std::initializer_list<kaldux::Expression*>{
             &volume_, &RT_, &RTV_, &attraction_, &a_.sum()})
      e->retain();
    volume_.setVariableIndex(1);
    RT_.setVariableIndex(0);
    RT_.set_scalars2(R, 0);
    a_.sum().setName("am");
    RTV_.tie2(RT_, volume_);
    attraction_.tie2(a_.sum(), RTV_);
    attraction_.set_scalars1(-1);
    attraction_.setName("-am/RTV");
    root = &attraction_;
  }
  ~AttractionTerm() override { root = nullptr; }

  void number_of_components(int count) override
  {
    Interaction::number_of_components(count);
    a_.size(count);
    attraction_.number_of_variables(count + 2);
    a_.makeConstant(count + 2);
    attraction_.analyze_dependencies();
  }
  QuadraticRule& rule() { return a_; }

private:
  kaldux::FVar volume_;
  QuadraticRule a_;
  kaldux::FVar RT_;
  kaldux::Product RTV_;
  kaldux::Division attraction_;
};

// The mixture of the given components with k_ij and l_ij of the pair (0, 1).
class VanDerWaalsMixture : public kaldux::FluidPhase {
public:
  VanDerWaalsMixture(std::vector<Component> components, int kind = kaldux::kVapour,
                     double k01 = 0.1, double l01 = 0)
      : FluidPhase(3, kind, 0), components_(std::move(components))
  {
    set_interaction(0, new CovolumeTerm);
    set_interaction(1, new LogVolumeTerm);
    set_interaction(2, new AttractionTerm);
    idealInteraction = new testfluids::IdealGasTerm(3.0, 150.0, 3.0, false);  // f(T) alone
    const int count = static_cast<int>(components_.size());
    number_of_components(count);
    for (int i = 0; i < count; ++i) {
      const Component& c = components_[static_cast<size_t>(i)];
      add_component(c.name);
      molarMass[i] = c.M;
      composition_of_component(i, 1.0 / count);
    }
    calculateBulkMolarWeight();
    k01_ = k01;
    l01_ = l01;
    writeRules();
    setModelName("van der Waals mixture");
    Vl0 = 1.05 * covolume().getVolumeMinimum();
    Vv0 = 1e-3;
  }

  // 0: k_01, 1: l_01.
  void set_model_parameter(int index, double value) override
  {
    if (index < 0 || index > 1 || !(value < 1) || !std::isfinite(value)) {
      errorflag = 1;
      return;
    }
    (index == 0 ? k01_ : l01_) = value;
    writeRules();
    errorflag = 0;
  }
  void tune(double* parameters) override
  {
    const double k = k01_, l = l01_;
    set_model_parameter(0, parameters[0]);
    if (errorflag == 0)
      set_model_parameter(1, parameters[1]);
    if (errorflag != 0) {  // neither is taken
      k01_ = k;
      l01_ = l;
      writeRules();
      errorflag = 1;
    }
  }
  double estimate_Vl0() override { return 1.05 * covolume().getVolumeMinimum(); }
  void calculate_the_pseudo_critical_point(double& Tpc, double& Ppc, double& Vpc) override
  {
    Tpc = Ppc = Vpc = 0;
    for (int i = 0; i < n; ++i) {
      const Component& c = components_[static_cast<size_t>(i)];
      Tpc += x[i] * c.Tc();
      Ppc += x[i] * c.Pc();
      Vpc += x[i] * c.Vc();
    }
  }

  // The coexisting volumes of the named component alone at T (Maxwell's construction); other
  // names, and temperatures outside (0.3 Tc, Tc), leave the start volumes.
  void initializeSaturationVolumesFromT(const char* name, double T) override
  {
    for (const Component& c : components_)
      if (name && std::string(name) == c.name && T > 0.3 * c.Tc() && T < c.Tc()) {
        const testfluids::Saturation s = testfluids::vanDerWaalsSaturation(c.a, c.b, T);
        Vl0 = s.Vl;
        Vv0 = s.Vv;
      }
  }
  // A flash at T (K) and P (bar): the saturated liquid of component 0 with x1 = 0.05 and the
  // ideal gas with y1 = 0.5 (component 0 above its critical temperature: 1.5 b).
  void initializeFlash2(double T, double P) override
  {
    const Component& c = components_[0];
    Vl0 = 1.5 * c.b;
    if (T > 0.3 * c.Tc() && T < c.Tc())
      Vl0 = testfluids::vanDerWaalsSaturation(c.a, c.b, T).Vl;
    Vv0 = R * T / (P * 1e5);
    xl[0] = 0.95;
    xl[1] = 0.05;
    xv[0] = 0.5;
    xv[1] = 0.5;
  }

  double k01() const { return k01_; }
  double l01() const { return l01_; }
  const Component& component(int i) const { return components_[static_cast<size_t>(i)]; }
  CovolumeTerm& covolume() { return *static_cast<CovolumeTerm*>(interactions[0]); }
  AttractionTerm& attraction() { return *static_cast<AttractionTerm*>(interactions[2]); }

private:
  void writeRules()
  {
    const int count = static_cast<int>(components_.size());
    for (int i = 0; i < count; ++i)
      for (int j = 0; j <= i; ++j) {
        const Component &ci = components_[static_cast<size_t>(i)],
                        &cj = components_[static_cast<size_t>(j)];
        const bool pair01 = i == 1 && j == 0;
        const double k = pair01 ? k01_ : 0, l = pair01 ? l01_ : 0;
        attraction().rule().set(i, j, (1 - k) * std::sqrt(ci.a * cj.a));
        covolume().rule().set(i, j, (ci.b + cj.b) * (1 - l) / 2);
      }
  }

  std::vector<Component> components_;
  double k01_ = 0, l01_ = 0;
};

// The water-like and CO2-like binary of the critical and equilibrium tests.
inline std::unique_ptr<VanDerWaalsMixture> waterCO2(int kind = kaldux::kVapour, double k01 = 0.1)
{
  return std::make_unique<VanDerWaalsMixture>(std::vector<Component>{kWaterLike, kCO2Like}, kind,
                                              k01);
}

// The first count of water-like, CO2-like, CH4-like and C3H8-like (at most four).
inline std::vector<Component> firstComponents(int count)
{
  std::vector<Component> c = {kWaterLike, kCO2Like, kCH4Like, kC3H8Like};
  c.resize(static_cast<size_t>(count));
  return c;
}

}  // namespace mixturefluids
