#pragma once
// Small fluid models assembled from the framework, for the tests of the fluid framework and of
// everything built on it, and for the benchmarks:
//   IdealGasTerm     a = -ln V + f(T), f(T) = h0/T - c ln T - s0 (c = Cv/R of the gas)
//   VanDerWaalsTerm  a = -ln(1 - b/V) - a_m/(R T V), b = sum b_i x_i,
//                    a_m = sum_ij a_ij x_i x_j, a_ij = (1 - k_ij) sqrt(a_i a_j)
//                    (a_m a quadratic form, or a mixing sum over constant nodes a_ij)
//   IdealGas         the ideal-gas term alone, as the phase's separate ideal-gas term
//   VanDerWaals      one component: a van der Waals term and an ideal-gas term
//   VanDerWaalsBinary two components with a quadratic mixing rule
// so that P = R T / (V - b) - a_m / V^2 and A = R T (-ln(V - b) + f(T)) - a_m / V.
//
// Header-only: every test folder is its own program and the benchmarks are programs too, so
// each one that includes this file compiles its own copy (include "fluid/TestFluids.h" from
// a test, "tests/fluid/TestFluids.h" from a benchmark).
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Function.h"
#include "kaldux/expression/Linear.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/expression/SumX2.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/Interaction.h"
#include "kaldux/fluid/VenturiInteraction.h"

namespace testfluids {

constexpr double R = 8.31434;  // J/(mol K)

// Water-like and carbon-dioxide-like van der Waals constants: a in Pa m6/mol2, b in m3/mol
// (critical points near 647 K, 220 bar and 304 K, 74 bar).
constexpr double kWaterA = 0.5536, kWaterB = 3.049e-5;
constexpr double kCO2A = 0.3640, kCO2B = 4.267e-5;

// f(T) = h0/T - c ln T - s0 of the ideal-gas terms and its first four derivatives at t.
inline void idealGasF(double c, double h0, double s0, double t, double d[5])
{
  d[0] = h0 / t - c * std::log(t) - s0;
  d[1] = -h0 / (t * t) - c / t;
  d[2] = 2 * h0 / (t * t * t) + c / (t * t);
  d[3] = -6 * h0 / (t * t * t * t) - 2 * c / (t * t * t);
  d[4] = 24 * h0 / (t * t * t * t * t) + 6 * c / (t * t * t * t);
}

// a = -ln V + f(T) with f(T) = h0/T - c ln T - s0: Z = 1, U = c R T + R h0, Cv = c R.
// In fugacity mode f is 0, so that the term adds nothing to ln(phi Z) beyond the ideal 1 - ln V.
// Without the logarithm (withLogVolume false) the term is f(T) alone, for models whose -ln V
// is in their term list.
class IdealGasTerm : public kaldux::Interaction {
public:
  explicit IdealGasTerm(double c = 2.5, double h0 = 150.0, double s0 = 3.0,
                        bool withLogVolume = true)
      : c_(c), h0_(h0), s0_(s0)
  {
    for (kaldux::Expression* e : {static_cast<kaldux::Expression*>(&volume_),
                                  static_cast<kaldux::Expression*>(&lnV_),
                                  static_cast<kaldux::Expression*>(&f_),
                                  static_cast<kaldux::Expression*>(&sum_)})
      e->retain();
    volume_.setName("V");
    lnV_.setName("lnV");
    f_.setName("f(T)");
    sum_.setName("ideal");
    volume_.setVariableIndex(1);
    lnV_.tie1(volume_);
    sum_.tie2(lnV_, f_);
    sum_.set_scalars3(withLogVolume ? -1 : 0, 1, 0);
    root = &sum_;
    setModelName("ideal gas");
  }
  ~IdealGasTerm() override { root = nullptr; }

  void number_of_components(int count) override
  {
    Interaction::number_of_components(count);
    sum_.number_of_variables(count + 2);
    for (int i = 1; i < count + 2; ++i)
      f_.specify_variable_dependency(i, 0);
    sum_.analyze_dependencies();
  }

