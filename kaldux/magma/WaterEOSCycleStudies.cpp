// Studies of the energy that water heated by magma can deliver: water at the surface (293.15 K,
// 1 bar, state 1) carried to the pressure 1 + dP bar and the temperature 293.15 + 0.3 dP K
// (state 2), heated by 0, 1, 2 ... K (state 3) and decompressed to 1 bar, through its saturation
// crossing (state 4) to state 5. The Wohletz study heats at the volume of state 2, the phreatic
// study at its pressure (a liquid below its boiling point, a superheated liquid taken at its
// boiling point of equal entropy, or vapour beyond the flash point). The water expands alone
// along its isentrope (fluid mode) or with the magma fragments that keep heating it (mixture
// mode, the heating-decompression path). Each heating step prints its trace and writes one row
// of states, works, heat, efficiency, the mass ratio that the heat corresponds to, and the end
// of an irreversible decompression against 1 bar. The traces are worded in French.
#include <cmath>
#include <cstdio>
#include <string>

#include "kaldux/magma/StudyRange.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"
#include "kaldux/platform/Progress.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

constexpr double kT1 = 293.15, kP1 = 1;  // state 1: K, bar
constexpr double kMagmaHeatCapacity = 1200;  // J/(kg K)
constexpr double kPex = 1e5;                // Pa, the end pressure
constexpr double kLiquidEndEntropy = 80;    // J/(mol K): a single-phase end below it is liquid

enum Study { kWohletz, kPhreatic };

// The trace of a two-phase end at 1 bar: the energies of states 4 and 5 (J/mol),
// the liquid fraction, the enthalpy and energy of state 5 per kilogram.
void printMixtureEnd(double U4, double U5, double H5, double fl, double M)
{
  std::printf("u4 : %12f u5 : %12f u5-u4 : %12f \n", printable(U4), printable(U5),
              printable(U5 - U4));
  std::printf("%% molaire de liquide : %3.2f\n", printable(fl));
  std::printf("\tH  %12.2f kJ/kg\n", printable(H5 / M * 0.001));
  std::printf("\tU  %12.2f kJ/kg\n", printable(U5 / M * 0.001));
}

const char* const kHeaders[] = {
    "deltaT(1)", "p3(2)",      "t3(3)",  "s3(4))", "p4(5)",    "t4(6)",     "t5(7)",  "w4(8)",
    "w5(9)",     "w(10)",      "q(11)",  "eta(12)", "etamax(13)", "fl(14)", "R(15)",  "em(16)",
    "ew(17)",    "wirr(18)",   "tirr(19)", "virr(20)", "firr(21)", "wirr2(22)", "code(22)",
    "wir(23)"};
const char* const kWaves[] = {"deltaT", "p3", "t3", "s3",   "p4",   "t4",   "t5",   "w4",
                              "w5",     "w",  "q",  "eta",  "etamax", "fl", "R",    "em",
                              "ew",     "wirr", "tirr", "virr", "firr", "wirr2", "code", "wir"};

// One heating step: its states, works and heat (J/mol), the row's other values.
struct Step {
  double deltaT = 0, P3 = 0, T3 = 0, S3 = 0, U3 = 0, V3 = 0;
  bool twoPhase = false;
  double P4 = 0, T4 = 0, T5 = 0, w4 = 0, w5 = 0, w = 0, q = 0, t = 0, fl = 0, R = 0;
  double wirr = 0, tirr = 0, virr = 0, firr = 0, wirr2 = 0, wir = 0;
  int code = 0;
};

class CycleStudy {
public:
  CycleStudy(WaterEOS& w, Study study, double dP, double Tm, bool fluid)
      : w_(w), study_(study), dP_(dP), Tm_(Tm), fluid_(fluid)
  {
  }

  void run(char format, const char* suffix);

private:
  bool prepareRegimes();
  bool openFile(char format, const char* suffix);
  void closeFile();
  bool heat(Step& s);
  bool decompressFluid(Step& s);
  bool staysAtTheEndPressure(Step& s);
  bool decompressMixture(Step& s, int regime);
  void decompressIrreversibly(Step& s);
  void report(const Step& s);
  void writeRow(const Step& s);
  double cb() const { return w_.M * kMagmaHeatCapacity / w_.magmaMassRatio; }

