#pragma once
// Inputs of a water-magma cycle as typed on a command line or asked on the console. A new
// record marks every input as not given; setValuesToDefault then fills what is still unset.
// Stored units (after the console reader's conversions): K, bar, m, K/m, J/(kg K), J/kg,
// m/s2, kg/m3; the defaults are given in the typed units (degrees Celsius, degrees Celsius
// per km, J/(g K), J/g), because the reader converts after the defaults are filled.
#include <string>

#include "kaldux/magma/ExternalPressureRange.h"

namespace kaldux {

// A value of the record (in stored units, converted back) as the user typed it, for a refusal.
std::string typedValueText(double value);

struct WaterMagmaCalculationInfo {
  // Markers of an input that was not given.
  static constexpr double kUnsetValue = -100.0;
  static constexpr double kUnsetMassRatio = 0.0;
  static constexpr char kUnsetFlag = static_cast<char>(-1);  // 255
  static constexpr int kUnsetCount = -1;

  // Every field not given: doubles -100, m 0, flags 255, counts -1, suffix {255, 0}.
  WaterMagmaCalculationInfo();

  // Replaces each field that still holds its marker, and was not given, by its default.
  void setValuesToDefault();
  // Marks an input as given (typed after its key or answered): setValuesToDefault keeps it
  // whatever its value, the marker of a value not given (-100, m 0, a count of -1) included.
  void markGiven(double WaterMagmaCalculationInfo::*field);
  void markGiven(int WaterMagmaCalculationInfo::*field);
  bool isGiven(double WaterMagmaCalculationInfo::*field) const;
  bool isGiven(int WaterMagmaCalculationInfo::*field) const;
  // From the typed units to the stored ones: T1, Tm, Tsol and Tliq + 273.15 (degrees Celsius to
  // K), cp and L x 1000 (per gram to per kilogram), geo x 0.001 (per km to per m).
  void convertToStoredUnits();
  // True when every input but the file suffix's tail is exactly equal (a NaN never is).
  bool isEqualTo(const WaterMagmaCalculationInfo* other) const;
  // Why the inputs (in stored units) describe no water-magma system, or an empty text when
  // they do: the surface pressure within the external pressures of the water model (`surface`,
  // where it has saturated water and steam; that of IAPWS-95 without one); the mass ratio from
  // kLowestMassRatio to kHighestMassRatio; temperatures, gravity,
  // the heat capacity and the porosity and saturation of the sediment finite and above 0; the
  // latent heat, depth and the sediment's density and heat capacity finite and not below 0;
  // the solidus not above the liquidus; porosity, saturation and coupling at most 1; a finite
  // gradient and overpressure; with recharge 1 to kMaximumRecharges cycles, with fractionation
  // 1 to kMaximumBatches batches; a temperature and a pressure at depth above 0.
  std::string refusal(const ExternalPressureRange& surface) const;
  std::string refusal() const;

  // The most batches of a fractionated chain: beyond some hundred batches the chain is the
  // continuous limit of fractionation to a small fraction of a per cent.
  static constexpr int kMaximumBatches = 1000;
  // The most cycles of a recharge chain, for the same reason: a chain of more cycles takes so
  // little heat in each that it is that limit (and would run for hours).
  static constexpr int kMaximumRecharges = 1000;
  // The mass ratios m (kg of water per kg of magma) a cycle takes: the energy diagrams' range
  // (0.001 to 7) and beyond. Above, the works "per kg of magma" (per kg of water times m) are
  // mostly the elastic energy of the compressed water, not the magma's, and their last digits
  // rounding (pp m 1e12 printed 261284099.54 J/g magma for 261284003.6); below, the magma's
  // cooling Tm - T3 is lost to rounding.
  static constexpr double kLowestMassRatio = 0.001;
  static constexpr double kHighestMassRatio = 1000;

  // Console input (WaterMagmaCalculationInfoConsole.cpp). The key-value words of a command
  // line: value keys take the next word (one number in the "C" format and nothing else, a count
  // a whole number), the flags "pyroclast" and "recharge" set 1, "frac" sets the fractionation
  // and its count, "interactive" asks for what is still unset; each value read is marked given.
  // Then the defaults, the conversion to stored units and the summary. False, with the reason
  // on stderr and no summary, for a word that is no key, a value key without its value (the
  // last word), a value that is no number, an answer that is none (or over the console's bound),
  // inputs that describe no water-magma pair (refusal() with the external pressures
  // `surface` of the water model) or a magma no warmer than the water at the contact
  // (T1 + depth geo).
  bool readArguments(int n, const char* const* words,
                     const ExternalPressureRange& surface = referenceExternalPressureRange());
  // Asks on the console for each input still unset that has a prompt; an empty answer or the
  // end of the input takes the default. The suffix is one letter, digit or '_' ("0" otherwise,
  // with a message); a yes/no answer other than 'n' means yes. A number or count answered as
  // readArguments refuses it ends the questions: nullptr, with the reason on stderr.
  WaterMagmaCalculationInfo* askToUser();

  // The inputs in their typed units, on the standard output (WaterMagmaCalculationInfoReport.cpp).
  void printSummary() const;
  // The same in the results log, while it is visible; the mass ratio of a fractionated chain
  // is that of the whole water (frac batches).
  void writeToLog() const;

  double T1;            // initial water temperature at the surface; default 20 C
  double Psurf;         // surface pressure, bar; default 1
  double depth;         // depth of the water-magma contact, m; default 100
  double geo;           // geothermal gradient; default 30 C/km
  double m;             // water/magma mass ratio; default 1
  double Tm;            // magma temperature; default 1200 C
  double cp;            // magma heat capacity; default 1.2 J/(g K)
  double L;             // latent heat of solidification; default 350 J/g
  double Tsol;          // solidus; default 900 C
  double Tliq;          // liquidus; default 1200 C
  double over;          // overpressure added to the hydrostatic pressure, bar; default 0
  char pyroclast;       // compute the pyroclast-heated expansion too; default 0
  char heatingMode;     // 0 isochoric, 1 isobaric, 2 Wohletz artifice; default 0
  char recharge;        // recharge with fresh water after each cycle; default 0
  int max;              // maximum number of recharges; default 10
  double g;             // gravity, m/s2; default 9.81
  char suffix[2];       // one-character suffix of the output files; default "0"
  char fractionation;   // heat the magma in fractionated batches; default 0
  int frac;             // number of batches; default 10
  double porosity;      // sediment porosity, 0 to 1; default 1
  double satu;          // water saturation of the pores, 0 to 1; default 1
  double sediRho;       // sediment density, kg/m3; default 2500
  double sediCp;        // sediment heat capacity, J/(kg K); default 1200
  double coupling;      // thermal coupling of fluid and sediment, 0 to 1; default 1
  unsigned long given = 0;  // the inputs marked given, a bit each (markGiven)
};

}  // namespace kaldux
