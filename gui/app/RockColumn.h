#pragma once
// The pressure at the foot of a rock column and the depth of a pressure: the weight of the
// rock, 0.01 rho g h bar (rho in g/cm3, g in m/s2, h in m), on top of the pressure at the
// surface, which is the panel's external pressure.
namespace tavol {

// The pressure (bar) at depth h (m): Psurface + 0.01 rho g h; NaN unless h is a number not
// below 0 and rho and g are numbers above 0.
double pressureAtDepth(double surfaceBar, double rho, double g, double h);

// The depth (m) whose pressure is P (bar): 100 (P - Psurface) / (rho g); NaN for a pressure
// below the surface's (no depth has it) and unless rho and g are numbers above 0.
double depthOfPressure(double surfaceBar, double rho, double g, double Pbar);

}  // namespace tavol