  WaterEOS& w_;
  Study study_;
  double dP_, Tm_;
  bool fluid_;
  std::FILE* file_ = nullptr;
  std::string name_;
  bool igor_ = false;
  // states 1 and 2
  double V1_ = 0, T2_ = 0, P2_ = 0, U2_ = 0, H2_ = 0, V2_ = 0;
  // the saturated liquid and vapour of the model at the end pressure
  SaturatedPair ex_;
  // the regimes of isobaric heating at P2
  double Tsat_ = 0, VlSat_ = 0, Tsp_ = 0, Tb_ = 0, Pb_ = 0, Vvb_ = 0, Hvb_ = 0, W0_ = 0,
         Q0_ = 0;
  // the start values of the irreversible solve
  double Tstart_ = 325.0, Vstart_ = 1.8e-5;
  // whether the steps between the liquid spinodal and the flash point were said
  bool flashGapSaid_ = false;
};

// A heating step that gives no row, and why, on stderr.
void sayNoRow(double deltaT, const char* why)
{
  CNumericLocale c;
  std::fprintf(stderr, "Water-magma cycle study: the heating step %g K %s; no row.\n",
               printable(deltaT), why);
}

// The efficiency -w / q against the Carnot limit from T3 to state 1, the work per gram of magma
// (R / M) w and per gram of water (J/g). The work counts the heat that the water held at state 2
// above the end's, which q leaves out: a work beyond the Carnot share of q is no efficiency of
// the magma's heat, and its efficiency and work per gram of magma are not numbers.
struct Yield {
  double eta, etamax, em, ew;
};

bool beyondCarnot(const Step& s)
{
  return -s.w / s.q > 1 - kT1 / s.T3;
}

Yield yieldOf(const Step& s, double M)
{
  const double em = s.R / M * s.w * 0.001, nan = std::nan("");
  const bool beyond = beyondCarnot(s);
  return {beyond ? nan : -s.w / s.q, 1 - kT1 / s.T3, beyond ? nan : em, em / s.R};
}

// A row whose work exceeds the Carnot share of the magma's heat, and why, on stderr.
void sayBeyondCarnot(const Step& s)
{
  CNumericLocale c;
  std::fprintf(stderr, "Water-magma cycle study: the heating step %g K gives %.2f J/mol of work "
                       "for %.2f J/mol of the magma's heat, beyond its Carnot limit %.4g from "
                       "T3 (the water's own heat at state 2 works too); its efficiency and work "
                       "per gram of magma are left out (nan).\n",
               printable(s.deltaT), printable(-s.w), printable(s.q),
               printable(1 - kT1 / s.T3));
}

// ---- Start -------------------------------------------------------------------------------------

bool CycleStudy::prepareRegimes()
{
  w_.calculateTheSaturationTemperature(P2_, 0);
  Tsat_ = w_.T;
  VlSat_ = w_.Vl;
  w_.temperature(Tsat_);
  w_.volume(VlSat_);
  w_.calculate_state_functions();
  w_.calculateTheLiquidSpinodalTemperatureFromP(P2_);
  if (w_.errorflag || !std::isfinite(w_.T) || !std::isfinite(w_.V) || !std::isfinite(w_.S)) {
    CNumericLocale c;
    std::fprintf(stderr, "Phreatic cycle: no liquid spinodal at %.2f bar; stopped.\n",
                 printable(P2_));
    w_.errorflag = 1;
    return false;
  }
  Tsp_ = w_.T;
  const double Ssp = w_.S, Hsp = w_.H;
  w_.calculateBoilingPointFromS(Ssp);
  Tb_ = w_.T;
  if (!w_.errorflag)
    w_.calculateTheSaturationPressure(Tb_);
  if (w_.errorflag || !std::isfinite(w_.P) || !(Tb_ > Tsp_)) {
    CNumericLocale c;
    std::fprintf(stderr, "Phreatic cycle: no flash point (saturated liquid of the liquid "
                         "spinodal's entropy) at %.2f bar; stopped.\n",
                 printable(P2_));
    w_.errorflag = 1;
    return false;
  }
  Pb_ = w_.P;
  const double Vlb = w_.Vl;
  Vvb_ = w_.Vv;
  w_.temperature(Tb_);
  w_.volume(Vlb);
  w_.calculate_state_functions();
  const double Ulb = w_.U, Hlb = w_.H;
  w_.volume(Vvb_);
  w_.calculate_state_functions();
  Hvb_ = w_.H;
  // the work on the way to the flash point: the liquid's expansion at P2 up to its spinodal,
  // (Usp - U2) - (Hsp - H2), the isentropic change from the spinodal to the boiling point,
  // Ulb - Usp, and the flash at Pb (the isobaric work up to Tsat alone missed the first two
  // beyond Tsat, 9.6 J/mol at 1 bar)
  W0_ = (Ulb - U2_) - (Hsp - H2_) - Pb_ * (Vvb_ - Vlb);
  Q0_ = (Hsp - H2_) + (Hvb_ - Hlb);
  return true;
}

