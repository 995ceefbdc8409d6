// WaterEOS: water with dissolved NaCl, the water described by the object's own model. The
// vapour pressure and the boiling temperature of a NaCl solution in equilibrium with pure steam
// (a liquid of water activity aw coexists with the vapour when aw f_liquid = f_vapour at equal
// pressures), the osmotic coefficient and water activity of three models, the melting of ice
// in the solution, and shortcuts to two brine density models.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kaldux/numeric/Solver.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/MaoDuanSalinityModel.h"
#include "kaldux/water/PotterBrown.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

// The first refusal of a correlation's range says why; later ones only set the flag.
void sayOnce(bool& said, const std::string& message)
{
  if (said)
    return;
  said = true;
  std::fputs(message.c_str(), stderr);
}

constexpr double kMolesOfWaterPerKg = 55.50847203605297;  // 1/0.018015268
constexpr double kNaClGramsPerMole = 58.443;

// The range of the NaCl parameters of Pitzer, Peiper and Busey (1984): 0 to 300 C, up to
// 1 kbar, up to 6 mol/kg (about the saturation of halite).
constexpr double kPitzerTmin = 273.15, kPitzerTmax = 573.15;  // K
constexpr double kPitzerPmax = 1000;                          // bar
constexpr double kPitzerMaximumMolality = 6;                  // mol/kg

// The range of Thurmond's NaCl parameters, fitted to the freezing of brines and to 25 C at
// 1 atm: from the ice-hydrohalite eutectic (about 252 K, the dielectric form's end at
// 253.15 K) to 298.15 K, up to halite saturation at 25 C (6.15 mol/kg). Above 25 C its
// parameters run away from Pitzer's (phi(1 mol/kg) < 0 at 473 K).
constexpr double kThurmondTmin = 253.15, kThurmondTmax = 298.15;  // K
constexpr double kThurmondMaximumMolality = 6.15;                 // mol/kg

// Whether (T K, P bar, m mol/kg) lies in that range (ends included, within rounding).
bool insidePitzerRange(double T, double Pbar, double m)
{
  const double slack = 1e-9;
  return T >= kPitzerTmin * (1 - slack) && T <= kPitzerTmax * (1 + slack) &&
         Pbar <= kPitzerPmax * (1 + slack) && m >= 0 && m <= kPitzerMaximumMolality + slack;
}

// The Debye-Hueckel slope A_phi = (2 pi N_A rho_w)^0.5 (e^2/(4 pi eps0 eps k T))^1.5 / 3 at the
// phase's T and P, its volume taken as that of liquid water; eps after Bradley and Pitzer, of
// the solvent (the brine's liquid lies below water's saturation pressure).
double debyeHuckelSlope(WaterEOS& water)
{
  const double eps = WaterEOS::bradleyPitzerSolventEpsilon(water.T, water.P * 1e-5, nullptr);
  const double rhow = WaterEOS::kMolarMass / water.V;  // kg/m3
  return std::sqrt(3.783820108259437e24 * rhow) *
         std::pow(2.566971139329e-38 /
                      (eps * 1.1126500558499942e-10 * 1.38065812e-23 * water.T),
                  1.5) /
         3;
}

// Pitzer's osmotic coefficient of a 1-1 electrolyte,
// phi = 1 - A_phi sqrt(m)/(1 + 1.2 sqrt(m)) + m (beta0 + beta1 exp(-2 sqrt(m))) + m^2 Cphi,
// and the water activity aw = exp(-2 Mw phi m) with water's molar mass Mw; no activity
// coefficient (gamma = 0).
void pitzerForm(double Aphi, double beta0, double beta1, double Cphi, double m, double& aw,
                double& gamma, double& phi)
{
  const double sm = std::sqrt(m);
  phi = 1 - Aphi * sm / (1 + 1.2 * sm) + m * (beta0 + beta1 * std::exp(-2 * sm)) + m * m * Cphi;
  aw = std::exp(-2 * phi * m / kMolesOfWaterPerKg);
  gamma = 0;
}

// Thurmond's temperature functions 2 q1 + 2 q2/T + q3 T^2/6 + q4 T^3/12 + q5 T^4/20.
double thurmondFunction(const double (&q)[5], double T)
{
  return 2 * q[0] + 2 * q[1] / T + q[2] * T * T / 6 + q[3] * T * T * T / 12 +
         q[4] * T * T * T * T / 20;
}

