// The water-magma command interpreter: a menu, the cycle and diagram commands with key-value
// parameters, the expansion work of water from a given state, the decompression work of
// saturated water, the exsolution and isobaric heating works and the saturation and spinodal
// curves of water, all reported on the standard output.
#include <cstdio>
#include <cstring>

#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/magma/WaterMagmaCalculationInfo.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/platform/ExternalProgram.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

// The molar volume of water dissolved in a magma (m3/mol) of the exsolution command.
constexpr double kDissolvedWaterVolume = 1.2e-5;
// The diagram's range of mass ratios.
constexpr double kDiagramLowest = 0.001;
constexpr double kDiagramHighest = 7.0;

bool is(const char* word, const char* command)
{
  return std::strcmp(word, command) == 0;
}

void printMenu()
{
  static const char* const lines[] = {
      "",
      "=============================================",
      "                   Tavol ",
      "     Energetics of Magma-Water systems",
      "          (Version 1.0, 4/16/09) ",
      "=============================================\n",
      "To use this program, type one of these options :",
      "a     : About ... ",
      "pv    : Calculate the P-T diagram for an isochoric heating (constant volume).",
      "pp    : Calculate the P-T diagram for an isobaric heating (constant pressure).",
      "pw    : Calculate the P-T diagram by using the Wohletz artifice.",
      "ev    : Calculate the E (m) diagram for an isochoric heating (constant volume).",
      "ep    : Calculate the E (m) diagram for an isobaric heating (constant pressure).",
      "ew    : Calculate the E (m) diagram by using the Wohletz artifice..",
      "TP    : Calculate the expansion work for juvenile waters from given temperature and "
      "pressure.",
      "TV    : Calculate the expansion work for juvenile waters from given temperature and molar "
      "volume.",
      "psat  : Calculate the decompression work for saturated liquid or steam from a given "
      "temperature.",
      "tsat  : Calculate the decompression work for saturated liquid or steam from a given "
      "pressure.",
      "exsol : Calculate the exsolution work and temperature for given magma temperature and "
      "pressure.",
      "heat  : Calculate the expansion work by isobaric heating.",
      "satu  : Calculate the saturation curve of water.",
      "spino : Calculate the spinodal curves of water.",
      "",
  };
  for (const char* line : lines)
    std::puts(line);
}

void printAbout()
{
  std::puts("\n\n Tavol is a calculation program addressing the energetics of terrestrial "
            "magma-water systems\nand their explosivity conditions.\n");
  std::puts("It uses the reference equation of state of Wagner and Pruss (95) for water.\n"
            "Its thermodynamics is computed by the KALDUX calculation library.\n");
  std::puts("\tWritten by the Tavol project.");
  std::puts("\tContact: the Tavol project.");
  std::puts("\tKALDUX is the thermodynamic library of the Tavol project.\n");
  std::puts("\tVersion 1.0 - April 2009\n");
}

}  // namespace

void WaterEOS::doWaterMagmaCommand(int count, const char* const* words)
{
  if (count < 1 || !words)
    return;
  if (count == 1) {
    printMenu();
    return;
  }
  if (words[1])
    doMenuCommand(words[1], count - 2, words + 2);
}

