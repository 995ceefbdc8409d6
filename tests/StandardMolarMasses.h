#pragma once
// Molar masses (kg/mol) summed from the standard atomic weights (IUPAC 2005, Wieser 2006,
// Pure Appl. Chem. 78, 2051), the reference the library's component tables must meet;
// water's is the IAPWS 18.015268 g/mol.

namespace molarmass {

constexpr double kH = 1.00794, kC = 12.0107, kN = 14.0067, kO = 15.9994, kS = 32.065;
constexpr double kNa = 22.98977, kCl = 35.453, kK = 39.0983, kAr = 39.948;  // g/mol

constexpr double kH2O = 0.018015268;
constexpr double kCO2 = (kC + 2 * kO) * 1e-3;
constexpr double kCH4 = (kC + 4 * kH) * 1e-3;
constexpr double kN2 = 2 * kN * 1e-3;
constexpr double kH2S = (2 * kH + kS) * 1e-3;
constexpr double kC2H6 = (2 * kC + 6 * kH) * 1e-3;
constexpr double kArgon = kAr * 1e-3;
constexpr double kNaCl = (kNa + kCl) * 1e-3;
constexpr double kKCl = (kK + kCl) * 1e-3;

}  // namespace molarmass
