// Reports of a water-magma result record: one cycle as plain text on the standard output or as
// rich text in the results log (reversible results in red, colour 2; irreversible ones in blue,
// colour 3), and the expansion works of a given state. Works are printed negated, so that work
// done by the water is positive; molar values per gram use the fixed 18.015268 g/mol; the
// eruption energy in kilotons of TNT per megaton of magma is the work per gram of magma
// divided by 4.68.
#include <cstdio>
#include <string>
#include <tuple>
#include <type_traits>

#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/platform/BoundFormat.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"
#include "kaldux/platform/ResultsLog.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

// Divides a value per mole to give one per gram. kKgPerMole is the same molar mass in kg, so the
// two must be changed together.
constexpr double kGramsPerMole = 18.015268;
constexpr double kKgPerMole = 0.018015268;
// Applied to the work per gram of magma: 468 J/g prints as 100.00 kton per megaton.
constexpr double kTntDivisor = 4.68;

// A state that was not computed holds 0 K and would show as -273.15, so the callers test the
// two-phase flags before they print a state 4.
double celsius(double T)
{
  return T - 273.15;
}

// printf on the standard output with every number printable.
template <class... Args>
void out(std::type_identity_t<ShownFormat<sizeof...(Args)>> format, Args... args)
{
  // std::type_identity_t keeps the format out of template deduction: Args comes from the numbers
  // alone, and a string literal can then convert to the ShownFormat of that count. std::apply
  // spreads the tuple of prepared values over printf's arguments.
  std::apply([&format](auto... x) { std::printf(format.text, x...); },
             shownArguments(format, args...));
}

// One line of the log with every number printable.
template <class... Args>
void logLine(ResultsLog& log, std::type_identity_t<ShownFormat<sizeof...(Args)>> format,
             Args... args)
{
  // Works as out does, with the log captured by reference. The formats given here end without a
  // newline, unlike those for printf.
  std::apply([&log, &format](auto... x) { log.appendFormat1(format.text, x...); },
             shownArguments(format, args...));
}

// ---- Standard output ---------------------------------------------------------------------------

void printStateLine(int state, double T, double P)
{
  // a pressure below 1 bar in significant digits (the surface at 0.00612 bar printed "0.01")
  std::printf("\tT%d    : %8.2f°C            P%d : %s bar \n", state, printable(celsius(T), 2),
              state, reportNumber(8, 2, P).c_str());
}

// The four steam lines of a liquid mass fraction x, a liquid volume fraction xv and the steam
// mass and volume fractions with the magma.
void printSteamLines(double x, double xv, double withMagma, double volumeWithMagma)
{
  // The first two arguments are liquid fractions and are turned round, the last two are steam
  // fractions already: an x of 0.3 prints as 70.00 %, a withMagma of 0.3 as 30.00 %. Mixing up the
  // order would give plausible but wrong percentages.
  out("\t%% steam mass   (rock-free basis) : %8.2f %% \n", 100 * (1 - x));
  out("\t%% steam volume (rock-free basis) : %8.2f %% \n", 100 * (1 - xv));
  out("\t%% steam mass                     : %8.2f %% \n", 100 * withMagma);
  out("\t%% steam volume                   : %8.2f %% \n", 100 * volumeWithMagma);
}

// Takes the entropy per mole and derives the second column: 180.15 J/K/mol shows as 10.00 J/K/g.
void printEntropyLine(int state, double s)
{
  std::printf("\tS%d    : %8.2f J/K/mol    %8.2f J/K/g  \n", state, printable(s, 2),
              printable(s / kGramsPerMole, 2));
}

// Needs v in cm3/mol, unlike the saturated volumes of the record such as Vlex, which are in
// m3/mol.
void printVolumeLine(int state, double v)
{
  std::printf("\tV%d    : %8.2f cm3/mol    %8.2f cm3/g\n", state, printable(v, 2),
              printable(v / kGramsPerMole, 2));
}