  void calculate_fixed_parameters() override
  {
    double d[5] = {0, 0, 0, 0, 0};
    if (!fugacity_mode)
      f(T, d);
    *f_.dv() = d[0];
    *f_.dv(0) = d[1];
    *f_.dv(0, 0) = d[2];
    *f_.dv(0, 0, 0) = d[3];
    *f_.dv(0, 0, 0, 0) = d[4];
  }

  // f and its first four derivatives at T.
  void f(double t, double d[5]) const { idealGasF(c_, h0_, s0_, t, d); }
  double c() const { return c_; }
  double h0() const { return h0_; }

private:
  double c_, h0_, s0_;
  kaldux::FVar volume_;
  kaldux::Logarithm lnV_;
  kaldux::Leaf f_;
  kaldux::Sum2 sum_;
};

// a = -ln(1 - b/V) - a_m/(R T V), the van der Waals term without the ideal -ln V.
class VanDerWaalsTerm : public kaldux::Attraction {
public:
  // The node of a_m: the quadratic form LineaX2 or the mixing sum SumX2.
  enum class AMixing { Form, Sum };

  // Component constants a_i, b_i and the binary parameters k_ij (row-major, n x n; empty: 0).
  VanDerWaalsTerm(std::vector<double> a, std::vector<double> b, std::vector<double> k = {},
                  AMixing mixing = AMixing::Form)
      : a_(std::move(a)), b_(std::move(b)), k_(std::move(k)), mixing_(mixing)
  {
    kaldux::Expression* nodes[] = {&volume_, &bMix_, &bOverV_, &repulsion_,  &aMix_, &aSum_,
                                   &RT_,     &RTV_,  &attraction_, &sum_};
    for (kaldux::Expression* e : nodes)
      e->retain();
    volume_.setName("V");
    bMix_.setName("b");
    bOverV_.setName("-b/V");
    repulsion_.setName("-ln(1-b/V)");
    aMix_.setName("a");
    aSum_.setName("a");
    RT_.setName("RT");
    RTV_.setName("RTV");
    attraction_.setName("-a/RTV");
    sum_.setName("vdW");

    volume_.setVariableIndex(1);
    RT_.setVariableIndex(0);
    RT_.set_scalars2(R, 0);
    bOverV_.tie2(bMix_, volume_);
    bOverV_.set_scalars1(-1);
    repulsion_.tie1(bOverV_);
    repulsion_.set_scalars3(-1, 1, 0);
    RTV_.tie2(RT_, volume_);
    if (mixing_ == AMixing::Sum)
      attraction_.tie2(aSum_, RTV_);
    else
      attraction_.tie2(aMix_, RTV_);
    attraction_.set_scalars1(-1);
    sum_.tie2(repulsion_, attraction_);
    root = &sum_;
    setModelName("van der Waals");
  }
  ~VanDerWaalsTerm() override { root = nullptr; }

  void number_of_components(int count) override
  {
    Interaction::number_of_components(count);
    bMix_.defineXVariables(2, count);
    aMix_.defineXVariables(2, count);
    if (mixing_ == AMixing::Sum)
      aSum_.defineXVariables(2, count);
    aijNodes_.clear();
    for (int i = 0; i < count; ++i) {
      bMix_.set_scalar(i, b_[static_cast<size_t>(i)]);
      for (int j = 0; j <= i; ++j) {
        aMix_.set_scalar(i, j, aij(i, j));
        if (mixing_ != AMixing::Sum)
          continue;
        aijNodes_.push_back(std::make_unique<kaldux::KVar>());
        aijNodes_.back()->retain();
        aijNodes_.back()->set_scalars1(aij(i, j));
        aSum_.tie_ij(i, j, aijNodes_.back().get());
      }
    }
    if (mixing_ == AMixing::Sum)
      aSum_.number_of_variables(count + 2);  // the new a_ij, also when the count is the same
    sum_.number_of_variables(count + 2);
    sum_.analyze_dependencies();
  }