void WaterEOS::doMenuCommand(const char* command, int n, const char* const* words)
{
  if (!command)
    return;
  if (n < 0 || !words)
    n = 0;
  auto word = [&](int i) { return i < n && words[i] ? words[i] : ""; };

  // a cycle or an energy-versus-mass diagram in one of the three heating modes
  const char* const cycles[] = {"pv", "pp", "pw"};
  const char* const diagrams[] = {"ev", "ep", "ew"};
  for (char mode = 0; mode < 3; ++mode) {
    if (is(command, cycles[static_cast<int>(mode)])) {
      WaterMagmaCalculationInfo info;
      info.heatingMode = mode;
      info.suffix[0] = '0';
      info.suffix[1] = 0;
      info.readArguments(n, words);
      drawWaterMagmaCycle(info, kScriptIgor);
      return;
    }
    if (is(command, diagrams[static_cast<int>(mode)])) {
      WaterMagmaCalculationInfo info;
      info.heatingMode = mode;
      info.m = 1.0;
      info.readArguments(n, words);
      drawWaterMagmaDiagram(info, kScriptIgor, 1, nullptr, kDiagramLowest, kDiagramHighest);
      return;
    }
  }

  if (is(command, "TP") || is(command, "TV")) {
    const bool givenP = is(command, "TP");
    if (n <= 1) {
      std::puts(givenP ? "Syntax: TP <temperature in deg. C>   <pressure in bar>  (<phase>)"
                       : "Syntax: TV <temperature in deg. C>   <volume in cm3/mol>  (<phase>)");
      return;
    }
    if (n > 3)
      return;
    const double t = atofC(word(0)) + 273.15;
    const double second = atofC(word(1));
    const char* phase = word(2);
    const int kind =
        is(phase, "gas") || is(phase, "steam") || is(phase, "vapour") ? kVapour : kLiquid;
    std::printf("\n");
    set_the_phase_as(kind);
    if (givenP) {
      calculateFromTP(t, second, 1);
    } else {
      errorflag = 0;  // the state is set, not solved
      calculateFromTV(t, 1e-6 * second, 1);
    }
    if (!errorflag) {
      WaterMagmaCalculationResult r{};
      r.t3 = T;
      r.p3 = P * 1e-5;
      r.v3 = V * 1e6;
      r.u3 = U;
      r.s3 = S;
      r.graphic = 0;
      r.Pex = 1.0;
      prepareExpansionWorkCalculation(1.0, r);
      calculateExpansionWork(r);
      r.printExpansionWork();
    }
    std::printf("\n");
    return;
  }

  if (is(command, "psat") || is(command, "tsat")) {
    const bool givenT = is(command, "psat");
    if (n != 1) {
      std::puts(givenT ? "Syntax: psat <temperature in deg. C>" : "Syntax: tsat <pressure in bar>");
      return;
    }
    const double value = atofC(word(0));
    CNumericLocale c;
    if (givenT) {
      const double t = value + 273.15;
      if (!(t > 0)) {
        std::fprintf(stderr, "psat: the temperature must lie above -273.15 deg. C (%g given).\n",
                     printable(value));
        return;
      }
      calculateSaturatedExpansionWork(SaturationInput::Temperature, t, 0, nullptr, 1.0);
    } else {
      if (!(value > 0)) {
        std::fprintf(stderr, "tsat: the pressure must be above 0 bar (%g given).\n",
                     printable(value));
        return;
      }
      calculateSaturatedExpansionWork(SaturationInput::Pressure, 0, value, nullptr, 1.0);
    }
    return;
  }

  if (is(command, "exsol")) {
    if (n == 1) {
      std::puts("Syntax: exsol <temperature in deg. C> <pressure in bar>");
    } else if (n == 2) {
      set_the_phase_as(kVapour);
      calculateExsolutionWork(atofC(word(0)) + 273.15, atofC(word(1)),
                              kDissolvedWaterVolume);
    }
    return;
  }

  if (is(command, "heat")) {
    if (n == 1) {
      std::puts("Syntax: heat  <pressure in bar> <temperature in deg. C> <temperature in deg. "
                "C>");
    } else if (n == 3) {
      calculateIsobaricHeatingWork(atofC(word(0)), atofC(word(1)) + 273.15,
                                   atofC(word(2)) + 273.15);
    }
    return;
  }

  if (is(command, "satu")) {
    if (n == 0) {
      calculateTheSaturationCurve("0", kIgorText);
      writeIgorScriptForPhaseDiagram(1, 1, 1);
      openWithDefaultApplication("igor2.itx");
    } else if (n == 1 && is(word(0), "cocoa")) {
      calculateTheSaturationCurve("0", kBinaryGathered);
    } else if (n == 1 && is(word(0), "gnuplot")) {
      calculateTheSaturationCurve("0", kTextTable);
    }
    return;
  }

  if (is(command, "spino")) {
    calculateTheSpinodals("1", "2");
    writeIgorScriptForPhaseDiagram(2, 1, 0);
    openWithDefaultApplication("igor2.itx");
    return;
  }

  if (is(command, "a"))
    printAbout();
}

}  // namespace kaldux