bool CycleStudy::openFile(char format, const char* suffix)
{
  const bool phreatic = study_ == kPhreatic;
  igor_ = phreatic && format == 1;
  file_ = phreatic ? openFileWithSuffix("heatirr", suffix ? suffix : "", "wt", name_)
                   : openFileWithSuffix("wohl", fluid_ ? "0" : "1", "wt", name_);
  if (!file_)
    return false;
  const int columns = phreatic ? 24 : 23;
  CNumericLocale c;
  if (igor_) {
    const char* x = suffix ? suffix : "";
    std::fputs("IGOR\nWAVES ", file_);
    for (int i = 0; i < columns; ++i)
      std::fprintf(file_, i == 0 ? "%6s%s" : " %11s%s", kWaves[i], x);
    std::fputs("\nBEGIN\n", file_);
    return true;
  }
  std::fprintf(file_, "# %s\n# T1 %12.2f P1 %12.2f V1 %12.2f\n# T2 %12.2f P2 %12.2f V2 %12.2f\n",
               fluid_ ? "Isentropic Fluid" : "Isentropic Mixture", kT1, kP1,
               printable(1e6 * V1_), printable(T2_), printable(P2_), printable(1e6 * V2_));
  std::fprintf(file_, "# %10s", kHeaders[0]);
  for (int i = 1; i < columns; ++i)
    std::fprintf(file_, i == 3 || i == 4 ? "  \t%12s" : " \t%12s", kHeaders[i]);
  std::fputs("\n", file_);
  return true;
}

void CycleStudy::closeFile()
{
  if (igor_)
    std::fputs("END\n", file_);
  closeWrittenFile(file_, name_);
  file_ = nullptr;
}