  // The covolume b of the mixture.
  double getVolumeMinimum() override
  {
    double b = 0;
    for (int i = 0; i < n; ++i)
      b += b_[static_cast<size_t>(i)] * x[i];
    return b;
  }

  double aij(int i, int j) const
  {
    const size_t m = b_.size();
    const double k = k_.empty() ? 0.0 : k_[static_cast<size_t>(i) * m + static_cast<size_t>(j)];
    return (1 - k) * std::sqrt(a_[static_cast<size_t>(i)] * a_[static_cast<size_t>(j)]);
  }
  double bi(int i) const { return b_[static_cast<size_t>(i)]; }

private:
  std::vector<double> a_, b_, k_;
  AMixing mixing_;
  kaldux::FVar volume_;
  kaldux::LineaX bMix_;
  kaldux::Division bOverV_;
  kaldux::Logarithm repulsion_;
  kaldux::LineaX2 aMix_;
  std::vector<std::unique_ptr<kaldux::KVar>> aijNodes_;  // a_ij of the mixing sum
  kaldux::SumX2 aSum_;
  kaldux::FVar RT_;
  kaldux::Product RTV_;
  kaldux::Division attraction_;
  kaldux::Sum2 sum_;
};

// An ideal gas of one component of molar mass M (kg/mol).
class IdealGas : public kaldux::FluidPhase {
public:
  explicit IdealGas(int kind = kaldux::kVapour, double c = 2.5, double molarMass_ = 0.028)
      : FluidPhase(0, kind, 0)
  {
    idealInteraction = new IdealGasTerm(c);
    number_of_components(1);
    molarMass[0] = molarMass_;
    M = molarMass_;
    setModelName("ideal gas");
    Vl0 = 1e-3;
  }
  IdealGasTerm& term() { return *static_cast<IdealGasTerm*>(idealInteraction); }
};

// A one-component van der Waals fluid (water-like constants by default).
class VanDerWaals : public kaldux::FluidPhase {
public:
  explicit VanDerWaals(int kind = kaldux::kVapour, double a = kWaterA, double b = kWaterB,
                       double molarMass_ = 0.018015268)
      : FluidPhase(1, kind, 0)
  {
    set_interaction(0, new VanDerWaalsTerm({a}, {b}));
    idealInteraction = new IdealGasTerm(3.0);
    number_of_components(1);
    molarMass[0] = molarMass_;
    M = molarMass_;
    setModelName("van der Waals");
    Vl0 = 1.05 * b;
  }
  VanDerWaalsTerm& term() { return *static_cast<VanDerWaalsTerm*>(interactions[0]); }
  IdealGasTerm& ideal() { return *static_cast<IdealGasTerm*>(idealInteraction); }
};

// The same fluid whose ideal-gas term gives its pressure but no heat capacity, as a model
// without an ideal-gas part of its own (no substance's heat capacity either).
class VanDerWaalsWithoutHeatCapacity : public VanDerWaals {
public:
  using VanDerWaals::VanDerWaals;
  bool idealGasTermGivesHeatCapacity() override { return false; }
};

// A van der Waals mixture of a water-like and a carbon-dioxide-like component, k_01 = 0.1.
class VanDerWaalsBinary : public kaldux::FluidPhase {
public:
  explicit VanDerWaalsBinary(int kind = kaldux::kVapour, double k01 = 0.1, char venturi = 0)
      : FluidPhase(1, kind, venturi)
  {
    set_interaction(0, new VanDerWaalsTerm({kWaterA, kCO2A}, {kWaterB, kCO2B},
                                           {0, k01, k01, 0}));
    idealInteraction = new IdealGasTerm(3.0);
    number_of_components(2);
    molarMass[0] = 0.018015268;
    molarMass[1] = 0.04401;
    if (venturi)
      static_cast<kaldux::VenturiInteraction*>(interactions[nInteractions - 1])
          ->setMolarWeights(molarMass);
    composition({0.7, 0.3});
    setModelName("van der Waals binary");
    Vl0 = 1.05 * kCO2B;
  }
  // The liquid start just above the covolume of the current mixture.
  double estimate_Vl0() override { return 1.05 * term().getVolumeMinimum(); }
  VanDerWaalsTerm& term() { return *static_cast<VanDerWaalsTerm*>(interactions[0]); }
};

// Closed forms of the one-component van der Waals fluid with its ideal-gas term
// f(T) = h0/T - c ln T - s0: a_total = -ln(V - b) - a/(R T V) + f(T).
struct VanDerWaalsClosedForm {
  double a = kWaterA, b = kWaterB, c = 3.0, h0 = 150.0, s0 = 3.0, M = 0.018015268;