// The vapour-pressure curve file: prefix + suffix, the IGOR header for format 1.
std::FILE* openOsmoticFile(const char* prefix, char format, const char* suffix,
                           std::string& name)
{
  const char* sfx = suffix ? suffix : "";
  std::FILE* file = openFileWithSuffix(prefix, sfx, "wt", name);
  if (file && format == 1)
    std::fprintf(file,
                 "IGOR\nWAVES %5s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s\nBEGIN\n",
                 "T", sfx, "m", sfx, "P", sfx, "x", sfx, "Vl", sfx, "Vv", sfx, "a", sfx, "phi",
                 sfx);
  return file;
}

void finishFile(std::FILE* file, char format, const std::string& name)
{
  if (format == 1)
    std::fputs("END\n", file);
  closeWrittenFile(file, name);
}

}  // namespace

// ---- Brine densities ---------------------------------------------------------------------------

double WaterEOS::calculate_Mao_Duan_density(double t, double p, double m)
{
  MaoDuanSalinityModel model(1);
  model.temperature(t);
  model.pressure(p);
  model.molality(m);
  return model.calculate_density();
}

double WaterEOS::calculate_Potter_Brown_density(double t, double p, double m)
{
  PotterBrown table;
  const double rho = table.calculate_Potter_Brown_density(t, p, m);
  return table.errorflag ? std::nan("") : rho;
}

// ---- Activity models ---------------------------------------------------------------------------

namespace {

// Pitzer, Peiper and Busey (1984), NaCl(aq): beta0, beta1 and Cphi of T (K) and P (bar), at the
// phase's state; NaN for all three outside the range, without flag or message (the trial
// states of a solve).
void pitzer84(WaterEOS& water, double m, double& aw, double& gamma, double& phi)
{
  const double t = water.T, Pb = water.P * 1e-5;
  if (!insidePitzerRange(t, Pb, m)) {
    aw = gamma = phi = std::nan("");
    return;
  }
  const double Pb2 = Pb * Pb, Pb3 = Pb2 * Pb;
  const double beta0 =
      -656.81518 / t + 24.8691295 - 4.4640952 * std::log(t) +
      (5.381275267e-05 * Pb - 5.58874699e-08 * Pb2 + 6.589326333e-12 * Pb3) +
      t * (0.01110991383 - 2.657339906e-07 * Pb + 1.746006963e-10 * Pb2 + 1.0462619e-14 * Pb3) +
      t * t * (-5.307012889e-06 + 8.634023325e-10 * Pb - 4.1785962e-13 * Pb2) +
      (-1.579365943 + 0.002202282079 * Pb - 1.310550324e-07 * Pb2 - 6.381368333e-11 * Pb3) /
          (t - 227) +
      (9.706578079 - 0.02686039622 * Pb + 1.534474401e-05 * Pb2 - 3.215398267e-09 * Pb3) /
          (680 - t);
  const double beta1 = 119.31966 / t - 0.48309327 + 0.0014068095 * t - 4.2345814 / (t - 227);
  const double Cphi = -6.1084589 / t + 0.40217793 + 2.2902837e-05 * Pb -
                      0.075354649 * std::log(t) + t * (0.0001531767295 - 9.0550901e-08 * Pb) +
                      t * t * (-1.53860082e-08 + 8.69266e-11 * Pb) +
                      (0.353104136 - 0.00043314252 * Pb) / (t - 227) +
                      (-0.09187145529 + 0.00051904777 * Pb) / (680 - t);
  pitzerForm(debyeHuckelSlope(water), beta0, beta1, Cphi, m, aw, gamma, phi);
}

}  // namespace

bool WaterEOS::refusedUnlessLiquidWater()
{
  if (V > 0 && V < Vc)
    return false;
  errorflag = 1;
  sayOnce(nonLiquidSaid_,
          formatC("NaCl solution: the water at %.15g K and %.15g bar is no liquid (%.6g "
                  "cm3/mol, the critical volume %.6g cm3/mol); no value\n",
                  printable(T), printable(P * 1e-5), printable(1e6 * V), 1e6 * Vc));
  return true;
}

void WaterEOS::calculatePitzer84(double m, double& aw, double& gamma, double& phi)
{
  if (refusedUnlessLiquidWater() || refusedOutsidePitzerRange(T, P * 1e-5, m)) {
    aw = gamma = phi = std::nan("");
    return;
  }
  pitzer84(*this, m, aw, gamma, phi);
}

