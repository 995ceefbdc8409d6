#pragma once
// The states the program accepts of every water model: IAPWS-95 is fitted up to 1273 K and
// 1000 MPa and extrapolates reasonably to about 5000 K and 100 GPa, which magmatic water
// stays within. The panels and the console refuse a state beyond them.

namespace kaldux {

inline constexpr double kHighestAcceptedTemperature = 5000;  // K
inline constexpr double kHighestAcceptedPressure = 1e6;      // bar (100 GPa)

}  // namespace kaldux