void CycleStudy::run(char format, const char* suffix)
{
  // a magma temperature and a pressure step within the water model's range, or nothing
  const char* study = "Water-magma cycle study";
  if (!(dP_ >= 0)) {
    CNumericLocale c;
    std::fprintf(stderr, "%s: the overpressure must not be below 0 (%s bar given); nothing is "
                         "computed.\n",
                 study, numberAsGiven(dP_).c_str());
    w_.errorflag = 1;
    return;
  }
  if (!studyTemperaturesAccepted(study, Tm_, Tm_) ||
      !studyPressuresAccepted(study, kP1 + dP_, kP1 + dP_)) {
    w_.errorflag = 1;
    return;
  }
  w_.magmaTemperature = Tm_;
  w_.magmaHeatCapacity = kMagmaHeatCapacity;
  std::printf(fluid_ ? "Fluid isentropic\n" : "Mixture isentropic\n");

  std::puts("State 1\n----------");
  w_.set_the_phase_as(kLiquid);
  w_.calculateFromTP(kT1, kP1, 1);
  V1_ = w_.V;
  std::puts("");
  std::puts("State 2\n----------");
  T2_ = kT1 + 0.3 * dP_;  // 0.3 K per bar in the cycle studies
  P2_ = kP1 + dP_;
  w_.set_the_phase_as(kLiquid);
  w_.calculateFromTP(T2_, P2_, 1);
  U2_ = w_.U;
  H2_ = w_.H;
  V2_ = w_.V;
  std::puts("");

  // the ends at 1 bar are the model's own saturated water there
  ex_ = w_.calculateSaturatedPairAtP(kPex * 1e-5);
  const bool saturated = !w_.errorflag;
  if (!saturated) {
    CNumericLocale c;
    std::fprintf(stderr, "%s: the water model finds no saturated water at 1 bar; stopped.\n",
                 study);
  }
  const bool regimes = saturated && (study_ != kPhreatic || prepareRegimes());
  if (!openFile(format, suffix))
    return;
  if (!regimes || !studyRangeAccepted(study, 0, Tm_ - T2_, 1)) {
    closeFile();
    w_.errorflag = 1;
    return;
  }
  // a study of some thousand steps runs for minutes: how far it is, on stderr
  Progress progress(study_ == kPhreatic ? "Phreatic study" : "Wohletz study", "heating steps",
                    std::ceil(Tm_ - T2_));
  for (double step = 0; step < Tm_ - T2_; step += 1) {
    progress.step(step);
    Step s;
    s.deltaT = step;
    s.T3 = T2_ + (step == 0 ? 0.001 : step);
    if (!heat(s))
      continue;
    std::puts("State 4\n----------");
    w_.magmaMassRatio = s.R;
    std::printf("Mass water %12f\n", printable(s.R));
    const int regime = s.code % 10;
    if (fluid_) {
      if (!decompressFluid(s))
        continue;
    } else if (!decompressMixture(s, regime)) {
      continue;
    }
    decompressIrreversibly(s);
    if (beyondCarnot(s))
      sayBeyondCarnot(s);
    report(s);
    writeRow(s);
  }
  closeFile();
}

// ---- State 3 -----------------------------------------------------------------------------------

bool CycleStudy::heat(Step& s)
{
  const double M = w_.M;
  s.code = fluid_ ? 100 : 200;
  if (study_ == kWohletz) {
    if (s.deltaT == 743) {
      Tstart_ = 326.0;
      Vstart_ = 0.022273;
    }
    w_.calculateFromTV(s.T3, V2_, 1);
    s.P3 = 1e-5 * w_.P;
    s.U3 = w_.U;
    s.S3 = w_.S;
    s.V3 = V2_;
    s.q = s.U3 - U2_;
    s.R = M * kMagmaHeatCapacity * (Tm_ - s.T3) / s.q;
    return true;
  }

  if (s.T3 < Tsat_) {
    // liquid below its boiling point
    w_.set_the_phase_as(kLiquid);
    w_.Vl0 = 1.85e-5;
    w_.calculateFromTP(s.T3, P2_, 1);
    s.U3 = w_.U;
    s.V3 = w_.V;
    s.S3 = w_.S;
    s.P3 = P2_;
    s.q = w_.H - H2_;
    s.R = M * kMagmaHeatCapacity * (Tm_ - s.T3) / s.q;
    if (s.R < 0) {
      std::puts("Water/Magma ratio < 0 !");
      sayNoRow(s.deltaT, "gives the water no heat (a water/magma ratio below 0)");
      return false;
    }
    s.t = (s.U3 - U2_) - (w_.H - H2_);
    s.code += 1;
  } else if (s.T3 < Tsp_) {
    // a superheated liquid, taken at its boiling point of equal entropy
    w_.set_the_phase_as(kLiquid);
    w_.Vl0 = VlSat_;
    w_.calculateFromTP(s.T3, P2_, 1);
    const double Hsh = w_.H, Ssh = w_.S;
    s.code += 2;
    w_.calculateBoilingPointFromS(Ssh);
    s.T3 = w_.T;
    s.P3 = 1e-5 * w_.P;
    s.U3 = w_.U;
    s.V3 = w_.V;
    s.S3 = w_.S;
    s.q = Hsh - H2_;
    // the isobaric work, and the isentropic change to the boiling point, U3 - Ush
    s.t = (s.U3 - U2_) - (Hsh - H2_);
    s.R = M * kMagmaHeatCapacity * (Tm_ - s.T3) / s.q;
  } else if (s.T3 < Tb_) {
    // between the spinodal and the flash point no state is reached: the liquid at its spinodal
    // flashes at once to the flash point. Said once for all the steps in between
    if (!flashGapSaid_) {
      const double last = std::fmin(std::ceil(Tb_ - T2_), std::ceil(Tm_ - T2_)) - 1;
      CNumericLocale c;
      std::fprintf(stderr, "Phreatic cycle study: the heating steps %g to %g K give no state 3: "
                           "the liquid at its spinodal (%.2f K, %.2f bar) flashes at once to the "
                           "flash point (%.2f K, %.2f bar); no rows.\n",
                   printable(s.deltaT), printable(last), printable(Tsp_), printable(P2_),
                   printable(Tb_), printable(1e-5 * Pb_));
      flashGapSaid_ = true;
    }
    return false;
  } else {
    // vapour at the flash point's pressure
    w_.set_the_phase_as(kVapour);
    w_.Vv0 = Vvb_;
    w_.calculateFromTP(s.T3, 1e-5 * Pb_, 1);
    s.U3 = w_.U;
    s.V3 = w_.V;
    s.S3 = w_.S;
    s.P3 = 1e-5 * Pb_;
    s.q = Q0_ + w_.H - Hvb_;
    s.t = W0_ - w_.P * (s.V3 - Vvb_);
    s.R = M * kMagmaHeatCapacity * (Tm_ - s.T3) / s.q;
    s.code += 3;
  }
  return true;
}