bool WaterEOS::refusedWithoutDebyeHuckelSlope(double Aphi)
{
  if (std::isfinite(Aphi))
    return false;
  errorflag = 1;
  sayOnce(debyeHuckelSlopeSaid_,
          formatC("NaCl solution: no Debye-Hueckel slope at %.15g K and %.15g bar, outside the "
                  "range of the dielectric constant of Bradley and Pitzer (253.15 to 623.15 K, "
                  "up to 1000 bar); no value\n",
                  printable(T), printable(P * 1e-5)));
  return true;
}

void WaterEOS::calculateThurmond(double m, double& aw, double& gamma, double& phi)
{
  constexpr double q0[5] = {7.66249, -1004.72, -0.00179001, 1.15601e-05, -1.90346e-08};
  constexpr double q1[5] = {25.7468, -3257.71, -0.00658529, 4.49459e-05, -7.8664e-08};
  constexpr double qC[5] = {-0.534139, 71.3101, 0.000122262, -7.80262e-07, 1.27174e-09};
  const double Aphi = debyeHuckelSlope(*this);
  if (refusedUnlessLiquidWater() || refusedWithoutDebyeHuckelSlope(Aphi)) {
    aw = gamma = phi = std::nan("");
    return;
  }
  const double slack = 1e-9;
  if (!(T >= kThurmondTmin * (1 - slack) && T <= kThurmondTmax * (1 + slack) && m >= 0 &&
        m <= kThurmondMaximumMolality * (1 + slack))) {
    aw = gamma = phi = std::nan("");
    errorflag = 1;
    sayOnce(thurmondRangeSaid_,
            formatC("Thurmond NaCl solution: %.15g K and %.15g mol/kg lie outside its range (%g "
                    "to %g K, 0 to %g mol/kg); no value\n",
                    printable(T), printable(m), kThurmondTmin, kThurmondTmax,
                    kThurmondMaximumMolality));
    return;
  }
  pitzerForm(Aphi, thurmondFunction(q0, T), thurmondFunction(q1, T),
             2 * thurmondFunction(qC, T), m, aw, gamma, phi);
}

// The limiting law: phi = 1 - A_phi sqrt(m), ln gamma = -3 A_phi sqrt(m). It holds in dilute
// solutions (to about 0.01 mol/kg) and is kept beyond as a trend; where it gives phi <= 0
// (m >= 1/A_phi^2, some 6.5 mol/kg at 25 C) the water activity would reach 1 or more, which no
// salt solution has, so no value there, nor for m < 0.
void WaterEOS::calculateDebyeHuckel(double m, double& aw, double& gamma, double& phi)
{
  const double Aphi = debyeHuckelSlope(*this);
  if (refusedUnlessLiquidWater() || refusedWithoutDebyeHuckelSlope(Aphi)) {
    aw = gamma = phi = std::nan("");
    return;
  }
  const double phiLaw = 1 - Aphi * std::sqrt(m);
  if (!(m >= 0) || !(m == 0 || phiLaw > 0)) {
    aw = gamma = phi = std::nan("");
    errorflag = 1;
    sayOnce(debyeHuckelRangeSaid_,
            formatC("Debye-Hueckel limiting law: %.15g mol/kg at %.15g K lies outside its range (0 "
                    "to %g mol/kg, where phi > 0 and aw < 1); no value\n",
                    printable(m), printable(T), printable(1 / (Aphi * Aphi))));
    return;
  }
  phi = phiLaw;
  gamma = std::exp(-3 * Aphi * std::sqrt(m));
  aw = std::exp(-2 * m * phi / kMolesOfWaterPerKg);
}

void WaterEOS::calculateActivity(double m, double& aw, double& gamma, double& phi)
{
  switch (activityModel) {
    case 0:
      calculatePitzer84(m, aw, gamma, phi);
      break;
    case 1:
      calculateThurmond(m, aw, gamma, phi);
      break;
    default:
      calculateDebyeHuckel(m, aw, gamma, phi);
      break;
  }
}

// ---- Vapour pressure and boiling temperature of the solution -----------------------------------

