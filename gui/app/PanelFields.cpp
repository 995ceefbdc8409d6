/*
 * Describes the fields, choices and lists of six panels in static tables and keeps their current
 * contents in maps keyed by name. The PanelFields constructor fills those maps from the tables,
 * and setText, setChoice and setSelectedRow change entries but add none. A computed number goes
 * through setValue, which formats it, stores the text and then records the unrounded number; typed
 * text comes back through value and the readInput functions, which produce a refusal when it
 * cannot be used. Since setText forgets both the unrounded number and the driver of a field, these
 * have to be recorded after the text, never before it.
 */
#include "gui/app/PanelFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"

namespace tavol {

namespace {

// %.10g drops trailing zeros, so an input of 298.15 reads "298.15" where a fixed format such as
// %.4f would show "298.1500". setInputValue goes beyond ten digits when these do not give the
// value back.
constexpr const char* kIn = "%.10g";  // inputs: see the header
constexpr const char* kVol = "%.4f";
constexpr const char* kSpec = "%.5f";
constexpr const char* kRho = "%.3f";
constexpr const char* kSound = "%.2f";
// Per-gram values of water are about 18 times smaller than per-mole ones, and their formats below
// carry one decimal more: %.3f beside %.2f for energies, %.5f beside %.4f for entropies and heat
// capacities.
constexpr const char* kMolarE = "%.2f";
constexpr const char* kMolarS = "%.4f";
constexpr const char* kGramE = "%.3f";
constexpr const char* kGramS = "%.5f";
constexpr const char* kPercent = "%.3f";
constexpr const char* kWork = "%.3f";
constexpr const char* kCooling = "%.3f";
constexpr const char* kTemp = "%.4f";      // computed temperatures, degrees Celsius
constexpr const char* kPressure = "%.4f";  // computed pressures, bar

// The aliases fill the first column of the three tables below. Unquoted S is the saturation panel,
// while the quoted "S" in the label column is the entropy.
constexpr Panel S = Panel::Saturation;
constexpr Panel X = Panel::Exsolution;
constexpr Panel H = Panel::Heating;
constexpr Panel E = Panel::Expansion;
constexpr Panel C = Panel::EruptionEnergy;
constexpr Panel M = Panel::Metastability;

}  // namespace

// Built on the first call and kept for the whole run, so references and pointers into it stay
// valid. The other functions here look fields up in it by name, and a name has to be unique
// because findPanelField stops at the first match.
const std::vector<PanelField>& panelFieldTable()
{
  // Each row gives the panel, name, label, unit, number format, stepper name and input flag. An
  // empty stepper name means the field has none, as for the kelvin fields of the heating panel.
  // The flag makes the field editable at the start and keeps it out of resultFieldsOf.
  static const std::vector<PanelField> table = {
      // saturation: inputs (each also a result when another input leads)
      {S, "mTsat", "T", "°C", kIn, "mSpinTsat", true},
      {S, "mTsatK", "T", "K", kIn, "mSpinTsatK", true},
      {S, "mPsat", "P", "bar", kIn, "mSpinPsat", true},
      {S, "mDepth", "Depth", "m", kIn, "mSpinDepth", true},
      {S, "mGravity", "g", "m/s2", kIn, "mSpinGravity", true},
      {S, "mRho", "Rock density", "g/cm3", kIn, "mSpinRho", true},
      {S, "mPex", "External pressure", "bar", kIn, "mSpinPex", true},
      {S, "mGasWt", "Steam", "mass %", kIn, "mGasWtSpin", true},
      {S, "mFv0", "Initial steam", "mass %", kIn, "mSpinFv0", true},
      // saturation: saturated liquid
      {S, "mLiqVsat", "V", "cm3/mol", kVol, "", false},
      {S, "mLiqVsats", "V", "cm3/g", kSpec, "", false},
      {S, "mLiqRhosat", "rho", "kg/m3", kRho, "", false},
      {S, "mLiqSound", "c", "m/s", kSound, "", false},
      {S, "mUliq", "U", "J/mol", kMolarE, "", false},
      {S, "mHliq", "H", "J/mol", kMolarE, "", false},
      {S, "mAliq", "A", "J/mol", kMolarE, "", false},
      {S, "mGliq", "G", "J/mol", kMolarE, "", false},
      {S, "mSliq", "S", "J/(mol K)", kMolarS, "", false},
      {S, "mCvliq", "Cv", "J/(mol K)", kMolarS, "", false},
      {S, "mCpliq", "Cp", "J/(mol K)", kMolarS, "", false},
      {S, "mUliqs", "U", "J/g", kGramE, "", false},
      {S, "mHliqs", "H", "J/g", kGramE, "", false},
      {S, "mAliqs", "A", "J/g", kGramE, "", false},
      {S, "mGliqs", "G", "J/g", kGramE, "", false},
      {S, "mSliqs", "S", "J/(g K)", kGramS, "", false},
      {S, "mCvliqs", "Cv", "J/(g K)", kGramS, "", false},
      {S, "mCpliqs", "Cp", "J/(g K)", kGramS, "", false},
      // saturation: saturated steam
      {S, "mGasVsat", "V", "cm3/mol", kVol, "", false},
      {S, "mGasVsats", "V", "cm3/g", kSpec, "", false},
      {S, "mGasRhosat", "rho", "kg/m3", kRho, "", false},
      {S, "mGasSound", "c", "m/s", kSound, "", false},
      {S, "mUgas", "U", "J/mol", kMolarE, "", false},
      {S, "mHgas", "H", "J/mol", kMolarE, "", false},
      {S, "mAgas", "A", "J/mol", kMolarE, "", false},
      {S, "mGgas", "G", "J/mol", kMolarE, "", false},
      {S, "mSgas", "S", "J/(mol K)", kMolarS, "", false},
      {S, "mCvgas", "Cv", "J/(mol K)", kMolarS, "", false},
      {S, "mCpgas", "Cp", "J/(mol K)", kMolarS, "", false},
      {S, "mUgass", "U", "J/g", kGramE, "", false},
      {S, "mHgass", "H", "J/g", kGramE, "", false},
      {S, "mAgass", "A", "J/g", kGramE, "", false},
      {S, "mGgass", "G", "J/g", kGramE, "", false},
      {S, "mSgass", "S", "J/(g K)", kGramS, "", false},
      {S, "mCvgass", "Cv", "J/(g K)", kGramS, "", false},
      {S, "mCpgass", "Cp", "J/(g K)", kGramS, "", false},
      // saturation: the liquid-steam mixture, per gram
      {S, "mUss", "U", "J/g", kGramE, "", false},
      {S, "mHss", "H", "J/g", kGramE, "", false},
      {S, "mAss", "A", "J/g", kGramE, "", false},
      {S, "mGss", "G", "J/g", kGramE, "", false},
      {S, "mSss", "S", "J/(g K)", kGramS, "", false},
      {S, "mCvs", "Cv", "J/(g K)", kGramS, "", false},
      {S, "mCps", "Cp", "J/(g K)", kGramS, "", false},
      // saturation: decompression to the external pressure (liquid, steam, mixture)
      {S, "mFrevliq", "Steam, reversible", "mass %", kPercent, "", false},
      {S, "mFirrliq", "Steam, irreversible", "mass %", kPercent, "", false},
      {S, "mWrevliq", "Work, reversible", "J/g", kWork, "", false},
      {S, "mWirrliq", "Work, irreversible", "J/g", kWork, "", false},
      {S, "mVrevliq", "Steam, reversible", "volume %", kPercent, "", false},
      {S, "mVirrliq", "Steam, irreversible", "volume %", kPercent, "", false},
      {S, "mFrevgas", "Steam, reversible", "mass %", kPercent, "", false},
      {S, "mFirrgas", "Steam, irreversible", "mass %", kPercent, "", false},
      {S, "mWrevgas", "Work, reversible", "J/g", kWork, "", false},
      {S, "mWirrgas", "Work, irreversible", "J/g", kWork, "", false},
      {S, "mVrevgas", "Steam, reversible", "volume %", kPercent, "", false},
      {S, "mVirrgas", "Steam, irreversible", "volume %", kPercent, "", false},
      {S, "mFrev0", "Steam, reversible", "mass %", kPercent, "", false},
      {S, "mFirr0", "Steam, irreversible", "mass %", kPercent, "", false},
      {S, "mWrev0", "Work, reversible", "J/g", kWork, "", false},
      {S, "mWirr0", "Work, irreversible", "J/g", kWork, "", false},
      {S, "mVrev0", "Steam, reversible", "volume %", kPercent, "", false},
      {S, "mVirr0", "Steam, irreversible", "volume %", kPercent, "", false},
      // exsolution inputs
      {X, "mExsolT", "T", "°C", kIn, "mSpinExsolT", true},
      {X, "mExsolTK", "T", "K", kIn, "mSpinExsolTK", true},
      {X, "mExsolP", "P", "bar", kIn, "mSpinExsolP", true},
      {X, "mExsolWaterMagmaV", "Water volume in magma", "cm3/mol", kIn, "mSpinExsolWater", true},
      {X, "mExsolEnthalpy", "Exsolution enthalpy", "J/mol", kIn, "mSpinExsolEnthal", true},
      {X, "mExsolMagmaCp", "Magma heat capacity", "J/(g K)", kIn, "mSpinExsolCp", true},
      {X, "mExsolWaterWt", "Water in magma", "wt %", kIn, "mSpinExsolWaterWt", true},
      // exsolution: the free water and its work
      {X, "mExsolWaterV", "Free water V", "cm3/mol", kVol, "", false},
      {X, "mExsolWaterRho", "Free water rho", "kg/m3", kRho, "", false},
      {X, "mExsolWork", "Exsolution work", "J/g of water", kWork, "", false},
      {X, "mExsolWorkMagma", "Exsolution work", "J/g of magma", kWork, "", false},
      {X, "mExsolCooling0", "Magma cooling by the work", "K per wt %", kCooling, "", false},
      {X, "mExsolCooling1", "Magma cooling with the enthalpy", "K per wt %", kCooling, "", false},
      // heating inputs
      {H, "mHeatingP", "P", "bar", kIn, "mSpinHeatingP", true},
      {H, "mHeatingT0", "Initial T", "°C", kIn, "mSpinHeatingT0", true},
      {H, "mHeatingTK0", "Initial T", "K", kIn, "", true},
      {H, "mHeatingT1", "Final T", "°C", kIn, "mSpinHeatingT1", true},
      {H, "mHeatingTK1", "Final T", "K", kIn, "", true},
      // heating: the initial (0) and final (1) states and the work
      {H, "mHeatingV0", "V", "cm3/mol", kVol, "", false},
      {H, "mHeatingVs0", "V", "cm3/g", kSpec, "", false},
      {H, "mHeatingRho0", "rho", "kg/m3", kRho, "", false},
      {H, "mHeatingS0", "S", "J/(mol K)", kMolarS, "", false},
      {H, "mHeatingU0", "U", "J/mol", kMolarE, "", false},
      {H, "mHeatingA0", "A", "J/mol", kMolarE, "", false},
      {H, "mHeatingH0", "H", "J/mol", kMolarE, "", false},
      {H, "mHeatingG0", "G", "J/mol", kMolarE, "", false},
      {H, "mHeatingCv0", "Cv", "J/(mol K)", kMolarS, "", false},
      {H, "mHeatingCp0", "Cp", "J/(mol K)", kMolarS, "", false},
      {H, "mHeatingSs0", "S", "J/(g K)", kGramS, "", false},
      {H, "mHeatingUs0", "U", "J/g", kGramE, "", false},
      {H, "mHeatingAs0", "A", "J/g", kGramE, "", false},
      {H, "mHeatingHs0", "H", "J/g", kGramE, "", false},
      {H, "mHeatingGs0", "G", "J/g", kGramE, "", false},
      {H, "mHeatingCvs0", "Cv", "J/(g K)", kGramS, "", false},
      {H, "mHeatingCps0", "Cp", "J/(g K)", kGramS, "", false},
      {H, "mHeatingV1", "V", "cm3/mol", kVol, "", false},
      {H, "mHeatingVs1", "V", "cm3/g", kSpec, "", false},
      {H, "mHeatingRho1", "rho", "kg/m3", kRho, "", false},
      {H, "mHeatingS1", "S", "J/(mol K)", kMolarS, "", false},
      {H, "mHeatingU1", "U", "J/mol", kMolarE, "", false},
      {H, "mHeatingA1", "A", "J/mol", kMolarE, "", false},
      {H, "mHeatingH1", "H", "J/mol", kMolarE, "", false},
      {H, "mHeatingG1", "G", "J/mol", kMolarE, "", false},
      {H, "mHeatingCv1", "Cv", "J/(mol K)", kMolarS, "", false},
      {H, "mHeatingCp1", "Cp", "J/(mol K)", kMolarS, "", false},
      {H, "mHeatingSs1", "S", "J/(g K)", kGramS, "", false},
      {H, "mHeatingUs1", "U", "J/g", kGramE, "", false},
      {H, "mHeatingAs1", "A", "J/g", kGramE, "", false},
      {H, "mHeatingHs1", "H", "J/g", kGramE, "", false},
      {H, "mHeatingGs1", "G", "J/g", kGramE, "", false},
      {H, "mHeatingCvs1", "Cv", "J/(g K)", kGramS, "", false},
      {H, "mHeatingCps1", "Cp", "J/(g K)", kGramS, "", false},
      {H, "mHeatingWork", "Heating work", "J/g", kWork, "", false},
      // expansion inputs
      {E, "mExpaT3", "T3", "°C", kIn, "mSpinExpaT3", true},
      {E, "mExpaTK3", "T3", "K", kIn, "", true},
      {E, "mExpaP3", "P3", "bar", kIn, "mSpinExpaP3", true},
      {E, "mExpaDepth", "Depth", "m", kIn, "mSpinExpaDepth", true},
      {E, "mExpaGravity", "g", "m/s2", kIn, "mSpinExpaGravity", true},
      {E, "mExpaRho", "Rock density", "g/cm3", kIn, "mSpinExpaRho", true},
      {E, "mExpaP5", "External pressure", "bar", kIn, "mSpinExpaP5", true},
      // expansion: state 3
      {E, "mExpaV3", "V", "cm3/mol", kVol, "", false},
      {E, "mExpaVs3", "V", "cm3/g", kSpec, "", false},
      {E, "mExpaRho3", "rho", "kg/m3", kRho, "", false},
      {E, "mExpaU3", "U", "J/mol", kMolarE, "", false},
      {E, "mExpaH3", "H", "J/mol", kMolarE, "", false},
      {E, "mExpaA3", "A", "J/mol", kMolarE, "", false},
      {E, "mExpaG3", "G", "J/mol", kMolarE, "", false},
      {E, "mExpaS3", "S", "J/(mol K)", kMolarS, "", false},
      {E, "mExpaCv3", "Cv", "J/(mol K)", kMolarS, "", false},
      {E, "mExpaCp3", "Cp", "J/(mol K)", kMolarS, "", false},
      {E, "mExpaUs3", "U", "J/g", kGramE, "", false},
      {E, "mExpaHs3", "H", "J/g", kGramE, "", false},
      {E, "mExpaAs3", "A", "J/g", kGramE, "", false},
      {E, "mExpaGs3", "G", "J/g", kGramE, "", false},
      {E, "mExpaSs3", "S", "J/(g K)", kGramS, "", false},
      {E, "mExpaCvs3", "Cv", "J/(g K)", kGramS, "", false},
      {E, "mExpaCps3", "Cp", "J/(g K)", kGramS, "", false},
      // expansion: demixing on the isentrope, the works, the end states, the spinodal point
      {E, "mExpaT4", "Demixing T", "°C", kTemp, "", false},
      {E, "mExpaP4", "Demixing P", "bar", kPressure, "", false},
      {E, "mExpaW4", "Work, one phase", "J/g", kWork, "", false},
      {E, "mExpaW5", "Work, two phases", "J/g", kWork, "", false},
      {E, "mExpaWrev", "Work, reversible", "J/g", kWork, "", false},
      {E, "mExpaExergy", "Flow work, reversible", "J/g", kWork, "", false},
      {E, "mExpaT5rev", "End T, reversible", "°C", kTemp, "", false},
      {E, "mExpafmassrev5", "Steam, reversible", "mass %", kPercent, "", false},
      {E, "mExpafvolrev5", "Steam, reversible", "volume %", kPercent, "", false},
      {E, "mExpaWirr", "Work, irreversible", "J/g", kWork, "", false},
      {E, "mExpaT5irr", "End T, irreversible", "°C", kTemp, "", false},
      {E, "mExpafmassirr5", "Steam, irreversible", "mass %", kPercent, "", false},
      {E, "mExpafvolirr5", "Steam, irreversible", "volume %", kPercent, "", false},
      {E, "mExpaPspi", "Spinodal P", "bar", kPressure, "", false},
      {E, "mExpaTspi", "Spinodal T", "°C", kTemp, "", false},
      // eruption energy: every field can be typed and drives the others
      {C, "mCalWork", "Work", "J/g", kIn, "mCalSpinWork", true},
      {C, "mCalDzeta", "Dzeta", "-", kIn, "mCalSpinDzeta", true},
      {C, "mCalAvailableWork", "Available work", "J/g", kIn, "mCalSpinAvailableWork", true},
      {C, "mCalSolidDensity", "Solid density", "g/cm3", kIn, "mCalSpinSolidDensity", true},
      {C, "mCalGravity", "g", "m/s2", kIn, "mCalSpinGravity", true},
      {C, "mCalRockDrivenMass", "Rock driven mass", "-", kIn, "mCalSpinRockDrivenMass", true},
      {C, "mCalWaterMassPercent", "Water", "mass %", kIn, "mCalSpinWaterMassPercent", true},
      {C, "mCalWaterVolumePercent", "Water", "volume %", kIn, "mCalSpinWaterVolumePercent",
       true},
      {C, "mCalZmax", "Maximum height", "m", kIn, "mCalSpinZmax", true},
      {C, "mCalVmax", "Maximum speed", "m/s", kIn, "mCalSpinVmax", true},
      {C, "mCalKineticPercent", "Kinetic energy", "%", kIn, "mCalSpinKineticPercent", true},
      {C, "mCalGravitationalPercent", "Gravitational energy", "%", kIn,
       "mCalSpinGravitationalPercent", true},
      {C, "mCalZ", "Height", "m", kIn, "mCalSpinZ", true},
      {C, "mCalV", "Speed", "m/s", kIn, "mCalSpinV", true},
      {C, "mCalMagmaMass", "Magma mass", "", kIn, "mCalSpinMagmaMass", true},
      {C, "mCalEnergyGJ", "Energy", "GJ", kIn, "mCalSpinEnergyGJ", true},
      {C, "mCalEnergykt", "Energy", "kt TNT", kIn, "mCalSpinEnergykt", true},
      {C, "mCalEnergyMt", "Energy", "Mt TNT", kIn, "mCalSpinEnergyMt", true},
      {C, "mCalEnergyGt", "Energy", "Gt TNT", kIn, "mCalSpinEnergyGt", true},
      // metastability: the state pair's inputs (each also a result of the other pairs)
      {M, "mMetaT", "T", "°C", kIn, "mMetaSpinT", true},
      {M, "mMetaTk", "T", "K", kIn, "", true},
      {M, "mMetaP", "P", "bar", kIn, "mMetaSpinP", true},
      {M, "mMetaV", "V", "cm3/mol", kIn, "mMetaSpinV", true},
      {M, "mMetaRho", "rho", "g/cm3", kIn, "mMetaSpinRho", true},
      {M, "mMetaS", "S", "J/(mol K)", kIn, "mMetaSpinS", true},
      {M, "mMetaSs", "S", "J/(g K)", kIn, "", true},
      // metastability: the state per mole and per gram
      {M, "mMetaU", "U", "J/mol", kMolarE, "", false},
      {M, "mMetaH", "H", "J/mol", kMolarE, "", false},
      {M, "mMetaA", "A", "J/mol", kMolarE, "", false},
      {M, "mMetaG", "G", "J/mol", kMolarE, "", false},
      {M, "mMetaCv", "Cv", "J/(mol K)", kMolarS, "", false},
      {M, "mMetaCp", "Cp", "J/(mol K)", kMolarS, "", false},
      {M, "mMetaUs", "U", "J/g", kGramE, "", false},
      {M, "mMetaHs", "H", "J/g", kGramE, "", false},
      {M, "mMetaAs", "A", "J/g", kGramE, "", false},
      {M, "mMetaGs", "G", "J/g", kGramE, "", false},
      {M, "mMetaCvs", "Cv", "J/(g K)", kGramS, "", false},
      {M, "mMetaCps", "Cp", "J/(g K)", kGramS, "", false},
      {M, "mMetaSound", "c", "m/s", kSound, "", false},
      // metastability: the value of a new curve of the curve list
      {M, "mMetaCurveValue", "Curve value", "", kIn, "mMetaValueSpin", true},
  };
  return table;
}

// A linear search comparing text, not pointers. The result is null for an unknown name, which
// callers have to test; otherwise it points into the static table and is never to be freed.
const PanelField* findPanelField(const std::string& name)
{
  for (const PanelField& f : panelFieldTable())
    if (name == f.name)
      return &f;
  return nullptr;
}

// Names a field in messages by its label and unit: mPsat gives "P (bar)". Labels repeat between
// fields, so the title cannot serve as a key.
std::string fieldTitle(const std::string& field)
{
  const PanelField* f = findPanelField(field);
  // An unknown name is returned as it came, so a message still says which field it is about.
  if (!f)
    return field;
  std::string title = f->label;
  // An empty unit and the dimensionless "-" are left out, so mCalDzeta reads "Dzeta" and not
  // "Dzeta (-)". The first test reads the first character, which is the terminator for an empty
  // unit.
  if (*f->unit && std::string(f->unit) != "-")
    title += std::string(" (") + f->unit + ")";
  return title;
}

// Gives the other fields that show the same quantity in another unit, which readInput clears when
// the field cannot be read. For mCalEnergykt these are the GJ, Mt and Gt fields; for a field in no
// group, such as mPsat, the list is empty.
std::vector<const char*> companionFields(const std::string& field)
{
  // A field that shows an existing quantity in a further unit has to be added to its group here,
  // or it would keep its old number after the other one is refused.
  static const std::vector<std::vector<const char*>> kSameQuantity = {
      {"mTsat", "mTsatK"},
      {"mExsolT", "mExsolTK"},
      {"mHeatingT0", "mHeatingTK0"},
      {"mHeatingT1", "mHeatingTK1"},
      {"mExpaT3", "mExpaTK3"},
      {"mMetaT", "mMetaTk"},
      {"mMetaS", "mMetaSs"},
      {"mCalEnergyGJ", "mCalEnergykt", "mCalEnergyMt", "mCalEnergyGt"},
  };
  std::vector<const char*> out;
  // Both comparisons have the std::string on one side, so they compare characters and not the
  // addresses of the literals.
  for (const std::vector<const char*>& group : kSameQuantity)
    if (std::find(group.begin(), group.end(), field) != group.end())
      for (const char* other : group)
        if (field != other)
          out.push_back(other);
  return out;
}

// Lists the names of a panel's pure results in table order. Inputs are left out even where another
// input makes them a result.
const std::vector<const char*>& resultFieldsOf(Panel panel)
{
  // The lambda runs once, on the first call, and the grouping is then reused. The stored pointers
  // are the table's own names, which live as long as the program.
  static const std::map<Panel, std::vector<const char*>> results = [] {
    std::map<Panel, std::vector<const char*>> out;
    for (const PanelField& f : panelFieldTable())
      if (!f.input)
        out[f.panel].push_back(f.name);
    return out;
  }();
  // The eruption energy panel has inputs only and therefore no entry in the map. The static empty
  // list lets the function return a valid reference for it too.
  static const std::vector<const char*> none;
  auto found = results.find(panel);
  return found == results.end() ? none : found->second;
}

// Each cell pairs the stored tag with its label, and a control without cells is a plain on/off
// state. The tags are what choice and setChoice exchange, not positions: the first cell of
// mFixTsat has tag 1 and the second tag 0, so reordering cells is harmless but renumbering them is
// not.
const std::vector<ChoiceControl>& choiceControlTable()
{
  static const std::vector<ChoiceControl> table = {
      {S, "mFixTsat", "Given", {{1, "Temperature"}, {0, "Pressure"}, {2, "Depth"}}},
      {S, "mUseEnthalpy", "Flow work", {}},
      {E, "mExpaPhase3", "Phase", {{1, "Liquid"}, {0, "Gas"}}},
      {E, "mExpaFluidDemixing", "Demixing on the isentrope",
       {{0, "None"}, {1, "Liquid side"}, {2, "Vapour side"}}},
      {E, "mExpaSpi", "Spinodal on the isentrope",
       {{1, "Liquid, P < 0"},
        {2, "Liquid, P > 0"},
        {3, "Vapour"},
        {4, "Vapour below 25 °C, or none"}}},
      {C, "mCalMagmaMassUnit", "Unit",
       {{1, "thousand tonnes"}, {2, "million tonnes"}, {3, "billion tonnes"}}},
      {M, "mMetaUseMolar", "Molar values", {}},
      {M, "mMetaPhase", "Solution", {{1, "Liquid"}, {0, "Vapour"}}},
      {M, "mMetaNegativePressure", "Negative pressures", {}},
      {M, "mMetaCalcBiphasic", "Biphasic", {}},
      {M, "mMetaCurveType", "Curve", {{0, "Isotherm (°C)"}, {1, "Isotherm (K)"},
                                     {2, "Isobar (bar)"}, {3, "Isobar (MPa)"},
                                     {4, "Isochor (cm3/g)"}, {5, "Isochor (g/cm3)"},
                                     {6, "Isentrope (J/K/mol)"}, {7, "Isentrope (J/K/g)"},
                                     {8, "Isenthalp (J/mol)"}, {9, "Isenthalp (J/g)"},
                                     {10, "Steam mass %"}, {11, "Steam volume %"}}},
  };
  return table;
}

const std::vector<SelectionList>& selectionListTable()
{
  static const std::vector<SelectionList> table = {
      {M, "mChoiceView"},
      {M, "mMetaVarXView"},
      {M, "mMetaVarYView"},
      {M, "mMetaCurvesView"},
  };
  return table;
}

// Creates an entry for each name of the tables. The setters look entries up without inserting, so
// a name missing here could never hold text, a choice or a selected row.
PanelFields::PanelFields()
{
  for (const PanelField& f : panelFieldTable()) {
    // Indexing the map is enough to create the entry, with empty text.
    mText[f.name];
    mEditable[f.name] = f.input;
    // Skipping empty stepper names keeps "" out of the map, so that stepper("") returns null and
    // setEditable can pass a field's stepper name on without a test.
    if (*f.stepper)
      mSteppers[f.stepper];
  }
  // An on/off control starts at 0, off; a control with cells starts at -1, no cell chosen, since 0
  // is a real tag in several of them.
  for (const ChoiceControl& c : choiceControlTable())
    mChoices[c.name] = c.cells.empty() ? 0 : -1;
  for (const SelectionList& l : selectionListTable())
    mSelectedRows[l.name] = -1;
}

const std::string& PanelFields::text(const std::string& field) const
{
  // The static empty string gives unknown names something to refer to after the call returns, and
  // they read as an empty field.
  static const std::string none;
  auto found = mText.find(field);
  return found == mText.end() ? none : found->second;
}

// The one place where a field's text is replaced. Whatever writes the text also drops the
// unrounded number and the driver that belonged to the old text.
void PanelFields::setText(const std::string& field, const std::string& text)
{
  auto found = mText.find(field);
  if (found != mText.end())
    found->second = text;
  // Without this, exactValue would go on returning the previous computed number after the user
  // typed another one.
  mExact.erase(field);
  mDrivenBy.erase(field);
}

// Gives empty text for NaN and infinities, so a result that could not be computed shows as a blank
// field.
std::string PanelFields::format(const char* format, double value)
{
  if (!std::isfinite(value))
    return {};
  std::string text = kaldux::formatC(format, value);
  // a value that rounds to zero at the field's digits is shown as 0, without a sign
  if (!text.empty() && text[0] == '-') {
    // Only the digits before the exponent tell whether the number is zero. With %.4f, -0.00003
    // prints as "-0.0000" and loses its sign; with %.10g it prints as "-3e-05", whose 3 keeps it.
    const std::size_t exponent = text.find_first_of("eE");
    const std::string digits = text.substr(0, exponent);
    if (digits.find_first_of("123456789") == std::string::npos)
      text.erase(0, 1);
  }
  return text;
}

// Shows a number in the field's own format and remembers it unrounded. A value that is not finite
// leaves the field blank with no remembered number; an unknown field is ignored.
void PanelFields::setValue(const std::string& field, double value, int digits)
{
  const PanelField* f = findPanelField(field);
  if (!f)
    return;
  // no more digits than the value holds
  setText(field, kaldux::numberWithinDigits(format(f->format, value), value, 0, digits));
  // This has to follow setText, which erases the entry. A volume of 18.01528 under %.4f reads
  // 18.0153, while exactValue still returns 18.01528.
  if (std::isfinite(value))
    mExact[field] = value;
}

// Shows a computed number with the digits its relative error leaves meaningful. When not even one
// digit is held, the field says so in words, and setText leaves no unrounded number behind.
void PanelFields::setHeldValue(const std::string& field, double value, double relativeError)
{
  if (!kaldux::holdsADigit(value, relativeError)) {
    setText(field, "not held");
    return;
  }
  setValue(field, value, kaldux::digitsHeld(value, relativeError, 17));
}

// Writes a number into an input so that reading the text gives it back. It starts from the ten
// digits of setValue and adds digits until the parsed text agrees with the value within rounding.
// The scale is the size of the numbers the value was computed from, which may be far larger than
// the value itself.
void PanelFields::setInputValue(const std::string& field, double value, double scale)
{
  setValue(field, value);
  // The field has been blanked by setValue, and no number of digits could match a value that is
  // not finite.
  if (!std::isfinite(value))
    return;
  // a value read from a field and converted to another unit differs in its last bits
  const double rounding =
      4 * std::numeric_limits<double>::epsilon() * std::fmax(std::fabs(value), std::fabs(scale));
  // For example, 273.16 K less 273.15 misses 0.01 by up to about 6e-14. That is within 4 epsilon
  // times 273.16, about 2.4e-13, so the field keeps "0.01"; measured against 0.01 alone the
  // tolerance would be about 9e-18 and spurious digits would appear.
  for (int digits = 11; digits <= 17; ++digits) {
    const std::optional<double> shown = this->value(field);
    if (shown && std::fabs(*shown - value) <= rounding)
      break;
    // The inner call builds the format, "%.11g" on the first pass. The last pass writes 17
    // significant digits, which are enough to identify a double, so the loop needs no further
    // check.
    setText(field, format(kaldux::formatC("%%.%dg", digits).c_str(), value));
  }
  // The setText calls of the loop erased the number that setValue had recorded, so it is recorded
  // again.
  mExact[field] = value;
}

void PanelFields::clear(const std::string& field)
{
  setText(field, std::string());
}

// Parses what the field shows, so a computed field gives its rounded number; exactValue gives the
// unrounded one. Text that is no number, or an unknown field, gives no value.
std::optional<double> PanelFields::value(const std::string& field) const
{
  double v = 0;
  if (!kaldux::parseNumber(text(field), v))
    return std::nullopt;
  return v;
}

// Explains why a field's text failed to parse; it is meant to be called after value returned
// nothing. The causes are tried from the most specific: blank, beyond the range of a double, a
// decimal comma, then anything else.
std::string PanelFields::notANumber(const std::string& field) const
{
  const std::string& shown = text(field);
  if (shown.find_first_not_of(" \t") == std::string::npos)
    return fieldTitle(field) + " is empty: type a number, such as 1.5 or 2e3.";
  // a number beyond what a double holds
  {
    std::string_view typed = shown;
    // std::from_chars does not skip leading blanks, so they are cut off first. The blank-text test
    // above guarantees that a character remains.
    typed.remove_prefix(std::min(typed.find_first_not_of(" \t"), typed.size()));
    typed = typed.substr(0, typed.find_last_not_of(" \t") + 1);
    double v = 0;
    const auto [end, ec] = std::from_chars(typed.data(), typed.data() + typed.size(), v);
    // The end test requires the whole text to be one number, so "1e999x" is not reported as out of
    // range.
    if (ec == std::errc::result_out_of_range && end == typed.data() + typed.size()) {
      // On a range error from_chars does not say which end was passed. strtod does: it gives
      // infinity for 1e999 and zero or a tiny number for 1e-999. It reads the decimal point of the
      // current numeric locale, hence the locale object before it.
      kaldux::CNumericLocale c;
      const bool tooLarge = std::isinf(std::strtod(std::string(typed).c_str(), nullptr));
      return fieldTitle(field) + " \"" + shown + "\" is out of range: " +
             (tooLarge ? "a number is read up to about 1.8e308 in magnitude."
                       : "a number other than 0 is read down to about 4.9e-324 in magnitude.");
    }
  }
  std::string message = fieldTitle(field) + " \"" + shown + "\" is not a number: ";
  // a decimal comma: the number it was meant to be
  std::string pointed = shown;
  std::replace(pointed.begin(), pointed.end(), ',', '.');
  double v = 0;
  // "1,5" is answered with the advice to write 1.5. "1,234,5" becomes "1.234.5", which does not
  // parse, and gets the general message. The inequality confines the advice to text that had a
  // comma.
  if (pointed != shown && kaldux::parseNumber(pointed, v))
    return message + "write it with a decimal point, " + pointed + ".";
  return message + "write a number with a decimal point, such as 1.5 or 2e3.";
}

// Reads an input or fills in the refusal, which stays untouched on success. The refused text is
// left in the field to be corrected, while the same quantity in other units is cleared, since
// those numbers belonged to an earlier entry.
std::optional<double> PanelFields::readInput(const std::string& field, std::string& refusal)
{
  const std::optional<double> v = value(field);
  if (!v) {
    refusal = notANumber(field);
    for (const char* other : companionFields(field))
      clear(other);
  }
  return v;
}

std::optional<double> PanelFields::readPositiveInput(const std::string& field,
                                                     std::string& refusal)
{
  const std::optional<double> v = readInput(field, refusal);
  // Written as a negated comparison so that a NaN would be refused along with zero and negative
  // numbers.
  if (v && !(*v > 0)) {
    refusal = fieldTitle(field) + " must be above 0.";
    return std::nullopt;
  }
  return v;
}

// NaN carries through arithmetic and format shows it as blank, so a formula fed with an unreadable
// field ends as an empty result.
double PanelFields::valueOrNaN(const std::string& field) const
{
  return value(field).value_or(std::numeric_limits<double>::quiet_NaN());
}

// Prefers the number last written by setValue or setInputValue. For typed text there is none,
// because setText erased it, and the text is parsed instead.
std::optional<double> PanelFields::exactValue(const std::string& field) const
{
  const auto found = mExact.find(field);
  if (found != mExact.end())
    return found->second;
  return value(field);
}

std::string PanelFields::drivenBy(const std::string& field) const
{
  const auto found = mDrivenBy.find(field);
  return found == mDrivenBy.end() ? std::string() : found->second;
}

// To be called after the field's value is written, since setText clears the driver. An unknown
// field is ignored.
void PanelFields::setDrivenBy(const std::string& field, const std::string& driver)
{
  if (mText.count(field))
    mDrivenBy[field] = driver;
}

// Only disabled names are stored, so a field is enabled until told otherwise, and an unknown name
// counts as enabled.
bool PanelFields::isEnabled(const std::string& field) const
{
  return mDisabled.count(field) == 0;
}

void PanelFields::setEnabled(const std::string& field, bool enabled)
{
  if (enabled)
    mDisabled.erase(field);
  else if (mText.count(field))
    mDisabled.insert(field);
}

// Unlike isEnabled, an unknown name gives false.
bool PanelFields::isEditable(const std::string& field) const
{
  auto found = mEditable.find(field);
  return found != mEditable.end() && found->second;
}

void PanelFields::setEditable(const std::string& field, bool editable)
{
  auto found = mEditable.find(field);
  if (found == mEditable.end())
    return;
  found->second = editable;
  // a stepper never changes a field that cannot be typed into
  if (const PanelField* f = findPanelField(field))
    if (Stepper* s = stepper(f->stepper))
      s->enabled = editable;
}

// Returns the stored stepper itself, so changes made through the pointer stay. Null for an unknown
// or empty name.
Stepper* PanelFields::stepper(const std::string& name)
{
  auto found = mSteppers.find(name);
  return found == mSteppers.end() ? nullptr : &found->second;
}

const Stepper* PanelFields::stepper(const std::string& name) const
{
  auto found = mSteppers.find(name);
  return found == mSteppers.end() ? nullptr : &found->second;
}

// -1 means either that no cell is chosen or that the name is unknown.
int PanelFields::choice(const std::string& name) const
{
  auto found = mChoices.find(name);
  return found == mChoices.end() ? -1 : found->second;
}

// The number is stored without being checked against the control's cells, so callers must pass one
// of its tags, or 0 or 1 for an on/off control.
void PanelFields::setChoice(const std::string& name, int tagOrState)
{
  auto found = mChoices.find(name);
  if (found != mChoices.end())
    found->second = tagOrState;
}

int PanelFields::selectedRow(const std::string& list) const
{
  auto found = mSelectedRows.find(list);
  return found == mSelectedRows.end() ? -1 : found->second;
}

void PanelFields::setSelectedRow(const std::string& list, int row)
{
  auto found = mSelectedRows.find(list);
  // Any negative row is stored as -1, so callers need to test for only one value meaning no
  // selection.
  if (found != mSelectedRows.end())
    found->second = row < 0 ? -1 : row;
}

// Reads a temperature held in two fields from the one that leads, rewrites the other, and returns
// degrees Celsius whichever led. With kelvin leading, 300 returns 26.85 and puts that in the
// Celsius field; with Celsius leading, 25 returns 25 and puts 298.15 in the kelvin field.
std::optional<double> readLeadingTemperature(PanelFields& f, const char* celsius,
                                             const char* kelvin, bool kelvinLeads,
                                             std::string& refusal)
{
  constexpr double kCelsius = 273.15;
  const char* leading = kelvinLeads ? kelvin : celsius;
  const char* other = kelvinLeads ? celsius : kelvin;
  const std::optional<double> shown = f.readInput(leading, refusal);
  // The 0 for an unread field would pass the test for absolute zero, so the conditions below also
  // test shown; the refusal from readInput is then kept.
  const double T = shown ? (kelvinLeads ? *shown - kCelsius : *shown) : 0;
  if (shown && !(T + kCelsius > 0))
    refusal = fieldTitle(leading) + (kelvinLeads ? " must be above 0." : " must lie above -273.15.");
  // Exactly 0 K is refused too: -273.15 °C gives a sum of 0, which is not above 0. The other field
  // is cleared so that it does not keep a temperature the leading one no longer has.
  if (!shown || !(T + kCelsius > 0)) {
    f.clear(other);
    return std::nullopt;
  }
  // The scale is the kelvin value in both cases. It matters when kelvin leads, as the Celsius
  // number then carries the rounding of a subtraction between numbers near 273 or larger.
  f.setInputValue(other, kelvinLeads ? T : T + kCelsius, T + kCelsius);
  return T;
}

}  // namespace tavol
