#pragma once
// Saturation states of the IAPWS-95 revised release (Table 8, two-phase region), and the
// values the model gives with the first edition's ideal-gas constants.
//
// The ideal-gas part uses the first edition's n1 and n2 (see Wagnerid): s/R holds -n1 and
// h/(R T) holds tau n2, which shifts s by -R dn1 and h by R Tc dn2 (R the release's gas
// constant); pressures and densities are the release's.
#include <cmath>
#include <ostream>

namespace watertest {

struct SaturationCase {
  const char* name;
  double T;                 // K
  double p;                 // MPa
  double rhoL, rhoV;        // kg/m3
  double hL, hV;            // kJ/kg
  double sL, sV;            // kJ/(kg K)
};

inline constexpr SaturationCase kSaturationTable[] = {
    {"T275", 275, 0.698451167e-3, 0.999887406e3, 0.550664919e-2, 0.775972202e1,
     0.250428995e4, 0.283094670e-1, 0.910660121e1},
    {"T450", 450, 0.932203564, 0.890341250e3, 0.481200360e1, 0.749161585e3, 0.277441078e4,
     0.210865845e1, 0.660921221e1},
    {"T625", 625, 0.169082693e2, 0.567090385e3, 0.118290280e3, 0.168626976e4, 0.255071625e4,
     0.380194683e1, 0.518506121e1},
};

inline void PrintTo(const SaturationCase& c, std::ostream* os)
{
  *os << c.name;
}

namespace saturation {

constexpr double kM = 0.018015268;  // kg/mol
constexpr double kRIapws = 0.46151805e3 * kM;  // J/(mol K)
constexpr double kTc = 647.096;
// first edition minus revised release
constexpr double kDeltaN1 = -8.32044648201 - -8.3204464837497;
constexpr double kDeltaN2 = 6.6832105268 - 6.6832105275932;

}  // namespace saturation

// The release's values as the library gives them (pressure in bar, h in kJ/kg, s in
// kJ/(kg K)).
struct LibrarySaturation {
  double P, hL, hV, sL, sV;
};

inline LibrarySaturation librarySaturation(const SaturationCase& c)
{
  using namespace saturation;
  const double dh = kRIapws / kM * kTc * kDeltaN2 * 1e-3;
  const double ds = -kRIapws / kM * kDeltaN1 * 1e-3;
  return {c.p * 10, c.hL + dh, c.hV + dh, c.sL + ds, c.sV + ds};
}

// Half a unit of the ninth significant digit.
inline double ninthDigit(double x)
{
  return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(x))) - 8);
}

}  // namespace watertest