// ---- Decompression -----------------------------------------------------------------------------

bool CycleStudy::decompressFluid(Step& s)
{
  const double M = w_.M;
  if (s.S3 < w_.Sc)
    w_.calculateBoilingPointFromS(s.S3);
  else
    w_.calculateCondensationPointFromS(s.S3);
  std::puts("");
  if (w_.errorflag) {
    sayNoRow(s.deltaT, "has no saturation crossing of its isentrope");
    return false;
  }
  if (w_.P < kPex) {
    std::puts(study_ == kWohletz ? "Décompression monophasique" : "Decompression monophasique");
    std::puts("State 5\n----------");
    w_.calculateAtmosphericDecompressionPoint(s.S3, 1.0);
    if (study_ == kPhreatic && w_.errorflag) {
      sayNoRow(s.deltaT, "has no one-phase end of its isentrope at 1 bar");
      return false;
    }
    s.T5 = w_.T;
    s.w4 = w_.U - s.U3;
    s.w = s.w4 + s.t;
    s.fl = w_.S < kLiquidEndEntropy ? 1 : 0;
    s.code += 10;
    return true;
  }
  s.twoPhase = true;
  s.T4 = w_.T;
  s.P4 = 1e-5 * w_.P;
  const double U4 = w_.U;
  s.fl = w_.calculateIsentropicVaporization(w_.S, ex_.Ul, ex_.Uv, ex_.Hl, ex_.Hv, ex_.Sl, ex_.Sv,
                                             ex_.Vl, ex_.Vv);
  const double U5 = w_.U, H5 = w_.H;
  printMixtureEnd(U4, U5, H5, s.fl, M);
  std::printf("\n\n");
  s.w4 = U4 - s.U3;
  s.w5 = U5 - U4;
  s.w = s.w4 + s.w5 + s.t;
  s.T5 = ex_.T;
  s.code += 20;
  return true;
}

// Water at the end pressure already (a phreatic study without overpressure heats it at 1 bar)
// has no decompression: state 5 is state 3, with the magma at its temperature.
bool CycleStudy::staysAtTheEndPressure(Step& s)
{
  std::puts(study_ == kWohletz ? "D√©compression monophasique" : "Decompression monophasique");
  std::puts("State 5\n----------");
  s.T5 = s.T3;
  std::printf("\nT5 : %.2f K V5 %.2f cm3/mol\tP5    : %.2f bar   S5  : %.2f  \n",
              printable(s.T5), printable(1e6 * s.V3), printable(s.P3), printable(s.S3));
  s.w4 = 0;
  s.w = s.w4 + s.t;
  s.fl = s.S3 < kLiquidEndEntropy ? 1 : 0;
  if (study_ == kPhreatic)
    s.code += 10;
  return true;
}