// ---- Results log -------------------------------------------------------------------------------

void logStateLine(ResultsLog& log, int state, double T, double P)
{
  // The 2 given to printable matches the two decimals of the conversion; change both together. The
  // pressure goes through reportNumber as text, hence %s.
  log.appendFormat1("    T%d    : %8.2f°C            P%d : %s bar ", state,
                    printable(celsius(T), 2), state, reportNumber(8, 2, P).c_str());
}

// Takes liquid fractions first and steam fractions last, in the same order as printSteamLines.
void logSteamLines(ResultsLog& log, double x, double xv, double withMagma,
                   double volumeWithMagma)
{
  logLine(log, "    %% steam mass   (rock-free basis) : %8.2f %% ", 100 * (1 - x));
  logLine(log, "    %% steam volume (rock-free basis) : %8.2f %% ", 100 * (1 - xv));
  logLine(log, "    %% steam mass                     : %8.2f %% ", 100 * withMagma);
  logLine(log, "    %% steam volume                   : %8.2f %% ", 100 * volumeWithMagma);
}

void logEntropyLine(ResultsLog& log, int state, double s)
{
  log.appendFormat1("    S%d    : %8.2f J/K/mol    %8.2f J/K/g  ", state, printable(s, 2),
                    printable(s / kGramsPerMole, 2));
}

void logVolumeLine(ResultsLog& log, int state, double v)
{
  log.appendFormat1("    V%d    : %8.2f cm3/mol    %8.2f cm3/g", state, printable(v, 2),
                    printable(v / kGramsPerMole, 2));
}

// Heat is already per gram of water and keeps its sign, so it is neither divided by the molar mass
// nor negated as the works are.
void logHeatLine(ResultsLog& log, double q)
{
  logLine(log, "    Q     : %8.2f J/g water ", q);
}

// The work of isobaric heating and the expansion work that goes with the work w.
void logIsobaricLines(ResultsLog& log, double w2, double w)
{
  // w2 is in J/mol and negative when the water does work; the negative divisor changes unit and
  // sign in one step. A w2 of -1801.53 prints as 100.00.
  logLine(log, "    Isobaric heating work : %8.2f J/g water", w2 / -kGramsPerMole);
  // The total work -w less the heating work above, so the two lines add up to -w. With w at -300
  // J/g and w2 at -1801.53 J/mol this is -100 + 300 = 200.00 J/g.
  logLine(log, "    Expansion work        : %8.2f J/g water", w2 / kGramsPerMole - w);
}

// One rich-text block.
template <class... Args>
void logBlock(ResultsLog& log, const char* format, Args... args)
{
  // Opens and closes its own editing block, so it is called outside any open one. writeToLog opens
  // a block by hand where several pieces belong together.
  log.beginEditingRTF();
  // every conversion of these blocks has two decimals
  log.appendRTFormat(format, printable(args, 2)...);
  log.endEditingRTF();
}

// Work per gram of water times the water/magma ratio gives work per gram of magma: a wirr of -200
// with an m of 0.1 shows 200.00 and 20.00.
void logIrreversibleWork(ResultsLog& log, double wirr, double m)
{
  logBlock(log, R"(     Wirr  : %8.2f J/g water  => \cf3\b %8.2f J/g magma \b0\cf0 \par\par)",
           -wirr, -wirr * m);
}

// The note that state 3 is a metastable liquid: heated at constant pressure past its boiling
// point (tsat at p2 = p3) short of its spinodal, as the cycle means it; empty otherwise.
std::string metastablePeakNote(const WaterMagmaCalculationResult& r)
{
  // The first value is compared with heating and the second with isobaricType; they are equal by
  // chance of numbering and not interchangeable.
  constexpr char kIsobaricHeating = 1, kMetastableLiquid = 1;
  // A tsat of 0 means that no boiling point was stored. The negated comparisons also hold for NaN,
  // so an undefined temperature gives no note.
  if (r.heating != kIsobaricHeating || r.isobaricType != kMetastableLiquid || !(r.tsat > 0) ||
      !(r.t3 > r.tsat))
    return "";
  return formatC("State 3 is metastable: a superheated liquid, above its boiling point at P3 "
                 "(%.2f°C)",
                 printable(celsius(r.tsat), 2));
}

}  // namespace