namespace {

// Trial volumes of the two-phase residuals: stored as the saturated volumes; false for volumes
// that are negative, crossed or too close to tell a liquid from a vapour (or no component
// index).
bool acceptTrialVolumes(WaterEOS& water, double vl, double vv)
{
  water.Vl = vl;
  water.Vv = vv;
  const int idx = water.majorComponentIndex;
  return idx >= 0 && idx < water.n && vl >= 0 && vv >= 0 &&
         std::fabs((vl - vv) / vl) >= 1e-5 && vl <= vv;
}

// The solution's water at the volume vl (the temperature set): the phase as a liquid with its
// fugacities, and waterActivity and osmoticCoefficient of the Pitzer (1984) model.
void solutionWaterAt(WaterEOS& water, double vl)
{
  water.set_the_phase_as(kLiquid);
  water.volume(vl);
  water.calculate_fugacities();
  double gamma = 0;
  pitzer84(water, water.saltMolality, water.waterActivity, gamma, water.osmoticCoefficient);
}

// The steam at the volume vv.
void steamAt(WaterEOS& water, double vv)
{
  water.set_the_phase_as(kVapour);
  water.volume(vv);
  water.calculate_fugacities();
}

}  // namespace

void WaterEOS::equationForCalculatingOsmoticPressure(double* X, double* F, double** J, int& err,
                                                     int jacobian, void*)
{
  const double vl = X[0], vv = X[1];
  if (!acceptTrialVolumes(*this, vl, vv)) {
    err = 1;
    return;
  }
  const int idx = majorComponentIndex;
  solutionWaterAt(*this, vl);
  const double fl = fugacity[idx], pl = P;
  if (dPdV > 0 || !std::isfinite(waterActivity)) {
    err = 1;
    return;
  }
  if (J) {
    J[0][0] = waterActivity * dfugacitydV[idx];
    J[1][0] = dPdV;
  }
  steamAt(*this, vv);
  if (dPdV > 0) {
    err = 1;
    return;
  }
  F[0] = waterActivity * fl - fugacity[idx];
  F[1] = pl - P;
  if (jacobian && J) {
    J[0][1] = -dfugacitydV[idx];
    J[1][1] = -dPdV;
  }
}

bool WaterEOS::refusedOutsidePitzerRange(double t, double Pbar, double m)
{
  if (insidePitzerRange(t, Pbar, m))
    return false;
  errorflag = 1;
  // only the quantities that lie outside are named: a caller without a pressure passes 0 bar
  const double slack = 1e-9;
  std::vector<std::string> outside;
  if (!(t >= kPitzerTmin * (1 - slack) && t <= kPitzerTmax * (1 + slack)))
    outside.push_back(formatC("%.15g K", printable(t)));
  if (!(Pbar <= kPitzerPmax * (1 + slack)))
    outside.push_back(formatC("%.15g bar", printable(Pbar)));
  if (!(m >= 0 && m <= kPitzerMaximumMolality + slack))
    outside.push_back(formatC("%.15g mol/kg", printable(m)));
  std::string named;
  for (size_t i = 0; i < outside.size(); ++i)
    named += (i == 0 ? "" : i + 1 == outside.size() ? " and " : ", ") + outside[i];
  sayOnce(pitzerRangeSaid_,
          formatC("Pitzer (1984) NaCl solution: %s %s outside its range (%g to %g K, up to %g "
                  "bar and %g mol/kg); no value\n",
                  named.c_str(), outside.size() > 1 ? "lie" : "lies", kPitzerTmin, kPitzerTmax,
                  kPitzerPmax, kPitzerMaximumMolality));
  return true;
}

void WaterEOS::calculateOsmoticPressure(double t, double m)
{
  errorflag = 0;
  // the solution's vapour pressure lies below water's, far below 1 kbar
  if (refusedOutsidePitzerRange(t, 0, m))
    return;
  temperature(t);
  saltMolality = m;
  systemSolver->_setSysEquationToSolve(
      this, equationMember(&WaterEOS::equationForCalculatingOsmoticPressure), 2);
  initializeSaturationVolumesFromT("H2O", t);
  double start[2] = {Vl0, Vv0};
  systemSolver->set_initial_values(start);
  systemSolver->set_printing_flag(0);
  systemSolver->solve();
  if (!systemSolver->good())
    errorflag = 1;
}