bool CycleStudy::decompressMixture(Step& s, int regime)
{
  const double M = w_.M;
  if (!(1e5 * s.P3 > kPex))
    return staysAtTheEndPressure(s);
  if (study_ == kWohletz || regime == 1 || regime == 3) {
    w_.calculateHeatingDecompressionPath1("isoh", s.T3, s.V3, s.R);
  } else {
    // a superheated liquid taken at its boiling point: state 3 is the crossing
    w_.crossingFlag = 1;
    w_.crossingPressure = 1e5 * s.P3;
    w_.crossingTemperature = s.T3;
    w_.crossingVolume = s.V3;
    w_.crossingWork = w_.crossingHeat = 0;
  }
  const double c = cb();
  if (w_.crossingFlag == 1 && w_.crossingPressure > kPex) {
    s.twoPhase = true;
    s.T4 = w_.crossingTemperature;
    s.P4 = 1e-5 * w_.crossingPressure;
    const double V4 = w_.crossingVolume;
    w_.volume(V4);
    w_.temperature(s.T4);
    w_.calculate_state_functions();
    const double U4 = w_.U, S4 = w_.S;
    std::printf("\nT4 : %.2f K V4 %.2f cm3/mol\tPh    : %.2f bar\n", printable(s.T4),
                printable(1e6 * V4), printable(s.P4));
    // the water's entropy with the magma's, cooled with it to the boiling point at 1 bar
    const double S = S4 + c * std::log(s.T4 / ex_.T);
    s.fl = w_.calculateIsentropicVaporization(S, ex_.Ul, ex_.Uv, ex_.Hl, ex_.Hv, ex_.Sl, ex_.Sv,
                                              ex_.Vl, ex_.Vv);
    s.T5 = ex_.T;
    double magmaHeat = (s.T4 - ex_.T) * c;
    if (s.fl < 0) {
      // no liquid left: water and magma end as steam and rock at their common temperature on
      // the mixture's isentrope, the magma's heat counted down to it
      std::printf("Superheated vapor %lf\n", printable(s.fl));
      if (!w_.calculateCommonVapourEnd(s.T4, S4, kPex * 1e-5, ex_.T)) {
        CNumericLocale cl;
        std::fprintf(stderr, "Water-magma cycle study: the steam end at 1 bar of the heating "
                             "step %g K was not found; no row.\n",
                     printable(s.deltaT));
        return false;
      }
      s.T5 = w_.T;
      magmaHeat = w_.magmaHeatPerMoleOfWater(s.T4, s.T5);
      std::printf("\nT5 %12.2f P5 %12.2f S5 %12.2f\n", printable(s.T5), printable(1e-5 * w_.P),
                  printable(w_.S));
      s.fl = 0;
    }
    const double U5 = w_.U, H5 = w_.H;
    printMixtureEnd(U4, U5, H5, s.fl, M);
    std::printf("\ts5  %12.2f J/mol\n", printable(w_.S));
    std::printf("\n\n");
    s.w4 = w_.crossingWork;
    s.w5 = (U5 - U4) - magmaHeat;
    s.w = s.w4 + s.w5 + s.t;
    s.q += w_.crossingHeat + magmaHeat;
    s.code += 20;
    return true;
  }
  if (w_.endFlag != 1) {
    // the path stopped above 1 bar without meeting the saturation curve: no end state
    CNumericLocale cl;
    std::fprintf(stderr, "Water-magma cycle study: the decompression of the heating step %g K "
                         "reached neither the saturation curve nor 1 bar; no row.\n",
                 printable(s.deltaT));
    w_.errorflag = 1;
    return false;
  }
  std::puts(study_ == kWohletz ? "D√©compression monophasique" : "Decompression monophasique");
  std::puts("State 5\n----------");
  s.T5 = w_.endTemperature;
  const double P5 = w_.endPressure, V5 = w_.endVolume;
  w_.temperature(s.T5);
  w_.volume(V5);
  w_.calculate_state_functions();
  std::printf("\nT5 : %.2f K V5 %.2f cm3/mol\tP5    : %.2f bar   S5  : %.2f  \n",
              printable(s.T5), printable(1e6 * V5), printable(1e-5 * P5), printable(w_.S));
  s.w4 = w_.endWork;
  s.w = s.w4 + s.t;
  s.q += w_.endHeat;
  s.fl = w_.S < kLiquidEndEntropy ? 1 : 0;
  if (study_ == kPhreatic)
    s.code += 10;
  return true;
}

