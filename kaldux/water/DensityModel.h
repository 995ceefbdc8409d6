#pragma once
// DensityModel: the density of a solution of one chloride salt in water from temperature,
// pressure and molality; the common base of the brine density models (Mao-Duan, Potter-Brown,
// Spivey). A Phase without terms: the caller sets T, P (bar) and the molality, calls
// calculate_density and reads the results from the public data. The base holds the salt data
// chosen by the system type, the mean molar mass of the solution, a pressure solve for a given
// density and curve writers that step one variable.
//
// Units: T in K, P in Pa inside (bar at the setters and the curve writers), molality in mol
// per kg of water, density in kg/m3, molar volumes in m3/mol.
#include <cstdio>
#include <string>

#include "kaldux/fluid/Phase.h"
#include "kaldux/platform/CurveArray.h"

namespace kaldux {

// The dissolved salt. Values beyond these are stored as they come and select no salt data.
enum DM_SystemType : int {
  DM_NaCl = 0,
  DM_LiCl = 1,
  DM_CaCl2 = 2,
  DM_KCl = 3,
  DM_MgCl2 = 4,
  DM_SrCl2 = 5,
  DM_BaCl2 = 6,
  DM_NaClSpivey = 7,  // NaCl, the system of the Spivey correlation
};

class DensityModel : public Phase {
public:
  // NaCl, status flag clear.
  DensityModel();
  ~DensityModel() override;

  // Stores the type and sets the salt data of a known salt (molar mass, stoichiometric
  // numbers, charges); an unknown type is stored and changes nothing else.
  void setSystemType(DM_SystemType type);
  // Stores m and the mean molar mass x Msalt + (1 - x) Mw, x = Mw m / (1 + Mw m).
  void molality(double m) override;
  // The density (kg/m3) at the current T, P and molality, errorflag set when there is none;
  // the base has none: it returns 0 with errorflag 1.
  virtual double calculate_density();

  // The pressure (bar) at which the density is rho (kg/m3) at the current T and molality,
  // by a secant solve from the current pressure. The model is left at the solution; on failure
  // a message on stderr, errorflag 1 and P = 100 bar.
  void calculate_pressure(double rho);
  // Residual of that solve at P (bar): density - *(double*)target.
  double equation_for_pressure(double P, void* target);

  // Curve writers. Each steps its variable from the start to the end value (a start beyond
  // the end gives the one point at the end; the end is always the last point) and, for format
  // 1, writes the IGOR file "res" + suffix + ".txt"; any other format computes the points and
  // writes nothing. Points whose calculation set errorflag (no density, or one that is not
  // finite and positive) are skipped. Pressures in bar, temperatures in K.
  //
  // Molality from m0 to m1 in steps of 0.05 at T and P; waves T, P, m, rho, V, Vphi.
  void calculate_isotherm_isobar(double T, double P, double m0, double m1, char format,
                                 const char* suffix);
  // T from T0 to T1 in steps of 1 K at m and P; waves T, P, m, rho, V, Vphi.
  void calculate_isobar(double m, double P, double T0, double T1, char format,
                        const char* suffix);
  // P from P0 to P1 in steps of 1 bar at T and m; waves T, P, m, rho, V.
  void calculate_rho_P_curves(double T, double m, double P0, double P1, char format,
                              const char* suffix);
  // T from T0 to T1 in steps of 1 K at m, solving at each T the pressure of the density d
  // (kg/m3, mode 0) or of the molar volume d (cm3/mol, mode 1), from the pressure of the last
  // point (100 bar at first); waves T, P, m, rho, V. Format 6 appends T (K) and P (bar) of each
  // solved point to array. Any other mode computes nothing and sets errorflag.
  void calculate_isochor(double m, double d, int mode, double T0, double T1, char format,
                         const char* suffix, CurveArray* array);

  // One line of the state on the standard output.
  void print();
  // 1: density at 550 K, 800 bar and 4 mol/kg, printed; 2: the pressure curve at 573.15 K and
  // 4 mol/kg from -100 to 1000 bar into "res0.txt"; 3: the pressure of 992.946 kg/m3 at
  // 550.15 K and 4 mol/kg from 100 bar, printed. Other values nothing.
  void test(int type);

  // ==== Data, in declaration order =============================================================
  double molal = 0;             // mol per kg of water
  double density = 0;           // kg/m3
  double specificVolume = 0;    // m3/kg
  double meanMolarMass = 0;     // kg/mol, per mole of water plus salt formula units
  double Vphi = 0;              // cm3/mol, standard partial molar volume of the salt
  double Tmin = 0, Tmax = 0;    // K, validity range: of the salt's set (Mao-Duan), of the fit
                                // (Spivey); 0 in the other models
  double Pmin = 0, Pmax = 0;    // Pa
  double maximumMolality = 0;   // mol/kg; the range starts at 0
  double saltMolarMass = 0;     // kg/mol
  double nu_M = 0, nu_X = 0;    // cations and anions in the formula
  double nu = 0;                // nu_M + nu_X
  double z_M = 0, z_X = 0;      // charges
  double m_M = 0, m_X = 0;      // ion molalities, mol/kg
  DM_SystemType systemType = DM_NaCl;

protected:
  // Stores the density rho (kg/m3) with V = mean molar mass / rho and the specific volume
  // 1 / rho (the mean molar mass recomputed from the molality) and returns it; a density that
  // is not finite or not positive is a failure: errorflag 1 and the three results NaN.
  // errorflag 0 otherwise.
  double storeDensity(double rho);
  // T, P and the molality lie in the validity range Tmin..Tmax, Pmin..Pmax, 0..maximumMolality
  // (ends included, within rounding of the unit conversions); false for NaN.
  bool insideValidityRange() const;
  // The pressure (Pa) at which the solution boils at T: the saturation pressure of water
  // lowered by the mole fraction of its water, ions counted (Raoult), 1 / (1 + nu m Mw); 0 at
  // or above the critical temperature of water.
  double boilingPressure() const;
  // insideValidityRange, and the brine a liquid: P at or above boilingPressure. Outside, once
  // for the object, a line naming the model, the state and the range on the standard error
  // stream.
  bool insideRangeOfLiquid(const char* model);

private:
  bool rangeRefusalSaid_ = false;
  // T (K), P (bar) and molality of a curve point.
  struct CurveRow {
    double T = 0, P = 0, m = 0;
  };
  // The file "res" + suffix + ".txt" of a curve, open for text, or null with a message.
  std::FILE* openCurveFile(const char* suffix, std::string& name) const;
  // The density at the state set, as the row of molality m; false when the model failed.
  bool densityPoint(double m, CurveRow& row);
  // Steps the variable from start to end; point(v, row) computes the point at v and returns
  // false to skip it; format 1 writes the rows (with the density, V and, withVphi, Vphi of the
  // model) into the curve file.
  template <class Point>
  void writeCurve(const char* what, double start, double end, double step, char format,
                  const char* suffix, bool withVphi, Point point);
};

}  // namespace kaldux