void WaterEOS::equationForCalculatingOsmoticTemperature(double* X, double* F, double** J,
                                                        int& err, int jacobian, void*)
{
  const double vl = X[0], vv = X[1], t = X[2];
  if (!acceptTrialVolumes(*this, vl, vv) || t <= 0) {
    err = 1;
    return;
  }
  const int idx = majorComponentIndex;
  const bool wanted = jacobian && J;
  temperature(t);
  solutionWaterAt(*this, vl);
  const double fl = fugacity[idx], pl = P;
  const double aw = waterActivity;
  if (!std::isfinite(aw)) {
    err = 1;
    return;
  }
  if (wanted) {
    J[0][0] = aw * dfugacitydV[idx];
    J[0][2] = aw * (dfugacitydT[idx] + dPdT * dfugacitydP[idx]);
    J[1][0] = dPdV;
    J[1][2] = dPdT;
  }
  steamAt(*this, vv);
  F[0] = aw * fl - fugacity[idx];
  F[1] = pl - Ptarget;
  F[2] = P - Ptarget;
  if (wanted) {
    J[0][1] = -dfugacitydV[idx];
    J[0][2] -= dfugacitydT[idx] + dPdT * dfugacitydP[idx];
    J[2][1] = dPdV;
    J[2][2] = dPdT;
  }
}

void WaterEOS::calculateOsmoticTemperature(double p, double m)
{
  errorflag = 0;
  // the solution boils above water: at a pressure where water boils above the range, so does
  // the solution; the temperature solved is judged again
  double Tboiling = kPitzerTmin;  // of water at p, where it lies above the range
  if (p > 1e-5 * saturationPressureWagnerPruss(kPitzerTmax))
    Tboiling = std::max(startTemperatureFromP(p), kPitzerTmax + 0.01);
  if (refusedOutsidePitzerRange(kPitzerTmin, p, m))
    return;
  if (Tboiling > kPitzerTmax) {
    errorflag = 1;
    sayOnce(pitzerRangeSaid_,
            formatC("Pitzer (1984) NaCl solution: at %.15g bar water, and the solution above "
                    "it, boils above %g K, outside its range (%g to %g K); no value\n",
                    printable(p), kPitzerTmax, kPitzerTmin, kPitzerTmax));
    return;
  }
  pressure(p);
  Ptarget = p * 1e5;
  saltMolality = m;
  systemSolver->_setSysEquationToSolve(
      this, equationMember(&WaterEOS::equationForCalculatingOsmoticTemperature), 3);
  initializeSaturationVolumesFromP("H2O", p);
  double start[3] = {Vl0, Vv0, T};
  systemSolver->set_initial_values(start);
  systemSolver->set_printing_flag(0);
  systemSolver->solve();
  if (!systemSolver->good()) {
    errorflag = 1;
  } else if (!refusedOutsidePitzerRange(T, p, m)) {
    CNumericLocale c;
    std::printf("T %12lg\n", printable(T));
  }
}

// ---- Curves of the vapour pressure -------------------------------------------------------------

namespace {

// Rows T, m, P (bar), x, Vl, Vv (cm3/mol), aw, phi of the vapour pressure at the states that
// walk hands to its point function, into prefix + suffix, until a point fails.
template <class Walk>
void writeOsmoticCurve(WaterEOS& water, const char* prefix, char format, const char* suffix,
                       Walk walk)
{
  std::string name;
  std::FILE* file = openOsmoticFile(prefix, format, suffix, name);
  if (!file)
    return;
  walk([&](double T, double m) {
    water.calculateOsmoticPressure(T, m);
    if (water.errorflag)
      return false;
    CNumericLocale c;
    std::fprintf(file, "%12lg %12lg %12lg %12lg %12lg %12lg %12lg %12lg\n", printable(water.T),
                 printable(m), printable(1e-5 * water.P), printable(m / (m + kMolesOfWaterPerKg)),
                 printable(1e6 * water.Vl), printable(1e6 * water.Vv),
                 printable(water.waterActivity), printable(water.osmoticCoefficient));
    return true;
  });
  finishFile(file, format, name);
}

}  // namespace

void WaterEOS::calculateOsmoticIsopleth(double m, char format, const char* suffix)
{
  writeOsmoticCurve(*this, "satos", format, suffix, [&](auto point) {
    for (double t = 273.15; t < 573.15; t += 1)
      if (!point(t, m))
        break;
  });
}

void WaterEOS::calculateOsmoticIsotherm(double t, char format, const char* suffix)
{
  // the molality accumulated by steps of 0.1 up to the highest of the activity model, 6 mol/kg
  // (its last value within rounding of 6)
  writeOsmoticCurve(*this, "osmo", format, suffix, [&](auto point) {
    for (double m = 0; m <= kPitzerMaximumMolality + 1e-9; m += 0.1)
      if (!point(t, m))
        break;
  });
}