void CycleStudy::decompressIrreversibly(Step& s)
{
  const double c = fluid_ ? 0 : cb();
  const double nan = std::nan("");
  // U5 + Pex V5 = U3 + Pex V3 + the magma's heat down to the end, on the lever of the saturated
  // water at 1 bar
  s.firr = (kPex * (s.V3 - ex_.Vv) - ex_.Uv - (ex_.T - s.T3) * c + s.U3) /
           (kPex * (ex_.Vl - ex_.Vv) + (ex_.Ul - ex_.Uv));
  s.wirr2 = -kPex * (s.firr * ex_.Vl + ex_.Vv * (1 - s.firr) - s.V3) + s.t;
  if (s.firr >= 0 && s.firr <= 1) {
    // the balance ends two-phase at the boiling point: that mixture is the end, not a one-phase
    // state of the same energy that the search could find beside it
    s.tirr = ex_.T;
    s.virr = s.firr * ex_.Vl + (1 - s.firr) * ex_.Vv;
    s.wirr = s.wir = s.wirr2;
    return;
  }
  // a single-phase end: steam when the balance leaves no liquid, liquid when it leaves no steam
  const bool steam = s.firr < 0;
  s.firr = s.wirr2 = nan;
  // the search starts from the last end, or from the saturated state at 1 bar of the side
  // sought when the last end lies on the other
  const bool fromLast = (Vstart_ > w_.Vc) == steam;
  const double liquidStart = w_.Vl0;
  w_.Vl0 = fromLast ? Vstart_ : steam ? ex_.Vv : ex_.Vl;
  w_.calculate_irreversible_decompression_point_at_fixed_p(s.T3, s.V3, kPex, c,
                                                           fromLast ? Tstart_ : ex_.T);
  w_.Vl0 = liquidStart;
  // the end on the side of the boiling point that the balance says
  if (!w_.errorflag && (w_.V > w_.Vc) == steam &&
      (steam ? w_.T > ex_.T : w_.T < ex_.T)) {
    s.tirr = w_.T;
    s.virr = w_.V;
    s.wirr = -kPex * (w_.V - s.V3) + s.t;
    Tstart_ = w_.T;
    Vstart_ = w_.V;
  } else {
    s.tirr = s.virr = s.wirr = nan;
    Tstart_ = s.T3;
  }
  s.wir = s.wirr;
}

// ---- Report and row ----------------------------------------------------------------------------

void CycleStudy::report(const Step& s)
{
  const double kJkg = 0.001 / w_.M;
  const auto [eta, etamax, em, ew] = yieldOf(s, w_.M);
  auto energy = [&](const char* format, double value) {
    std::printf(format, printable(value), printable(value * kJkg));
  };
  energy("Chaleur fournie par le magma                : %12.2f J/mol, %12.2f kJ/kg\n", s.q);
  if (study_ == kWohletz) {
    energy("Travail fourni  par la détente du fluide (4): %12.2f J/mol, %12.2f kJ/kg\n", s.w4);
    energy("Travail fourni  par la détente du fluide (5): %12.2f J/mol, %12.2f kJ/kg\n", s.w5);
    energy("Travail fourni  par la détente du fluide    : %12.2f J/mol, %12.2f kJ/kg\n", s.w);
  } else {
    energy("Travail fourni  par la d√©tente du fluide (4): %12.2f J/mol, %12.2f kJ/kg\n", s.w4);
    energy("Travail fourni  par la d√©tente du fluide (5): %12.2f J/mol, %12.2f kJ/kg\n", s.w5);
    energy("Travail fourni  par la d√©tente du fluide    : %12.2f J/mol, %12.2f kJ/kg\n", s.w);
  }
  std::printf("Rendement                                   : %12.2f\n", printable(eta));
  std::printf("Rendement maximal                           : %12.2f\n", printable(etamax));
  std::printf("Travail / g eau                             : %12.2f\n", printable(ew));
  std::printf("Travail / g magma                           : %12.2f\n", printable(em));
}

