// Chains of water-magma cycles: after each cycle the magma has cooled to the peak temperature of
// that cycle and meets a fresh charge of cold water. Recharge is an open system in which every
// cycle takes the whole water/magma mass ratio; fractionation a closed one in which the water is
// split into equal batches that meet the magma one after the other. Works in the record are
// final minus initial energy; every report prints them negated, per gram of water and, times
// the mass ratio, per gram of magma.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "kaldux/magma/WaterMagmaCalculationInfo.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/platform/AtomicFile.h"
#include "kaldux/platform/ExternalProgram.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/Progress.h"
#include "kaldux/platform/ResultsLog.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

constexpr char kIsobaricHeating = 1;
// Temperatures and works of this many cycles are kept for the console's summary.
constexpr int kKeptCycles = 100;
constexpr int kPrintedCycles = 10;
constexpr double kTntDivisor = 4.68;

double elapsedSince(std::clock_t start)
{
  return static_cast<double>(std::clock() - start);
}

// The file "recharge": one row a cycle with the works so far.
class RechargeFile {
public:
  RechargeFile()
  {
    file_ = openFileWithSuffix("recharge", "", "wt", name_);
    if (file_)
      std::fputs("IGOR\nWAVES iter0, Te0, Q0, War0, Wmr0, Wcr0, Wai0, Wmi0, Wci0 \nBEGIN\n", file_);
  }
  ~RechargeFile() { close(); }
  RechargeFile(const RechargeFile&) = delete;
  RechargeFile& operator=(const RechargeFile&) = delete;

  // Cycle number, peak temperature (K), heat and works of the cycle with the sums -Sw m and
  // -Swirr m of the cycles so far, this one included.
  void row(int cycle, const WaterMagmaCalculationResult& r, double m, double Sw, double Swirr)
  {
    if (!file_)
      return;
    CNumericLocale c;
    std::fprintf(file_, "%12d %12f %12f %12f %12f %12f %12f %12f %12f\n", cycle,
                 printable(r.t3, 6), printable(r.q, 6), printable(-r.w, 6), printable(-r.w * m, 6),
                 printable(-Sw * m, 6), printable(-r.wirr, 6), printable(-r.wirr * m, 6),
                 printable(-Swirr * m, 6));
  }
  void close()
  {
    if (!file_)
      return;
    std::fputs("END\n", file_);
    closeWrittenFile(file_, name_);
    file_ = nullptr;
  }

private:
  std::string name_;
  std::FILE* file_ = nullptr;
};

// Why the cycle in r breaks a law of the heat engine it stands for, empty when it keeps both:
// the first, Wrev = Q - (u5 - u2), and the second, that entropy never falls on the expansion (the
// reversible end keeps s3; the irreversible one against Pex gives less work than it). perGram
// turns J/mol into J/g.
std::string cycleBreaksALaw(const WaterMagmaCalculationResult& r, double perGram)
{
  const double wrev = -r.w, balance = r.q - (r.u5 - r.u2) * perGram;
  const double scale = std::fabs(r.q) + std::fabs(wrev) + std::fabs(r.u5 - r.u2) * perGram;
  if (!(std::fabs(wrev - balance) <= 1e-9 * scale + 1e-9))
    return formatC("its reversible work (%.6g J/g) is not Q - (u5 - u2) = %.6g J/g", wrev,
                   balance);
  if (!(std::fabs(r.s5 - r.s3) <= 1e-6 * std::fabs(r.s3) + 1e-6))
    return formatC("its reversible expansion ends at %.6g J/(mol K), not at s3 = %.6g", r.s5,
                   r.s3);
  if (!(-r.wirr <= wrev * (1 + 1e-12)))
    return formatC("its irreversible work (%.6g J/g) exceeds the reversible one (%.6g J/g)",
                   -r.wirr, wrev);
  return "";
}

// Q is reported to 0.01 J/g of water (the chain's rows, the cycle's report).
constexpr int kHeatDecimals = 2;
constexpr double kHeatResolution = 0.01;  // J/g