// ---- Melting of ice in the solution ------------------------------------------------------------

double WaterEOS::equationForIceMelting(double m, void* data)
{
  const double* d = static_cast<const double*>(data);
  calculate_molar_volume();
  double gamma = 0, phi = 0;
  calculateActivity(m, waterActivity, gamma, phi);
  const double residual = d[0] - waterActivity * (1 - d[1]);
  // no liquid volume, or a molality without activity (m < 0)
  if (errorflag || !std::isfinite(residual))
    evaluationError = 1;
  return residual;
}

void WaterEOS::calculateIceMeltingH2ONaCl(double t, double y)
{
  // the activity models take the phase's volume as that of liquid water, whatever kind the
  // phase had (an osmotic solve ends on its vapour)
  set_the_phase_as(kLiquid);
  temperature(t);
  pressure(1);
  calculate_molar_volume();
  double data[2] = {0, y};
  calculateIceActivity(data[0]);
  activityModel = 1;
  // the trials' refusals name trial molalities: they stay quiet, and a failure is told once
  // with the temperature asked
  const bool said[] = {thurmondRangeSaid_, debyeHuckelSlopeSaid_, nonLiquidSaid_};
  thurmondRangeSaid_ = debyeHuckelSlopeSaid_ = nonLiquidSaid_ = true;
  Secant solver;
  solver._setEquationToSolve(this, equationMember(&WaterEOS::equationForIceMelting), data);
  solver.set_initial_values(0, 0.001);
  solver.set_printing_flag(0);
  const double m = solver.solve();
  thurmondRangeSaid_ = said[0];
  debyeHuckelSlopeSaid_ = said[1];
  nonLiquidSaid_ = said[2];
  // a root only with a salt content of the model's range
  const bool found = solver.good() && m >= 0 && m <= kThurmondMaximumMolality;
  errorflag = found ? 0 : 1;
  if (found) {
    saltMolality = m;
    return;
  }
  std::string why = "no root";
  if (!(t >= kThurmondTmin && t <= kThurmondTmax))
    why = formatC("outside the range of Thurmond's model, %g to %g K", kThurmondTmin,
                  kThurmondTmax);
  else if (!(data[0] < 1 - y))
    why = formatC("ice melts there without salt (water activity over ice %.9g, of the "
                  "solution without salt %.9g)",
                  data[0], 1 - y);
  sayOnce(iceMeltingSaid_,
          formatC("Ice melting in NaCl solution: no molality at %.15g K and 1 bar%s: %s\n",
                  printable(t),
                  y == 0 ? "" : formatC(" (activity factor 1 - %.15g)", printable(y)).c_str(),
                  why.c_str()));
}

void WaterEOS::calculateIceMeltingH2ONaClCurve(char format, const char* suffix)
{
  const char* sfx = suffix ? suffix : "";
  std::string name;
  std::FILE* file = openFileWithSuffix("ice", sfx, "wt", name);
  if (!file)
    return;
  if (format == 1)
    std::fprintf(file, "IGOR\nWAVES %5s%s %11s%s %11s%s %11s%s %11s%s\nBEGIN\n", "T", sfx, "m",
                 sfx, "x", sfx, "wt", sfx, "a", sfx);
  for (double t = 273.15; t > 253.15; t -= 0.2) {
    temperature(t);
    calculateIceMeltingH2ONaCl(t, 0);
    CNumericLocale c;
    // a point without a molality of its own is no point of the curve
    if (errorflag)
      std::fprintf(stderr, "Ice melting curve: no NaCl molality at %.2f K\n", printable(t));
    const double m = errorflag ? std::nan("") : saltMolality;
    const double a = errorflag ? std::nan("") : waterActivity;
    const double wt = 100 * kNaClGramsPerMole * m / (1000 + kNaClGramsPerMole * m);
    std::fprintf(file, "%12lg %12lg %12lg %12lg %12lg\n", printable(t), printable(m),
                 printable(m / (kMolesOfWaterPerKg + m)), printable(wt), printable(a));
  }
  finishFile(file, format, name);
}

void WaterEOS::test1(int type)
{
  if (type == 1)
    calculateIceMeltingH2ONaClCurve(1, "0");
}

}  // namespace kaldux