void CycleStudy::writeRow(const Step& s)
{
  const auto [eta, etamax, em, ew] = yieldOf(s, w_.M);
  const double s3 = s.S3 * 0.001 / w_.M;
  // the Wohletz rows leave out the last column (printf ignores the argument)
  const char* twoPhase =
      study_ == kWohletz
          ? "%12.2f \t%12.2f \t%12.2f \t%12.2f \t%12.2f \t%12.2f \t%12.2f \t%12.2f \t%12.2f "
            "\t%12.2f \t%12.2f \t%12.8lf \t%12.8lf  \t%12.6lf \t%12.6lf \t%12.6lf \t%12.6lf "
            "\t%12.6lf \t%12.2f \t%12f \t%12.7lf \t%12f \t%5d\n"
          : "%12.2f %12.2f %12.2f %12.2f %12.2f %12.2f %12.2f %12.2f %12.2f %12.2f %12.2f "
            "%12.8lf %12.8lf %12.6lf %12.6lf %12.6lf %12.6lf %12.6lf %12.2f %12f %12.7lf %12f "
            "%5d %12f\n";
  const char* singlePhase =
      study_ == kWohletz
          ? "%12.2f \t%12.2f \t%12.2f \t%12.2f \t%12s \t%12s \t%12.2f \t%12.2f \t%12s "
            "\t%12.2f \t%12.2f \t%12.8lf \t%12.8lf \t%12.6lf\t%12.6lf \t%12.6lf \t%12.6lf "
            "\t%12.6lf \t%12.2f \t%12f \t%12.7lf \t%12f \t%5d\n"
          : "%12.2f %12.2f %12.2f %12.2f %12s %12s %12.2f %12.2f %12s %12.2f %12.2f %12.8lf "
            "%12.8lf %12.6lf %12.6lf %12.6lf %12.6lf %12.6lf %12.2f %12f %12.7lf %12f %5d "
            "%12f\n";
  CNumericLocale c;
  auto p = [](double x) { return printable(x); };
  if (s.twoPhase)
    std::fprintf(file_, twoPhase, p(s.deltaT), p(s.P3), p(s.T3), p(s3), p(s.P4), p(s.T4),
                 p(s.T5), p(s.w4), p(s.w5), p(s.w), p(s.q), p(eta), p(etamax), p(s.fl), p(s.R),
                 p(em), p(ew), p(s.wirr), p(s.tirr), p(1e6 * s.virr), p(s.firr), p(s.wirr2),
                 s.code, p(s.wir));
  else
    std::fprintf(file_, singlePhase, p(s.deltaT), p(s.P3), p(s.T3), p(s3), "nan", "nan",
                 p(s.T5), p(s.w4), "nan", p(s.w), p(s.q), p(eta), p(etamax), p(s.fl), p(s.R),
                 p(em), p(ew), p(s.wirr), p(s.tirr), p(1e6 * s.virr), p(s.firr), p(s.wirr2),
                 s.code, p(s.wir));
}

}  // namespace

void WaterEOS::calculateWohletzCycle(double dP, double Tm, char fluid)
{
  CycleStudy(*this, kWohletz, dP, Tm, fluid != 0).run(0, nullptr);
}

void WaterEOS::calculatePhreaticCycle(double dP, double Tm, char fluid, char format,
                                      const char* suffix)
{
  CycleStudy(*this, kPhreatic, dP, Tm, fluid != 0).run(format, suffix);
}

}  // namespace kaldux
