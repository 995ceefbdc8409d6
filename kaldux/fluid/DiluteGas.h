#pragma once
// Gases so dilute that the computer's numbers cannot tell their states stable.
#include <string>

namespace kaldux {

// Why no vapour of a model can be computed at T (K) and P (bar): a gas so dilute (below about
// 1e-157 bar) that its dP/dV, about -P^2/(R T), lies below the smallest normal double, where a
// state cannot be told stable. Empty at every other pressure.
std::string whyNoVapourThatDilute(double T, double P);

// Why a state asked at T (K) and V (m3/mol) so large that the ideal gas's pressure R T/V is
// below 1e-30 bar cannot be served, given the model's P (Pa) and dP/dV (Pa mol/m3) there:
// the reason of whyNoVapourThatDilute(T, R T/V) where the ideal gas's dP/dV, -R T/V^2, lies
// below the smallest normal double, else where the model's P or dP/dV is not a normal double
// agreeing with the ideal gas's (R = kGasConstant) to 3e-5, the models' gas constants
// differing from it by less than 1.5e-5. Empty for a state that can be served and at every
// smaller volume.
std::string whyNoStateThatDilute(double T, double V, double P, double dPdV, const char* model);

}  // namespace kaldux