// Only words the refusal; whether the water expands is for the caller to decide, for instance with
// expandsAgainst.
std::string noExpansionNote(double PexBar, double Pbar)
{
  // each with the digits that tell it from the other: 1 bar against 0.99999 bar
  return formatC("No expansion work: the external pressure (%s bar) is not below the "
                 "pressure of the water (%s bar), so the water does not expand.",
                 formatBoundBeside(PexBar, Pbar).c_str(), formatBoundBeside(Pbar, PexBar).c_str());
}

// Prints a record that is already filled: besides units, signs and percentages nothing is
// calculated here. The lines follow the path of the water from state 1 to state 5, then the
// irreversible end, which starts from the same state 3.
void WaterMagmaCalculationResult::print() const
{
  CNumericLocale c;
  // The ratio of one batch, also with fractionation, so the works per gram of magma below are
  // those of one batch.
  const double m = waterMass;
  std::puts("Reversible isentropic case: ");
  std::puts("----------------------------");
  printStateLine(1, t1, p1);
  printStateLine(2, t2, p2);
  printStateLine(3, t3, p3);
  if (const std::string note = metastablePeakNote(*this); !note.empty())
    std::printf("\t%s\n", note.c_str());
  // State 4 exists only when the isentrope meets the saturation curve. The same test guards its
  // entropy and volume lines, which would otherwise show zeros.
  if (biphasicDecompression)
    printStateLine(4, t4, p4);
  printStateLine(5, t5, p5);
  printSteamLines(fl, fvol, fgrock, fvogrock);
  printEntropyLine(3, s3);
  if (biphasicDecompression)
    printEntropyLine(4, s4);
  printEntropyLine(5, s5);
  printVolumeLine(3, v3);
  if (biphasicDecompression)
    printVolumeLine(4, v4);
  out("\tQ     : %8.2f J/g water \n", q);
  // The record counts work as final minus initial energy, so the sign is turned: a w of -300 J/g
  // with an m of 0.1 prints 300.00 and 30.00.
  out("\tWrev  : %8.2f J/g water  => %8.2f J/g magma \n\n", -w, -w * m);

  std::puts("Irreversible adiabatic case: ");
  std::puts("-----------------------------");
  // The irreversible expansion has an end state but no path, so only T5 is new and P5 is the
  // external pressure itself.
  std::printf("\tT5    : %8.2f°C  P5 : %s bar\n", printable(celsius(tirr), 2),
              reportNumber(8, 2, Pex).c_str());
  printSteamLines(firr, firv, firgrock, firgvrock);
  out("\tWirr  : %8.2f J/g water  => %8.2f J/g magma \n\n", -wirr, -wirr * m);
  // Everything after this return belongs to the pyroclast-heated case; output meant for all cycles
  // must come before it.
  if (!hasIsothermal)
    return;

  std::puts("Reversible pyroclast-heated case: ");
  std::puts("----------------------------------");
  // The record has no separate states 1 to 3 for this path, so the listing starts at its
  // saturation crossing, or at state 5 when there is none.
  if (biphasicDecompression1)
    printStateLine(4, t41, p41);
  printStateLine(5, t51, p51);
  // The steam fractions are shown only for a path that became two-phase; the irreversible block
  // below prints its own in either case.
  if (biphasicDecompression1) {
    printSteamLines(fl1, fvol1, fgrock1, fvogrock1);
    printEntropyLine(4, s41);
  }
  printEntropyLine(5, s51);
  if (biphasicDecompression1)
    printVolumeLine(4, v41);
  out("\tQ     : %8.2f J/g water \n", qisot);
  out("\tWrev  : %8.2f J/g water  => %8.2f J/g magma\n\n", -wisot, -wisot * m);

  std::puts("Irreversible pyroclast-heated case: ");
  std::puts("------------------------------------");
  std::printf("\tT5    : %8.2f°C  P5 : %s bar\n", printable(celsius(tir1), 2),
              reportNumber(8, 2, Pex).c_str());
  printSteamLines(fir1, firv1, firgrock1, firgvrock1);
  out("\tWirr  : %8.2f J/g water  => %8.2f J/g magma\n\n", -wir1, -wir1 * m);
}

