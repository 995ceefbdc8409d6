#pragma once
// Vapour-pressure correlations of a pure component, without an equation of state:
//   Clapeyron  ln P linear in 1/T through (Tb, Pb), in practice the normal boiling point,
//              and the critical point (Tc, Pc);
//   Antoine    log10 P(mmHg) = A - B / (t + C), t in degrees Celsius.
// Pressures in Pa and temperatures in K at the interface. The constants are given directly
// (set_constants) or read from the component's data file "compo/<name>" (set_component).
#include <string>

namespace kaldux {

class PsatCorr {
public:
  PsatCorr();
  virtual ~PsatCorr();
  PsatCorr(const PsatCorr&) = delete;
  PsatCorr& operator=(const PsatCorr&) = delete;

  // Remembers the component; the correlations then read its data file, every time.
  virtual void set_component(const char* name);
  // Saturation temperature (K) at P (Pa); the base returns 0.
  virtual double Tsat(double P);
  // Vapour pressure (Pa) at T (K); the base returns 0.
  virtual double Psat(double T);

  // "PsatCorr", "Clapeyron" or "Antoine".
  std::string name;
  // The component whose data were last asked for; empty until set.
  std::string component;
};

class Clapeyron : public PsatCorr {
public:
  Clapeyron();
  ~Clapeyron() override;

  // Reads "Tc", "Pc", "Tb" and "Pb" from the data file; a constant the file does not give
  // keeps its value, with a message.
  void set_component(const char* name) override;
  // T (K) on the line through the two points.
  double Tsat(double P) override;
  // P = Pb exp(ln(Pc/Pb) (1/T - 1/Tb) / (1/Tc - 1/Tb)), Pa.
  double Psat(double T) override;
  // Critical point and a second point of the curve (K, Pa).
  void set_constants(double Tc, double Pc, double Tb, double Pb);

  double Tc = 0.0;  // K
  double Pc = 0.0;  // Pa
  double Tb = 0.0;  // K
  double Pb = 0.0;  // Pa
};

class Antoine : public PsatCorr {
public:
  Antoine();
  ~Antoine() override;

  // Reads the three values after the keyword "Antoine" of the data file.
  void set_component(const char* name) override;
  // T = B / (A - log10(P in mmHg)) - C + 273.15, K.
  double Tsat(double P) override;
  // P in Pa; 1e-20 Pa below the range of the correlation (t + C < 0).
  double Psat(double T) override;
  // Coefficients for log10 of the pressure in mmHg with the temperature in degrees Celsius.
  void set_constants(double A, double B, double C);

  double A = 0.0;
  double B = 0.0;
  double C = 0.0;
};

}  // namespace kaldux
