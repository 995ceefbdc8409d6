#pragma once
// The Soave-Redlich-Kwong equation of a binary in closed form, written for these tests apart from
// the library's models, with the constants of its SRK1 phase (R = 8.31434, Omega_a 0.427480234,
// Omega_b 0.086664035, m = 0.48 + 1.574 w - 0.176 w^2, kij 0):
//   P = R T/(V - b) - a/(V (V + b)),  a = sum x_i x_j sqrt(a_i a_j),  b = sum x_i b_i,
//   ln phi_i = b_i/b (Z - 1) - ln(Z - B) - A/B (2 sum_j x_j a_ij/a - b_i/b) ln(1 + B/Z),
// the volume roots at (T, P) from the cubic Z^3 - Z^2 + (A - B - B^2) Z - A B = 0, and the
// bubble point by successive substitution on K_i = phi_i(liquid)/phi_i(vapour).
#include <algorithm>
#include <cmath>
#include <vector>

namespace soaveclosedform {

constexpr double R = 8.31434;  // J/(mol K)

struct Component {
  double Tc, Pc, omega;  // K, Pa
};
// The rows of SRK1's table.
constexpr Component kNC4{425.2, 3750000, 0.193};
constexpr Component kCH4{190.555, 4595000, 0.013};
constexpr Component kNC10{617.9, 2072000, 0.49};

class Binary {
public:
  Binary(Component c0, Component c1, double T) : T_(T)
  {
    const Component c[2] = {c0, c1};
    for (int i = 0; i < 2; ++i) {
      const double m = 0.48 + 1.574 * c[i].omega - 0.176 * c[i].omega * c[i].omega;
      const double s = 1 + m * (1 - std::sqrt(T / c[i].Tc));
      a_[i] = 0.427480234 * R * R * c[i].Tc * c[i].Tc / c[i].Pc * s * s;
      b_[i] = 0.086664035 * R * c[i].Tc / c[i].Pc;
    }
  }

  // Pressure (Pa) at V (m3/mol) and x1.
  double P(double V, double x1) const
  {
    const Mix m = mix(x1);
    return R * T_ / (V - m.b) - m.a / (V * (V + m.b));
  }

  // ln f_i (f in Pa) at V and x1.
  void lnf(double V, double x1, double out[2]) const
  {
    const double p = P(V, x1);
    lnphi(x1, p, p * V / (R * T_), out);
    const double x[2] = {1 - x1, x1};
    for (int i = 0; i < 2; ++i)
      out[i] += std::log(x[i] * p);
  }

  // The densest (liquid) or the least dense (vapour) root V at (P, x1); 0 when none.
  double root(double p, double x1, bool liquid) const
  {
    const Mix m = mix(x1);
    const double A = m.a * p / (R * T_ * R * T_), B = m.b * p / (R * T_);
    std::vector<double> z = cubicRoots(-1, A - B - B * B, -A * B);
    z.erase(std::remove_if(z.begin(), z.end(), [B](double v) { return !(v > B); }), z.end());
    if (z.empty())
      return 0;
    const double Z = liquid ? *std::min_element(z.begin(), z.end())
                            : *std::max_element(z.begin(), z.end());
    return Z * R * T_ / p;
  }

  // The bubble point of the liquid x1 from the guesses P (Pa) and y1: P, y1 and both volumes.
  struct Bubble {
    double P, y1, Vl, Vv;
  };
  Bubble bubble(double x1, double p, double y1) const
  {
    double y[2] = {1 - y1, y1};
    double Vl = 0, Vv = 0;
    for (int k = 0; k < 1000; ++k) {
      Vl = root(p, x1, true);
      Vv = root(p, y[1], false);
      double fl[2], fv[2];
      lnf(Vl, x1, fl);
      lnf(Vv, y[1], fv);
      // K_i x_i = y_i f_il/f_iv
      double sum = 0, Kx[2];
      for (int i = 0; i < 2; ++i) {
        Kx[i] = y[i] * std::exp(fl[i] - fv[i]);
        sum += Kx[i];
      }
      for (int i = 0; i < 2; ++i)
        y[i] = Kx[i] / sum;
      p *= sum;
      if (std::fabs(sum - 1) < 1e-14)
        break;
    }
    return {p, y[1], Vl, Vv};
  }

private:
  struct Mix {
    double a, b, ai[2];  // ai[i] = sum_j x_j a_ij
  };
  Mix mix(double x1) const
  {
    const double x[2] = {1 - x1, x1};
    Mix m{0, 0, {0, 0}};
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 2; ++j)
        m.ai[i] += x[j] * std::sqrt(a_[i] * a_[j]);
      m.a += x[i] * m.ai[i];
      m.b += x[i] * b_[i];
    }
    return m;
  }
  void lnphi(double x1, double p, double Z, double out[2]) const
  {
    const Mix m = mix(x1);
    const double A = m.a * p / (R * T_ * R * T_), B = m.b * p / (R * T_);
    for (int i = 0; i < 2; ++i)
      out[i] = b_[i] / m.b * (Z - 1) - std::log(Z - B) -
               A / B * (2 * m.ai[i] / m.a - b_[i] / m.b) * std::log(1 + B / Z);
  }
  // The real roots of z^3 + c2 z^2 + c1 z + c0 (Cardano, trigonometric form for three).
  static std::vector<double> cubicRoots(double c2, double c1, double c0)
  {
    const double q = (3 * c1 - c2 * c2) / 9, r = (9 * c2 * c1 - 27 * c0 - 2 * c2 * c2 * c2) / 54;
    const double D = q * q * q + r * r;
    if (D > 0) {
      const double s = std::cbrt(r + std::sqrt(D)), t = std::cbrt(r - std::sqrt(D));
      return {s + t - c2 / 3};
    }
    const double theta = std::acos(r / std::sqrt(-q * q * q));
    std::vector<double> z;
    for (int k = 0; k < 3; ++k)
      z.push_back(2 * std::sqrt(-q) * std::cos((theta + 2 * k * M_PI) / 3) - c2 / 3);
    return z;
  }

  double T_;
  double a_[2], b_[2];
};

}  // namespace soaveclosedform
