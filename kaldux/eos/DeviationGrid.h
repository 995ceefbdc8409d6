#pragma once
// The printed comparison of two one-component models of one fluid over the grid of the IUPAC
// tables: 43 pressures from 1 to 10000 bar and 10 temperatures from 0 to 1200 degrees C.
#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

// Pressures (bar): 1, 20, 50; 100 to 1000 by 100; 1200 to 5000 by 200; 5500 to 10000 by 500.
inline constexpr int kGridPressureCount = 43;
// Temperatures (degrees C).
inline constexpr int kGridTemperatureCount = 10;
inline constexpr double kGridTemperatures[kGridTemperatureCount] = {0,   100, 200, 300,  400,
                                                                    500, 600, 800, 1000, 1200};
double gridPressure(int k);

// Prints the header "P(bar)\ T(degrees C)" and the temperatures, then for each pressure a line
// of the pressure and, for each temperature, with withVolumes the deviation of the molar
// volume 100 (V_other - V_ref) / V_ref, then that of the fugacity coefficient of component 0,
// 100 (phi_other - phi_ref) / phi_ref, each printed "%12lg ". At every grid point both models
// get T and P, solve their volumes and compute fugacities and state functions, the other model
// first; status flags are not tested, so a failed solve prints what the models hold. Standard
// output, "C" locale, the degree sign the byte 0xA1. Nothing is printed without another model;
// the two may be one object, solved once at each point, whose deviations are then 0.
void printDeviationGrid(FluidPhase& reference, FluidPhase* other, bool withVolumes);

}  // namespace kaldux