  double f(double T) const { return h0 / T - c * std::log(T) - s0; }
  double P(double T, double V) const { return R * T / (V - b) - a / (V * V); }
  double dPdT(double, double V) const { return R / (V - b); }
  double dPdV(double T, double V) const
  {
    return -R * T / ((V - b) * (V - b)) + 2 * a / (V * V * V);
  }
  double d2PdTdV(double, double V) const { return -R / ((V - b) * (V - b)); }
  double d2PdV2(double T, double V) const
  {
    return 2 * R * T / ((V - b) * (V - b) * (V - b)) - 6 * a / (V * V * V * V);
  }
  double Z(double T, double V) const { return P(T, V) * V / (R * T); }
  double A(double T, double V) const { return R * T * (-std::log(V - b) + f(T)) - a / V; }
  double U(double T, double V) const { return -a / V + R * h0 + c * R * T; }
  double S(double T, double V) const { return (U(T, V) - A(T, V)) / T; }
  double H(double T, double V) const { return U(T, V) + P(T, V) * V; }
  double G(double T, double V) const { return A(T, V) + P(T, V) * V; }
  double Cv() const { return c * R; }
  double dVdT(double T, double V) const { return -dPdT(T, V) / dPdV(T, V); }
  double Cp(double T, double V) const
  {
    return Cv() - T * dPdT(T, V) * dPdT(T, V) / dPdV(T, V);
  }
  double soundSpeed(double T, double V) const
  {
    const double dPdVs = dPdV(T, V) - T * dPdT(T, V) * dPdT(T, V) / Cv();
    return std::sqrt(-V * V / M * dPdVs);
  }
  // (dT/dP) at constant H = (T (dV/dT)_P - V) / Cp, K/Pa
  double JT(double T, double V) const { return (T * dVdT(T, V) - V) / Cp(T, V); }
  double lnPhi(double T, double V) const
  {
    return b / (V - b) - std::log(Z(T, V) * (1 - b / V)) - 2 * a / (R * T * V);
  }
  // Real roots of P V^3 - (P b + R T) V^2 + a V - a b = 0, increasing.
  std::vector<double> volumes(double T, double P_) const
  {
    const double c2 = -(P_ * b + R * T) / P_, c1 = a / P_, c0 = -a * b / P_;
    const double q = (3 * c1 - c2 * c2) / 9, r = (9 * c2 * c1 - 27 * c0 - 2 * c2 * c2 * c2) / 54;
    const double disc = q * q * q + r * r;
    std::vector<double> roots;
    if (disc > 0) {
      const double s = std::cbrt(r + std::sqrt(disc)), t = std::cbrt(r - std::sqrt(disc));
      roots.push_back(s + t - c2 / 3);
    } else {
      const double theta = std::acos(r / std::sqrt(-q * q * q));
      for (int k = 0; k < 3; ++k)
        roots.push_back(2 * std::sqrt(-q) * std::cos((theta + 2 * std::numbers::pi * k) / 3) - c2 / 3);
      std::sort(roots.begin(), roots.end());
    }
    // polish on the cubic
    for (double& v : roots)
      for (int it = 0; it < 3; ++it) {
        const double g = P_ * v * v * v - (P_ * b + R * T) * v * v + a * v - a * b;
        const double dg = 3 * P_ * v * v - 2 * (P_ * b + R * T) * v + a;
        v -= g / dg;
      }
    return roots;
  }
};

}  // namespace testfluids