// Why the cycle in r is no cycle of the magma and is not summed, empty when it is one: the magma
// gives the charge no heat, or less than half of Q's printed resolution, and what the cycle
// adds is then the expansion of the geothermal water alone, where it ends set by rounding.
std::string tooLittleHeat(const WaterMagmaCalculationResult& r)
{
  if (!(r.q > 0))
    return formatC("the magma at %.2f deg. C gives the new charge no heat (Q = %g J/g), and the "
                   "expansion of the geothermal water alone is no work of the magma",
                   printable(r.Tm - 273.15), printable(r.q));
  if (!(r.q >= 0.5 * kHeatResolution))
    return formatC("the magma at %.2f deg. C gives the new charge %.2g J/g, less than half of "
                   "the %.2f J/g to which Q is reported, and the expansion of the geothermal "
                   "water alone is no work of the magma",
                   printable(r.Tm - 273.15), printable(r.q), kHeatResolution);
  return "";
}

// Why a chain ends before its last cycle without a failure, after the cycle that left the magma
// at r.t3: it has cooled to the boiling point of water at the external pressure (no later
// charge would boil at the surface), or it no longer cools. Empty when neither holds.
std::string earlyEnd(const WaterMagmaCalculationResult& r, double previous)
{
  if (!(r.t3 > r.Tex))
    return formatC("the magma has cooled to %.2f deg. C, not above the boiling point of water "
                   "at the external pressure (%.2f deg. C at %g bar)",
                   printable(r.t3 - 273.15, 2), printable(r.Tex - 273.15, 2), printable(r.Pex));
  if (!(r.t3 < previous))
    return formatC("the magma no longer cools (%.2f deg. C), so further charges repeat the last "
                   "cycle",
                   printable(r.t3 - 273.15, 2));
  return "";
}

// A rule of 64 characters U+23AF.
std::string rule()
{
  std::string line;
  for (int i = 0; i < 64; ++i)
    line += "\u23af";
  return line;
}

void logChainHeader(ResultsLog& log, bool recharge)
{
  log.beginEditingRTF();
  log.appendRTF(
      recharge
          ? R"(\par \ul\b In the case of successive recharges of fresh and cold water with the cooling, but still hot, magma (open system): \b0\ulnone\par\par)"
          : R"(\par \ul\b In the case of fractionated recharges of fresh and cold water with the cooling, but still hot, magma (closed system): \b0\ulnone\par\par)");
  log.endEditingRTF();
  log.appendString(rule() + "\n");
  log.appendFormat1("%5s %12s %12s %12s %12s %12s %12s %12s %12s", "Cycle", "T3", "Q", "Wrev",
                    "Wrev", "Wrev cum.", "Wirr", "Wirr", "Wirr cum.");
  log.appendFormat1("%5s %s %12s %12s %12s %12s %12s %12s %12s", "", "        (°C)", "(J/g H2O)",
                    "(J/g H2O)", "(J/g magma)", "(J/g magma)", "(J/g H2O)", "(J/g magma)",
                    "(J/g magma)");
  log.appendString(rule() + "\n");
}

void logChainRow(ResultsLog& log, int cycle, const WaterMagmaCalculationResult& r, double m,
                 double Sw, double Swirr)
{
  log.appendFormat1("%5d %12.2f %12.2f %12.2f %12.2f %12.2f %12.2f %12.2f %12.2f", cycle,
                    printable(r.t3 - 273.15, 2), printable(r.q, kHeatDecimals), printable(-r.w, 2),
                    printable(-r.w * m, 2), printable(-Sw * m, 2), printable(-r.wirr, 2),
                    printable(-r.wirr * m, 2), printable(-Swirr * m, 2));
}

// The first cycle's fields that the later cycles of a chain overwrite.
struct FirstCycle {
  double t3, p3, u3, p4, t4, fl4, p5, t5;
  char biphasicDecompression1;
  double fl1, fvol1, fgrock1, fvogrock1, qisot, wisot, tir1, fir1, firv1, firgrock1, firgvrock1,
      wir1;
  char biphasicDecompression;
  double fl, fvol, fgrock, fvogrock, q, w, firr, firv, firgrock, firgvrock, wirr, tirr;

