#pragma once
// Closed forms of the van der Waals binary of the test fluids (VanDerWaalsBinary): the
// derivatives of its molar Helmholtz energy with the ideal mixing, the stability function D2,
// the pressure and the fugacities, computed independently of the library.
//
// A(T, V, x) = R T (-ln(V - b(x)) + f(T) + x0 ln x0 + x1 ln x1) - a(x)/V, b linear and a
// quadratic in x = x1, a_ij = (1 - k_ij) sqrt(a_i a_j).
#include <cmath>
#include <vector>

#include "TestFluids.h"

namespace testfluids {

// An entry of the critical block of a phase with its orders in V, x and T (the arguments of
// BinaryClosedForm::derivative).
struct BlockCell {
  const char* name;
  double kaldux::FluidPhase::*member;
  int v, x, t;
};

// Every entry of the block but A and A_T.
inline const std::vector<BlockCell>& criticalBlockCells()
{
  using kaldux::FluidPhase;
  static const std::vector<BlockCell> cells = {
      {"A_V", &FluidPhase::A_V, 1, 0, 0},       {"A_x", &FluidPhase::A_x, 0, 1, 0},
      {"A_xx", &FluidPhase::A_xx, 0, 2, 0},     {"A_xV", &FluidPhase::A_xV, 1, 1, 0},
      {"A_VV", &FluidPhase::A_VV, 2, 0, 0},     {"A_xxx", &FluidPhase::A_xxx, 0, 3, 0},
      {"A_xxV", &FluidPhase::A_xxV, 1, 2, 0},   {"A_xVV", &FluidPhase::A_xVV, 2, 1, 0},
      {"A_VVV", &FluidPhase::A_VVV, 3, 0, 0},   {"A_xxxx", &FluidPhase::A_xxxx, 0, 4, 0},
      {"A_xxxV", &FluidPhase::A_xxxV, 1, 3, 0}, {"A_xxVV", &FluidPhase::A_xxVV, 2, 2, 0},
      {"A_xVVV", &FluidPhase::A_xVVV, 3, 1, 0}, {"A_VVVV", &FluidPhase::A_VVVV, 4, 0, 0},
      {"A_VT", &FluidPhase::A_VT, 1, 0, 1},     {"A_xT", &FluidPhase::A_xT, 0, 1, 1},
      {"A_VVT", &FluidPhase::A_VVT, 2, 0, 1},   {"A_xVT", &FluidPhase::A_xVT, 1, 1, 1},
      {"A_xxT", &FluidPhase::A_xxT, 0, 2, 1},   {"A_VVVT", &FluidPhase::A_VVVT, 3, 0, 1},
      {"A_xVVT", &FluidPhase::A_xVVT, 2, 1, 1}, {"A_xxVT", &FluidPhase::A_xxVT, 1, 2, 1},
      {"A_xxxT", &FluidPhase::A_xxxT, 0, 3, 1}, {"A_VTT", &FluidPhase::A_VTT, 1, 0, 2},
      {"A_xVTT", &FluidPhase::A_xVTT, 1, 1, 2}, {"A_VVTT", &FluidPhase::A_VVTT, 2, 0, 2},
      {"A_xxTT", &FluidPhase::A_xxTT, 0, 2, 2},
  };
  return cells;
}

struct BinaryClosedForm {
  double a0 = kWaterA, a1 = kCO2A;
  double b0 = kWaterB, b1 = kCO2B;
  double k01 = 0.1;

  double a01() const { return (1 - k01) * std::sqrt(a0 * a1); }
  double a(double x) const { return (1 - x) * (1 - x) * a0 + 2 * x * (1 - x) * a01() + x * x * a1; }
  double b(double x) const { return (1 - x) * b0 + x * b1; }