// Works from the molar energies u3, u4 and u5 instead of w, so these, the liquid fractions fl and
// firr and the saturation values at Pex must be set first. It is not const because it stores fvol
// and firv, each only in its two-phase branch; otherwise they keep their former values.
void WaterMagmaCalculationResult::printExpansionWork(double Sc, bool fromTheCriticalPoint)
{
  CNumericLocale c;
  // From J/mol to J/g: 0.001 / 0.018015268 is about 0.0555, so 1801.53 J/mol becomes 100.00 J/g.
  const double perGram = 0.001 / kKgPerMole;
  std::puts("\nReversible isentropic expansion :");
  if (biphasicDecompression) {
    // the isentrope from the critical state meets the saturation there, where water neither
    // boils nor condenses
    const ShownFormat<3> crossing =
        fromTheCriticalPoint
            ? ShownFormat<3>("\tCritical point at %7.2f deg. C (%7.2f K) and %7.2f bar\n")
        : twoPhaseFromStateThree()
            ? ShownFormat<3>("\tTwo-phase from the start, inside the saturation curve at %7.2f "
                             "deg. C (%7.2f K) and %7.2f bar\n")
        : s3 < Sc
            ? ShownFormat<3>("\tBoiling point at %7.2f deg. C (%7.2f K) and %7.2f bar\n")
            : ShownFormat<3>("\tCondensation point at %7.2f deg. C (%7.2f K) and %7.2f bar\n");
    // The order of the tests above matters: an isentrope from the critical point may have state 4
    // equal to state 3 and would otherwise be called two-phase from the start. Only after both
    // special cases does the entropy decide between boiling and condensation. Each wording takes
    // the same three values of state 4.
    out(crossing, celsius(t4), t4, p4);
    // Initial minus final energy, so the work done by the water is positive. It is 0.00 when the
    // expansion is two-phase from state 3, where u4 equals u3.
    out("\tMonophasic expansion work : %6.2f J/g water\n", (u3 - u4) * perGram);
    out("\tBiphasic expansion work   : %6.2f J/g water\n", (u4 - u5) * perGram);
    out("\tTotal expansion work      : %6.2f J/g water\n", (u3 - u5) * perGram);
    // A mixture at Pex is at the saturation temperature, so Tex is its temperature and no t5 is
    // needed.
    out("\t %5.2f mass %% of steam at %.2f°C and %g bar\n", 100 * (1 - fl), celsius(Tex), Pex);
    // Weights each phase by its molar volume; the units cancel. With fl at 0.9, Vlex at 1.88e-5
    // and Vvex at 0.03 the liquid takes 0.0056 of the volume, so 10 % of steam by mass prints as
    // 99.44 % by volume.
    fvol = fl * Vlex / (fl * Vlex + (1 - fl) * Vvex);
    out("\t %5.2f volume %% of steam at %.2f°C and %g bar\n", 100 * (1 - fvol), celsius(Tex),
        Pex);
  } else if (fl == 0) {
    // Without a crossing, fl is expected to be exactly 0 (all steam) or exactly 1 (all liquid), so
    // the comparisons are exact. Any other value prints nothing under the heading.
    std::puts("\tSuperheated steam");
    // A single phase at Pex is not tied to the saturation temperature, so t5 is shown here and not
    // Tex.
    out("\tTemperature at %g bar      : %6.2f deg. C,  %6.2f K\n", Pex, celsius(t5), t5);
    out("\tExpansion work            : %6.2f J/g water\n", (u3 - u5) * perGram);
  } else if (fl == 1) {
    std::puts("\tNon-boiling liquid");
    out("\t\tTemperature at %g bar    : %6.2f deg. C,  %6.2f K\n", Pex, celsius(t5), t5);
    out("\t\tExpansion work          : %6.2f J/g water\n", (u3 - u5) * perGram);
  }

  std::puts("\nIrreversible adiabatic expansion :");
  // Exact 1 and 0 mark a single phase as with fl, but here each other value is taken as a mixture
  // at Tex. The irreversible end is judged on its own: it can be two-phase where the reversible
  // one is not.
  if (firr == 1) {
    std::puts("\tNon-boiling liquid");
    out("\tTemperature  at %g bar     : %6.2f deg.C, %6.2f K\n", Pex, celsius(tirr), tirr);
  } else if (firr == 0) {
    std::puts("\tSuperheated steam");
    out("\tTemperature at %g bar      : %6.2f deg.C, %6.2f K\n", Pex, celsius(tirr), tirr);
  } else {
    out("\t%5.2f mass %% of steam at %.2f°C and %g bar\n", 100 * (1 - firr), celsius(Tex), Pex);
    // The same volume weighting as for fvol, with the irreversible liquid fraction. It must follow
    // the mass line's branch, since Vlex and Vvex describe a mixture at Pex only.
    firv = firr * Vlex / (firr * Vlex + (1 - firr) * Vvex);
    out("\t %5.2f volume %% of steam at %.2f°C and %g bar\n", 100 * (1 - firv), celsius(Tex),
        Pex);
  }
  // wirr is already in J per gram of water, so perGram must not be applied; only the sign is
  // turned.
  out("\tExpansion work            : %6.2f J/g water\n", -wirr);
}