  explicit FirstCycle(const WaterMagmaCalculationResult& r)
      : t3(r.t3), p3(r.p3), u3(r.u3), p4(r.p4), t4(r.t4), fl4(r.fl4), p5(r.p5), t5(r.t5),
        biphasicDecompression1(r.biphasicDecompression1), fl1(r.fl1), fvol1(r.fvol1),
        fgrock1(r.fgrock1), fvogrock1(r.fvogrock1), qisot(r.qisot), wisot(r.wisot),
        tir1(r.tir1), fir1(r.fir1), firv1(r.firv1), firgrock1(r.firgrock1),
        firgvrock1(r.firgvrock1), wir1(r.wir1), biphasicDecompression(r.biphasicDecompression),
        fl(r.fl), fvol(r.fvol), fgrock(r.fgrock), fvogrock(r.fvogrock), q(r.q), w(r.w),
        firr(r.firr), firv(r.firv), firgrock(r.firgrock), firgvrock(r.firgvrock), wirr(r.wirr),
        tirr(r.tirr)
  {
  }

  void restore(WaterMagmaCalculationResult& r) const
  {
    r.t3 = t3, r.p3 = p3, r.u3 = u3, r.p4 = p4, r.t4 = t4, r.fl4 = fl4, r.p5 = p5, r.t5 = t5;
    r.biphasicDecompression1 = biphasicDecompression1;
    r.fl1 = fl1, r.fvol1 = fvol1, r.fgrock1 = fgrock1, r.fvogrock1 = fvogrock1;
    r.qisot = qisot, r.wisot = wisot, r.tir1 = tir1, r.fir1 = fir1, r.firv1 = firv1;
    r.firgrock1 = firgrock1, r.firgvrock1 = firgvrock1, r.wir1 = wir1;
    r.biphasicDecompression = biphasicDecompression;
    r.fl = fl, r.fvol = fvol, r.fgrock = fgrock, r.fvogrock = fvogrock, r.q = q, r.w = w;
    r.firr = firr, r.firv = firv, r.firgrock = firgrock, r.firgvrock = firgvrock;
    r.wirr = wirr, r.tirr = tirr;
  }
};

}  // namespace

// ---- The console's cycle ----------------------------------------------------------------------

