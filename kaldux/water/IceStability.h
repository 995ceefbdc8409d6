#pragma once
// The ice that is stable at a state where a water model gives liquid or vapour, by the IAPWS
// melting and sublimation curves (WaterEOSIce.cpp): such water is metastable (supercooled
// liquid, or vapour above the sublimation pressure).
#include <string>

namespace kaldux {

class WaterEOS;

// The stable ice at T (K) and P (bar): "ice Ih" below the triple point between the
// sublimation and melting pressures of ice Ih, and below 251.165 K (where no liquid is stable)
// from the sublimation pressure up to 1000 bar (down to 72 K), "ice" there at other pressures
// and temperatures, "a high-pressure ice" above the melting pressure of
// the high-pressure ices (up to 715 K); empty where water or steam is stable. The model's
// status flag is kept.
std::string stableIceAt(WaterEOS& w, double T, double Pbar);

// The note of water of the molar volume V (m3/mol) at T (K) and P (bar) where ice is stable, as
// every console and panel gives it: "This liquid (supercooled) is metastable: ice Ih is the
// stable phase at this temperature and pressure." ("liquid" at and above the triple point,
// "vapour" above the critical volume); empty where water or steam is stable, and for a fluid
// that is not water (a salt; a water-salt mixture holding any salt, whose freezing the curves
// do not give). The model's status flag is kept.
std::string iceNote(WaterEOS& w, double T, double Pbar, double V);

}  // namespace kaldux