  // d^(i+j+k) A / dV^i dx^j dT^k for i + j >= 1, k <= 2.
  double derivative(int i, int j, int k, double T, double V, double x) const
  {
    const double db = b1 - b0;
    const double u = V - b(x);
    const int n = i + j;
    // -ln u with u linear in V (slope 1) and x (slope -db)
    double phi = std::pow(-1.0, n) * std::tgamma(n) / std::pow(u, n) * std::pow(-db, j);
    if (i == 0) {
      const double x0 = 1 - x, x1 = x;
      const double mixing[] = {0,
                               std::log(x1 / x0),
                               1 / (x0 * x1),
                               (x1 - x0) / (x0 * x0 * x1 * x1),
                               2 * (x0 * x0 - x0 * x1 + x1 * x1) / std::pow(x0 * x1, 3)};
      phi += mixing[j];
    }
    const double aDerivatives[] = {a(x), -2 * (1 - x) * a0 + 2 * (1 - 2 * x) * a01() + 2 * x * a1,
                                   2 * a0 - 4 * a01() + 2 * a1, 0, 0};
    const double attraction =
        aDerivatives[j] * std::pow(-1.0, i) * std::tgamma(i + 1) / std::pow(V, i + 1);
    if (k == 0)
      return R * T * phi - attraction;
    if (k == 1)
      return R * phi;
    return 0;
  }

  // D2 and D3 with a scale of their terms, at (T, V, x).
  void criticality(double T, double V, double x, double& D2, double& D2scale, double& D3,
                   double& D3scale) const
  {
    auto d = [&](int i, int j) { return derivative(i, j, 0, T, V, x); };
    const double VV = d(2, 0), xx = d(0, 2), xV = d(1, 1);
    D2 = VV * xx - xV * xV;
    D2scale = std::fabs(VV * xx) + xV * xV;
    const double t[] = {d(0, 3) * VV * VV * VV, -3 * d(1, 2) * VV * VV * xV,
                        3 * d(2, 1) * VV * xV * xV, -d(3, 0) * xV * xV * xV};
    D3 = t[0] + t[1] + t[2] + t[3];
    D3scale = std::fabs(t[0]) + std::fabs(t[1]) + std::fabs(t[2]) + std::fabs(t[3]);
  }

  // D2 and its V derivative (at fixed T and x), dD2/dx (at fixed T and V).
  double D2(double T, double V, double x) const
  {
    auto d = [&](int i, int j) { return derivative(i, j, 0, T, V, x); };
    return d(2, 0) * d(0, 2) - d(1, 1) * d(1, 1);
  }
  double dD2dV(double T, double V, double x) const
  {
    auto d = [&](int i, int j) { return derivative(i, j, 0, T, V, x); };
    return d(3, 0) * d(0, 2) + d(1, 2) * d(2, 0) - 2 * d(1, 1) * d(2, 1);
  }
  double dD2dx(double T, double V, double x) const
  {
    auto d = [&](int i, int j) { return derivative(i, j, 0, T, V, x); };
    return d(0, 3) * d(2, 0) + d(2, 1) * d(0, 2) - 2 * d(1, 1) * d(1, 2);
  }

  double P(double T, double V, double x) const { return R * T / (V - b(x)) - a(x) / (V * V); }
  // (dP/dV) at fixed T and x
  double dPdV(double T, double V, double x) const
  {
    return -R * T / ((V - b(x)) * (V - b(x))) + 2 * a(x) / (V * V * V);
  }
  // Fugacity of component i (Pa): x_i P phi_i with
  // ln phi_i = b_i/(V - b) - ln(P (V - b)/(R T)) - 2 sum_j x_j a_ij/(R T V), that is
  // x_i R T/(V - b) exp(b_i/(V - b) - 2 sum_j x_j a_ij/(R T V)), also where P < 0.
  double fugacity(int i, double T, double V, double x) const
  {
    const double bi = i == 0 ? b0 : b1;
    const double sum = i == 0 ? (1 - x) * a0 + x * a01() : (1 - x) * a01() + x * a1;
    const double u = V - b(x);
    return (i == 0 ? 1 - x : x) * R * T / u * std::exp(bi / u - 2 * sum / (R * T * V));
  }
};

}  // namespace testfluids