// Gives the states in the order of print, and adds the split of the work for isobaric heating and
// the eruption energies. A change to one report usually needs the same change in the other.
// Nothing is written without a visible log.
void WaterMagmaCalculationResult::writeToLog() const
{
  ResultsLog* log = resultsLog();
  if (!log || !log->isVisible())
    return;
  ResultsLog& L = *log;
  const double m = waterMass;
  // w2 is the work of isobaric heating, so the lines that use it are left out for the other
  // heating modes.
  const bool isobaric = heating == 1;

  L.beginEditingRTF();
  // The heading gives the ratio over all batches: 10 batches of 0.02 show as 0.2000. The works
  // further down are still multiplied by m, the ratio of one batch.
  L.appendRTFormat(
      R"(\par \fs30 \ul Magma-water interaction for m = \b %.4f \b0 kg of water per kg of magma \ulnone \fs24)",
      printable(fractionation ? fractionationCount * m : m, 4));
  L.appendRTF(R"(\par\par \b Reversible isentropic case: \b0 \par)");
  L.endEditingRTF();
  // Plain lines are appended only between editing blocks, which is why the heading's block is
  // closed just before.
  logStateLine(L, 1, t1, p1);
  logStateLine(L, 2, t2, p2);
  logStateLine(L, 3, t3, p3);
  if (const std::string note = metastablePeakNote(*this); !note.empty())
    L.appendFormat1("    %s", note.c_str());
  if (biphasicDecompression)
    logStateLine(L, 4, t4, p4);
  logStateLine(L, 5, t5, p5);
  logSteamLines(L, fl, fvol, fgrock, fvogrock);
  logEntropyLine(L, 3, s3);
  if (biphasicDecompression)
    logEntropyLine(L, 4, s4);
  logEntropyLine(L, 5, s5);
  logVolumeLine(L, 3, v3);
  if (biphasicDecompression)
    logVolumeLine(L, 4, v4);
  logHeatLine(L, q);
  if (isobaric)
    logIsobaricLines(L, w2, w);

  L.beginEditingRTF();
  // \cf2 switches to the colour of the reversible results and \cf0 back; without the reset the
  // following text would keep the colour. The raw string lets the backslashes of RTF stand as they
  // are.
  L.appendRTFormat(R"(     Wrev  : %8.2f J/g water  => \cf2\b %8.2f J/g magma \b0\cf0 \par\par)",
                   printable(-w, 2), printable(-w * m, 2));
  L.appendRTF(R"(\b Irreversible adiabatic case: \b0 \par)");
  L.endEditingRTF();
  L.appendFormat1("    T5    : %8.2f°C            P5 :  %s bar", printable(celsius(tirr), 2),
                  reportNumber(8, 2, Pex).c_str());
  logSteamLines(L, firr, firv, firgrock, firgvrock);
  // The heating work w2 comes before the expansion and is the same for both cases; only the total
  // it is taken from changes to wirr.
  if (isobaric)
    logIsobaricLines(L, w2, wirr);

  L.beginEditingRTF();
  L.appendRTFormat(R"(     Wirr  : %8.2f J/g water  => \cf3\b %8.2f J/g magma \b0\cf0 \par\par)",
                   printable(-wirr, 2), printable(-wirr * m, 2));
  // Uses the work per gram of magma: with w at -468 J/g and m at 0.5 this is 234 / 4.68 = 50.00
  // kton.
  L.appendRTFormat(
      R"(\par For one Mton of interacting magma, the eruption energy is \b \cf2 %6.2f kton of TNT \cf0 \b0 (reversible, isentropic case).\par)",
      printable(-w * m / kTntDivisor, 2));
  L.appendRTFormat(
      R"( For one Mton of interacting magma, the eruption energy is \b \cf3 %6.2f kton of TNT \cf0 \b0 (irreversible, adiabatic case).\par\par)",
      printable(-wirr * m / kTntDivisor, 2));
  L.endEditingRTF();

  // A block and not an early return as in print, because the log must still be scrolled
  // afterwards.
  if (hasIsothermal) {
    L.beginEditingRTF();
    L.appendRTF(R"(\b Reversible pyroclast-heated case: \b0\par)");
    L.endEditingRTF();
    if (biphasicDecompression1)
      logStateLine(L, 4, t41, p41);
    logStateLine(L, 5, t51, p51);
    // As in print, steam fractions and the entropy of the crossing need a two-phase path; the
    // entropy of state 5 is given in both cases.
    if (biphasicDecompression1) {
      logSteamLines(L, fl1, fvol1, fgrock1, fvogrock1);
      logEntropyLine(L, 4, s41);
    }
    logEntropyLine(L, 5, s51);
    if (biphasicDecompression1)
      logVolumeLine(L, 4, v41);
    logHeatLine(L, qisot);
    // wisot and wir1 are per gram of water like w, so the same factor m applies. No isobaric split
    // or eruption energy is given for the pyroclast-heated cases.
    logBlock(L, R"(     Wrev  : %8.2f J/g water  => \cf2 \b %8.2f J/g magma \b0\cf0 \par\par)",
             -wisot, -wisot * m);
    L.beginEditingRTF();
    L.appendRTF(R"(\b Irreversible pyroclast-heated case: \b0 \par)");
    L.endEditingRTF();
    L.appendFormat1("    T5    : %8.2f°C            P5 : %s bar", printable(celsius(tir1), 2),
                    reportNumber(8, 2, Pex).c_str());
    logSteamLines(L, fir1, firv1, firgrock1, firgvrock1);
    logIrreversibleWork(L, wir1, m);
  }
  // Comes after the last append, so that the view ends on the newest lines whether or not the
  // pyroclast-heated part was written.
  L.scrollToEnd();
}

}  // namespace kaldux
