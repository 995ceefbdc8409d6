/*
 * Computes the ideal-gas part as a value and four T derivatives in a local array, which writeLeaf
 * then puts into the leaf. The ordinary form is built in two steps, a polynomial in tau and theta
 * and then a logarithmic product added to it; fugacity mode replaces both with a constant.
 */
#include "kaldux/water/Hillid.h"

#include <cmath>

#include "kaldux/water/HillRes.h"

namespace kaldux {

Hillid::Hillid() : IdealLeaf("Hillid") {}

Hillid::~Hillid() = default;

void Hillid::calculate_fixed_parameters()
{
  double d[5];
  if (fugacity_mode) {
    // Added to the ln(Vc/V) of HillRes this leaves -ln V, so Vc cancels.
    d[0] = -std::log(HillRes::Vc);
    d[1] = d[2] = d[3] = d[4] = 0;
  } else {
    const double Tc = HillRes::Tc;
    const double C1 = kC[0], C2 = kC[1], C3 = kC[2], C4 = kC[3], C5 = kC[4], C6 = kC[5],
                 C7 = kC[6], C8 = kC[7];
    // tau = Tc/T and its derivatives
    const double tau = Tc / T;
    // Each step multiplies by -n/T; at T = Tc the results are -1/Tc, 2/Tc^2, -6/Tc^3 and 24/Tc^4.
    const double tau1 = -tau / T, tau2 = -2 * tau1 / T, tau3 = -3 * tau2 / T,
                 tau4 = -4 * tau3 / T;
    // powers of theta = T/Tc and their derivatives
    const double theta = T / Tc;
    const double Tc2 = Tc * Tc, Tc3 = Tc2 * Tc, Tc4 = Tc3 * Tc;
    const double theta2 = theta * theta, theta3 = theta2 * theta, theta4 = theta3 * theta;
    const double th1 = 1 / Tc;
    const double th2_1 = 2 * T / Tc2, th2_2 = 2 / Tc2;
    const double th3_1 = 3 * T * T / Tc3, th3_2 = 6 * T / Tc3, th3_3 = 6 / Tc3;
    const double th4_1 = 4 * T * T * T / Tc4, th4_2 = 12 * T * T / Tc4, th4_3 = 24 * T / Tc4,
                 th4_4 = 24 / Tc4;
    // the polynomial part
    d[0] = C1 * tau + C2 + C3 * theta + C4 * theta2 + C5 * theta3 + C6 * theta4;
    d[1] = C1 * tau1 + C3 * th1 + C4 * th2_1 + C5 * th3_1 + C6 * th4_1;
    // theta^n has no derivative beyond the nth, so C3 is gone here, C4 in the next line and C5 in
    // the last.
    d[2] = C1 * tau2 + C4 * th2_2 + C5 * th3_2 + C6 * th4_2;
    d[3] = C1 * tau3 + C5 * th3_3 + C6 * th4_3;
    d[4] = C1 * tau4 + C6 * th4_4;
    // (C8 - C7 tau) ln tau by the Leibniz rule
    const double f = C8 - C7 * tau;
    // f1 is -C7 tau1, hence positive; C8 is constant and drops out.
    const double f1 = C7 * tau / T, f2 = -2 * f1 / T, f3 = -3 * f2 / T, f4 = -4 * f3 / T;
    const double L = std::log(tau);
    const double L1 = -1 / T, L2 = 1 / (T * T), L3 = -2 / (T * T * T), L4 = 6 / (T * T * T * T);
    // Adds to the polynomial part, which must already be in d.
    d[0] += f * L;
    d[1] += f * L1 + f1 * L;
    d[2] += f * L2 + 2 * f1 * L1 + f2 * L;
    d[3] += f * L3 + 3 * f1 * L2 + 3 * f2 * L1 + f3 * L;
    d[4] += f * L4 + 4 * f1 * L3 + 6 * f2 * L2 + 4 * f3 * L1 + f4 * L;
  }
  writeLeaf(d);
}

}  // namespace kaldux