bool WaterEOS::drawWaterMagmaCycle(WaterMagmaCalculationInfo& I, ScriptFlag flag)
{
  const unsigned long written = AtomicFile::placements();  // the script opened is one of ours
  WaterMagmaCalculationResult R{};
  R.graphic = flag;
  // a fractionated chain heats the water in frac batches of m/frac, one after the other
  const double m0 = I.m;
  const bool chain = I.recharge || I.fractionation;
  if (I.fractionation && I.frac >= 1)
    I.m = m0 / I.frac;
  const int cycles = I.recharge ? std::max(I.max, 2) : I.frac;
  double ticks = 0;
  std::clock_t start = std::clock();
  calculateWaterMagmaCycle(I, R, 1, 1);
  ticks += elapsedSince(start);
  if (errorflag) {
    I.m = m0;
    std::fputs("Failure of the calculation !\n\n", stderr);
    return false;
  }
  // the script shows the first cycle; it is written once the chain's file is
  WaterMagmaCalculationResult first = R;

  double Sw = R.w, Swirr = R.wirr;
  // a cycle of the chain that fails ends it: the cycles before it and their sums stand
  std::string stop;
  CNumericLocale c;
  if (chain && cycles >= 1) {
    const double m = magmaMassRatio;
    const int kept = std::min(cycles, kKeptCycles);
    std::vector<double> temperatures(kept + 1), works(kept + 1), irreversibleWorks(kept + 1);
    RechargeFile file;
    file.row(0, R, m, Sw, Swirr);
    temperatures[0] = R.t3;
    works[0] = -R.w * m;
    irreversibleWorks[0] = -R.wirr * m;
    int i = 1;
    Progress progress(I.recharge ? "Recharge chain" : "Fractionated chain", "cycles", cycles);
    // the chain runs while the magma stays above the boiling point of water at the external
    // pressure, the record's Tex
    double previous = HUGE_VAL;
    while (R.t3 > R.Tex) {
      if (!I.recharge && i >= cycles)
        break;  // every batch has met the magma
      progress.step(i);
      previous = R.t3;
      I.Tm = R.t3;
      const WaterMagmaCalculationResult before = R;
      start = std::clock();
      calculateWaterMagmaCycle(I, R, 0, 0);
      ticks += elapsedSince(start);
      if (errorflag) {
        stop = formatC("cycle %d failed (%s)", i + 1,
                       cycleFailure.empty() ? "no reason given" : cycleFailure.c_str());
        std::fprintf(stderr, "The chain stops after %d cycle%s: %s.\n", i, i == 1 ? "" : "s",
                     stop.c_str());
        errorflag = 0;
        R = before;
        break;
      }
      // a cycle that breaks a law is a failed one; one without the magma's heat (the magma no
      // warmer than the charge, or heating it by less than Q's resolution) is not one of the
      // chain
      if (const std::string law = cycleBreaksALaw(R, 0.001 / M); !law.empty()) {
        stop = formatC("cycle %d failed (%s)", i + 1, law.c_str());
        std::fprintf(stderr, "The chain stops after %d cycle%s: %s.\n", i, i == 1 ? "" : "s",
                     stop.c_str());
        R = before;
        break;
      }
      stop = tooLittleHeat(R);
      if (!stop.empty()) {
        std::fprintf(stderr, "The chain stops after %d cycle%s: %s.\n", i, i == 1 ? "" : "s",
                     stop.c_str());
        R = before;
        break;
      }
      Sw += R.w;
      Swirr += R.wirr;
      if (i <= kept) {
        temperatures[i] = R.t3;
        works[i] = -R.w * m;
        irreversibleWorks[i] = -R.wirr * m;
      }
      file.row(i, R, m, Sw, Swirr);
      ++i;
      // at most max cycles after the first; a magma that no longer cools (down to water that
      // comes as hot as it) ends a recharge chain, whose further cycles would repeat the last;
      // the batches of a fractionated one all meet it
      if (I.recharge && (i >= I.max || !(R.t3 < previous)))
        break;
    }
    file.close();
    // a chain that ends before its last cycle says why
    const bool lastCycle = I.recharge ? i >= I.max : i >= cycles;
    if (stop.empty() && !lastCycle) {
      stop = earlyEnd(R, previous);
      if (!stop.empty())
        std::fprintf(stderr, "The chain stops after %d cycle%s: %s.\n", i, i == 1 ? "" : "s",
                     stop.c_str());
    }

    std::puts(I.recharge ? "In the case of successive recharges of fresh and cold water with the "
                           "cooling, but still hot, magma"
                         : "In the case of fractionated recharges of fresh and cold water with "
                           "the cooling, but still hot, magma (closed system)");
    if (!stop.empty())
      std::printf("\tNumber of cycles        : %4d (the chain stopped there: %s)\n", i,
                  stop.c_str());
    else if (R.t3 > R.Tex && I.recharge && i >= I.max)
      std::printf("\tNumber of cycles        : more than %d \n", I.max);
    else
      std::printf("\tNumber of cycles        : %4d \n", i);
    // the lists hold the first cycles only; a longer chain says how many of its cycles they show
    const int shown = std::min({i, kPrintedCycles, kept + 1});
    if (shown < i)
      std::printf("\t(the lists below show the first %d of the %d cycles; the totals are those "
                  "of all %d)\n",
                  shown, i, i);
    auto series = [&](const char* title, const std::vector<double>& values, double offset) {
      std::fputs(title, stdout);
      for (int k = 0; k < shown; ++k) {
        if (k == 0 || k == 5)
          std::fputs("\n\t\t", stdout);
        std::printf("%6.2f ", printable(values[k] - offset, 2));
      }
      std::fputs("\n", stdout);
    };
    series("\tSuccessive magma temperatures (deg. C)                          :", temperatures,
           273.15);
    series("\tSuccessive mechanical works (reversible isentropic, J/g magma)  :", works, 0);
    series("\tSuccessive mechanical works (irreversible adiabatic, J/g magma) :",
           irreversibleWorks, 0);
    std::printf("\tTotal work (reversible, isentropic)  : %6.2f J/g water  => %6.2f J/g magma \n",
                printable(-Sw / i, 2), printable(-Sw * m, 2));
    std::printf("\tTotal work (irreversible, adiabatic) : %6.2f J/g water  => %6.2f J/g magma \n",
                printable(-Swirr / i, 2), printable(-Swirr * m, 2));
  }

  const double m = magmaMassRatio;
  std::printf("\nFor one Mton of magma, the eruption energy is %6.2f kton of TNT (reversible, "
              "isentropic).\n",
              printable(-Sw * m / kTntDivisor, 2));
  std::printf("For one Mton of magma, the eruption energy is %6.2f kton of TNT (irreversible, "
              "adiabatic).\n\n",
              printable(-Swirr * m / kTntDivisor, 2));
  std::printf("\nCalculation Time %lf seconds \n\n", ticks / CLOCKS_PER_SEC);
  std::fflush(stdout);
  I.m = m0;
  if (flag == kScriptIgor) {
    // only over the data of this command: a failed path file or chain leaves no script
    if (I.heatingMode == 0 || I.heatingMode == 2)
      writeIgorScriptForWaterMagmaCycle(first, written);
    else
      writeIgorScriptForWaterMagmaCycle1(first, written);
    openWithDefaultApplication("igor0.itx", written);
  }
  return true;
}

// ---- Chains of cycles -------------------------------------------------------------------------

void WaterEOS::calculateWaterMagmaCycleWithRecharge(WaterMagmaCalculationInfo& I,
                                                    WaterMagmaCalculationResult& R,
                                                    char calculatePaths, char report)
{
  const double m0 = I.m;
  const double magmaTemperature0 = I.Tm;
  if (I.fractionation) {
    if (I.frac <= 0)
      I.frac = 1;  // a number of batches that is not above 0 counts as one
    I.m = m0 / I.frac;
  }

  R.errorec = 0;
  R.crossingRefusal.clear();
  R.endRefusal.clear();
  R.irreversibleRefusal.clear();
  R.pyroclastIrreversibleRefusal.clear();
  R.pyroclastEndRefusal.clear();
  R.t3 = 0;  // the first cycle's sediment starts at t2
  calculateWaterMagmaCycle(I, R, calculatePaths, report);
  R.Iex = (R.t3 - R.Tm) / (R.Tex - R.Tm);
  if (errorflag) {
    I.m = m0;
    return;
  }
  double Sq = R.q, Sw = R.w, Swirr = R.wirr;
  if (!I.recharge && !I.fractionation)
    return;

  const FirstCycle first(R);
  const double m = R.waterMass;

  // the output of the chain
  ResultsLog* log = nullptr;
  if (R.graphic == kScriptResultsLog && report) {
    log = resultsLog();
    if (log && !log->isVisible())
      log->show();
    if (log && !log->isVisible())
      log = nullptr;
    if (log) {
      logChainHeader(*log, I.recharge);
      logChainRow(*log, 1, R, m, Sw, Swirr);
    }
  }
  std::unique_ptr<RechargeFile> file;
  if (!log && R.graphic == kScriptIgor) {
    file = std::make_unique<RechargeFile>();
    file->row(1, R, m, Sw, Swirr);
  }

  int i = 2;
  double previous = HUGE_VAL;
  bool failed = false;
  std::string noHeat;
  // while the magma stays above the boiling point at the external pressure
  while (R.t3 > R.Tex) {
    if (I.recharge ? i > I.max : i > I.frac)
      break;
    previous = R.t3;
    I.Tm = R.t3;
    const WaterMagmaCalculationResult before = R;
    calculateWaterMagmaCycle(I, R, 0, 0);
    if (errorflag) {
      // the chain stops here: the record and the sums are those of the cycles before, which
      // stand as its result; cycleFailure says why it stopped
      cycleFailure = formatC("cycle %d of the chain failed: %s", i,
                             cycleFailure.empty() ? "no reason given" : cycleFailure.c_str());
      R = before;
      errorflag = 0;
      failed = true;
      break;
    }
    // a cycle that breaks a law is a failed one; one without the magma's heat (the magma no
    // warmer than the charge, or heating it by less than Q's resolution) is not one of the chain
    if (const std::string law = cycleBreaksALaw(R, 0.001 / M); !law.empty()) {
      cycleFailure = formatC("cycle %d of the chain failed: %s", i, law.c_str());
      R = before;
      failed = true;
      break;
    }
    noHeat = tooLittleHeat(R);
    if (!noHeat.empty()) {
      R = before;
      break;
    }
    Sq += R.q;
    Sw += R.w;
    Swirr += R.wirr;
    if (log)
      logChainRow(*log, i, R, m, Sw, Swirr);
    if (file)
      file->row(i, R, m, Sw, Swirr);
    ++i;
    // a magma that no longer cools (down to water that comes as hot as it) would repeat the
    // same recharge; the batches of a fractionated chain all meet it
    if (I.recharge && !(R.t3 < previous))
      break;
  }
  R.Iex = R.t3 < R.Tex ? 1 : (R.t3 - R.Tm) / (R.Tex - R.Tm);

  if (file)
    file->close();
  if (log) {
    const int cycles = i - 1;
    // a chain that ends before its last cycle without a failure says why
    const std::string early = !noHeat.empty() ? noHeat
                              : failed || cycles >= (I.recharge ? I.max : I.frac)
                                  ? ""
                                  : earlyEnd(R, previous);
    log->appendString(rule() + "\n\n");
    if (failed) {
      log->appendFormat1("\tNumber of cycles                                     : %4d (the "
                         "chain stopped there: %s)",
                         cycles, cycleFailure.c_str());
    } else if (!early.empty()) {
      log->appendFormat1("\tNumber of cycles                                     : %4d (the "
                         "chain stopped there: %s)",
                         cycles, early.c_str());
    } else if (I.recharge) {
      if (R.t3 > R.Tex && cycles >= I.max)
        log->appendFormat1("\tNumber of cycles                                     : more than %d ",
                           I.max);
      else
        log->appendFormat1("\tNumber of cycles                                     : %4d ",
                           cycles);
    } else if (R.t3 > R.Tex) {
      log->appendFormat1("\tNumber of cycles                                     : %d (but the "
                         "magma is still hot at a temperature of %.2f°C)",
                         I.frac, printable(peakTemperature - 273.15, 2));
    } else {
      log->appendFormat1("\tNumber of cycles                                     : %4d", cycles);
    }
    log->beginEditingRTF();
    log->appendRTFormat(
        R"(     Total work (reversible, isentropic)                  : %6.2f J/g water (mean value) => \cf2\b %6.2f J/g magma \b0 \cf0 \par)",
        printable(-Sw / cycles, 2), printable(-Sw * m, 2));
    log->appendRTFormat(
        R"(     Total work (irreversible, adiabatic)                 : %6.2f J/g water (mean value) => \cf3\b %6.2f J/g magma \b0 \cf0 \par)",
        printable(-Swirr / cycles, 2), printable(-Swirr * m, 2));
    log->endEditingRTF();
    if (I.recharge) {
      log->appendFormat1("\tEnhancement factor (reversible, isentropic)          : %6.2f",
                         printable(Sw / first.w, 2));
      log->appendFormat3("\tEnhancement factor (irreversible, adiabatic)         : %6.2f",
                         printable(Swirr / first.wirr, 2));
    }
    log->scrollToEnd();
  }

  R.wrevrec = Sw;
  R.wirrrec = Swirr;
  R.qrec = Sq;
  R.nrec = i - 1;
  I.Tm = magmaTemperature0;
  first.restore(R);
  I.m = m0;
}

}  // namespace kaldux
